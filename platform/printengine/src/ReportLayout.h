#pragma once

#include "LaidOutReport.h"
#include "ReportData.h"
#include "ReportTemplate.h"

#include <QDate>

namespace hvprint {

struct LayoutOptions {
    QDate printDate;             // shown by {printed}
    int orientationOverride = 0; // 0: the template's; else DMORIENT_PORTRAIT or _LANDSCAPE
};

// Lays the report out on pages: groups, totals, subreports, page headers and footers with page
// numbers, label sheets and crosstab column pages.
LaidOutReport layoutReport(const ReportTemplate &t, const ReportData &data,
                           const LayoutOptions &options);

} // namespace hvprint
