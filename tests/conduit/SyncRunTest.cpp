// The engine's run of one database: the order of its steps, the one-way synchronisations, the
// sending of local changes, the local file and its backup, and how each failure ends the run.

#include "EngineFixture.h"
#include "hvtable/BaseIterator.h"

#include <QDir>

using namespace ctest;
using hvhs::SyncOp;
using hvhs::SyncSession;

namespace {

using Set = std::multiset<std::string>;
using Lines = std::vector<LogLine>;

const LogLine kHeader{-1, "-- Client Entries"};
const LogLine kCheckConnections{-1, "     Please check your connections and try again."};

HHRecord hh(std::uint32_t id, const std::string &name, bool dirty = false)
{
    HHRecord r;
    r.id = id;
    r.client.name = name;
    r.dirty = dirty;
    return r;
}

Set desktopNames(EngineTest &t)
{
    Set out;
    for (const DesktopClient &c : t.desktopClients())
        out.insert(c.name + (c.hpcId ? " hh=" + std::to_string(*c.hpcId) : " hh=-")
                   + " d=" + std::to_string(c.dirtyBits) + (c.deleted ? " deleted" : ""));
    return out;
}

// The steps of one run, as the engine calls its slots.
class RecordingSync : public CClientSync
{
public:
    using CClientSync::CClientSync;
    std::vector<std::string> calls;

#define RECORD(slot)                                                                               \
    std::int32_t slot() override                                                                   \
    {                                                                                              \
        calls.push_back(#slot);                                                                    \
        return CClientSync::slot();                                                                \
    }
    RECORD(OpenRemoteDatabase)
    RECORD(OpenLocalTables)
    RECORD(LoadDesktopRecords)
    RECORD(CopyHHtoPC)
    RECORD(CopyPCtoHH)
    RECORD(FastSync)
    RECORD(SlowSync)
    RECORD(ProcessDeletedRecords)
    RECORD(ApplyPositionMap)
    RECORD(SynchronizeCategories)
    RECORD(ResetForFirstSync)
    RECORD(ArchiveRecords)
#undef RECORD
    std::int32_t SendLocalChanges(CConduitRecord &record) override
    {
        calls.push_back("SendLocalChanges");
        return CClientSync::SendLocalChanges(record);
    }
    long GetLocalRecordCount() override
    {
        calls.push_back("GetLocalRecordCount");
        return CClientSync::GetLocalRecordCount();
    }
    std::int32_t SaveLocalTables(const std::string &file) override
    {
        // The handheld is marked synchronised, closed and let go only after the save.
        const auto &s = SyncSession::instance();
        calls.push_back("SaveLocalTables" + std::to_string(s.callCount(SyncOp::ResetFlags))
                        + std::to_string(s.callCount(SyncOp::Close))
                        + std::to_string(s.callCount(SyncOp::Unregister)));
        return CClientSync::SaveLocalTables(file);
    }
    void GetDatabaseLabel(char *text, int size) override
    {
        calls.push_back("GetDatabaseLabel");
        CClientSync::GetDatabaseLabel(text, size);
    }
};

class RunOrder : public EngineTest, public ::testing::WithParamInterface<std::int32_t>
{};

TEST_P(RunOrder, TheSlotsRunInTheEnginesOrder)
{
    const std::int32_t type = GetParam();
    putHandheld({hh(1001, "Acme")});
    addClient("Acme", 1001);
    ASSERT_TRUE(SyncSession::instance().begin(handheldFolder.toStdString()));
    props.syncType = type;
    RecordingSync sync(props, true);
    ASSERT_EQ(sync.Engage(), 0);
    const std::vector<std::string> head = {"OpenRemoteDatabase", "OpenLocalTables",
                                           "ResetForFirstSync", "SynchronizeCategories",
                                           "LoadDesktopRecords"};
    const std::vector<std::string> tail = {"ApplyPositionMap", "ArchiveRecords",
                                           "SaveLocalTables000", "GetDatabaseLabel"};
    std::vector<std::string> expected = head;
    if (type == eFast || type == eSlow) {
        for (const char *s :
             {type == eFast ? "FastSync" : "SlowSync", "SendLocalChanges", "ProcessDeletedRecords",
              "GetLocalRecordCount", "GetLocalRecordCount"})
            expected.push_back(s);
    } else {
        expected.push_back(type == eHHtoPC ? "CopyHHtoPC" : "CopyPCtoHH");
        expected.push_back("GetLocalRecordCount");
    }
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(sync.calls, expected);
    const auto &s = SyncSession::instance();
    EXPECT_EQ(s.callCount(SyncOp::ResetFlags), 1);
    EXPECT_EQ(s.callCount(SyncOp::Close), 1);
    EXPECT_EQ(s.callCount(SyncOp::Unregister), 1);
    const Lines expectedLog = {{19, ""}, {20, "Client Entries"}};
    EXPECT_EQ(logLines(), expectedLog);
}

INSTANTIATE_TEST_SUITE_P(Engine, RunOrder, ::testing::Values(eFast, eSlow, eHHtoPC, ePCtoHH));

class OneWay : public EngineTest
{};

// The handheld's records overwrite the desktop's by handheld id; desktop rows the handheld
// lacks stay; archived records are kept unlinked; deleted ones are purged.
TEST_F(OneWay, HandheldToDesktop)
{
    HHRecord archived = hh(1003, "Old");
    archived.archived = true;
    HHRecord deleted = hh(1004, "");
    deleted.deleted = true;
    putHandheld({hh(1001, "Acme Ltd"), archived, deleted});
    addClient("Acme", 1001, 1);
    addClient("DeskOnly", 1005);
    addClient("Fresh", std::nullopt);
    ASSERT_EQ(runSync(eHHtoPC), 0);
    EXPECT_EQ(describe(handheld(), {1001}), (Set{"1001:Acme Ltd"}));
    EXPECT_EQ(
        desktopNames(*this),
        (Set{"Acme Ltd hh=1001 d=0", "DeskOnly hh=1005 d=0", "Fresh hh=- d=0", "Old hh=- d=0"}));
    EXPECT_TRUE(problemLines().empty());
}

// The handheld is emptied and gets every desktop record with a new id; its own changes and
// the desktop's deletion marks are gone.
TEST_F(OneWay, DesktopToHandheld)
{
    putHandheld({hh(1001, "Hand", true), hh(1004, "Other")});
    addClient("Acme", 1001);
    addClient("Beta", std::nullopt, 1);
    deleteClientOnDesktop(addClient("Gone", 1004));
    ASSERT_EQ(runSync(ePCtoHH), 0);
    const std::vector<HHRecord> after = handheld();
    EXPECT_EQ(describe(after, {}), (Set{"new:Acme", "new:Beta"}));
    Set expected;
    for (const HHRecord &r : after)
        expected.insert(r.client.name + " hh=" + std::to_string(r.id) + " d=0");
    EXPECT_EQ(desktopNames(*this), expected);
    EXPECT_EQ(tblSyncRows(), 2);
}

TEST_F(OneWay, HandheldToDesktopWithoutTheDatabaseFailsAndCreatesNothing)
{
    putHandheld({}, false);
    EXPECT_EQ(runSync(eHHtoPC), SYNCERR_NOT_FOUND);
    EXPECT_FALSE(handheldHasDatabase());
    EXPECT_EQ(resultActivity(), 21);
}

TEST_F(OneWay, AnyOtherTypeCreatesTheMissingDatabase)
{
    putHandheld({}, false);
    ASSERT_EQ(runSync(eSlow), 0);
    const auto file =
        hvhs::HandheldStore(handheldFolder.toStdString()).findFile(CClientSync::kRemoteName);
    ASSERT_TRUE(file);
    const hvhs::PdbDatabase db = hvhs::HandheldStore::load(*file);
    EXPECT_EQ(db.creator, hvhs::fourCC("Test"));
    EXPECT_EQ(db.type, hvhs::fourCC("Data"));
}

// A local table in no particular order: deletions go first, then the purge, then the
// additions and changes. A plain ascending sort by status would send nothing.
TEST_F(OneWay, LocalChangesAreSentWhateverTheTablesOrder)
{
    putHandheld({hh(1, "Same"), hh(2, "Gone"), hh(3, "Old")});
    CClientTable table;
    CClientRecord r(table);
    for (auto [id, status, name] : std::vector<std::tuple<int, int, std::string>>{
             {0, 1, "New"}, {1, 0, "Same"}, {2, 4, "Gone"}, {3, 2, "Changed"}}) {
        table.AppendBlankRecord(r);
        r.SetRecordId(id);
        r.SetStatus(status);
        r.SetString(name, cfName);
    }
    ASSERT_EQ(table.SaveTo(localFile().toStdString()), 0);
    ASSERT_EQ(runSync(eFast, false), 0);
    EXPECT_EQ(describe(handheld(), {1, 2, 3}), (Set{"1:Same", "3:Changed", "new:New"}));
    Set local;
    for (const LocalRecord &l : localTable())
        local.insert((l.id <= 3 ? std::to_string(l.id) : "new") + ":" + l.name
                     + " st=" + std::to_string(l.status));
    EXPECT_EQ(local, (Set{"1:Same st=0", "3:Changed st=0", "new:New st=0"}));
}

TEST_F(OneWay, TheBackupFileIsACopyOfTheSavedLocalFile)
{
    putHandheld({hh(1001, "Acme", true), hh(1002, "Beta", true)});
    ASSERT_EQ(runSync(eFast, false), 0);
    const QByteArray saved = hvtest::fileBytes(localFile());
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(hvtest::fileBytes(backupFile()), saved);
    EXPECT_EQ(localTable().size(), 2u);
}

// The backup is the part of the file name before its extension, in the name only.
TEST(BackupFileName, TheExtensionOfTheFileNameIsReplaced)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/home/jo/.hotsync/Jo/time.dat", "/home/jo/.hotsync/Jo/time.bak"},
        {"/home/jo/.hotsync/Jo/items", "/home/jo/.hotsync/Jo/items.bak"},
        {"/data/expense.old.dat", "/data/expense.old.bak"},
        {"time", "time.bak"},
    };
    for (const auto &[local, backup] : cases)
        EXPECT_EQ(CConduitSync::BackupFileName(local), backup) << local;
}

