/*
 * Pairs one workspace transaction with one recordset edit on the document's connection.
 * EntryBeginEdit opens both, the caller saves and commits, and EntryCancelEdit or EntryRollback
 * undoes what is still uncommitted. EntryExecute runs its statements on the same database, so they
 * share the fate of a transaction open there. g_pDoc must be set before any call.
 */
#include "core/EntryEdit.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"

#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

namespace {

hvdb::CDaoWorkspace &documentWorkspace()
{
    return *g_pDoc->m_db.workspace();
}

} // namespace

void EntryBeginEdit(hvdb::CDaoRecordset *recordset)
{
    hvdb::CDaoWorkspace &ws = documentWorkspace();
    ws.BeginTrans();
    try {
        recordset->Edit();
    } catch (const hvdb::CDaoException &) {
        ws.Rollback();
        throw;
    }
}

void EntryCancelEdit(hvdb::CDaoRecordset *recordset)
{
    // After a successful save no edit is pending, so only the rollback remains; a null or closed
    // recordset is accepted too.
    if (recordset && recordset->IsOpen() && recordset->GetEditMode() != hvdb::dbEditNone)
        recordset->CancelUpdate();
    EntryRollback();
}

void EntryRollback()
{
    hvdb::CDaoWorkspace &ws = documentWorkspace();
    if (ws.InTransaction())
        ws.Rollback();
}

void EntryExecute(const QString &sql)
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(QString(), sql);
    qd.Execute(hvdb::dbFailOnError);
}

void EntryMarkSyncDeleted(std::int32_t syncId, std::int32_t tableId)
{
    EntryExecute(
        QString::asprintf("UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now(), "
                          "tblSync.DirtyBits = 1, tblSync.TableId = %d, tblSync.UserId = %d "
                          "WHERE (((tblSync.SyncId)=%d));",
                          tableId, g_lUserId, syncId));
}
