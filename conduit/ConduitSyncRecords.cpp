// The engine's synchronisations: the two one-way copies, the fast and slow synchronisations,
// the decision for one record pair and the sending of the local changes.

#include "ConduitRecord.h"
#include "ConduitSync.h"
#include "RecordConverter.h"
#include "hvtable/BaseIterator.h"
#include "hvtable/BaseTable.h"

#include <algorithm>

using hvtable::eStatusAdded;
using hvtable::eStatusDeleted;
using hvtable::eStatusModified;
using hvtable::eStatusNone;
using hvtable::eStatusPending;

namespace {

std::int32_t statusOf(const CConduitRecord &record)
{
    std::int32_t status = eStatusNone;
    record.GetStatus(status);
    return status;
}

std::int32_t idOf(const CConduitRecord &record)
{
    std::int32_t id = 0;
    record.GetRecordId(id);
    return id;
}

} // namespace

// The record each handheld record is converted into: a blank row of the remote-record table.
std::int32_t CConduitSync::makeRemoteRecord(std::unique_ptr<CConduitRecord> &record)
{
    if (!m_pRemoteTable)
        return kNoRemoteTable;
    if (CreateRecord(record, *m_pRemoteTable, 0) != 0 || !record
        || m_pRemoteTable->AppendBlankRecord(*record) != 0)
        return kNoRemoteTable;
    return 0;
}

// Reads one handheld record into a buffer that holds nothing of the record read before.
std::int32_t CConduitSync::readHandheld(HsRawRecord &d, std::vector<std::uint8_t> &buffer,
                                        bool byIndex, std::uint16_t index)
{
    std::fill(buffer.begin(), buffer.end(), std::uint8_t(0));
    d = HsRawRecord{};
    d.dbHandle = m_hRemoteDB;
    d.index = index;
    d.data = buffer.data();
    d.bufferSize = std::uint16_t(buffer.size());
    const std::int32_t r = byIndex ? SyncReadRecordByIndex(&d) : SyncReadNextModifiedRec(&d);
    if (r == 0 && (d.attributes & SYNC_REC_DELETED))
        m_unpurgedRemoteIds.insert(d.recordId);
    return r;
}

// A record the handheld archived is kept there until the save; when the count check's repair
// reads the handheld again, this run's archive table holds it already.
bool CConduitSync::inArchiveTable(std::int32_t id)
{
    if (!m_pArchiveTable || m_pArchiveTable->GetRecordCount() == 0 || id == 0)
        return false;
    std::unique_ptr<CConduitRecord> archived;
    if (CreateRecord(archived, *m_pArchiveTable, 0) != 0 || !archived)
        return false;
    return m_pArchiveTable->FindByRecordId(id, *archived) == 0;
}

std::int32_t CConduitSync::CopyHHtoPC()
{
    std::unique_ptr<CConduitRecord> record;
    if (const std::int32_t r = makeRemoteRecord(record))
        return r;
    HsRawRecord d{};
    std::vector<std::uint8_t> buffer;
    if (AllocRecordBuffer(d, buffer, m_wRecordBufferSize) != 0)
        return kNoRecordBuffer;
    std::int32_t r = 0;
    std::int32_t read = 0;
    for (std::uint32_t index = 0; index <= 0xFFFF && r == 0; ++index) {
        read = readHandheld(d, buffer, true, std::uint16_t(index));
        if (read != 0)
            break;
        if (m_pConverter->FromHandheld(*record, d) != 0) {
            r = kFromHandheld;
            break;
        }
        if (record->GetArchiveBit()) {
            if (!inArchiveTable(idOf(*record)))
                r = CopyToTable(*record, *m_pArchiveTable);
        } else if (statusOf(*record) != eStatusDeleted)
            r = CopyToTable(*record, *m_pLocalTable);
    }
    // A failed read is a failed copy: the records after it were never seen.
    if (read != 0 && read != SYNCERR_NOT_FOUND) {
        LogRemoteReadFailed(read);
        if (r == 0)
            r = read;
    }
    if (r == 0)
        deferRemotePurge(false);
    return r;
}