class Failures : public EngineTest
{};

// A lost connection: no further call on the handheld (no save, no close, no unregistering),
// and nothing reaches the desktop.
TEST_F(Failures, ALostConnectionEndsTheRunAtOnce)
{
    putHandheld({hh(1001, "Acme Ltd", true), hh(1002, "New", true)});
    addClient("Acme", 1001);
    inject(SyncOp::ReadNext, 2, SYNCERR_LOST_CONNECTION);
    EXPECT_EQ(runSync(eFast), SYNCERR_LOST_CONNECTION);
    EXPECT_EQ(
        problemLines(),
        (Lines{kHeader, {8, "   - Could not read the next Pilot record."}, kCheckConnections}));
    EXPECT_EQ(resultActivity(), 21);
    const auto &s = SyncSession::instance();
    EXPECT_EQ(s.callCount(SyncOp::Close), 0);
    EXPECT_EQ(s.callCount(SyncOp::Unregister), 0);
    EXPECT_EQ(s.callCount(SyncOp::ResetFlags), 0);
    EXPECT_FALSE(QFile::exists(localFile()));
    EXPECT_EQ(desktopNames(*this), (Set{"Acme hh=1001 d=0"}));
    for (const HHRecord &r : handheld())
        EXPECT_TRUE(r.dirty) << r.client.name;
}

