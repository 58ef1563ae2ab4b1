// The exports of libhvxlreport.so: the two report classes, by class id and ProgID.
#include "ExpenseReportXL1.h"
#include "HoravsumXL1.h"

#include "hvxlreport/ReportInterface.h"

#include "hvauto/ServerModule.h"

namespace {

hvauto::ServerModule s_module({
    {QString::fromLatin1(hvxlreport::kTimeReportClsid),
     QString::fromLatin1(hvxlreport::kTimeReportProgId), QStringLiteral("HoravsumXL1"),
     [] { return std::make_shared<HoravsumXL1>(); }},
    {QString::fromLatin1(hvxlreport::kExpenseReportClsid),
     QString::fromLatin1(hvxlreport::kExpenseReportProgId), QStringLiteral("ExpenseReportXL1"),
     [] { return std::make_shared<ExpenseReportXL1>(); }},
});

} // namespace

HVAUTO_EXPORT_SERVER(s_module)
