#pragma once

#include "hvhs/ConduitAbi.h"
#include "hvhs/SyncManager.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace hvtable {
class CBaseRecord;
}

// The synchroniser of one handheld database: created by OpenConduit, engaged once and
// destroyed. Subclasses name the database and give its labels.
class CConduitSync
{
public:
    CConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    virtual ~CConduitSync();
    CConduitSync(const CConduitSync &) = delete;
    CConduitSync &operator=(const CConduitSync &) = delete;

    // Reads the handheld's system information, then runs the synchronisation the sync type
    // asks for: 0 or the first failure code (4114 for a type it does not serve).
    std::int32_t Engage();

    static constexpr std::int32_t kUnsupportedSyncType = 4114;

    // True for a code that means the link broke (bit 0x2000 set, and not -1).
    static bool IsCommsError(std::int32_t code);
    // True for the codes a changed record may fail with and the local tables still be saved.
    static bool IsTolerated(std::int32_t code);

protected:
    // Opens the database by its remote name, creating it (unless the handheld is to be
    // copied to the desktop) when it does not exist; the manager's code on failure.
    virtual std::int32_t OpenRemoteDatabase();
    // One synchronisation of the database: registers, opens it, closes it, writes the
    // database's result line and unregisters (a lost connection skips closing and
    // unregistering).
    virtual std::int32_t Synchronize();
    virtual std::int32_t SyncInstall() { return -1; }
    virtual std::int32_t SyncBackup() { return -1; }
    // A record's text for the log, into a zero-filled 128-byte buffer.
    virtual void GetRecordLogText(hvtable::CBaseRecord &record, char *text);
    // The database's label for the log.
    virtual void GetDatabaseLabel(char *text, int size);

    // The creation values of the database (OpenRemoteDatabase).
    virtual std::uint32_t RemoteCreator() const { return m_rSyncProperties.creator; }
    virtual std::uint32_t RemoteType() const { return m_rSyncProperties.dbType; }

public:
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

protected:
    void *m_pProgress;
    HotSyncProperties m_rSyncProperties;
    void *m_hModule;
    std::uint8_t m_hConduit = 0;
    std::uint8_t m_hRemoteDB = 0;
    int m_nRemoteDBCount = 1;
    int m_nCurrentDB = 0;
    HsSystemInfo m_systemInfo{};
    std::vector<char> m_productId;
    std::uint16_t m_wRecordBufferSize = 0;

private:
    void logText(int id, int activity);
    void logRecord(hvtable::CBaseRecord &record);
    void logCounts(long localCount, long remoteCount);
};
