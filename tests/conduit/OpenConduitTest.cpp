// OpenConduit's run: the order of its steps, the sync types it passes each synchroniser, and
// how it ends on every path. The synchronisers are replaced by ones that record their call.

#include "ConduitDatabase.h"
#include "ConduitGuard.h"
#include "ConduitRun.h"
#include "ConduitSettings.h"
#include "ConduitSync.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvdb/DaoException.h"
#include "hvhs/HandheldStore.h"
#include "hvhs/SyncSession.h"

#include <cstring>

using namespace ctest;

namespace {

// Drives RunOpenConduit from outside and judges it by its result, the synchroniser calls, the log,
// the desktop database and the handheld files. SetUp builds a handheld folder, settings and a
// database, and installs factories that make recording synchronisers with a chosen result. Tests
// change a setting, a result or the sync type, then call run(), which goes through GuardedEntry.
// The factories, g_calls and the session are global, so SetUp and TearDown reset them around each
// test.
struct Call {
    std::string name;
    int32_t syncType;
    bool operator==(const Call &) const = default;
};

void PrintTo(const Call &c, std::ostream *os)
{
    *os << c.name << " " << c.syncType;
}

// Kept outside the synchronisers, which the factories hand over by unique_ptr and which may be
// gone when a test looks.
std::vector<Call> g_calls;

// Engages as the engine does, then records the sync type it got instead of synchronising.
class RecordingSync : public CConduitSync
{
public:
    RecordingSync(const std::string &name, int32_t result, const HotSyncProperties &p)
        : CConduitSync(nullptr, p, nullptr), m_name(name), m_result(result)
    {}

protected:
    // The call is recorded first, so one that fails or throws still shows in g_calls. A result of
    // 3200 is thrown as a database exception; other results are returned.
    int32_t Synchronize() override
    {
        g_calls.push_back({m_name, m_rSyncProperties.syncType});
        if (m_result == 3200)
            throw hvdb::CDaoException(3200, QStringLiteral("The record cannot be deleted"));
        return m_result;
    }
    int32_t SyncInstall() override
    {
        g_calls.push_back({m_name, m_rSyncProperties.syncType});
        return CConduitSync::SyncInstall();
    }

private:
    std::string m_name;
    int32_t m_result;
};

class Run : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        g_calls.clear();
        ASSERT_TRUE(
            hvhs::SyncSession::instance().begin(dir.file(QStringLiteral("hh")).toStdString()));
        // Taken before the replacements below, so TearDown can put the earlier factories back; one
        // test also uses them itself.
        saved = Synchronisers();
        for (auto [factory, name] : {std::pair{&SynchroniserFactories::items, "items"},
                                     std::pair{&SynchroniserFactories::time, "time"},
                                     std::pair{&SynchroniserFactories::expenses, "expenses"}})
            setResult(factory, name, 0);
        Synchronisers().startCommand = [this](const QString &c) { started.push_back(c); };
        registerConduit();
        dbPath = hvtest::makeDatabase(dir);
        setDatabasePath(dbPath);
        SetNetworkUserNameSource([] { return QStringLiteral("alice"); });
        std::strcpy(props.userName, "Jo");
        props.syncType = eSlow;
    }
    void TearDown() override
    {
        Synchronisers() = saved;
        SetNetworkUserNameSource({});
        hvhs::SyncSession::instance().end();
        CloseDesktopDatabase();
    }
    // Replaces one factory, picked by pointer to member. The lambda captures by copy because it is
    // called later, during the run, when these parameters are gone.
    void setResult(SynchroniserFactories::Factory SynchroniserFactories::*which,
                   const std::string &name, int32_t result)
    {
        Synchronisers().*which = [name, result](void *, const HotSyncProperties &p, void *) {
            return std::unique_ptr<CConduitSync>(new RecordingSync(name, result, p));
        };
    }
    // Runs through the guard so that an exception comes back as -1 with a log line. The props are
    // a member, so tests can check what the run left in them.
    int32_t run()
    {
        return GuardedEntry("OpenConduit", -1, [this] { return RunOpenConduit(nullptr, props); });
    }

    hvtest::TempDir dir;
    SynchroniserFactories saved;
    QString dbPath;
    HotSyncProperties props{};
    std::vector<QString> started;
};

