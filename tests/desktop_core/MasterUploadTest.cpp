// The upload of a user's entries into a master database, against a master file and against a
// throw-away PostgreSQL master through ODBC, with one set of expectations: what moves and what
// stays, the user check, the lists, and runs cut off at any point that lose nothing and finish
// without duplicates when repeated.

#include "core/MasterUpload.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"

#include "platform_db/ChildProcess.h"
#include "platform_db/MasterFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>

#include <csignal>

using namespace hvdb;
using namespace enginetest;
using namespace mastertest;

namespace {

enum class Kind { File, Odbc };

// Twenty more time entries of alice in January 2024 (ids 10 to 29), of the master's client.
const char kMoreEntries[] =
    "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 29) "
    "INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, ClientId, Reference) "
    "SELECT i, 1, 45292.0 + i, 45292.0 + i + 0.25, 1, 'entry ' || i FROM n;";

// Holds the counters copied out of the upload object before it is destroyed, together with the
// texts of the message boxes in the order they were shown.
struct Outcome {
    int timeMoved = 0, expenseMoved = 0, timeFailed = 0, expenseFailed = 0;
    bool skipped = false;
    QStringList messages;
    std::string said() const { return messages.join(QStringLiteral(" | ")).toStdString(); }
};

// Each test runs once per kind of master, and the helpers hide the difference in connection and
// SQL dialect. The local side is a file in both cases. It starts with time entries 1 and 2 of
// alice, who is user 1, entry 3 of bob, and one expense. Entry 1's client is in the master, entry
// 2's is not.
class MasterUpload : public ::testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
        localPath = makeLocal(dir);
        if (GetParam() == Kind::File) {
            masterPath = makeFileMaster(dir);
        } else {
            HV_START_PG_MASTER(pg);
        }
    }
    // The hook is program-wide. Clearing it here, which also happens after a failed assertion,
    // keeps it from firing in the next test.
    void TearDown() override { TestSeam::SetUploadStepHook({}); }

    // A run of the upload on a database of its own, as the dialog starts it.
    Outcome upload(const std::function<void(CMasterUpload &)> &tweak = {})
    {
        Outcome out;
        // The handler answers every box with OK, so no run waits for a user. It refers to the
        // local variable out, so the former handler has to be put back before this function
        // returns.
        const MessageBoxHandler before = SetMessageBoxHandler([&](const QString &text, unsigned) {
            out.messages << text;
            return IDOK;
        });
        {
            // The upload, the database and the workspace are destroyed in reverse order at the end
            // of this block, so later checks read a file that the upload no longer has open.
            CDaoWorkspace ws;
            CDaoDatabase db(&ws);
            db.Open(localPath);
            CMasterUpload up(&db);
            configure(up);
            // The tweak comes after configure so that it can override the settings made there,
            // such as the date range or the list download.
            if (tweak)
                tweak(up);
            up.UploadData();
            // The braces build a complete new Outcome, including a copy of the messages gathered
            // so far, before it replaces the old one, so no text is lost.
            out = {up.m_nTimeMoved,     up.m_nExpenseMoved,   up.m_nTimeFailed,
                   up.m_nExpenseFailed, up.m_bEntriesSkipped, out.messages};
        }
        SetMessageBoxHandler(before);
        return out;
    }
    void configure(CMasterUpload &up) const
    {
        up.m_lUserId = 1;
        // With the lists switched off, a run changes nothing in the local lookup tables, and entry
        // 2's client stays unknown to the master until a test adds it.
        up.m_bDownloadLists = false;
        up.m_dtUpBegin = OleDate::fromDate(QDate(2024, 1, 1));
        up.m_dtUpEnd = OleDate::fromDate(QDate(2024, 12, 31));
        if (GetParam() == Kind::File) {
            up.m_nWhichDBMS = CMasterUpload::AccessMaster;
            up.m_strISAMPath = masterPath;
        } else {
            up.m_nWhichDBMS = CMasterUpload::OdbcMaster;
            up.m_strDSN = kDataSource;
            up.m_strLogin = QStringLiteral("sa");
            up.m_strPassword = kPassword;
        }
    }
    // SQL that both masters understand; the first value.
    QString master(const QString &sql)
    {
        // The PostgreSQL helper returns the whole output, one row to a line; cutting at the first
        // newline gives the same single value as the file branch.
        return GetParam() == Kind::File ? rawValue(masterPath, sql)
                                        : pg.sql(sql).section(QLatin1Char('\n'), 0, 0);
    }
    void masterExec(const QString &sql)
    {
        if (GetParam() == Kind::File)
            rawExec(masterPath, sql);
        else
            pg.sql(sql);
    }
    // The keys of a master table, ascending, comma-separated.
    QString masterIds(const QString &table, const QString &key)
    {
        // SQLite's group_concat takes rows as they come, so the inner query sorts them; PostgreSQL
        // sorts inside string_agg and needs the keys cast to text. An empty table gives an empty
        // string on both, and a key present twice would be listed twice.
        if (GetParam() == Kind::File)
            return rawValue(masterPath,
                            QStringLiteral("SELECT group_concat(k) FROM (SELECT %2 AS "
                                           "k FROM %1 ORDER BY 1)")
                                .arg(table, key));
        return pg.sql(QStringLiteral("SELECT string_agg(k::text, ',' ORDER BY k) FROM (SELECT %2 "
                                     "AS k FROM %1) s")
                          .arg(table, key));
    }
    QString localIds(const QString &table, const QString &key) const
    {
        return rawValue(localPath,
                        QStringLiteral("SELECT group_concat(k) FROM (SELECT %2 AS k FROM %1 "
                                       "ORDER BY 1)")
                            .arg(table, key));
    }

    hvtest::TempDir dir;
    QString localPath;
    QString masterPath;
    // Constructed for both kinds but started only when the parameter is Odbc.
    PgMaster pg;
};