std::int32_t CConduitSync::CopyPCtoHH()
{
    std::unique_ptr<CConduitRecord> record;
    if (const std::int32_t r = CreateRecord(record, *m_pLocalTable, 0))
        return r;
    if (!record)
        return kLocalTables;
    if (SyncPurgeAllRecs(m_hRemoteDB) != 0)
        return kEmptyRemote;
    m_unpurgedRemoteIds.clear();
    std::int32_t r = 0;
    hvtable::CBaseIterator it(*m_pLocalTable, *record);
    for (bool more = it.First(); more && r == 0; more = it.Next()) {
        if (record->GetArchiveBit()) {
            r = CopyToTable(*record, *m_pArchiveTable);
            if (r == 0)
                record->SetStatus(eStatusDeleted);
        } else if (statusOf(*record) != eStatusDeleted) {
            record->SetStatus(eStatusNone);
            r = AddRemoteRecord(*record);
            if (r != 0)
                LogRemoteAddFailed(*record, r);
        }
    }
    if (r == 0)
        r = m_pLocalTable->PurgeDeletedRecords();
    return r;
}

std::int32_t CConduitSync::FastSync()
{
    m_bSlowSync = false;
    return syncHandheldRecords(false);
}

std::int32_t CConduitSync::SlowSync()
{
    m_bSlowSync = true;
    if (m_pBackupTable)
        m_pBackupTable->ReadFrom(BackupFileName(LocalFileName())); // none: the table stays empty
    const std::int32_t r = syncHandheldRecords(true);
    m_bSlowSync = false;
    return r;
}

// The loop of the fast (modified records) and slow (every record, by index) synchronisations,
// then the local changes. A slow synchronisation first marks the local records pending: those
// still pending after the loop were not on the handheld.
std::int32_t CConduitSync::syncHandheldRecords(bool byIndex)
{
    std::unique_ptr<CConduitRecord> h, l, b;
    if (const std::int32_t r = makeRemoteRecord(h))
        return r;
    if (CreateRecord(l, *m_pLocalTable, 0) != 0 || !l || !m_pBackupTable
        || CreateRecord(b, *m_pBackupTable, 0) != 0 || !b)
        return kNoRemoteTable;
    if (m_bSlowSync) {
        hvtable::CBaseIterator it(*m_pLocalTable, *l);
        for (bool more = it.First(); more; more = it.Next()) {
            if (!l->GetArchiveBit() && statusOf(*l) == eStatusNone)
                l->SetStatus(eStatusPending);
        }
    }
    HsRawRecord d{};
    std::vector<std::uint8_t> buffer;
    if (AllocRecordBuffer(d, buffer, m_wRecordBufferSize) != 0)
        return kNoRecordBuffer;
    std::int32_t r = 0;
    std::int32_t read = 0;
    for (std::uint32_t index = 0; index <= 0xFFFF && r == 0; ++index) {
        read = readHandheld(d, buffer, byIndex, std::uint16_t(index));
        if (read != 0)
            break;
        if (m_pConverter->FromHandheld(*h, d) != 0)
            r = kFromHandheld;
        else
            r = SynchronizeRecord(*h, *l, *b);
    }
    // A failed read ends the synchronisation: nothing after it may count as missing.
    if (read != 0 && read != SYNCERR_NOT_FOUND) {
        LogRemoteReadFailed(read);
        if (r == 0)
            r = read;
    }
    h.reset();
    l.reset();
    b.reset();
    if (r != 0)
        return r;
    std::unique_ptr<CConduitRecord> record;
    if (CreateRecord(record, *m_pLocalTable, 0) != 0 || !record)
        return kLocalTables;
    return SendLocalChanges(*record);
}