// A record the handheld refuses: logged, the run fails before any save, and the desktop
// record stays unsent for the next run.
TEST_F(Failures, AFailedHandheldWriteFailsTheRun)
{
    putHandheld({});
    addClient("Desk", 0); // marked for the handheld, not there yet
    inject(SyncOp::Write, 1, SYNCERR_WRITE_FAILED);
    EXPECT_EQ(runSync(eFast), SYNCERR_WRITE_FAILED);
    EXPECT_EQ(problemLines(),
              (Lines{kHeader,
                     {9, "   - Could not copy the following record to Pilot:"},
                     {-1, "       Desk hh=0 pc=1"},
                     {-1, "     Your Pilot may be full.  Check the Pilot's Memory Application."},
                     {14,
                      "   - Some Desktop records were not copied to Pilot. Your Pilot may be "
                      "full."},
                     {-1, "     To correct this situation, delete some records and HotSync again."},
                     {-1, "     Desktop = 1, PalmPilot = 0"}}));
    EXPECT_EQ(resultActivity(), 21);
    EXPECT_EQ(desktopNames(*this), (Set{"Desk hh=0 d=0"}));
    EXPECT_TRUE(handheld().empty());

    ASSERT_EQ(runSync(eFast), 0); // the next run sends it
    EXPECT_EQ(describe(handheld(), {}), (Set{"new:Desk"}));
}

