// The engine's run of one database: the order of Synchronize, the tables, the categories and
// the writes to the handheld. The synchronisations and the decisions are in
// ConduitSyncRecords.cpp, the log messages in ConduitSyncLog.cpp.

#include "ConduitSync.h"

#include "ConduitLog.h"
#include "ConduitRecord.h"
#include "RecordConverter.h"
#include "SyncCategoryMgr.h"
#include "hvtable/BaseTable.h"

#include <cstring>
#include <filesystem>
#include <new>

using hvtable::CBaseTable;

CConduitSync::CConduitSync(void *progress, const HotSyncProperties &properties, void *module)
    : m_pProgress(progress), m_rSyncProperties(properties), m_hModule(module),
      m_productId(255, '\0')
{
    // m_systemInfo points into m_productId, so that buffer must keep its size and place while the
    // structure is in use.
    m_systemInfo.productIdLength = 255;
    m_systemInfo.productId = m_productId.data();
}

CConduitSync::~CConduitSync() = default;

bool CConduitSync::IsCommsError(std::int32_t code)
{
    // Link errors carry the bit 0x2000. The value -1 has every bit set and is a plain failure
    // here, so it is excluded first. 16403 is 0x4013, without the bit, and so is no link error.
    return code != -1 && (code & 0x2000) != 0;
}

bool CConduitSync::IsTolerated(std::int32_t code)
{
    // With these two codes Synchronize still saves the local files, and the result of the save
    // then replaces the code.
    return code == 16403 || code == 16404;
}

std::int32_t CConduitSync::Engage()
{
    // Set again before the call, which gets the structure by pointer and may change the length.
    m_systemInfo.productIdLength = 255;
    if (const std::int32_t r = SyncReadSystemInfo(&m_systemInfo))
        return r;
    // RunOpenConduit returns before making a synchroniser for eBackup, eProfileInstall and
    // eDoNothing, so those types do not arrive by that path.
    switch (m_rSyncProperties.syncType) {
    case eFast:
    case eSlow:
    case eHHtoPC:
    case ePCtoHH:
        return Synchronize();
    case eInstall:
    case eProfileInstall:
        return SyncInstall();
    case eBackup:
        return SyncBackup();
    default:
        return kUnsupportedSyncType;
    }
}

// Takes each database through open, synchronise, compare counts, save and close, and stops after
// the first that ends with a failure. Most steps depend on whether the link still works: after a
// link error nothing more is asked of the handheld, while after other failures the counts are
// still compared and the database is closed. The result r and the log's activity are kept apart,
// so a run can return 0 and still be logged as failed.
std::int32_t CConduitSync::Synchronize()
{
    if (const std::int32_t r = SyncRegisterConduit(&m_hConduit))
        return r;
    AddLogEntry(QByteArray(), slSyncStarted);
    std::int32_t r = 0;
    int activity = slSyncFinished;
    const std::int32_t type = m_rSyncProperties.syncType;
    for (m_nCurrentDB = 0; m_nCurrentDB < m_nRemoteDBCount && r == 0; ++m_nCurrentDB) {
        r = openDatabaseAndTables();
        if (r == 0)
            r = runSyncType();
        // After a failed desktop write the counts prove nothing: no repair this time.
        if (r == 0 && m_desktopFailure == 0 && (type == eFast || type == eSlow))
            r = checkCounts();
        if (!IsCommsError(r))
            r = logCountDifference(r, activity);
        // A position map that cannot be applied is logged but does not change the result.
        if (!IsCommsError(r) && ApplyPositionMap() != 0)
            LogPositionMapFailed();
        // Any other failure skips the save, so the local file, the handheld's deleted records and
        // its change marks stay as they are for the next run.
        if (r == 0 || IsTolerated(r))
            r = saveLocalFiles(activity);
        if (!IsCommsError(r)) {
            // The host writes the handheld's file when the database closes.
            const std::int32_t closed = closeRemoteDatabase();
            // A failed close counts only when nothing failed earlier, so the first cause is the
            // one returned.
            if (r == 0)
                r = closed;
        }
    }
    if (r != 0)
        activity = slSyncFailed;
    // Zeroed because the default GetDatabaseLabel writes nothing; the log text is then empty.
    char label[40] = {};
    GetDatabaseLabel(label, sizeof label);
    AddLogEntry(QByteArray(label), activity);
    if (!IsCommsError(r))
        SyncUnRegisterConduit(m_hConduit);
    return r;
}