void CConduitSync::backupTest(CConduitRecord &h, CConduitRecord &b, bool found)
{
    if (statusOf(h) == eStatusNone && (!found || !(h == b)))
        h.SetStatus(eStatusModified);
}

std::int32_t CConduitSync::SynchronizeRecord(CConduitRecord &h, CConduitRecord &l,
                                             CConduitRecord &b)
{
    const std::int32_t id = idOf(h);
    const bool found = m_pLocalTable->FindByRecordId(id, l) == 0;
    const bool backupFound = m_pBackupTable && m_pBackupTable->FindByRecordId(id, b) == 0;
    if (h.GetArchiveBit()) {
        if (m_bSlowSync)
            backupTest(h, b, backupFound);
        return decideArchived(h, l, found);
    }
    const std::int32_t status = statusOf(h);
    if (status == eStatusDeleted)
        return decideDeleted(l, found);
    if (status != eStatusNone && status != eStatusModified)
        return 0;
    if (found)
        backupTest(h, b, backupFound);
    return decideOther(h, l, found);
}

// The handheld archived the record.
std::int32_t CConduitSync::decideArchived(CConduitRecord &h, CConduitRecord &l, bool found)
{
    if (!found)
        return CopyToTable(h, *m_pArchiveTable);
    const bool hModified = statusOf(h) == eStatusModified;
    if (statusOf(l) != eStatusModified || (hModified && h == l)) {
        if (const std::int32_t r = CopyToTable(h, *m_pArchiveTable))
            return r;
        l.SetStatus(eStatusPending);
        l.SetArchiveBit(false);
        return 0;
    }
    if (hModified) {
        // Changed differently on both sides: the desktop's version becomes a new record and
        // the handheld's, no longer archived, is kept beside it.
        l.SetRecordId(0);
        l.SetStatus(eStatusAdded);
        l.SetArchiveBit(false);
        h.SetStatus(eStatusModified);
        h.SetArchiveBit(false);
        if (const std::int32_t r = AddLocalRecord(h, *m_pLocalTable)) {
            LogLocalAddFailed(h);
            return r;
        }
        LogDoubleModifyArchive(h);
        return 0;
    }
    LogModifiedDeleted(l);
    return 0;
}

// The handheld deleted the record.
std::int32_t CConduitSync::decideDeleted(CConduitRecord &l, bool found)
{
    if (!found)
        return 0;
    if (l.GetArchiveBit()) {
        if (const std::int32_t r = CopyToTable(l, *m_pArchiveTable))
            return r;
        l.SetStatus(eStatusPending);
        return 0;
    }
    if (statusOf(l) == eStatusModified) {
        LogModifiedDeleted(l);
        return 0;
    }
    l.SetStatus(eStatusPending);
    return 0;
}

// A record the handheld holds (changed or not).
std::int32_t CConduitSync::decideOther(CConduitRecord &h, CConduitRecord &l, bool found)
{
    if (!found) {
        if (const std::int32_t r = CopyToTable(h, *m_pLocalTable))
            return r;
        return OnRecordAdded(h, m_pLocalTable->GetRecordCount() - 1);
    }
    const std::int32_t lStatus = statusOf(l);
    if (statusOf(h) == eStatusModified) {
        if (lStatus != eStatusModified) {
            if (lStatus == eStatusDeleted || l.GetArchiveBit())
                LogModifiedDeleted(h);
            h.SetStatus(eStatusNone);
            if (const std::int32_t r = l.Assign(h))
                return r;
            return OnRecordChanged(l, l.GetRow());
        }
        if (h == l) {
            if (l.GetArchiveBit()) {
                if (const std::int32_t r = CopyToTable(l, *m_pArchiveTable))
                    return r;
                l.SetStatus(eStatusDeleted);
            } else {
                l.SetStatus(eStatusNone);
            }
            return 0;
        }
        // Changed differently on both sides: both versions are kept, on both sides.
        l.SetRecordId(0);
        l.SetStatus(eStatusAdded);
        l.SetArchiveBit(false);
        if (const std::int32_t r = CopyToTable(h, *m_pLocalTable))
            return r;
        OnRecordAdded(h, m_pLocalTable->GetRecordCount() - 1);
        LogDoubleModify(h);
        return 0;
    }
    if (statusOf(h) != eStatusNone)
        return 0;
    if (l.GetArchiveBit()) {
        if (const std::int32_t r = CopyToTable(l, *m_pArchiveTable))
            return r;
        l.SetStatus(eStatusDeleted);
    } else if (lStatus == eStatusPending) {
        l.SetStatus(eStatusNone);
    }
    return 0;
}

