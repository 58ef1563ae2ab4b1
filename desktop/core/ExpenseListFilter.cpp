/*
 * Turns the overview's filter values into SQL text. TakeDisplayFilters copies the program-wide
 * settings into the object, and Build then reads the members alone, so a later change of a global
 * has no effect until it is taken again. Build's condition and OrderBy's text are then put into
 * ListSelect or ExcelSelect, which share one FROM clause.
 */
#include "core/ExpenseListFilter.h"

#include "core/Globals.h"
#include "core/OverviewFromClauses.h"

void CExpenseListFilter::TakeDisplayFilters()
{
    m_lUserId = g_lUserId;
    m_bAllUsers = g_bAllUsers;
    m_bShowPrivate = g_bShowPrivateRecords;
    m_nRecordOrigin = g_nRecordOrigin;
}

ListSelection CExpenseListFilter::Build() const
{
    ListSelection selection;
    // The clauses follow each other without a separator, each beginning with AND.
    QString clauses;
    QString literalClauses;
    // Both texts are filled in one call and must stay equivalent: the first works with the values
    // gathered in selection.params, the second is for statements that carry no parameters.
    AppendLikeClauses(
        {
            {&m_strClientName, "tblClient.ClientName", "pClientName"},
            {&m_strClientCode, "tblClient.ClientCode", "pClientCode"},
            {&m_strAccount, "tblPaidBy.PaidByName", "pPaidByName"},
            {&m_strPayee, "tblVendor.VendorName", "pVendorName"},
            {&m_strTrip, "tblCategory.CategoryName", "pTripName"},
        },
        &clauses, &literalClauses, &selection.params);
    // These conditions hold no typed text, so the same string serves both forms. For user 7 with
    // private records hidden and origin 0 it is "AND ((tblExpense.UserId)=7)AND
    // ((tblExpense.Private)=No)".
    QString fixed;
    if (!m_bAllUsers)
        fixed += QString::asprintf("AND ((tblExpense.UserId)=%d)", m_lUserId);
    if (!m_bShowPrivate)
        fixed += QStringLiteral("AND ((tblExpense.Private)=No)");
    // Origins 1 and 2 split the expenses without overlap: a Null SyncId or the number tested here
    // falls under 2, any other SyncId under 1. Any other origin adds no condition.
    if (m_nRecordOrigin == 1)
        fixed += QStringLiteral(
            "AND (((tblExpense.SyncId) Is NOT Null AND NOT (tblExpense.SyncId)=1246576928))");
    else if (m_nRecordOrigin == 2)
        fixed +=
            QStringLiteral("AND (((tblExpense.SyncId) Is Null OR (tblExpense.SyncId)=1246576928))");
    clauses += fixed;
    literalClauses += fixed;

    // A date that is set but invalid counts as missing, and one missing date drops the whole
    // range.
    const bool dated = m_begin && m_end && m_begin->isValid() && m_end->isValid();
    auto condition = [&](const QString &collected) {
        if (!dated)
            return ClausesWithoutDates(collected);
        // The Between term comes first, so the leading AND of the collected clauses joins on to
        // it. The three-argument arg() replaces in a single pass, so a "%1" typed into a name is
        // not expanded.
        return QStringLiteral("(((tblExpense.ExpenseTime) Between #%1# And #%2#) %3)")
            .arg(JetDateText(*m_begin), JetDateText(*m_end), collected);
    };
    selection.where = condition(clauses);
    selection.literalWhere = condition(literalClauses);
    return selection;
}

QString CExpenseListFilter::OrderBy(int sortColumn)
{
    // Without the ExpenseId tie-break, rows with equal sort values could change places between two
    // runs.
    switch (sortColumn) {
    case 1:
        return QStringLiteral("ORDER BY tblExpenseType.ExpenseTypeName, tblExpense.ExpenseId");
    case 2:
        return QStringLiteral("ORDER BY tblPaidBy.PaidByName, tblExpense.ExpenseId");
    case 3:
        return QStringLiteral("ORDER BY tblVendor.VendorName, tblExpense.ExpenseId");
    case 4:
        return QStringLiteral("ORDER BY tblExpense.BusinessPurpose, tblExpense.ExpenseId");
    case 5:
        return QStringLiteral("ORDER BY tblExpense.ExpenseAmount, tblExpense.ExpenseId");
    default:
        return QStringLiteral("ORDER BY tblExpense.ExpenseTime, tblExpense.ExpenseId");
    }
}

QString CExpenseListFilter::From()
{
    return QLatin1String(kExpenseSelectionFrom);
}

QString CExpenseListFilter::ListSelect(const QString &where, const QString &orderBy)
{
    // WHERE is written unconditionally, so `where` must not be empty, while an empty `orderBy` is
    // fine. Parameters named in `where` still have to be bound by the caller.
    return QStringLiteral(
               "SELECT tblExpense.ExpenseTime, tblExpense.BusinessPurpose, tblExpense.UserId, "
               "tblExpense.ExpenseAmount, tblExpenseType.ExpenseTypeName, "
               "tblCurrency.CurrencySymbol, tblPaidBy.PaidByName, tblVendor.VendorName, "
               "tblClient.ClientName, tblProject.ProjectName, tblExpense.ExpenseId, "
               "tblExpense.ExchangeRate, tblCategory.CategoryName AS TripName, "
               "tblExpense.ClientId, tblExpense.ProjectId, tblExpense.ExpenseTypeId, "
               "tblExpense.CategoryId, tblExpense.PaidById, tblExpense.VendorId, "
               "tblExpense.CurrencyId, tblExpense.SyncId, tblPaidBy.PaidByCode, "
               "tblVendor.VendorCode, tblExpenseType.ExpenseTypeCode %1 WHERE %2 %3;")
        .arg(From(), where, orderBy);
}

QString CExpenseListFilter::ExcelSelect(const QString &literalWhere, const QString &orderBy)
{
    return QStringLiteral(
               "SELECT tblExpense.*, tblCurrency.CurrencySymbol, tblPaidBy.PaidByName, "
               "tblVendor.VendorName, tblClient.ClientName, tblProject.ProjectName, "
               "tblCategory.CategoryName AS TripName, tblExpenseType.ExpenseTypeName, "
               "tblPaidBy.PaidByCode, tblVendor.VendorCode, tblExpenseType.ExpenseTypeCode, "
               "tblClient.ClientCode, tblProject.ProjectCode %1 WHERE %2 %3;")
        .arg(From(), literalWhere, orderBy);
}
