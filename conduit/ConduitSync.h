#pragma once

#include "hvhs/ConduitAbi.h"
#include "hvhs/SyncManager.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace hvtable {
class CBaseIterator;
class CBaseRecord;
class CBaseTable;
class CCategoryMgr;
} // namespace hvtable
class CConduitRecord;
class CRecordConverter;
class CSyncCategoryMgr;

// The synchronisation engine: one synchronisation of one handheld database against a local
// table. Created by OpenConduit, engaged once and destroyed.
//
// A synchroniser derives from it and gives, through the virtual operations (slots) below, its
// tables and records (0, 1), its converter (m_pConverter, made in its constructor), its record
// buffer size (m_wRecordBufferSize), the opening of its handheld database (3) and local tables
// (4), its desktop side (5, 13, 14), its categories (18) and its log texts (28, 29). The engine
// decides every record pair, writes the handheld and saves the local table and its backup.
//
// Results are 0 or a code: the engine's 4100-4114 (below), the sync manager's codes, or a
// subclass's own. A code with bit 0x2000 (not -1) is a lost connection: the engine then makes
// no further call on the handheld.
class CConduitSync
{
public:
    // Engine codes.
    enum : std::int32_t {
        kNoRemoteTable = 4100,  // no remote-record table, or it could not be made
        kLocalTables = 4101,    // the local tables could not be made or read
        kLocalAdd = 4103,       // a record could not be added to a local table
        kNoAddBuffer = 4104,    // no buffer for a handheld write (add)
        kNoChangeBuffer = 4105, // no buffer for a handheld write (change)
        kNoRecordBuffer = 4106, // no record buffer for the reads
        kSortFailed = 4107,     // the local table could not be sorted
        kNoAppInfo = 4108,      // no application-information buffer or manager
        kToHandheld = 4111,     // conversion to the handheld failed
        kFromHandheld = 4112,   // conversion from the handheld failed
        kEmptyRemote = 4113,    // the handheld database could not be emptied
        kUnsupportedSyncType = 4114,
    };
    static constexpr int kAppInfoSize = 800;

    CConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    virtual ~CConduitSync(); // slot 30
    CConduitSync(const CConduitSync &) = delete;
    CConduitSync &operator=(const CConduitSync &) = delete;

    // Reads the handheld's system information, then runs what the sync type asks for: types
    // 0-3 Synchronize, 4 and 7 SyncInstall, 5 SyncBackup; 4114 for any other type.
    std::int32_t Engage();

    // True for a code that means the link broke (bit 0x2000 set, and not -1).
    static bool IsCommsError(std::int32_t code);
    // True for the codes a changed record may fail with and the local tables still be saved
    // (16403, 16404).
    static bool IsTolerated(std::int32_t code);

    // ---- Slots (in slot order). "Engine:" is what the engine itself does.

