/*
 * Saves four columns of a tblSync row before it is marked as deleted and can write them back if
 * the deletion fails. Take must therefore run before the mark is written, and Restore needs the
 * document still open, as it uses the document's database without checking for it.
 */
#include "core/SyncMarkSnapshot.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"

#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"

std::optional<CSyncMarkSnapshot> CSyncMarkSnapshot::Take(std::int32_t syncId)
{
    if (syncId == hvdb::kNoId || !g_pDoc)
        return std::nullopt;
    try {
        hvdb::CDaoRecordset rs(&g_pDoc->m_db);
        rs.Open(hvdb::dbOpenSnapshot,
                QString::asprintf("SELECT tblSync.Deleted, tblSync.DirtyBits, tblSync.ModTime, "
                                  "tblSync.UserId FROM tblSync WHERE (((tblSync.SyncId)=%d));",
                                  syncId));
        if (rs.IsEOF())
            return std::nullopt;
        CSyncMarkSnapshot snapshot;
        snapshot.m_lSyncId = syncId;
        snapshot.m_deleted = rs.GetFieldValue(QStringLiteral("Deleted"));
        snapshot.m_dirtyBits = rs.GetFieldValue(QStringLiteral("DirtyBits"));
        snapshot.m_modTime = rs.GetFieldValue(QStringLiteral("ModTime"));
        snapshot.m_userId = rs.GetFieldValue(QStringLiteral("UserId"));
        rs.Close();
        return snapshot;
    } catch (const hvdb::CDaoException &) {
        // A failed read looks the same to the caller as a missing row: there is no snapshot, and
        // so nothing to restore.
        return std::nullopt;
    }
}

void CSyncMarkSnapshot::Restore() const
{
    hvdb::CDaoQueryDef qd(&g_pDoc->m_db);
    qd.Create(
        QString(),
        QString::asprintf("UPDATE tblSync SET Deleted = [pDeleted], DirtyBits = [pDirtyBits], "
                          "ModTime = [pModTime], UserId = [pUserId] "
                          "WHERE (((tblSync.SyncId)=%d));",
                          m_lSyncId));
    // The values go in as parameters, so dates and NULLs need no conversion to SQL text.
    qd.SetParamValue(QStringLiteral("pDeleted"), m_deleted);
    qd.SetParamValue(QStringLiteral("pDirtyBits"), m_dirtyBits);
    qd.SetParamValue(QStringLiteral("pModTime"), m_modTime);
    qd.SetParamValue(QStringLiteral("pUserId"), m_userId);
    // Without dbFailOnError, DAO can skip a row it could not update and raise no error. A row that
    // no longer exists is no error either: the update then matches nothing.
    qd.Execute(hvdb::dbFailOnError);
}