// Step 3.1 of Synchronize: the first failure ends it.
std::int32_t CConduitSync::openDatabaseAndTables()
{
    // These members describe one database. Left over from the previous one, they would skip its
    // count check or distort the number of live records.
    m_desktopFailure = 0;
    m_bPurgePending = false;
    m_bPurgeFailureFails = false;
    m_unpurgedRemoteIds.clear();
    if (const std::int32_t r = OpenRemoteDatabase())
        return r;
    if (const std::int32_t r = OpenLocalTables())
        return r;
    // Runs after the local file is read and before desktop records are loaded, so it covers the
    // rows from the file only.
    ResetForFirstSync();
    if (const std::int32_t r = ReadRemoteCategories())
        return r;
    if (const std::int32_t r =
            m_pConverter->ExtraAppInfoStep(m_appInfo, m_pLocalTable.get(),
                                           m_rSyncProperties.syncType, m_rSyncProperties.firstSync))
        return r;
    if (const std::int32_t r = SynchronizeCategories())
        return r;
    // Marks where the loaded rows begin: with 12 rows from the file and 5 loaded after them, rows
    // 12 to 16 are reset below.
    const int loadedFrom = m_pLocalTable ? m_pLocalTable->GetRecordCount() : 0;
    // The return value is ignored, so the default's -1 is harmless; a failure that must stop the
    // run has to be noted in m_desktopFailure.
    LoadDesktopRecords();
    // A reset handheld holds none of the desktop's records: those loaded now are new to it as
    // well, and must never look like records the handheld deleted.
    if (m_rSyncProperties.firstSync == eFirstSync)
        resetRowsForFirstSync(loadedFrom);
    return m_desktopFailure;
}

std::int32_t CConduitSync::runSyncType()
{
    switch (m_rSyncProperties.syncType) {
    case eHHtoPC:
        return CopyHHtoPC();
    case ePCtoHH:
        return CopyPCtoHH();
    case eFast:
        return FastSync();
    case eSlow:
        return SlowSync();
    default:
        return 0;
    }
}

// Step 3.3: the counts must agree; otherwise one side is copied over the other.
std::int32_t CConduitSync::checkCounts()
{
    std::uint16_t remote = 0;
    if (const std::int32_t r = SyncGetDBRecordCount(m_hRemoteDB, &remote))
        return r;
    const long local = GetLocalRecordCount();
    const long live = liveRemoteCount(remote);
    // The side with more records wins: 10 local against 8 live ones sends the local table to the
    // handheld.
    if (local > live)
        return CopyPCtoHH();
    if (local < live) {
        // Emptied first, so that the handheld's records replace the local rows instead of joining
        // them.
        m_pLocalTable->PurgeAllRecords();
        return CopyHHtoPC();
    }
    return 0;
}

// Step 3.4: a difference left after the synchronisation is logged and fails the database.
std::int32_t CConduitSync::logCountDifference(std::int32_t r, int &activity)
{
    // When the open failed there is no database handle to ask for a count.
    if (!m_bRemoteOpen)
        return r;
    std::uint16_t remote = 0;
    // A failed count is returned only when there is no earlier error for it to hide.
    if (const std::int32_t rc = SyncGetDBRecordCount(m_hRemoteDB, &remote))
        return r == 0 ? rc : r;
    const long local = GetLocalRecordCount();
    const long live = liveRemoteCount(remote);
    // Only activity records the difference; r stays as it was, so a database with r 0 is still
    // saved.
    if (local < live) {
        LogLocalFewer(local, live);
        activity = slSyncFailed;
    } else if (local > live) {
        LogLocalMore(local, live);
        activity = slSyncFailed;
    }
    return r;
}