    // 0: a new table of the database's class. Engine: -1.
    virtual std::int32_t CreateTable(std::unique_ptr<hvtable::CBaseTable> &table);
    // 1: a new record of the database's class bound to (constructed on) the table. Engine: -1.
    virtual std::int32_t CreateRecord(std::unique_ptr<CConduitRecord> &record,
                                      hvtable::CBaseTable &table, int reserved = 0);
    // 2: the archive files' extension. Engine: nothing.
    virtual void SetArchiveExtension();
    // 3: opens the current handheld database (creating it, unless the sync type is 2, when it
    // is missing) and makes the remote-record table: 0, the manager's code, or 4100 (the
    // database is then closed again).
    virtual std::int32_t OpenRemoteDatabase();
    // 4: makes the local table and reads it from the local file (not for type 2; no file is no
    // error), the archive table, and for types 0 and 1 the backup table: 0 or 4101.
    virtual std::int32_t OpenLocalTables();
    // 5: fills the local table from the desktop. Engine: -1. The result is ignored; with a
    // reset handheld the engine gives the records it adds the first-sync status (added).
    virtual std::int32_t LoadDesktopRecords();
    // 6: appends a full copy (id, status, archive bit, values) of the record to the table
    // through a record of the table's class: 0, CreateRecord's code, or 4103.
    virtual std::int32_t AddLocalRecord(CConduitRecord &record, hvtable::CBaseTable &table);
    // 7 and 8: writes the record to the handheld as a new record (it takes the new id) or over
    // its id (a new one when it has none): 0, 4104/4105, 4111 or the manager's code.
    virtual std::int32_t AddRemoteRecord(CConduitRecord &record);
    virtual std::int32_t ChangeRemoteRecord(CConduitRecord &record);
    // 9-12: the four synchronisations (handheld to desktop, desktop to handheld, fast, slow).
    virtual std::int32_t CopyHHtoPC();
    virtual std::int32_t CopyPCtoHH();
    virtual std::int32_t FastSync();
    virtual std::int32_t SlowSync();
    // 13: saves the local table to the file (full path): 0, or the table library's code
    // (logged). Subclasses call this first, then write their exports and the desktop.
    virtual std::int32_t SaveLocalTables(const std::string &fileName);
    // 14: passes the deletions to the desktop. Engine: purges the local table's deleted
    // records. A failure is a failed synchronisation (see NoteDesktopFailure), though the
    // local tables are still saved.
    virtual std::int32_t ProcessDeletedRecords();
    // 15: records in the local table; 0 without one.
    virtual long GetLocalRecordCount();
    // 16: sends the local changes (after sorting the table by status) through a record bound
    // to the local table: deletions first (the handheld is purged only after the save), then
    // additions and changes; then ProcessDeletedRecords.
    virtual std::int32_t SendLocalChanges(CConduitRecord &record);
    // 17, 18, 20: position map, categories, archive files. Engine: nothing, 0.
    virtual std::int32_t ApplyPositionMap();
    virtual std::int32_t SynchronizeCategories();
    // 19: with the first-sync indicator 2 (a new or reset handheld), every local record that
    // is not deleted becomes added (status 1); with a ROM before version 2 its id is cleared.
    virtual std::int32_t ResetForFirstSync();
    virtual std::int32_t ArchiveRecords();
    // 21-23: told of a handheld record added to the local table, a local record changed from
    // the handheld, a local record sent as new; row: its row. Engine: 0.
    virtual std::int32_t OnRecordAdded(CConduitRecord &record, int row);
    virtual std::int32_t OnRecordChanged(CConduitRecord &record, int row);
    virtual std::int32_t OnRecordSent(CConduitRecord &record, int row);
    // 24: one synchronisation of the database, in the order of the sync type; writes the
    // database's result line.
    virtual std::int32_t Synchronize();
    // 25, 26: install and backup types. Engine: -1.
    virtual std::int32_t SyncInstall();
    virtual std::int32_t SyncBackup();
    // 27: decides one handheld record (H, converted) against the local record (L) and the
    // backup record (B) of the same id, which it binds; 0 or the first copy's failure.
    virtual std::int32_t SynchronizeRecord(CConduitRecord &handheld, CConduitRecord &local,
                                           CConduitRecord &backup);
    // 28: a record's text for the log, into a zero-filled 128-byte buffer. Engine: nothing.
    virtual void GetRecordLogText(hvtable::CBaseRecord &record, char *text);
    // 29: the database's label for the log. Engine: nothing.
    virtual void GetDatabaseLabel(char *text, int size);

    // ---- Operations of the engine.

    // Reads the handheld database's application information into a new handheld category
    // manager through the converter: 0, the manager's code, 4108 or ReadAppInfo's code.
    std::int32_t ReadRemoteCategories();
    // Writes the categories into the application information and the block to the handheld:
    // WriteAppInfo's or the write's code.
    std::int32_t WriteRemoteCategories(hvtable::CCategoryMgr &categories);
    // Gives the record status 0 and archive bit 0 (the record itself changes) and appends it
    // to the table: 0, or 4103 (logged).
    std::int32_t CopyToTable(CConduitRecord &record, hvtable::CBaseTable &table);
    // A zero-filled buffer of `size` bytes, held by `buffer`, for the descriptor: 0, or 4106.
    std::int32_t AllocRecordBuffer(HsRawRecord &descriptor, std::vector<std::uint8_t> &buffer,
                                   std::uint16_t size);

    // The backup file of a local file: the file name's extension (its last '.', in the file
    // name only) replaced by ".bak", or ".bak" appended when the name has none.
    static std::string BackupFileName(const std::string &localFile);
    // The local file: the properties' folder path and local file name.
    std::string LocalFileName() const;

    // The engine's messages for the log: each writes the database's header line first when
    // it is the first problem line of the database, then its lines.
    void LogConduitHeader();
    void LogRemoteAddFailed(hvtable::CBaseRecord &record, std::int32_t code);
    void LogRemotePurgeFailed(std::int32_t code);
    void LogRemoteDeleteFailed(hvtable::CBaseRecord &record, std::int32_t code);
    void LogRemoteChangeFailed(hvtable::CBaseRecord &record, std::int32_t code);
    void LogLocalAddFailed(hvtable::CBaseRecord &record);
    void LogRemoteReadFailed(std::int32_t code);
    void LogPositionMapFailed();
    void LogArchiveFailed();
    void LogSaveFailed();
    void LogDoubleModify(hvtable::CBaseRecord &record);
    void LogDoubleModifyArchive(hvtable::CBaseRecord &record);
    void LogModifiedDeleted(hvtable::CBaseRecord &record);
    void LogLocalFewer(long localCount, long remoteCount);
    void LogLocalMore(long localCount, long remoteCount);

