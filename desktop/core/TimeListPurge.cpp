/*
 * Purges by running two statements over one selection: the FROM clause and condition are spliced
 * into both, and executeWithSelection binds the same parameter values to each.
 */
#include "core/TimeListPurge.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoWorkspace.h"

namespace {

void executeWithSelection(const QString &sql, const TimeSelection &selection)
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(QString(), sql);
    for (const auto &[name, value] : selection.params)
        qd.SetParamValue(name, value);
    qd.Execute(hvdb::dbFailOnError);
}

} // namespace

void PurgeTimeList(const TimeSelection &selection, std::int32_t userId)
{
    const QString &where = selection.where;
    const QString from = QLatin1String(kTimeListFrom);
    hvdb::TransactionGuard transaction(*g_pDoc->m_db.workspace());
    // Runs before the delete because its subquery finds the SyncIds through the tblTime rows that
    // the delete removes. Only the fixed text goes through asprintf, so a percent sign in the
    // condition is not read as a format.
    executeWithSelection(
        QString::asprintf("UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.UserId = %d, "
                          "tblSync.ModTime = Now(), tblSync.DirtyBits = 1 WHERE "
                          "(((tblSync.SyncId) IN (SELECT tblTime.SyncId ",
                          userId)
            + from + QStringLiteral(" WHERE ") + where + QStringLiteral(")))"),
        selection);
    executeWithSelection(
        QStringLiteral("DELETE tblTime.* ") + from + QStringLiteral(" WHERE ") + where, selection);
    transaction.commit();
}
