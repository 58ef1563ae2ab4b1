/*
 * Exposes the report's strings and its Generate method through dispatch ids, and runs a report
 * from query to saved workbook. Generate opens the snapshot, lets the derived class fill the
 * sheet, then saves and shows the workbook even if filling it failed. Database and spreadsheet
 * errors met on the way are turned into one exception type for the automation caller, and the
 * first failure is the one reported.
 */
#include "PemrikXLReport.h"
#include "ReportRecordset.h"

#include "hvxlreport/ReportInterface.h"

#include "hvauto/DispatchException.h"
#include "hvdb/DaoException.h"
#include "hvreg/Registry.h"
#include "hvsheet/Application.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/SpreadsheetViewer.h"
#include "hvsheet/Workbook.h"
#include "hvsys/System.h"

#include <QDir>

#include <optional>

using namespace hvxlreport;

namespace {

// The automation error for a report whose workbook was saved but could not be shown.
constexpr int kCannotShow = 429;

// Keeps the number of the underlying error and adds the common source name; note that the
// description comes before the number in the exception's constructor.
hvauto::DispatchException automationError(int number, const QString &description)
{
    return hvauto::DispatchException(description, number, QString::fromLatin1(kErrorSource));
}

// Gives a null string when the user has no such setting, and that is handed on to the code that
// starts the program.
QString viewerCommand()
{
    const auto v =
        hvreg::Registry::queryValue(hvreg::Hive::CurrentUser, QString::fromLatin1(kSettingsKey),
                                    QString::fromLatin1(kViewerValue));
    return v ? v->toString() : QString();
}

} // namespace

PemrikXLReport::PemrikXLReport(const QString &name) : m_name(name)
{
    struct Put {
        DispId id;
        const char *name;
        QString *target;
    };
    const Put puts[] = {
        {kUserName, "IPemrikXLReport_UserName", &m_userName},
        {kClientAlias, "IPemrikXLReport_ClientAlias", &m_clientAlias},
        {kProjectAlias, "IPemrikXLReport_ProjectAlias", &m_projectAlias},
        {kActivityAlias, "IPemrikXLReport_ActivityAlias", &m_activityAlias},
        {kExpenseTypeAlias, "IPemrikXLReport_ExpenseTypeAlias", &m_expenseTypeAlias},
        {kPaidByAlias, "IPemrikXLReport_PaidByAlias", &m_paidByAlias},
        {kVendorAlias, "IPemrikXLReport_VendorAlias", &m_vendorAlias},
    };
    // The strings are write-only: they cannot be read back.
    for (const Put &p : puts) {
        // The pointer is copied out so that the setter does not refer to the puts array, which
        // ends with the constructor. It points into this object, so the setters are good only
        // while the object lives at this address.
        QString *target = p.target;
        addProperty(p.id, QString::fromLatin1(p.name), {},
                    [target](const QVariant &v) { *target = v.toString(); });
    }
    // The caller passes the database file first and the query second; reading both by index relies
    // on the count of 2 declared here.
    addMethod(kGenerate, QStringLiteral("IPemrikXLReport_Generate"), 2,
              [this](const QVariantList &args) {
                  Generate(args.at(0).toString(), args.at(1).toString());
                  return QVariant();
              });
    // No setter is given, so the name is read-only; it also names the file in show().
    addProperty(kName, QStringLiteral("IPemrikXLReport_Name"), [this] { return QVariant(m_name); });
    addProperty(
        kOutputFile, QStringLiteral("OutputFile"), [this] { return QVariant(m_outputFile); },
        [this](const QVariant &v) { m_outputFile = v.toString(); });
}

void PemrikXLReport::Generate(const QString &dbFile, const QString &query)
{
    hvsheet::Application xl; // steps 1 to 3
    xl.SetVisible(true);
    xl.WorkbooksAdd();
    xl.SetCaption(m_userName + captionSuffix());
    // The failure is held, not thrown at once, so that the workbook can still be saved. The
    // application is declared outside the try block and outlives it, while the recordset is inside
    // and closes the database before show() runs.
    std::optional<hvauto::DispatchException> failure;
    try {
        CReportRecordset rows(dbFile, query); // step 4
        buildWorksheet(xl, rows);
    } catch (const hvdb::CDaoException &e) {
        failure = automationError(e.code(), e.description());
    } catch (const hvsheet::SpreadsheetError &e) {
        failure = automationError(e.number(), e.description());
    }
    // Step 20: the database objects are released; the workbook is shown with what it holds,
    // also after a failure.
    try {
        show(xl);
    } catch (const hvauto::DispatchException &) {
        // A failure to save or show is reported only if the worksheet itself succeeded; otherwise
        // the earlier error, being the cause, is thrown below.
        if (!failure)
            throw;
    }
    if (failure)
        throw *failure;
}

void PemrikXLReport::show(hvsheet::Application &xl)
{
    hvsheet::Workbook &book = xl.ActiveWorkbook();
    QString path = m_outputFile;
    // Without an OutputFile the workbook goes into a temporary folder under the report's name,
    // such as "Time Report.xlsx". It is not deleted here, since another program is about to open
    // it.
    if (path.isEmpty()) {
        const QString dir = hvsys::makePrivateTempDir(QStringLiteral("hvxlreport"));
        if (dir.isEmpty())
            throw automationError(hvsheet::SpreadsheetError::kMethodFailed,
                                  QStringLiteral("No folder for the report can be made in %1.")
                                      .arg(hvsys::tempPath()));
        path = QDir(dir).filePath(m_name + QStringLiteral(".xlsx"));
    }
    try {
        book.SaveAs(path);
    } catch (const hvsheet::SpreadsheetError &e) {
        // Converted here because Generate catches only DispatchException around show(); a
        // SpreadsheetError would pass it by and hide an earlier failure.
        throw automationError(e.number(), e.description());
    }
    if (!m_outputFile.isEmpty())
        return;
    // The save has succeeded by now, so the message can tell the user where the workbook is.
    if (!hvsheet::openInSpreadsheetProgram(path, viewerCommand()))
        throw automationError(kCannotShow,
                              QStringLiteral("The report was saved as '%1', but no spreadsheet "
                                             "program could be started to show it.")
                                  .arg(path));
}