// The handheld's count without the deleted records that wait for the purge.
long CConduitSync::liveRemoteCount(std::uint16_t count) const
{
    const long pending = long(m_unpurgedRemoteIds.size());
    // 10 records with 3 waiting for the purge count as 7. The result never goes below 0.
    return count > pending ? count - pending : 0;
}

// The handheld's deleted and archived records leave it only after the save: a run that fails
// before then leaves them marked for the next one. failureFails: a failed purge fails the run
// (otherwise only a lost link does).
void CConduitSync::deferRemotePurge(bool failureFails)
{
    m_bPurgePending = true;
    // Once a caller asks for failure, a later call with false does not take it back; only opening
    // the next database clears it.
    m_bPurgeFailureFails = m_bPurgeFailureFails || failureFails;
}

std::int32_t CConduitSync::purgeRemoteDeleted()
{
    if (!m_bPurgePending)
        return 0;
    // Cleared before the attempt, so a failed purge is not repeated for this database.
    m_bPurgePending = false;
    const std::int32_t r = SyncPurgeDeletedRecs(m_hRemoteDB);
    if (r == 0) {
        // The records are gone from the handheld's own count now and must not be subtracted again.
        m_unpurgedRemoteIds.clear();
        return 0;
    }
    LogRemotePurgeFailed(r);
    return m_bPurgeFailureFails || IsCommsError(r) ? r : 0;
}

// Step 3.6: archive, save, and on success purge the handheld's deleted records, mark the
// handheld synchronised and refresh the backup file.
std::int32_t CConduitSync::saveLocalFiles(int &activity)
{
    // A failed archive is logged and does not keep the local table from being saved.
    if (ArchiveRecords() != 0)
        LogArchiveFailed();
    const std::string localFile = LocalFileName();
    const std::string backupFile = BackupFileName(localFile);
    // The save comes before the purge and the flag reset. Until the local file is written, the
    // handheld's marks are the only sign of what still has to be synchronised.
    std::int32_t r = SaveLocalTables(localFile);
    if (r != 0) {
        activity = slSyncFailed;
        return r;
    }
    // The chain gives the order its meaning: the purge runs only without a desktop failure, and
    // the change flags are reset only after the purge has not failed the run.
    if (m_desktopFailure != 0) {
        // The handheld keeps its changes marked, so that they are sent again.
        r = m_desktopFailure;
        activity = slSyncFailed;
    } else if (const std::int32_t purge = purgeRemoteDeleted()) {
        r = purge; // the handheld keeps its marks as well
        activity = slSyncFailed;
    } else if (SyncResetSyncFlags(m_hRemoteDB) != 0) {
        // The failed reset shows in the result line only; r stays 0, so the next database is still
        // processed.
        activity = slSyncFailed;
    }
    // With an error code these calls do not throw on file errors, so a backup that cannot be
    // written leaves the result alone. The local file is saved by now, so the backup is refreshed
    // even after a desktop or purge failure.
    std::error_code ec;
    std::filesystem::remove(backupFile, ec);
    std::filesystem::copy_file(localFile, backupFile,
                               std::filesystem::copy_options::overwrite_existing, ec);
    return r;
}

std::int32_t CConduitSync::closeRemoteDatabase()
{
    if (!m_bRemoteOpen)
        return 0;
    // Cleared before the call, so the handle is closed at most once, even when closing fails.
    m_bRemoteOpen = false;
    return SyncCloseDB(m_hRemoteDB);
}

