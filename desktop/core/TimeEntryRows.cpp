/*
 * Adds, deletes and copies tblTime rows directly, outside the edit cycle of CTimeEntry. Adding and
 * deleting use short-lived recordsets of their own, while copying works on the caller's entry and
 * reopens it on the new row.
 */
#include "core/TimeEntryRows.h"

#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

std::int32_t CTimeEntryRows::AddBlank(std::int32_t userId)
{
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(hvdb::dbOpenDynaset, QStringLiteral("SELECT * FROM tblTime WHERE (tblTime.TimeId=0);"));
    rs.AddNew();
    // A failed write must not leave the added row pending, so it is cancelled before the exception
    // goes on to the caller.
    try {
        rs.SetFieldValue(QStringLiteral("UserId"), userId);
        rs.Update();
    } catch (const hvdb::CDaoException &) {
        rs.CancelUpdate();
        throw;
    }
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    const std::int32_t timeId = rs.GetFieldValue(QStringLiteral("TimeId")).toLong();
    rs.Close();
    return timeId;
}

// The sync id has to be read before the row that holds it is deleted. A missing entry gives a Null
// id, so no mark is made and the DELETE matches nothing.
void CTimeEntryRows::Delete(std::int32_t timeId)
{
    hvdb::TransactionGuard transaction(*g_pDoc->m_db.workspace());
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(
        hvdb::dbOpenSnapshot,
        QString::asprintf("SELECT tblTime.SyncId FROM tblTime WHERE (tblTime.TimeId=%d);", timeId));
    const hvdb::Value syncId =
        rs.IsEOF() ? hvdb::Value() : rs.GetFieldValue(QStringLiteral("SyncId"));
    rs.Close();
    if (!syncId.isNull() && syncId.toLong() != hvdb::kNoId)
        EntryMarkSyncDeleted(syncId.toLong(), kTimeTableId);
    EntryExecute(QString::asprintf("DELETE FROM tblTime WHERE (tblTime.TimeId=%d);", timeId));
    transaction.commit();
}

std::int32_t CTimeEntryRows::CopyToNew(CTimeEntry &entry)
{
    entry.CopyToNew();
    // Read before Create, which closes the recordset; pointers obtained from GetRecordset earlier
    // are invalid afterwards.
    const std::int32_t copyId =
        entry.GetRecordset()->GetFieldValue(QStringLiteral("TimeId")).toLong();
    // The entry's own keys still name the entry it was copied from; opening the copy anew reads
    // them from the copy.
    return entry.Create(copyId, true) ? copyId : hvdb::kNoId;
}