// The summary names both counts even when one is 0. It fits a run in which entry 2 alone is
// refused, which is the usual outcome with the starting data.
const QString kFailedSummary =
    QStringLiteral("1 time records and 0 expense records failed to upload.\nMost likely these "
                   "records use clients, projects, activities, etc. that don't exist in the "
                   "master database.");

TEST_P(MasterUpload, MovesTheEntriesOfTheRangeAndARefusedOneMovesOnceTheMasterCanTakeIt)
{
    Outcome run = upload();
    // Entry 2's client is not in the master; entry 3 is bob's.
    EXPECT_EQ(run.timeMoved, 1);
    // Only the entry with the missing client counts as failed. Bob's entry is not selected for
    // user 1 and appears in neither count.
    EXPECT_EQ(run.timeFailed, 1);
    EXPECT_EQ(run.expenseMoved, 1);
    EXPECT_EQ(run.expenseFailed, 0);
    EXPECT_EQ(run.said(), kFailedSummary.toStdString());
    EXPECT_EQ(masterIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")), QStringLiteral("1"));
    EXPECT_EQ(masterIds(QStringLiteral("tblTimeAux"), QStringLiteral("TimeAuxId")),
              QStringLiteral("1"));
    // Each moved entry brings its auxiliary row along, and the two of them together bring sync
    // rows 1 and 2.
    EXPECT_EQ(masterIds(QStringLiteral("tblSync"), QStringLiteral("SyncId")),
              QStringLiteral("1,2"));
    EXPECT_EQ(masterIds(QStringLiteral("tblExpense"), QStringLiteral("ExpenseId")),
              QStringLiteral("1"));
    EXPECT_EQ(masterIds(QStringLiteral("tblExpenseAux"), QStringLiteral("ExpenseAuxId")),
              QStringLiteral("1"));
    EXPECT_EQ(master(QStringLiteral("SELECT Reference FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("Kickoff"));
    // Only the main rows leave the local file.
    EXPECT_EQ(localIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")), QStringLiteral("2,3"));
    EXPECT_EQ(localIds(QStringLiteral("tblExpense"), QStringLiteral("ExpenseId")), QString());
    EXPECT_EQ(localIds(QStringLiteral("tblSync"), QStringLiteral("SyncId")), QStringLiteral("1,2"));

    // Again: nothing more moves, nothing arrives twice.
    run = upload();
    EXPECT_EQ(run.timeMoved + run.expenseMoved, 0);
    EXPECT_EQ(run.timeFailed, 1);
    // The local file still holds both sync rows after the first run, so a second run that copied
    // without checking would show up here as repeated keys.
    EXPECT_EQ(masterIds(QStringLiteral("tblSync"), QStringLiteral("SyncId")),
              QStringLiteral("1,2"));

    // The refused entry left nothing behind in the master, so it moves once its client is there.
    masterExec(QStringLiteral("INSERT INTO tblClient (ClientId, ClientName) VALUES (2, 'Beta');"));
    run = upload();
    // With client 2 present, entry 2 goes through and bob's entry 3 is all that remains locally. A
    // run without failures shows no message.
    EXPECT_EQ(run.timeMoved, 1);
    EXPECT_EQ(run.timeFailed, 0);
    EXPECT_EQ(run.said(), "");
    EXPECT_EQ(masterIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")),
              QStringLiteral("1,2"));
    EXPECT_EQ(localIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")), QStringLiteral("3"));
}

TEST_P(MasterUpload, TheRangeIncludesItsLastDayAndTheAllPresetItsEnd)
{
    // An entry at the very end of the "All" range.
    rawExec(localPath,
            QStringLiteral("INSERT INTO tblTime (TimeId, UserId, StartTime, ClientId) "
                           "VALUES (4, 1, 2958465.0, 1);"));
    struct Case {
        const char *what;
        QDate from, to;
        int moved;
        const char *left;
    };
    // The cases share one local file and build on each other, so their order matters. An end of 14
    // January moves nothing and an end of 15 January moves entry 1, so the end day itself counts.
    // Entry 2 stays throughout because the master lacks its client.
    const Case cases[] = {
        {"the day before entry 1", {2024, 1, 1}, {2024, 1, 14}, 0, "1,2,3,4"},
        {"entry 1's day", {2024, 1, 1}, {2024, 1, 15}, 1, "2,3,4"},
        {"an invalid end", {2024, 1, 1}, {}, 0, "2,3,4"},
        {"all", {100, 1, 1}, {9999, 12, 31}, 1, "2,3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = upload([&](CMasterUpload &up) {
            up.m_dtUpBegin = OleDate::fromDate(c.from);
            // The empty QDate of the third case is invalid and is passed as an OleDate with its
            // second field set. It moves nothing, rather than being taken as a range without an
            // end.
            up.m_dtUpEnd = c.to.isValid() ? OleDate::fromDate(c.to) : OleDate{0.0, true};
        });
        EXPECT_EQ(run.timeMoved, c.moved);
        EXPECT_EQ(localIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")),
                  QLatin1String(c.left));
    }
}

TEST_P(MasterUpload, AUserIdTakenByAnotherUserInTheMasterMovesNothing)
{
    // User id 1 now belongs to alice locally and to carol in the master. Entries carry only the
    // id, so uploading them would credit alice's work to carol.
    masterExec(QStringLiteral("UPDATE tblUser SET UserName = 'carol' WHERE UserId = 1;"));
    const Outcome run = upload();
    EXPECT_TRUE(run.skipped);
    // All four counts stay at 0: the entries are not tried and refused, they are never tried.
    EXPECT_EQ(run.timeMoved + run.expenseMoved + run.timeFailed + run.expenseFailed, 0);
    EXPECT_EQ(run.said(),
              "No data will be uploaded. Your user id 1 is used by another user in "
              "the master database.");
    EXPECT_EQ(master(QStringLiteral("SELECT count(*) FROM tblTime")), QStringLiteral("0"));
    EXPECT_EQ(localIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")),
              QStringLiteral("1,2,3"));
    // Users missing by log-on name are added once, however often the upload runs.
    upload();
    EXPECT_EQ(master(QStringLiteral("SELECT count(*) FROM tblUser WHERE UserName = 'bob'")),
              QStringLiteral("1"));
    // The masters differ for alice, whose name is now missing while her id is taken. The file
    // master does not gain her; PostgreSQL gains one row, and the second run adds no other.
    EXPECT_EQ(master(QStringLiteral("SELECT count(*) FROM tblUser WHERE UserName = 'alice'")),
              GetParam() == Kind::File ? QStringLiteral("0") : QStringLiteral("1"));
}

TEST_P(MasterUpload, ListsComeDownWithTheMastersNames)
{
    masterExec(QStringLiteral("UPDATE tblClient SET ClientName = 'Acme Corp' WHERE ClientId = 1;"
                              "INSERT INTO tblClient (ClientId, ClientName) VALUES (5, 'Master "
                              "Only');"));
    upload([](CMasterUpload &up) { up.m_bDownloadLists = true; });
    // Client 1 takes over the master's name, client 2 exists only locally and is kept, and client
    // 5 is added. The download merges the lists and does not replace them.
    EXPECT_EQ(rawValue(localPath,
                       QStringLiteral("SELECT group_concat(ClientId || ':' || "
                                      "ClientName) FROM (SELECT * FROM tblClient "
                                      "ORDER BY ClientId)")),
              QStringLiteral("1:Acme Corp,2:Beta,5:Master Only"));
}

// Where a run is cut off: at a step of the upload, or inside the engine's commit, after the
// master committed and before the local file did.
enum class Cut { BeforeTheBatchCommits, BetweenTheCommits };

void killAt(Cut cut, sqlite3 *local)
{
    // The commit callback below is passed as a plain function pointer and cannot capture anything,
    // so the flag has to be static. It is reset because a static keeps its value between calls.
    static bool armed = false;
    armed = false;
    TestSeam::SetUploadStepHook([cut](const QString &step) {
        // The step text ends in the entry's id. Entry 20 lies in the middle of ids 10 to 29, so
        // part of the batch has been copied and part has not.
        if (step == QLatin1String("copied tblTime 20")) {
            // SIGKILL cannot be caught, so no destructor or rollback code runs, just as in a real
            // crash.
            if (cut == Cut::BeforeTheBatchCommits)
                raise(SIGKILL);
            armed = true;
        }
    });
    // SQLite calls this just before a commit takes effect, so a kill here leaves the local
    // deletions uncommitted. Commits made before the flag is set pass through; returning 0 lets
    // them proceed, while any other value would turn them into rollbacks.
    sqlite3_commit_hook(
        local,
        [](void *) {
            if (armed)
                raise(SIGKILL);
            return 0;
        },
        nullptr);
}

TEST_P(MasterUpload, ARunKilledAnywhereLosesNothingAndTheNextFinishesWithoutDuplicates)
{
    rawExec(localPath, QString::fromLatin1(kMoreEntries));
    const QString all = QStringLiteral("1,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,"
                                       "28,29");
    for (const Cut cut : {Cut::BeforeTheBatchCommits, Cut::BetweenTheCommits}) {
        SCOPED_TRACE(int(cut));
        // The upload runs in a child process because the kill would otherwise end the test program
        // itself. The message handler and the hooks set in there die with it.
        ChildProcess child([&] {
            SetMessageBoxHandler([](const QString &, unsigned) { return IDOK; });
            CDaoWorkspace ws;
            CDaoDatabase db(&ws);
            db.Open(localPath);
            // The database must be open by now, since the commit hook is attached to its SQLite
            // handle.
            killAt(cut, db.handle());
            CMasterUpload up(&db);
            configure(up);
            up.UploadData();
            return 0;
        });
        ASSERT_TRUE(child.started());
        // Death by a signal is reported as the negative signal number. A 0 would mean that the
        // upload ran to its end and the cut was never reached.
        EXPECT_EQ(child.wait(), -SIGKILL);
        // Every entry is still local; before the cut the master has none of the batch, between
        // the commits all of it.
        EXPECT_EQ(rawValue(localPath, QStringLiteral("SELECT count(*) FROM tblTime")),
                  QStringLiteral("23"));
        if (cut == Cut::BeforeTheBatchCommits)
            EXPECT_EQ(masterIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")), QString());
        else
            EXPECT_TRUE(masterIds(QStringLiteral("tblTime"), QStringLiteral("TimeId"))
                            .contains(QLatin1String("20")));

        const Outcome run = upload();
        // 21 is entry 1 plus the twenty added ones. After the second cut the master already holds
        // rows of that batch, yet they count as moved now, because only this run removes them from
        // the local file.
        EXPECT_EQ(run.timeMoved, 21);
        EXPECT_EQ(run.expenseMoved, 1);
        EXPECT_EQ(run.said(), kFailedSummary.toStdString());
        // Comparing the full list of keys catches a missing entry as well as one that arrived
        // twice.
        EXPECT_EQ(masterIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")), all);
        EXPECT_EQ(masterIds(QStringLiteral("tblSync"), QStringLiteral("SyncId")),
                  QStringLiteral("1,2"));
        EXPECT_EQ(localIds(QStringLiteral("tblTime"), QStringLiteral("TimeId")),
                  QStringLiteral("2,3"));
        // Back to the start for the next cut.
        masterExec(QStringLiteral("DELETE FROM tblTime; DELETE FROM tblExpense; DELETE FROM "
                                  "tblTimeAux; DELETE FROM tblExpenseAux; DELETE FROM tblSync;"));
        // The finished run has emptied the old local file of these entries, so the next cut gets a
        // new file under its own name, with the twenty extra entries put in again.
        localPath = makeLocal(dir, QStringLiteral("local%1.mdb").arg(int(cut)));
        rawExec(localPath, QString::fromLatin1(kMoreEntries));
    }
}

INSTANTIATE_TEST_SUITE_P(Masters, MasterUpload, ::testing::Values(Kind::File, Kind::Odbc),
                         [](const ::testing::TestParamInfo<Kind> &info) {
                             // These names take the place of the plain index in the test names;
                             // googletest accepts only letters, digits and underscores here.
                             return info.param == Kind::File ? "File" : "PostgreSQL";
                         });

// The server goes away in the middle of a batch: the batch stays local, the run says why, and
// once the server is back a second run moves everything.
TEST(MasterUploadOdbc, AServerStoppedMidUploadLosesNothingAndASecondRunCompletes)
{
    const QString missing = hvtest::PgCluster::missingReason();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    // This test starts a server of its own because it stops and restarts it.
    PgMaster pg;
    ASSERT_TRUE(pg.start()) << pg.error().toStdString();
    hvtest::TempDir dir;
    const QString localPath = makeLocal(dir);
    rawExec(localPath, QString::fromLatin1(kMoreEntries));
    QStringList messages;
    SetMessageBoxHandler([&](const QString &text, unsigned) {
        messages << text;
        return IDOK;
    });
    // Every call opens a new workspace and database, so the second run carries over nothing from
    // the broken connection of the first.
    auto run = [&] {
        CDaoWorkspace ws;
        CDaoDatabase db(&ws);
        db.Open(localPath);
        CMasterUpload up(&db);
        up.m_lUserId = 1;
        up.m_bDownloadLists = false;
        up.m_dtUpBegin = OleDate::fromDate(QDate(2024, 1, 1));
        up.m_dtUpEnd = OleDate::fromDate(QDate(2024, 12, 31));
        up.m_nWhichDBMS = CMasterUpload::OdbcMaster;
        up.m_strDSN = kDataSource;
        up.m_strLogin = QStringLiteral("sa");
        up.m_strPassword = kPassword;
        up.UploadData();
        return up.m_nTimeMoved;
    };
    TestSeam::SetUploadStepHook([&](const QString &step) {
        // By entry 15 several rows have been copied to the server but not committed there.
        // Stopping it at this step loses those copies, which is why the run counts 0 moved
        // entries.
        if (step == QLatin1String("copied tblTime 15")) {
            ASSERT_TRUE(pg.cluster().stop());
        }
    });
    EXPECT_EQ(run(), 0);
    // The hook has to go before the second run, which copies entry 15 again and would stop the
    // server once more.
    TestSeam::SetUploadStepHook({});
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(
        messages.first().startsWith(QLatin1String("CUploadAssistDlg::UploadData(). 3151: ")))
        << messages.first().toStdString();
    for (const QString &m : messages)
        EXPECT_FALSE(m.contains(QLatin1String("p;w}"))) << m.toStdString();
    EXPECT_EQ(rawValue(localPath, QStringLiteral("SELECT count(*) FROM tblTime")),
              QStringLiteral("23"));

    ASSERT_TRUE(pg.cluster().restart()) << pg.cluster().error().toStdString();
    messages.clear();
    // Entry 1 and the twenty added ones make 21. Entries 2 and 3 stay for the same reasons as
    // elsewhere: an unknown client and another user.
    EXPECT_EQ(run(), 21);
    // PostgreSQL folds unquoted names to lower case, so tbltime is the table the other queries
    // call tblTime.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT count(*) FROM tbltime")), QStringLiteral("21"));
    EXPECT_EQ(rawValue(localPath, QStringLiteral("SELECT group_concat(TimeId) FROM tblTime")),
              QStringLiteral("2,3"));
    // The handler refers to the messages list of this function, so it must not stay installed
    // after the function returns.
    SetMessageBoxHandler({});
}

} // namespace

namespace {

constexpr uid_t kNobody = 65534;

const char kReadOnlyText[] =
    "No data will be uploaded. The database is read-only for one of the following reasons:\n"
    "The database file has been defined as read-only in your network operating system.\n"
    "In a network environment, you do NOT have write privileges for the database file.";

// The upload into a master file the program cannot write, run as nobody in `folder`; 0 when it
// said so, wrote the statement to badqry.txt and tried no entry.
int uploadToReadOnlyMaster(const QString &folder, const QString &localPath,
                           const QString &masterPath)
{
    // Root may write to a file whatever its mode, so the read-only master would not hold without
    // giving up root. The groups go first and the user id last, because after setuid the process
    // may no longer change its groups. When the tests do not run as root, this step is skipped.
    if (geteuid() == 0
        && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 10;
    // The statement file is written under a relative name, so the working directory must be a
    // folder that nobody may write to and that the test can find again.
    if (!QDir::setCurrent(folder))
        return 11;
    QStringList messages;
    SetMessageBoxHandler([&](const QString &text, unsigned) {
        messages << text;
        return IDOK;
    });
    CDaoWorkspace ws;
    CDaoDatabase db(&ws);
    db.Open(localPath);
    // The list download is left at its initial setting, which is on: the caller checks that client
    // 5 arrives.
    CMasterUpload up(&db);
    up.m_lUserId = 1;
    up.m_dtUpBegin = OleDate::fromDate(QDate(2024, 1, 1));
    up.m_dtUpEnd = OleDate::fromDate(QDate(2024, 12, 31));
    up.m_strISAMPath = masterPath;
    up.UploadData();
    // The whole list is compared, so a second message would fail the test just as a different text
    // would.
    if (messages != QStringList{QString::fromLatin1(kReadOnlyText)})
        return 12;
    if (!up.m_bEntriesSkipped || up.m_nTimeMoved + up.m_nTimeFailed != 0)
        return 13;
    // The recorded statement copies the user preferences, so the run already stops at that step,
    // before any entry is reached.
    if (hvtest::fileBytes(QStringLiteral("badqry.txt")).trimmed()
        != "INSERT INTO FMtblUserPref SELECT tblUserPref.* FROM tblUserPref;")
        return 14;
    return 0;
}

} // namespace

TEST(MasterUploadReadOnly, SaysSoWritesTheStatementAndStillBringsTheListsDown)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hvromaster-XXXXXX"));
    hvtest::TempDir files;
    const QString local = dir.filePath(QStringLiteral("local.mdb"));
    const QString master = dir.filePath(QStringLiteral("master.mdb"));
    QFile::copy(makeLocal(files), local);
    QFile::copy(makeFileMaster(files), master);
    // The extra client has to be written before the master is made read-only below.
    rawExec(master,
            QStringLiteral("INSERT INTO tblClient (ClientId, ClientName) VALUES (5, "
                           "'Master Only');"));
    // SQLite creates its journal next to the database, so the folder needs write permission as
    // well as the local file. QTemporaryDir creates the folder for its owner alone, and the child
    // runs as another user if the tests run as root.
    for (const QString &path : {dir.path(), local})
        chmod(QFile::encodeName(path).constData(), 0777);
    // Mode 0444 takes away writing but leaves reading, which the list download still needs.
    chmod(QFile::encodeName(master).constData(), 0444);
    // Giving up root and changing the directory affect the whole process and the first cannot be
    // undone, so both happen in a child.
    ChildProcess child([&] { return uploadToReadOnlyMaster(dir.path(), local, master); });
    ASSERT_TRUE(child.started());
    // 0 means that every check in the child held; 10 to 14 tell which step failed, since the exit
    // code is all that comes back.
    EXPECT_EQ(child.wait(), 0);
    EXPECT_EQ(rawValue(local, QStringLiteral("SELECT group_concat(TimeId) FROM tblTime")),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(rawValue(master, QStringLiteral("SELECT count(*) FROM tblTime")),
              QStringLiteral("0"));
    EXPECT_EQ(
        rawValue(local, QStringLiteral("SELECT ClientName FROM tblClient WHERE ClientId = 5")),
        QStringLiteral("Master Only"));
}
