/*
 * Marks records for the handheld in tblSync, one row per record. SetHH is the entry point:
 * switching on goes through this class as a recordset bound to the stored query, switching off
 * through a direct UPDATE. The caller must store the returned id in its own record, since SetHH
 * writes only to tblSync.
 */
#include "core/SyncRecordQuery.h"

#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"

namespace {

void executeMark(std::int32_t syncId, std::int32_t tableId)
{
    // The conduit passes the deletion of a time or expense entry only to the handheld of the
    // user named in the mark, so entries taken off the handheld carry the user as a deletion
    // does.
    if ((tableId == kTimeTableId || tableId == kExpenseTableId) && g_lUserId != hvdb::kNoId) {
        EntryMarkSyncDeleted(syncId, tableId);
        return;
    }
    EntryExecute(QString::asprintf(
        "UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now(), "
        "tblSync.DirtyBits = 1, tblSync.TableId = %d WHERE (((tblSync.SyncId)=%d));",
        tableId, syncId));
}

std::int32_t markOn(std::int32_t syncId, std::int32_t tableId)
{
    CSyncRecordQuery rs(&g_pDoc->m_db);
    // The parameter is bound when the recordset opens, so it must be set before Open.
    rs.m_lEntryIdParam = syncId;
    rs.Open();
    if (rs.IsEOF()) {
        rs.AddNew();
        rs.m_TableId = tableId;
        rs.Update();
        // After AddNew and Update, DAO does not make the new row current. Moving to its bookmark
        // lets the Edit below reach it and loads the SyncId that the engine gave it.
        rs.SetBookmark(rs.GetLastModifiedBookmark());
    }
    rs.Edit();
    rs.m_DirtyBits = 1;
    rs.m_ModTime = hvdb::OleDate::now();
    rs.Update();
    const std::int32_t result = rs.m_SyncId;
    rs.Close();
    return result;
}

} // namespace

CSyncRecordQuery::CSyncRecordQuery(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Both counts must match DoFieldExchange: five output columns and one parameter. Adding a
    // field there means raising the count here.
    m_nFields = 5;
    m_nParams = 1;
}

QString CSyncRecordQuery::GetDefaultSQL()
{
    return QStringLiteral("[qryGetSyncRecord]");
}

void CSyncRecordQuery::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    hvdb::DFX_Long(pFX, "TableId", m_TableId);
    hvdb::DFX_DateTime(pFX, "ModTime", m_ModTime);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Bool(pFX, "Deleted", m_Deleted);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_lEntryIdParam);
}

std::int32_t CSyncRecordQuery::SetHH(std::int32_t syncId, bool on, std::int32_t tableId)
{
    try {
        if (on)
            return markOn(syncId, tableId);
        // A record without a sync row has nothing to mark as deleted.
        if (syncId == hvdb::kNoId)
            return syncId;
        executeMark(syncId, tableId);
        return hvdb::kNoId;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CSyncRecordQuery::SetHH() %d: %s\n", e), MB_ICONSTOP);
        // The caller sees no exception, only its old id: a record that had none still has none,
        // and one being switched off keeps its link.
        return syncId;
    }
}
