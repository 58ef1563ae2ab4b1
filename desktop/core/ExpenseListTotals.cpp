/*
 * Computes the list's entry count and converted amount total in SQL, and formats both for display.
 * Count builds one aggregate query over the list's FROM clause, so its figures match the rows that
 * the same selection lists.
 */
#include "core/ExpenseListTotals.h"

#include "core/ExpenseListFilter.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

namespace {

// A NULL rate, the no-value single and 0 all leave the amount unconverted.
const char kTotalsSelect[] =
    "SELECT Count(*) AS Entries, Sum(IIf(tblExpense.ExchangeRate > 0, "
    "tblExpense.ExpenseAmount * tblExpense.ExchangeRate, tblExpense.ExpenseAmount)) AS Total ";

} // namespace

CExpenseListTotals CExpenseListTotals::Count(const SelectionCondition &selection)
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(QString(),
              SelectionSql(QLatin1String(kTotalsSelect) + CExpenseListFilter::From(), selection,
                           QString()));
    ApplySelectionParams(qd, selection);
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(&qd, hvdb::dbOpenForwardOnly);
    CExpenseListTotals totals;
    // An aggregate without GROUP BY gives one row even when nothing matches, with Entries 0.
    if (!rs.IsEOF()) {
        totals.m_nCount = rs.GetFieldValue(QStringLiteral("Entries")).toLong();
        totals.m_dTotal = rs.GetFieldValue(QStringLiteral("Total")).toDouble();
    }
    rs.Close();
    return totals;
}

QString CExpenseListTotals::CountText(long count)
{
    return CrtFormatId(IDS_ITEMS_FOUND, int(count));
}

QString CExpenseListTotals::TotalText(double total)
{
    return CrtFormat("%.2f", total);
}

double CExpenseListTotals::Converted(double amount, double rate)
{
    // Mirrors the IIf in kTotalsSelect, so the two must change together: 10 at rate 1.5 counts 15,
    // at rate 0 it counts 10.
    return rate > 0 ? amount * rate : amount;
}
