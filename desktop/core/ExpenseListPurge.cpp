/*
 * Marks the sync rows of the selected expenses as deleted and then deletes the expenses, running
 * both statements through executeWithSelection inside one transaction.
 */
#include "core/ExpenseListPurge.h"

#include "core/ExpenseListFilter.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoWorkspace.h"

namespace {

void executeWithSelection(const QString &sql, const SelectionCondition &selection)
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(QString(), sql);
    // Each statement has its own query definition, so the parameters are bound anew for each.
    ApplySelectionParams(qd, selection);
    qd.Execute(hvdb::dbFailOnError);
}

} // namespace

void PurgeExpenseList(const SelectionCondition &selection, std::int32_t userId)
{
    // An empty condition selects every expense, since both statements need something after WHERE.
    const QString where =
        selection.where.trimmed().isEmpty() ? QStringLiteral("(1=1)") : selection.where;
    const QString from = CExpenseListFilter::From();
    hvdb::TransactionGuard transaction(*g_pDoc->m_db.workspace());
    // Must run before the delete, because the subquery finds the SyncIds through the expenses
    // themselves. The condition is appended after asprintf, so a "%" in it is not read as a
    // format.
    executeWithSelection(
        QString::asprintf("UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.UserId = %d, "
                          "tblSync.ModTime = Now(), tblSync.DirtyBits = 1 WHERE "
                          "(((tblSync.SyncId) IN (SELECT tblExpense.SyncId ",
                          userId)
            + from + QStringLiteral(" WHERE ") + where + QStringLiteral(")))"),
        selection);
    executeWithSelection(QStringLiteral("DELETE tblExpense.* ") + from + QStringLiteral(" WHERE ")
                             + where + QLatin1Char(';'),
                         selection);
    transaction.commit();
}