    const HotSyncProperties &Properties() const { return m_rSyncProperties; }
    hvtable::CBaseTable *LocalTable() const { return m_pLocalTable.get(); }
    hvtable::CBaseTable *ArchiveTable() const { return m_pArchiveTable.get(); }
    hvtable::CBaseTable *BackupTable() const { return m_pBackupTable.get(); }
    hvtable::CCategoryMgr *RemoteCategories() const;

protected:
    // The creation values of the database (OpenRemoteDatabase): the properties' by default.
    virtual std::uint32_t RemoteCreator() const { return m_rSyncProperties.creator; }
    virtual std::uint32_t RemoteType() const { return m_rSyncProperties.dbType; }

    // A desktop write of this synchronisation failed (reported already) although the engine
    // goes on: the synchronisation then fails with this code (the first one noted) after the
    // local tables were saved (the count check's repair is skipped), and the handheld keeps its
    // records marked changed so that the next synchronisation sends them again. Noted while
    // LoadDesktopRecords runs, it ends the synchronisation before any record is decided.
    void NoteDesktopFailure(std::int32_t code);
    std::int32_t DesktopFailure() const { return m_desktopFailure; }

    // The handheld's ROM major version (the top byte of its ROM version).
    int RomMajorVersion() const { return int(m_systemInfo.romVersion >> 24); }

    std::unique_ptr<CRecordConverter> m_pConverter;
    void *m_pProgress;
    std::unique_ptr<hvtable::CBaseTable> m_pLocalTable;
    std::unique_ptr<hvtable::CBaseTable> m_pArchiveTable;
    std::unique_ptr<hvtable::CBaseTable> m_pBackupTable;
    std::unique_ptr<hvtable::CBaseTable> m_pRemoteTable; // one blank row for each HH record
    HotSyncProperties m_rSyncProperties;
    hvtable::CCategoryMgr *m_pLocalCategories = nullptr; // set by the subclass, not owned
    std::unique_ptr<CSyncCategoryMgr> m_pRemoteCategories;
    std::uint8_t m_hConduit = 0;
    std::uint8_t m_hRemoteDB = 0;
    bool m_bRemoteOpen = false;
    int m_nRemoteDBCount = 1;
    int m_nCurrentDB = 0;
    HsAppInfo m_appInfo{};
    std::vector<std::uint8_t> m_appInfoBuffer;
    void *m_hModule;
    HsSystemInfo m_systemInfo{};
    std::vector<char> m_productId;
    std::uint16_t m_wRecordBufferSize = 0;
    bool m_bSlowSync = false; // while SlowSync runs: archived records get the backup test

private:
    std::int32_t openDatabaseAndTables();
    std::int32_t runSyncType();
    std::int32_t checkCounts();
    std::int32_t logCountDifference(std::int32_t r, int &activity);
    std::int32_t saveLocalFiles(int &activity);
    void deferRemotePurge(bool failureFails);
    std::int32_t purgeRemoteDeleted();
    long liveRemoteCount(std::uint16_t count) const;
    std::int32_t closeRemoteDatabase();
    void resetRowsForFirstSync(int fromRow);
    bool inArchiveTable(std::int32_t id);
    std::int32_t makeRemoteRecord(std::unique_ptr<CConduitRecord> &record);
    std::int32_t syncHandheldRecords(bool byIndex);
    std::int32_t readHandheld(HsRawRecord &d, std::vector<std::uint8_t> &buffer, bool byIndex,
                              std::uint16_t index);
    std::int32_t sendDeletions(CConduitRecord &record, hvtable::CBaseIterator &it, bool &more);
    std::int32_t sendAdditions(CConduitRecord &record, hvtable::CBaseIterator &it, bool &more);
    std::int32_t deleteOnHandheld(CConduitRecord &record);
    std::int32_t writeRemote(CConduitRecord &record, bool add);
    std::int32_t decideArchived(CConduitRecord &h, CConduitRecord &l, bool found);
    std::int32_t decideDeleted(CConduitRecord &l, bool found);
    std::int32_t decideOther(CConduitRecord &h, CConduitRecord &l, bool found);
    void backupTest(CConduitRecord &h, CConduitRecord &b, bool found);
    void logText(int id, int activity);
    void logRecord(hvtable::CBaseRecord &record);
    void logCounts(long localCount, long remoteCount);

    std::int32_t m_desktopFailure = 0;
    // The handheld's deleted and archived records are purged only once the local tables and
    // the desktop are saved: until then they stay, marked, for the next synchronisation.
    bool m_bPurgePending = false;
    bool m_bPurgeFailureFails = false;           // a failed purge fails the synchronisation
    std::set<std::uint32_t> m_unpurgedRemoteIds; // deleted records read, still on the handheld
};