std::string CConduitSync::LocalFileName() const
{
    // The fixed arrays may be filled to the end without a terminator, so the length is bounded.
    // Nothing is put between the two parts: pathName must bring its own trailing slash.
    const std::size_t n = strnlen(m_rSyncProperties.pathName, sizeof m_rSyncProperties.pathName);
    const std::size_t m = strnlen(m_rSyncProperties.localName, sizeof m_rSyncProperties.localName);
    return std::string(m_rSyncProperties.pathName, n) + std::string(m_rSyncProperties.localName, m);
}

std::string CConduitSync::BackupFileName(const std::string &localFile)
{
    const std::size_t slash = localFile.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = localFile.find_last_of('.');
    // A dot in a directory name is not an extension: "/a.b/Items" becomes "/a.b/Items.bak", while
    // "/a/Items.dat" becomes "/a/Items.bak".
    if (dot == std::string::npos || dot < nameStart)
        return localFile + ".bak";
    return localFile.substr(0, dot) + ".bak";
}

std::int32_t CConduitSync::CreateTable(std::unique_ptr<CBaseTable> &)
{
    // This default fails, so a synchroniser without its own table type stops in OpenRemoteDatabase
    // with kNoRemoteTable.
    return -1;
}

std::int32_t CConduitSync::CreateRecord(std::unique_ptr<CConduitRecord> &, CBaseTable &, int)
{
    return -1;
}

void CConduitSync::SetArchiveExtension() {}

std::int32_t CConduitSync::OpenRemoteDatabase()
{
    const char *name = m_rSyncProperties.remoteNames[m_nCurrentDB];
    std::int32_t r =
        SyncOpenDB(name, 0, &m_hRemoteDB, SYNC_MODE_READ | SYNC_MODE_WRITE | SYNC_MODE_EXCLUSIVE);
    // A missing database is created unless the handheld is the source, where a new one would hold
    // nothing to copy.
    if (r == SYNCERR_NOT_FOUND && m_rSyncProperties.syncType != eHHtoPC) {
        HsCreateDB create{};
        create.creator = RemoteCreator();
        create.type = RemoteType();
        create.flags = 0;
        create.cardNo = m_rSyncProperties.cardNo;
        // One byte less than the field is copied, and the zeroed structure supplies the
        // terminator.
        std::memcpy(create.name, name, strnlen(name, sizeof create.name - 1));
        create.version = 0;
        r = SyncCreateDB(&create, &m_hRemoteDB);
    }
    if (r != 0)
        return r;
    // Set before the table is made, because closeRemoteDatabase in the failure branch below does
    // nothing without it.
    m_bRemoteOpen = true;
    if (CreateTable(m_pRemoteTable) != 0 || !m_pRemoteTable) {
        m_pRemoteTable.reset();
        closeRemoteDatabase();
        return kNoRemoteTable;
    }
    return 0;
}

std::int32_t CConduitSync::OpenLocalTables()
{
    if (CreateTable(m_pLocalTable) != 0 || !m_pLocalTable)
        return kLocalTables;
    const std::int32_t type = m_rSyncProperties.syncType;
    // For a copy from the handheld the table starts empty and the old file is not read.
    if (type != eHHtoPC) {
        const int r = m_pLocalTable->ReadFrom(LocalFileName());
        // A missing file is normal, as on a first run, and leaves an empty table. Any other read
        // failure stops the run before the file could be overwritten.
        if (r != 0 && r != hvtable::kTblFileMissing)
            return kLocalTables;
    }
    if (CreateTable(m_pArchiveTable) != 0 || !m_pArchiveTable)
        return kLocalTables;
    SetArchiveExtension();
    // Only the fast and slow synchronisations get a backup table; for the copy types it is not
    // made here.
    if ((type == eFast || type == eSlow) && (CreateTable(m_pBackupTable) != 0 || !m_pBackupTable))
        return kLocalTables;
    return 0;
}

std::int32_t CConduitSync::LoadDesktopRecords()
{
    return -1;
}

std::int32_t CConduitSync::ResetForFirstSync()
{
    if (m_rSyncProperties.firstSync == eFirstSync)
        resetRowsForFirstSync(0);
    return 0;
}

