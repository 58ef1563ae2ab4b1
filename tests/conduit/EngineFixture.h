#pragma once

// The engine's tests run the client synchroniser of ClientSync.h against an emulated handheld
// (the host's sync manager and its fault injection), a fresh desktop database from the shipped
// database's generator and a HotSync user folder of their own.

#include "ClientSync.h"
#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/SyncSession.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace ctest {

// A handheld record as a test puts it on the handheld or finds it there.
struct HHRecord {
    std::uint32_t id = 0;
    Client client;
    bool dirty = false;
    bool deleted = false;  // with archived: the data is kept
    bool archived = false; // deleted with its data
    int category = 0;
};

// A row of tblClient with its tblSync row.
struct DesktopClient {
    std::int32_t clientId = 0;
    std::string name;
    std::string code;
    std::optional<double> rate;
    std::optional<std::int32_t> syncId;
    std::optional<std::int32_t> hpcId;
    std::int32_t dirtyBits = 0;
    bool deleted = false;
};

// A record of the saved local table.
struct LocalRecord {
    std::int32_t id = 0;
    std::int32_t status = 0;
    std::string name;
    std::int32_t desktopId = 0;
};

class EngineTest : public ConduitTest
{
protected:
    void SetUp() override;
    void TearDown() override;

public: // for the case tables' set-up functions
    // The handheld before the run: the client database with these records (no database when
    // the list is empty and `create` is false), and the device's ROM version.
    void putHandheld(const std::vector<HHRecord> &records, bool create = true);
    void setRomVersion(std::uint32_t version);
    // Runs one synchronisation of the client database and ends the session (the handheld's
    // files are then written): the engine's result.
    std::int32_t runSync(std::int32_t syncType, bool integrated = true,
                         std::int32_t firstSync = eNotFirstSync);
    // Fault injection of the host for the next run ("write", 2, 0x2001).
    void inject(hvhs::SyncOp op, int nth, std::int32_t code);

    // The handheld's client database after the run, in record order; empty when it is missing.
    std::vector<HHRecord> handheld() const;
    bool handheldHasDatabase() const;

    // A desktop client, linked to the handheld (a tblSync row) when hpcId or dirty is given.
    std::int32_t addClient(const std::string &name, std::optional<std::int32_t> hpcId,
                           std::int32_t dirtyBits = 0, const std::string &code = {});
    // The desktop deletes a client as the desktop program does: the row goes, its tblSync row
    // is marked deleted.
    void deleteClientOnDesktop(std::int32_t clientId);
    std::vector<DesktopClient> desktopClients();
    long long tblSyncRows();

    // The local file of the last run.
    std::vector<LocalRecord> localTable() const;
    QString localFile() const;
    QString backupFile() const;

    // The log's lines other than the database's start and result lines.
    std::vector<LogLine> problemLines() const { return problemLogLines(); }
    int resultActivity() const { return resultLogActivity(); } // 20 or 21; -2 when there is none

    hvtest::TempDir dir;
    QString dbPath;
    QString handheldFolder;
    QString userFolder;
    HotSyncProperties props{};
    std::vector<hvhs::FaultRule> faults;
    std::vector<std::string> steps; // the last run's steps of the synchroniser
};

// Text forms for comparing whole states: "id:name[*][ deleted][ archived]" with ids other than
// the given known ones shown as "new".
std::multiset<std::string> describe(const std::vector<HHRecord> &records,
                                    const std::set<std::uint32_t> &known);

} // namespace ctest