std::int32_t CConduitSync::SendLocalChanges(CConduitRecord &record)
{
    if (m_pLocalTable->GetRecordCount() > 0 && m_pLocalTable->SortByStatus() != 0)
        return kSortFailed;
    hvtable::CBaseIterator it(*m_pLocalTable, record);
    bool more = it.First();
    std::int32_t r = sendDeletions(record, it, more);
    if (r == 0)
        deferRemotePurge(true); // the records it removes are not saved yet
    if (r == 0)
        r = sendAdditions(record, it, more);
    NoteDesktopFailure(ProcessDeletedRecords());
    return r;
}

// Phase 1: the records that leave the handheld (archived, deleted, pending), which the sort
// put first.
std::int32_t CConduitSync::sendDeletions(CConduitRecord &record, hvtable::CBaseIterator &it,
                                         bool &more)
{
    for (; more; more = it.Next()) {
        const std::int32_t status = statusOf(record);
        if (record.GetArchiveBit()) {
            if (const std::int32_t r = CopyToTable(record, *m_pArchiveTable))
                return r;
            const std::int32_t r = deleteOnHandheld(record);
            record.SetStatus(eStatusDeleted);
            if (r != 0)
                return r;
        } else if (status == eStatusDeleted) {
            if (const std::int32_t r = deleteOnHandheld(record))
                return r;
        } else if (status == eStatusPending) {
            record.SetStatus(eStatusDeleted);
        } else {
            break;
        }
    }
    return 0;
}

// A failure is logged; it ends the phase only when the link broke.
std::int32_t CConduitSync::deleteOnHandheld(CConduitRecord &record)
{
    const std::int32_t id = idOf(record);
    if (id == 0)
        return 0;
    HsRawRecord d{};
    d.dbHandle = m_hRemoteDB;
    d.recordId = std::uint32_t(id);
    const std::int32_t r = SyncDeleteRec(&d);
    if (r == 0) {
        m_unpurgedRemoteIds.erase(d.recordId);
        return 0;
    }
    LogRemoteDeleteFailed(record, r);
    return IsCommsError(r) ? r : 0;
}

// Phase 2: the added and modified records, from where phase 1 stopped.
std::int32_t CConduitSync::sendAdditions(CConduitRecord &record, hvtable::CBaseIterator &it,
                                         bool &more)
{
    for (; more; more = it.Next()) {
        const std::int32_t status = statusOf(record);
        if (status == eStatusAdded) {
            record.SetStatus(eStatusNone);
            if (const std::int32_t r = AddRemoteRecord(record)) {
                record.SetStatus(eStatusAdded);
                LogRemoteAddFailed(record, r);
                return r;
            }
            OnRecordSent(record, record.GetRow());
        } else if (status == eStatusModified) {
            record.SetStatus(eStatusNone);
            if (const std::int32_t r = ChangeRemoteRecord(record)) {
                record.SetStatus(eStatusModified);
                LogRemoteChangeFailed(record, r);
                if (!IsTolerated(r))
                    return r;
            } else {
                m_unpurgedRemoteIds.erase(std::uint32_t(idOf(record))); // no longer deleted there
            }
        } else {
            break;
        }
    }
    return 0;
}