void CConduitSync::resetRowsForFirstSync(int fromRow)
{
    if (!m_pLocalTable)
        return;
    CConduitRecord record(*m_pLocalTable);
    for (int row = fromRow; row < m_pLocalTable->GetRecordCount(); ++row) {
        record.BindToRow(row);
        // On these older systems the stored ids are dropped, and 0 marks a record as not yet on
        // the handheld. From version 2 on the ids are kept.
        if (RomMajorVersion() < 2)
            record.SetRecordId(0);
        std::int32_t status = 0;
        // Deleted rows keep their status; turning them into added ones would bring them back.
        if (record.GetStatus(status) == 0 && status != hvtable::eStatusDeleted)
            record.SetStatus(hvtable::eStatusAdded);
    }
}

hvtable::CCategoryMgr *CConduitSync::RemoteCategories() const
{
    return m_pRemoteCategories.get();
}

std::int32_t CConduitSync::ReadRemoteCategories()
{
    m_pRemoteCategories.reset(new (std::nothrow) CSyncCategoryMgr);
    m_appInfo = HsAppInfo{};
    m_appInfoBuffer.clear();
    try {
        m_appInfoBuffer.assign(kAppInfoSize, 0);
    } catch (const std::bad_alloc &) {
        return kNoAppInfo;
    }
    // Covers the nothrow allocation above as well as a synchroniser that has no converter.
    if (!m_pRemoteCategories || !m_pConverter)
        return kNoAppInfo;
    m_appInfo.bufferSize = kAppInfoSize;
    // m_appInfo points into m_appInfoBuffer until the next read, and WriteRemoteCategories uses it
    // again, so the buffer must not be resized in between.
    m_appInfo.buffer = m_appInfoBuffer.data();
    // The last byte is left out of the copy and stays zero from the reset above, so a long name is
    // cut but terminated.
    std::strncpy(m_appInfo.dbName, m_rSyncProperties.remoteNames[m_nCurrentDB],
                 sizeof m_appInfo.dbName - 1);
    if (const std::int32_t r = SyncReadDBAppInfoBlock(m_hRemoteDB, &m_appInfo))
        return r;
    return m_pConverter->ReadAppInfo(m_appInfo, *m_pRemoteCategories);
}

std::int32_t CConduitSync::WriteRemoteCategories(hvtable::CCategoryMgr &categories)
{
    // The buffer is null until ReadRemoteCategories has set it, so the categories must be read
    // before they can be written.
    if (!m_appInfo.buffer || !m_pConverter)
        return kNoAppInfo;
    if (const std::int32_t r = m_pConverter->WriteAppInfo(m_appInfo, categories))
        return r;
    // Offers the whole buffer again, whatever size the earlier steps left in the structure.
    m_appInfo.bufferSize = kAppInfoSize;
    return SyncWriteDBAppInfoBlock(m_hRemoteDB, &m_appInfo);
}

std::int32_t CConduitSync::AddLocalRecord(CConduitRecord &record, CBaseTable &table)
{
    std::unique_ptr<CConduitRecord> copy;
    if (const std::int32_t r = CreateRecord(copy, table, 0))
        return r;
    // The record must be bound to a row, or there are no values to append.
    if (!copy || !record.IsBound() || table.AppendCopy(record, *copy, true) != 0)
        return kLocalAdd;
    return 0;
}

std::int32_t CConduitSync::CopyToTable(CConduitRecord &record, CBaseTable &table)
{
    // Status and archive bit are cleared on the caller's record, not just on the copy. A caller
    // that still needs them has to read them first.
    record.SetStatus(hvtable::eStatusNone);
    record.SetArchiveBit(false);
    if (AddLocalRecord(record, table) != 0) {
        LogLocalAddFailed(record);
        return kLocalAdd;
    }
    return 0;
}