TEST_F(Failures, AFailedPurgeFailsTheRunAndTheNextRunRecovers)
{
    HHRecord deleted = hh(1001, "");
    deleted.deleted = true;
    putHandheld({deleted, hh(1002, "New", true)});
    addClient("Acme", 1001);
    inject(SyncOp::PurgeDeleted, 1, SYNCERR_WRITE_FAILED);
    EXPECT_EQ(runSync(eFast), SYNCERR_WRITE_FAILED);
    const Lines purge = {
        kHeader, {10, "   - Could not purge the deleted records on Pilot."}, kCheckConnections};
    const Lines lines = problemLines();
    ASSERT_GE(lines.size(), purge.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), purge);
    EXPECT_EQ(resultActivity(), 21);
    EXPECT_TRUE(handheld().back().dirty);

    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(describe(handheld(), {1002}), (Set{"1002:New"}));
    EXPECT_EQ(desktopNames(*this), (Set{"New hh=1002 d=0"}));
}

// 16403 and 16404 on a changed record are logged; the rest of the run is saved.
TEST_F(Failures, AToleratedChangeFailureStillSaves)
{
    putHandheld({hh(1001, "Acme")});
    addClient("Acme Ltd", 1001, 1);
    inject(SyncOp::Write, 1, 16403);
    EXPECT_EQ(runSync(eFast), 0);
    EXPECT_EQ(problemLines(),
              (Lines{kHeader,
                     {11, "   - Could not modify the following record on Pilot:"},
                     {-1, "       Acme Ltd hh=1001 pc=1"},
                     kCheckConnections}));
    EXPECT_EQ(resultActivity(), 20);
    EXPECT_EQ(describe(handheld(), {1001}), (Set{"1001:Acme"}));
    EXPECT_EQ(desktopNames(*this), (Set{"Acme Ltd hh=1001 d=1"})); // sent again next time
    ASSERT_EQ(localTable().size(), 1u);
    EXPECT_EQ(localTable()[0].status, 2);
}

// A failed desktop write fails the run; the handheld keeps its change marked and the next run
// delivers it.
TEST_F(Failures, AFailedDesktopWriteFailsTheRunAndTheHandheldKeepsItsChange)
{
    putHandheld({hh(1001, "Boom", true)});
    addClient("Acme", 1001);
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblClient WHEN NEW.ClientName = 'Boom' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(runSync(eFast), 4101);
    const Lines lines = problemLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, -1);
    EXPECT_EQ(lines[0].second.rfind("CClientSync::SaveTable ", 0), 0u) << lines[0].second;
    EXPECT_EQ(resultActivity(), 21);
    EXPECT_TRUE(handheld()[0].dirty);
    EXPECT_EQ(desktopNames(*this), (Set{"Acme hh=1001 d=0"}));

    hvtest::RawDb(dbPath).exec(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(desktopNames(*this), (Set{"Boom hh=1001 d=0"}));
    EXPECT_FALSE(handheld()[0].dirty);
}