const std::string kAborting = "Horavant synchronization aborting.";

TEST_F(Run, TheThreeDatabasesRunInOrderThenTheUserIsStamped)
{
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{"items", 1}, {"time", 1}, {"expenses", 1}}));
    // One yield between the databases, and one before each of the six item lists' flushes.
    EXPECT_EQ(hvhs::SyncSession::instance().yieldCount(), 2 + 6);
    EXPECT_EQ(g_pDatabase, nullptr);
    EXPECT_EQ(g_strHHUserName, QByteArray("Jo"));
    hvtest::RawDb db(dbPath);
    EXPECT_EQ(db.count(QStringLiteral(
                  "SELECT COUNT(*) FROM tblUser WHERE UserHHDevice='Jo' AND LastSync IS NOT NULL")),
              1);
    EXPECT_TRUE(started.empty());
}

TEST_F(Run, BackupNothingAndProfileInstallTouchNothing)
{
    // Without the settings in the registry, the 0 result and the empty log show that these types
    // finish before settings matter.
    hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, QStringLiteral("Software"));
    for (const int32_t type : {eBackup, eDoNothing, eProfileInstall}) {
        props.syncType = type;
        EXPECT_EQ(run(), 0);
    }
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Run, AnInstallRunsSettingsDatabaseAndUserThenFailsInTheItems)
{
    props.syncType = eInstall;
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(g_calls, (std::vector<Call>{{"items", eInstall}}));
    EXPECT_EQ(logLines().back(), LogLine(-1, kAborting));
    EXPECT_EQ(g_pDatabase, nullptr);
    // There is a user row, but the failure in the items came before the stamp, so LastSync is
    // still null.
    EXPECT_EQ(hvtest::RawDb(dbPath).count(
                  QStringLiteral("SELECT COUNT(*) FROM tblUser WHERE LastSync IS NULL")),
              1);
}

TEST_F(Run, MultiUserModeSendsTheItemsDesktopToHandheldAndPutsTheTypeBack)
{
    setDword(kEntry, QStringLiteral("MultiUserMode"), 1);
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(g_calls,
              (std::vector<Call>{{"items", ePCtoHH}, {"time", eSlow}, {"expenses", eSlow}}));
    // The desktop-to-handheld type applies to the items call alone; time, expenses and the
    // caller's props see eSlow again.
    EXPECT_EQ(props.syncType, eSlow);
}

TEST_F(Run, WithoutIntegrationNoDatabaseIsOpenedOrStamped)
{
    setDword(kEntry, QStringLiteral("MSAccessIntegrate"), 0);
    // This path would end the run with 5 if a database were opened, so the 0 shows that the
    // setting is obeyed.
    setDatabasePath(dir.file(QStringLiteral("nowhere.mdb")));
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_user.UserId, 1246576928);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Run, AFailingSynchroniserStopsTheRunBeforeTheNextAndTheExportCommand)
{
    setText(kEntry, QStringLiteral("ExportCommandLine"),
            QStringLiteral("/usr/local/bin/export-times"));
    // A nonzero result becomes the result of the run: expenses is not called and the configured
    // command does not start. The second half repeats the run with time succeeding, and the
    // command starts once.
    setResult(&SynchroniserFactories::time, "time", 4101);
    EXPECT_EQ(run(), 4101);
    EXPECT_EQ(g_calls, (std::vector<Call>{{"items", 1}, {"time", 1}}));
    EXPECT_EQ(logLines().back(), LogLine(-1, kAborting));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(g_pDatabase, nullptr);

    setResult(&SynchroniserFactories::time, "time", 0);
    g_calls.clear();
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(started, std::vector<QString>{QStringLiteral("/usr/local/bin/export-times")});
}

TEST_F(Run, ASynchroniserThatCannotBeMadeIsSkipped)
{
    // A factory that returns null is no failure: the run still gives 0. Time and expenses log that
    // they were not attempted, the items log nothing, and the first line is about the user.
    Synchronisers().items = [](void *, const HotSyncProperties &, void *) {
        return std::unique_ptr<CConduitSync>();
    };
    Synchronisers().time = Synchronisers().items;
    Synchronisers().expenses = Synchronisers().items;
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(logLines(),
              (std::vector<LogLine>{{-1,
                                     "Handheld user \"Jo\" not found. Please contact your "
                                     "Horavant system administrator."},
                                    {-1, "Time Entries synchronization was not attempted."},
                                    {-1, "Expense Entries synchronization was not attempted."}}));
}

