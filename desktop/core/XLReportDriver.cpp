/*
 * Forwards each setter as one property put, and Generate as one method call, to the attached
 * report object. No value is kept on this side, so a setter takes effect on the server at once.
 */
#include "core/XLReportDriver.h"

void CXLReportDriver::put(hvauto::DispId id, const QString &value)
{
    InvokeHelper(id, hvauto::PropertyPut, {value});
}

void CXLReportDriver::SetUserName(const QString &name)
{
    put(dispidUserName, name);
}

void CXLReportDriver::SetClientAlias(const QString &alias)
{
    put(dispidClientAlias, alias);
}

void CXLReportDriver::SetProjectAlias(const QString &alias)
{
    put(dispidProjectAlias, alias);
}

void CXLReportDriver::SetActivityAlias(const QString &alias)
{
    put(dispidActivityAlias, alias);
}

void CXLReportDriver::SetExpenseTypeAlias(const QString &alias)
{
    put(dispidExpenseTypeAlias, alias);
}

void CXLReportDriver::SetPaidByAlias(const QString &alias)
{
    put(dispidPaidByAlias, alias);
}

void CXLReportDriver::SetVendorAlias(const QString &alias)
{
    put(dispidVendorAlias, alias);
}

void CXLReportDriver::Generate(const QString &dbFile, const QString &query)
{
    // The arguments go by position: the database file first, then the query.
    InvokeHelper(dispidGenerate, hvauto::Method, {dbFile, query});
}