// A record whose tblSync row cannot be written is not written at all: a changed row keeps its
// values and its link (never a SyncId of -1), a new one is not added. The run fails, the
// handheld keeps its changes, and the next run delivers them.
TEST_F(Failures, AFailedLinkWritesNothingOfTheRecord)
{
    putHandheld({hh(1001, "Acme Ltd", true), hh(1002, "New", true)});
    addClient("Acme", 1001);
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblSync BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END; CREATE TRIGGER refuse2 BEFORE UPDATE ON tblSync BEGIN SELECT RAISE(ABORT, "
        "'refused'); END"));
    EXPECT_EQ(runSync(eFast), 16642);
    EXPECT_EQ(problemLines().at(0).second.rfind("CDbApiDataSource::SetSyncStatus ", 0), 0u);
    EXPECT_EQ(desktopNames(*this), (Set{"Acme hh=1001 d=0"}));
    EXPECT_EQ(resultActivity(), 21);
    for (const HHRecord &r : handheld())
        EXPECT_TRUE(r.dirty) << r.client.name;

    hvtest::RawDb(dbPath).exec(QStringLiteral("DROP TRIGGER refuse; DROP TRIGGER refuse2"));
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(desktopNames(*this), (Set{"Acme Ltd hh=1001 d=0", "New hh=1002 d=0"}));
}

// A deletion the desktop refuses fails the run too, though the rest is saved (the new record's
// handheld id is kept) and the handheld keeps its marks.
TEST_F(Failures, AFailedDesktopDeletionFailsTheRunAfterTheSave)
{
    HHRecord deleted = hh(1001, "");
    deleted.deleted = true;
    putHandheld({deleted, hh(1002, "New", true)});
    addClient("Acme", 1001);
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF Deleted ON tblSync WHEN NEW.Deleted <> 0 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(runSync(eFast), 4101);
    const Lines lines = problemLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].second.rfind("CClientSync::DeleteRecord ", 0), 0u) << lines[0].second;
    EXPECT_EQ(resultActivity(), 21);
    EXPECT_EQ(desktopNames(*this), (Set{"Acme hh=1001 d=0", "New hh=1002 d=0"}));
    EXPECT_EQ(SyncSession::instance().callCount(SyncOp::ResetFlags), 0);
    EXPECT_TRUE(handheld().back().dirty);
}

// A read that fails part-way through a slow synchronisation leaves every record in place:
// none after it counts as gone from the handheld.
TEST_F(Failures, AReadFailureInASlowSyncDeletesNothing)
{
    putHandheld({hh(1001, "Acme"), hh(1002, "Beta"), hh(1003, "Gamma")});
    addClient("Acme", 1001);
    addClient("Beta", 1002);
    addClient("Gamma", 1003);
    inject(SyncOp::ReadIndex, 2, SYNCERR_UNKNOWN);
    EXPECT_EQ(runSync(eSlow), SYNCERR_UNKNOWN);
    EXPECT_EQ(
        problemLines(),
        (Lines{kHeader, {8, "   - Could not read the next Pilot record."}, kCheckConnections}));
    EXPECT_EQ(desktopNames(*this),
              (Set{"Acme hh=1001 d=0", "Beta hh=1002 d=0", "Gamma hh=1003 d=0"}));
    EXPECT_EQ(describe(handheld(), {1001, 1002, 1003}),
              (Set{"1001:Acme", "1002:Beta", "1003:Gamma"}));
}

TEST_F(Failures, AFailedSaveLeavesTheBackupAsItWas)
{
    putHandheld({hh(1001, "Acme", true)});
    ASSERT_EQ(runSync(eFast), 0);
    const QByteArray backup = hvtest::fileBytes(backupFile());
    ASSERT_FALSE(backup.isEmpty());
    putHandheld({hh(1001, "Acme Ltd", true)});
    ASSERT_TRUE(QFile::remove(localFile()));
    ASSERT_TRUE(QDir().mkdir(localFile())); // the file cannot be written
    EXPECT_EQ(runSync(eFast), hvtable::kTblFileNotWritten);
    EXPECT_EQ(problemLines(),
              (Lines{kHeader,
                     {17, "   - Could not save the Desktop file."},
                     {-1,
                      "     Your Desktop disk may be full.  Check the disk space and HotSync "
                      "again."}}));
    EXPECT_EQ(hvtest::fileBytes(backupFile()), backup);
    EXPECT_TRUE(handheld()[0].dirty);
    EXPECT_EQ(desktopNames(*this), (Set{"Acme hh=1001 d=0"}));
}

// The handheld's deleted and archived records leave it only once the run is saved: a save that
// fails (the local file, or the desktop) leaves them there, marked, and the next run delivers
// them. The archived record exists nowhere else.
struct FailedSaveCase {
    const char *name;
    std::int32_t syncType;
    void (*fail)(EngineTest &); // makes the save fail
    void (*mend)(EngineTest &);
    bool desktopDeletes = true; // the run deletes on the desktop what the handheld deleted
};