TEST_F(Run, TheDatabaseAndUserFailuresEndTheRunWithTheirCodes)
{
    setDatabasePath(dir.file(QStringLiteral("gone.mdb")));
    EXPECT_EQ(run(), 5);
    setDatabasePath(dbPath);
    setDword(kEntry, QStringLiteral("MultiUserMode"), 1);
    // The network user alice already belongs to a handheld called Other, so Jo cannot take that
    // row in multi-user mode and the run ends with -10.
    hvtest::RawDb(dbPath).exec(
        QStringLiteral("INSERT INTO tblUser (UserName, UserHHDevice) VALUES ('alice', 'Other')"));
    EXPECT_EQ(run(), -10);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(g_pDatabase, nullptr);
}

TEST_F(Run, AnExceptionIsReportedAndTheTypeAndDatabaseAreRestored)
{
    setDword(kEntry, QStringLiteral("MultiUserMode"), 1);
    // The items throw while the type is switched to desktop-to-handheld, the moment when an
    // unrestored type or an open database would stay behind.
    setResult(&SynchroniserFactories::items, "items", 3200);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(props.syncType, eSlow);
    EXPECT_EQ(g_pDatabase, nullptr);
    EXPECT_EQ(logLines().back(), LogLine(-1, "OpenConduit 3200\nThe record cannot be deleted"));
}

TEST_F(Run, AFailedStampIsReportedAndTheRunStillSucceeds)
{
    // The trigger aborts updates of LastSync and nothing else, so the stamp is the step that
    // fails.
    hvtest::RawDb(dbPath).exec(QStringLiteral("CREATE TRIGGER noStamp BEFORE UPDATE OF LastSync ON "
                                              "tblUser BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_EQ(run(), 0);
    const LogLine last = logLines().back();
    // A prefix test: rfind with position 0 can match at the start alone, and the text after the
    // prefix is left open.
    EXPECT_EQ(last.second.rfind("UpdateLastSync ", 0), 0u) << last.second;
}

TEST_F(Run, TheFrameOpensOrCreatesEachDatabaseOnTheHandheld)
{
    // Brings back the saved factories and with them the saved command starter, which is cleared on
    // the next line so that nothing is launched.
    Synchronisers() = saved;
    Synchronisers().startCommand = {};
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(logLines(),
              (std::vector<LogLine>{{-1,
                                     "Handheld user \"Jo\" not found. Please contact your "
                                     "Horavant system administrator."},
                                    {19, ""},
                                    {20, "Item Entries"},
                                    {19, ""},
                                    {20, "Time Entries"},
                                    {19, ""},
                                    {20, "Expense Entries"}}));
    const hvhs::HandheldStore store(dir.file(QStringLiteral("hh")).toStdString());
    const auto items = hvhs::HandheldStore::load(*store.findFile("ItemDB-PEMRIK"));
    EXPECT_EQ(hvhs::fourCCText(items.type), "Item");
    EXPECT_EQ(
        hvhs::fourCCText(hvhs::HandheldStore::load(*store.findFile("ExpenseDB-PEMRIK")).creator),
        "Xpns");
    EXPECT_EQ(hvhs::fourCCText(hvhs::HandheldStore::load(*store.findFile("TimeDB-PEMRIK")).type),
              "Data");

    // Handheld to desktop never creates them; an empty handheld has nothing to give.
    hvhs::HotSyncLog::instance().clear();
    // A second session on another folder stands in for an empty handheld. The log is cleared
    // beforehand, so its last line comes from this run.
    ASSERT_TRUE(
        hvhs::SyncSession::instance().begin(dir.file(QStringLiteral("empty")).toStdString()));
    props.syncType = eHHtoPC;
    EXPECT_EQ(run(), 0x4003);
    EXPECT_EQ(logLines().back(), LogLine(-1, kAborting));
    // The store still points at the first folder: its three databases are still there, and the
    // empty folder gets none.
    EXPECT_TRUE(store.list().size() == 3u);
    EXPECT_TRUE(
        hvhs::HandheldStore(dir.file(QStringLiteral("empty")).toStdString()).list().empty());
}

} // namespace