std::int32_t CConduitSync::AllocRecordBuffer(HsRawRecord &descriptor,
                                             std::vector<std::uint8_t> &buffer, std::uint16_t size)
{
    try {
        buffer.assign(size, 0);
    } catch (const std::bad_alloc &) {
        return kNoRecordBuffer;
    }
    // The descriptor borrows the buffer, so the caller must keep the vector alive and its size
    // unchanged until the record has been sent.
    descriptor.data = buffer.data();
    descriptor.bufferSize = size;
    return 0;
}

std::int32_t CConduitSync::writeRemote(CConduitRecord &record, bool add)
{
    HsRawRecord d{};
    d.dbHandle = m_hRemoteDB;
    std::int32_t id = 0;
    // A new record goes out with id 0, a changed one with the id it already has.
    if (!add)
        record.GetRecordId(id);
    d.recordId = std::uint32_t(id);
    std::vector<std::uint8_t> buffer;
    if (AllocRecordBuffer(d, buffer, m_wRecordBufferSize) != 0)
        return add ? kNoAddBuffer : kNoChangeBuffer;
    // A record that cannot be converted is never sent, so the handheld keeps what it had.
    if (!m_pConverter || m_pConverter->ToHandheld(record, d) != 0)
        return kToHandheld;
    const std::int32_t r = SyncWriteRec(&d);
    // For an added record this is where it takes over the id found in the descriptor after the
    // write; without it the record would still count as not on the handheld.
    if (r == 0)
        record.SetRecordId(std::int32_t(d.recordId));
    return r;
}

std::int32_t CConduitSync::AddRemoteRecord(CConduitRecord &record)
{
    return writeRemote(record, true);
}

std::int32_t CConduitSync::ChangeRemoteRecord(CConduitRecord &record)
{
    return writeRemote(record, false);
}

std::int32_t CConduitSync::SaveLocalTables(const std::string &fileName)
{
    // A table that does not exist counts as a failed save, so saveLocalFiles returns before it
    // purges or resets anything on the handheld.
    const int r = m_pLocalTable ? m_pLocalTable->SaveTo(fileName) : hvtable::kTblFileNotWritten;
    if (r != 0)
        LogSaveFailed();
    return r;
}

std::int32_t CConduitSync::ProcessDeletedRecords()
{
    return m_pLocalTable ? m_pLocalTable->PurgeDeletedRecords() : 0;
}

long CConduitSync::GetLocalRecordCount()
{
    return m_pLocalTable ? m_pLocalTable->GetRecordCount() : 0;
}

std::int32_t CConduitSync::ApplyPositionMap()
{
    // This and the other defaults that give 0 let the run pass a step that a database does not
    // need.
    return 0;
}

std::int32_t CConduitSync::SynchronizeCategories()
{
    return 0;
}

std::int32_t CConduitSync::ArchiveRecords()
{
    return 0;
}

std::int32_t CConduitSync::OnRecordAdded(CConduitRecord &, int)
{
    return 0;
}

std::int32_t CConduitSync::OnRecordChanged(CConduitRecord &, int)
{
    return 0;
}

std::int32_t CConduitSync::OnRecordSent(CConduitRecord &, int)
{
    return 0;
}

std::int32_t CConduitSync::SyncInstall()
{
    // Install fails with -1 by default, a code IsCommsError does not take for a lost link.
    return -1;
}

std::int32_t CConduitSync::SyncBackup()
{
    return -1;
}

// Leaves the buffer untouched, so a caller must have terminated it beforehand.
void CConduitSync::GetRecordLogText(hvtable::CBaseRecord &, char *) {}

void CConduitSync::GetDatabaseLabel(char *, int) {}

void CConduitSync::NoteDesktopFailure(std::int32_t code)
{
    // Keeps the first code, since later failures may only follow from it. Any noted code skips the
    // count check and keeps the handheld's changes marked.
    if (m_desktopFailure == 0 && code != 0)
        m_desktopFailure = code;
}
