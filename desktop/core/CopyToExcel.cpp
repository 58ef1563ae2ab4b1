/*
 * Hands an overview's SELECT to a report object made by ProgID. Both functions follow the same
 * path: create, set the aliases and user name from the globals, generate, release. The globals
 * must therefore hold the current user's terms before the call.
 */
#include "core/CopyToExcel.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/XLReportDriver.h"

namespace {

bool createReport(CXLReportDriver &report, const char *progId)
{
    // The failure is reported here, so callers of createReport just return false without a second
    // message.
    if (report.CreateDispatch(QString::fromLatin1(progId)))
        return true;
    AfxMessageBox(QStringLiteral("Can't create Excel report!"), MB_OK);
    return false;
}

} // namespace

bool CopyTimeReportToExcel(const QString &dbPath, const QString &select)
{
    CXLReportDriver report;
    if (!createReport(report, CXLReportDriver::kTimeReportProgId))
        return false;
    report.SetClientAlias(g_strAliasClient);
    report.SetProjectAlias(g_strAliasProject);
    report.SetActivityAlias(g_strAliasActivity);
    report.SetUserName(g_strUserName);
    report.Generate(dbPath, select);
    report.ReleaseDispatch();
    return true;
}

bool CopyExpenseReportToExcel(const QString &dbPath, const QString &select)
{
    CXLReportDriver report;
    if (!createReport(report, CXLReportDriver::kExpenseReportProgId))
        return false;
    report.SetExpenseTypeAlias(g_strAliasExpenseType);
    report.SetPaidByAlias(g_strAliasPaidby);
    report.SetVendorAlias(g_strAliasPayee);
    report.SetClientAlias(g_strAliasClient);
    report.SetProjectAlias(g_strAliasProject);
    report.SetUserName(g_strUserName);
    // Comes after the puts, so that the aliases are in place when the report is generated.
    report.Generate(dbPath, select);
    report.ReleaseDispatch();
    return true;
}
