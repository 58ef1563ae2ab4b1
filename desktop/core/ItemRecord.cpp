/*
 * Keeps hold of one row in a recordset that others move about in, and writes it back. KeepCurrent
 * remembers the row after Attach, and Store returns to it before editing, so it does not matter
 * where the recordset stands by then. Store needs an attached recordset.
 */
#include "core/ItemRecord.h"

#include "core/SyncRecordQuery.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"

void CItemRecord::Attach(hvdb::CDaoRecordset *recordset)
{
    m_rs = recordset;
    // A bookmark is valid only in the recordset it came from.
    m_bookmark.reset();
}

void CItemRecord::KeepCurrent()
{
    if (!m_rs)
        throw hvdb::CDaoException(hvdb::errNoCurrentRecord, QStringLiteral("No current record."));
    m_bookmark = m_rs->GetBookmark();
}

void CItemRecord::GoToKept()
{
    if (!m_rs || !m_bookmark)
        throw hvdb::CDaoException(hvdb::errNoCurrentRecord, QStringLiteral("No current record."));
    m_rs->SetBookmark(*m_bookmark);
}

bool CItemRecord::AtBeginOrEnd() const
{
    // The order matters: a detached or closed recordset answers true before its position is asked
    // for.
    return !m_rs || !m_rs->IsOpen() || m_rs->IsBOF() || m_rs->IsEOF();
}

hvdb::Value CItemRecord::Field(const QString &name) const
{
    if (!m_rs)
        throw hvdb::CDaoException(hvdb::errNoCurrentRecord, QStringLiteral("No current record."));
    return m_rs->GetFieldValue(name);
}

bool CItemRecord::IsOnHandheld(const hvdb::Value &syncId)
{
    return !syncId.isNull() && syncId.toLong() != hvdb::kNoId;
}

std::int32_t CItemRecord::SyncIdFromHandheld(bool on, std::int32_t tableId) const
{
    const hvdb::Value syncId = Field(QStringLiteral("SyncId"));
    return CSyncRecordQuery::SetHH(syncId.isNull() ? hvdb::kNoId : syncId.toLong(), on, tableId);
}

// Edits the current record. An exception leaves the edit pending, which Store then cancels.
void CItemRecord::WriteFields(const Fields &fields)
{
    m_rs->Edit();
    for (const auto &[name, value] : fields)
        m_rs->SetFieldValue(name, value);
    m_rs->Update();
}

void CItemRecord::Store(const std::function<std::int32_t()> &syncIdFor, const Fields &fields)
{
    hvdb::TransactionGuard transaction(*m_rs->database()->workspace());
    try {
        GoToKept();
        // Called before any edit is open and with the kept row current, so the callback can read
        // it through Field or SyncIdFromHandheld.
        const std::int32_t syncId = syncIdFor();
        // 0 has to become NULL too, since IsOnHandheld would take a stored 0 for the id of a
        // tblSync row.
        WriteFields({{QStringLiteral("SyncId"),
                      syncId == hvdb::kNoId || syncId == 0 ? hvdb::Value() : hvdb::Value(syncId)}});
        WriteFields(fields);
        const hvdb::Value stored = m_rs->GetFieldValue(QStringLiteral("SyncId"));
        if (IsOnHandheld(stored))
            m_rs->database()->Execute(
                QString::asprintf("UPDATE tblSync SET tblSync.ModTime = Now(), "
                                  "tblSync.DirtyBits = 1 WHERE (((tblSync.SyncId)=%d));",
                                  stored.toLong()),
                hvdb::dbFailOnError);
        transaction.commit();
    } catch (const hvdb::CDaoException &) {
        // The pending edit is cancelled first; the rollback follows when the guard is destroyed as
        // the exception leaves.
        if (m_rs->IsOpen() && m_rs->GetEditMode() != hvdb::dbEditNone)
            m_rs->CancelUpdate();
        throw;
    }
}