class FailedSave : public EngineTest, public ::testing::WithParamInterface<FailedSaveCase>
{};

TEST_P(FailedSave, KeepsTheHandheldsDeletedAndArchivedRecordsForTheNextRun)
{
    const FailedSaveCase &c = GetParam();
    HHRecord archived = hh(1001, "Solo", true);
    archived.deleted = true;
    archived.archived = true;
    HHRecord deleted = hh(1002, "", true);
    deleted.deleted = true;
    putHandheld({archived, deleted, hh(1003, "Gamma")});
    addClient("Beta", 1002);
    addClient("Gamma", 1003);
    c.fail(*this);
    EXPECT_NE(runSync(c.syncType), 0);
    EXPECT_EQ(resultActivity(), 21);
    EXPECT_EQ(SyncSession::instance().callCount(SyncOp::PurgeDeleted), 0);
    EXPECT_EQ(describe(handheld(), {1001, 1002, 1003}),
              (Set{"1001:Solo* archived", "1002:* deleted", "1003:Gamma"}));

    c.mend(*this);
    ASSERT_EQ(runSync(c.syncType), 0);
    EXPECT_EQ(problemLines(), Lines{});
    EXPECT_EQ(describe(handheld(), {1003}), (Set{"1003:Gamma"}));
    Set desktop{"Solo hh=- d=0", "Gamma hh=1003 d=0"};
    if (!c.desktopDeletes)
        desktop.insert("Beta hh=1002 d=0");
    EXPECT_EQ(desktopNames(*this), desktop);
}

void refuseDesktopWrites(EngineTest &t)
{
    hvtest::RawDb(t.dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblClient BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END"));
}
void allowDesktopWrites(EngineTest &t)
{
    hvtest::RawDb(t.dbPath).exec(QStringLiteral("DROP TRIGGER refuse"));
}
void blockLocalFile(EngineTest &t)
{
    ASSERT_TRUE(QDir().mkpath(t.localFile())); // the file cannot be written
}
void freeLocalFile(EngineTest &t)
{
    ASSERT_TRUE(QDir().rmdir(t.localFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedSave,
    ::testing::Values(FailedSaveCase{"FastDesktop", eFast, refuseDesktopWrites, allowDesktopWrites},
                      FailedSaveCase{"SlowDesktop", eSlow, refuseDesktopWrites, allowDesktopWrites},
                      FailedSaveCase{"FastLocalFile", eFast, blockLocalFile, freeLocalFile},
                      FailedSaveCase{"SlowLocalFile", eSlow, blockLocalFile, freeLocalFile},
                      FailedSaveCase{"HandheldToDesktopDesktop", eHHtoPC, refuseDesktopWrites,
                                     allowDesktopWrites, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A record shorter than its flags promise reads as far as it goes: the rate it lacks is
// absent, never the bytes of the record read before it.
TEST_F(Failures, AShortRecordNeverReadsBeyondItsEnd)
{
    putHandheld({hh(1001, "A long name of a client")});
    hvhs::HandheldStore store(handheldFolder.toStdString());
    const std::string file = *store.findFile(CClientSync::kRemoteName);
    hvhs::PdbDatabase db = hvhs::HandheldStore::load(file);
    hvhs::PdbRecord shortRecord;
    shortRecord.uniqueId = 1002;
    shortRecord.data = {0x00, 0x01, 'Z', 'e', 'd'}; // a rate flag, then too few bytes for one
    db.records.push_back(shortRecord);
    db.records[0].data = encodeClient({"A long name of a client", "", 42.5});
    ASSERT_TRUE(hvhs::HandheldStore::save(file, db));
    ASSERT_EQ(runSync(eSlow), 0);
    std::map<std::string, std::optional<double>> rates;
    for (const DesktopClient &c : desktopClients())
        rates[c.name] = c.rate;
    EXPECT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates["A long name of a client"], 42.5);
    EXPECT_EQ(rates["Zed"], std::nullopt);
}

} // namespace
