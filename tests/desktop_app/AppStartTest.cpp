// The built program, started offscreen: first start, the error paths of start-up, the schema
// step, choosing another database, a second start, and the time to a shown window.
#include "desktop_app/ProgramRun.h"

#include "desktop_core/DocTestSupport.h"
#include "resources/CommandIds.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvsys/System.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

using apptest::ProgramHome;
using apptest::ProgramRun;
using doctest::RawDb;

namespace {

// Runs the built program as a child process and judges it by the events it reports, its exit
// status, and what it leaves in the profile and the database files. The fixture points HOME and
// the XDG variables at a temporary directory, so the profile calls here and the child use the same
// store. A typical test stores a DatabasePath, starts a ProgramRun with scripted dialog answers,
// waits for an event and ends the run. Stored values and files are mostly read after that end,
// because the program writes some of them only on its way out.
class AppStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ensureApplication();
        // The ProgramHome constructor redirects the environment of this process, so it must exist
        // before a test touches the profile or starts a run.
        home = std::make_unique<ProgramHome>(dir.path());
    }

    // Reads in the test process. It sees the child's values only because ProgramHome has
    // redirected the configuration directory for both.
    static QString profile(const QString &section, const QString &entry)
    {
        return hvreg::Profile::GetProfileString(section, entry);
    }
    static void setProfile(const QString &section, const QString &entry, const QString &value)
    {
        hvreg::Profile::WriteProfileString(section, entry, value);
    }
    static QString login() { return hvsys::networkUserName(); }

    hvtest::TempDir dir;
    // Declared after dir and therefore destroyed before it: the saved environment values are put
    // back while the directory object still exists.
    std::unique_ptr<ProgramHome> home;
};

} // namespace

TEST_F(AppStartTest, FirstStartCreatesTheDatabaseAndTheUserAndTheNextStartAsksNothing)
{
    // Events are matched by prefix. With an empty name, "running open user=" would match whichever
    // user had logged on.
    ASSERT_FALSE(login().isEmpty());
    {
        ProgramRun run(*home, {QStringLiteral("newuser ok")});
        // waitFor also gives up as soon as the program has ended, so the events printed on failure
        // show how far the start came.
        ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
        EXPECT_TRUE(run.reported(QStringLiteral("running open user=") + login()));
        EXPECT_TRUE(
            run.reported(QStringLiteral("new user dialog ") + login() + QStringLiteral(" -> ok")));
        EXPECT_TRUE(run.reported(QStringLiteral("title Horavant - Professional Edition [")
                                 + home->defaultDatabase() + QLatin1Char(']')));
        // The bare prefix covers every message box event, whatever its text: a first start must
        // not show one.
        EXPECT_FALSE(run.reported(QStringLiteral("message")));
        ASSERT_TRUE(QFile::exists(home->defaultDatabase()));
        {
            // Marks made while the program runs: the never-sent one goes at exit.
            RawDb db(home->defaultDatabase());
            db.exec(QStringLiteral("INSERT INTO tblSync (SyncId, TableId, HpcId, Deleted) VALUES "
                                   "(901, 27, NULL, 1), (902, 27, 77, 1)"));
        }
        // The checks below depend on work done at exit, so the run has to be over before the
        // profile and the tables are read.
        ASSERT_TRUE(run.terminate());
        EXPECT_EQ(run.exitCode(), 0);
    }
    EXPECT_EQ(profile(QStringLiteral("Data"), QStringLiteral("DatabasePath")),
              home->defaultDatabase());
    EXPECT_FALSE(profile(QStringLiteral("Search"), QStringLiteral("BeginDate")).isEmpty());
    EXPECT_FALSE(profile(QStringLiteral("Search"), QStringLiteral("EndDate")).isEmpty());
    EXPECT_EQ(profile(QStringLiteral("Core"), QStringLiteral("Login")), login());
    EXPECT_FALSE(profile(QStringLiteral("Core"), QStringLiteral("InstallDir")).isEmpty());
    {
        RawDb db(home->defaultDatabase());
        // The join counts a user only if its preferences row exists, is linked to it, and carries
        // a log-on time. A user row alone would give 0.
        EXPECT_EQ(
            db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser u JOIN tblUserPref p ON "
                                    "u.UserPrefId = p.UserPrefId WHERE p.LastLogon IS NOT NULL")),
            1);
        // Both rows are marked deleted and differ only in HpcId: 901 has NULL and must go, 902 has
        // 77 and must stay.
        EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE SyncId = 901")), 0);
        EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE SyncId = 902")), 1);
    }

    // The second start: the same user, no question, no copy over the user's database.
    ProgramRun again(*home, {});
    ASSERT_TRUE(again.waitFor(QStringLiteral("running"))) << again.all().toStdString();
    EXPECT_TRUE(again.reported(QStringLiteral("running open user=") + login()));
    // A fresh copy of the database would have no user and would bring this dialog up again.
    EXPECT_FALSE(again.reported(QStringLiteral("new user dialog")));
    ASSERT_TRUE(again.terminate());
    RawDb db(home->defaultDatabase());
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 1);
}

TEST_F(AppStartTest, StoredFileMissingAndDialogCancelledShowsTheEmptyWindow)
{
    // Only a path is formed here; no file is created, which is what makes the open fail.
    const QString missing = dir.file(QStringLiteral("gone.mdb"));
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), missing);
    ProgramRun run(*home, {QStringLiteral("file cancel")});
    ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
    // The doubled backslash stands for a literal backslash and n in the event: reports are split
    // at real line ends, so a line break inside a message arrives escaped. Having it right after
    // 3024 also pins the whole number.
    EXPECT_TRUE(run.reported(QStringLiteral("message CHoravantDoc::CHoravantDoc() 3024\\n")));
    EXPECT_TRUE(
        run.reported(QStringLiteral("file dialog ") + missing + QStringLiteral(" -> cancel")));
    EXPECT_TRUE(run.reported(QStringLiteral("title Horavant - Professional Edition []")));
    EXPECT_TRUE(run.reported(QStringLiteral("running closed user=")));
    ASSERT_TRUE(run.terminate());
    EXPECT_EQ(run.exitCode(), 0);
    // Cancelling must not clear or replace the stored path, and the failed open must not have
    // created an empty file there.
    EXPECT_EQ(profile(QStringLiteral("Data"), QStringLiteral("DatabasePath")), missing);
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(AppStartTest, RepairAfterAFailedOpenReachesTheStoredFile)
{
    // The empty form recommends Tools/Repair Database: it must work on the stored file, not on
    // an empty path, whether the open failed with the file dialog cancelled or without one.
    struct Case {
        const char *file;
        QByteArray content; // empty: the file is missing
        const char *script;
        // The error number expected from the Repair command, which is the one the failed open
        // gives for the same file.
        int code;
    };
    const Case cases[] = {
        {"gone.mdb", {}, "file cancel", 3024},
        {"letter.mdb", "Dear Sir, this is not a database.\n", "", 3343},
    };
    for (const Case &c : cases) {
        // Names the file in failure output, as both cases pass through the same assertions.
        SCOPED_TRACE(c.file);
        const QString path = dir.file(QLatin1String(c.file));
        if (!c.content.isEmpty()) {
            ASSERT_TRUE(hvtest::writeFile(path, c.content));
        }
        setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
        // For letter.mdb the first script line is blank, because no file dialog needs an answer;
        // the Repair command is the second line in both cases.
        ProgramRun run(
            *home,
            {QLatin1String(c.script), QStringLiteral("command %1").arg(ID_TOOLS_REPAIR_DATABASE)});
        ASSERT_TRUE(run.waitFor(QStringLiteral("running closed"))) << run.all().toStdString();
        const QString report =
            QStringLiteral("message CHoravantDoc::OnToolsRepairDatabase() %1\\n").arg(c.code);
        // waitFor continues after the last event it matched, so the Repair report has to come
        // after "running closed", not before it.
        ASSERT_TRUE(run.waitFor(report)) << run.all().toStdString();
        const QStringList events = run.events();
        // waitFor tells only that the event came. The line itself is searched for again so that
        // its text can be examined.
        const auto line = std::find_if(events.begin(), events.end(),
                                       [&](const QString &l) { return l.startsWith(report); });
        ASSERT_NE(line, events.end());
        // The quotes matter: a Repair on an empty path would report '' and fail here.
        EXPECT_TRUE(line->contains(u'\'' + path + u'\'')) << line->toStdString();
        ASSERT_TRUE(run.terminate());
        EXPECT_EQ(profile(QStringLiteral("Data"), QStringLiteral("DatabasePath")), path);
        if (!c.content.isEmpty()) {
            // Compares the whole content, so a repair that rewrote or truncated the file would be
            // noticed.
            EXPECT_EQ(doctest::fileBytes(path), c.content) << "a file not ours is left alone";
        }
    }
}

TEST_F(AppStartTest, ForeignFileShowsTheEngineErrorAndIsLeftAlone)
{
    const QString path = dir.file(QStringLiteral("letter.mdb"));
    const QByteArray content("Dear Sir, this is not a database.\n");
    ASSERT_TRUE(hvtest::writeFile(path, content));
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    // Nothing is scripted: error 3343 leads on to the empty window without the file dialog that
    // follows a missing file.
    ProgramRun run(*home, {});
    ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
    EXPECT_TRUE(run.reported(QStringLiteral("message CHoravantDoc::CHoravantDoc() 3343\\n")))
        << run.all().toStdString();
    EXPECT_TRUE(run.reported(QStringLiteral("running closed user=")));
    ASSERT_TRUE(run.terminate());
    // Read after the program has ended, so a write made during shutdown would be caught as well.
    EXPECT_EQ(doctest::fileBytes(path), content);
}

TEST_F(AppStartTest, LogOnCancelledEndsTheProgram)
{
    const QString path = hvtest::makeDatabase(dir, QStringLiteral("nobody.mdb"));
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    ProgramRun run(*home, {QStringLiteral("newuser cancel")});
    // No termination is requested: the cancelled dialog alone must end the program, otherwise this
    // times out.
    ASSERT_TRUE(run.waitForExit());
    // Checked beside the exit code because QProcess gives a meaningful code only after a normal
    // exit.
    EXPECT_FALSE(run.crashed());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.reported(QStringLiteral("new user dialog")));
    EXPECT_FALSE(run.reported(QStringLiteral("running")));
    RawDb db(path);
    // Cancelling must leave no half-made user behind, or the next start would find one and not
    // ask.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 0);
}

TEST_F(AppStartTest, OldDatabaseGetsTheSchemaStep)
{
    // Builds the file at the level before the step, so the version read at the end can only come
    // from the program's start.
    const QString path =
        hvtest::makeDatabase(dir, QStringLiteral("old.mdb"), hvmkdb::SchemaLevel::Pre2020);
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    ProgramRun run(*home, {QStringLiteral("newuser ok")});
    ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
    EXPECT_TRUE(run.reported(QStringLiteral("running open")));
    ASSERT_TRUE(run.terminate());
    // The version is read from the file through a new connection after the program has ended,
    // which shows that the step was stored and not just held in memory.
    hvdb::CDaoDatabase db;
    db.Open(path);
    EXPECT_EQ(db.GetProperty(QStringLiteral("SchemaVersion")).toLong(), 2020);
}

TEST_F(AppStartTest, AnotherDatabaseChosenFromTheMenu)
{
    const QString first = hvtest::makeDatabase(dir, QStringLiteral("first.mdb"));
    const QString second = hvtest::makeDatabase(dir, QStringLiteral("second.mdb"));
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), first);
    // Two "newuser ok" answers are needed because neither database has a user: one is used at the
    // start, the other after the switch to the second file.
    ProgramRun run(*home,
                   {QStringLiteral("newuser ok"), QStringLiteral("newuser ok"),
                    QStringLiteral("command %1").arg(ID_FILE_CONFIGURE_DATABASE_PATH),
                    QStringLiteral("file ") + second});
    ASSERT_TRUE(run.waitFor(QStringLiteral("running open"))) << run.all().toStdString();
    // Searched from after "running open", so a title showing the first path is passed over until
    // the one with the second path comes.
    ASSERT_TRUE(run.waitFor(QStringLiteral("title Horavant - Professional Edition [") + second))
        << run.all().toStdString();
    ASSERT_TRUE(run.terminate());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(profile(QStringLiteral("Data"), QStringLiteral("DatabasePath")), second);
    RawDb a(first);
    RawDb b(second);
    // Each file must hold exactly one user with a log-on time: the switch has to finish with the
    // first database as well as log on to the second.
    for (RawDb *db : {&a, &b}) {
        EXPECT_EQ(db->count(QStringLiteral("SELECT COUNT(*) FROM tblUser u JOIN tblUserPref p ON "
                                           "u.UserPrefId = p.UserPrefId WHERE p.LastLogon IS NOT "
                                           "NULL")),
                  1);
    }
}

TEST_F(AppStartTest, SecondStartRaisesTheFirstAndEnds)
{
    const QString path = hvtest::makeDatabase(dir);
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    ProgramRun first(*home, {QStringLiteral("newuser ok")});
    // The first copy must be up before the second is started, otherwise the two would race for the
    // role of first.
    ASSERT_TRUE(first.waitFor(QStringLiteral("running"))) << first.all().toStdString();

    ProgramRun second(*home, {});
    // Nothing asks the second copy to end; it has to leave by itself once it has found the first.
    ASSERT_TRUE(second.waitForExit());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.reported(QStringLiteral("second copy: first raised")))
        << second.all().toStdString();
    EXPECT_FALSE(second.reported(QStringLiteral("running")));
    // Waits instead of checking once, since the first copy may report this a little after the
    // second has gone.
    EXPECT_TRUE(first.waitFor(QStringLiteral("activated")));

    ASSERT_TRUE(first.terminate());
    // The lock went with the first copy: a new start runs.
    ProgramRun third(*home, {});
    ASSERT_TRUE(third.waitFor(QStringLiteral("running"))) << third.all().toStdString();
    ASSERT_TRUE(third.terminate());
}

TEST_F(AppStartTest, CrashedCopyDoesNotBlockTheNextStart)
{
    const QString path = hvtest::makeDatabase(dir);
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    {
        ProgramRun first(*home, {QStringLiteral("newuser ok")});
        // The copy must be fully up before it is killed; killed earlier, it might leave nothing
        // behind that could block the next start.
        ASSERT_TRUE(first.waitFor(QStringLiteral("running")));
        // ~ProgramRun kills it: no shutdown, lock file and socket file left behind.
    }
    // No answer is scripted: the user made by the first copy is expected to be in the file in
    // spite of the kill.
    ProgramRun next(*home, {});
    ASSERT_TRUE(next.waitFor(QStringLiteral("running"))) << next.all().toStdString();
    ASSERT_TRUE(next.terminate());
}

TEST_F(AppStartTest, StartsToAShownWindowQuickly)
{
    // A database of a million time entries; the program opens it and shows its window.
    const QString path = hvtest::makeDatabase(dir, QStringLiteral("big.mdb"));
    {
        RawDb db(path);
        // The preferences row goes in first, so that last_insert_rowid() in the next statement
        // links the user to it. With that user present, the timed starts do not stop at a dialog.
        db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Client')"));
        db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('%1', "
                               "last_insert_rowid())")
                    .arg(login()));
        // Dividing by 20.0 keeps the fractions, where i / 20 would give 0 for the first 19 rows.
        // Entry 1 runs from 45000.05 to 45000.07 and entry 2 starts at 45000.10, so entries do not
        // overlap; the last starts at 95000.
        db.exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "INSERT INTO tblTime (UserId, StartTime, EndTime) SELECT 1, 45000 + i / 20.0, "
            "45000 + i / 20.0 + 0.02 FROM n"));
        // Stops the test if the table is smaller than intended, since a quick start would then
        // prove nothing.
        ASSERT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblTime")), 1000000);
    }
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    std::vector<qint64> times;
    for (int i = 0; i < 5; ++i) {
        ProgramRun run(*home, {});
        // "running open" rather than "running": a start that failed to open the file would be
        // quick and must not be timed.
        ASSERT_TRUE(run.waitFor(QStringLiteral("running open"))) << run.all().toStdString();
        // Counted from just before the process was launched to the moment waitFor noticed the
        // event, so it includes process creation. It must be read before another waitFor
        // overwrites it.
        times.push_back(run.eventMs());
        ASSERT_TRUE(run.terminate());
    }
    std::sort(times.begin(), times.end());
    // Index 5 / 2 = 2 is the third of five sorted times. With 400, 420, 450, 500 and 9000 ms the
    // median is 450, so one disturbed start does not fail the test.
    const qint64 median = times[times.size() / 2];
    std::printf("start to shown window on 1,000,000 time entries: median %lld ms (min %lld, max "
                "%lld)\n",
                static_cast<long long>(median), static_cast<long long>(times.front()),
                static_cast<long long>(times.back()));
    // The 300 ms goal is measured by bench/TimeOverviewBench on a quiet machine; here only a
    // start that grows with the table (a scan of every entry on the way) fails, whatever the load.
    EXPECT_LT(median, 5000);
}

TEST_F(AppStartTest, AutomationStartWithoutABusSaysSoAndEnds)
{
    // With no bus address given, ProgramRun names a socket called "no-bus" in the home, so the
    // program has no session bus to connect to.
    ProgramRun run(*home, {}, {QStringLiteral("/Automation")});
    ASSERT_TRUE(run.waitForExit());
    EXPECT_FALSE(run.crashed());
    EXPECT_TRUE(
        run.reported(QStringLiteral("message OLE initialization failed.  Make sure that the "
                                    "OLE libraries are the correct version.")))
        << run.all().toStdString();
    // The failed start must not announce itself as ready, which would mislead whoever waits for
    // that event.
    EXPECT_FALSE(run.reported(QStringLiteral("automation ready")));
}

TEST_F(AppStartTest, ChoosingAFileThatCannotBeOpenedEndsWithStatus255)
{
    const QString path = hvtest::makeDatabase(dir);
    const QString bad = dir.file(QStringLiteral("notes.mdb"));
    ASSERT_TRUE(hvtest::writeFile(bad, "shopping list\n"));
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    // The start on the good database succeeds; the bad file comes in only through the menu
    // command. The same kind of file met at start-up leaves an empty window instead.
    ProgramRun run(*home,
                   {QStringLiteral("newuser ok"),
                    QStringLiteral("command %1").arg(ID_FILE_CONFIGURE_DATABASE_PATH),
                    QStringLiteral("file ") + bad});
    ASSERT_TRUE(run.waitForExit()) << run.all().toStdString();
    EXPECT_FALSE(run.crashed());
    // Unlike a cancelled log-on, which ends with 0, this end is reported as a failure through the
    // exit status.
    EXPECT_EQ(run.exitCode(), 255);
    // The prefix stops before the error number, so only the place of the error is fixed here, not
    // its code.
    EXPECT_TRUE(run.reported(QStringLiteral("message CHoravantDoc::CHoravantDoc() ")));
    EXPECT_EQ(doctest::fileBytes(bad), QByteArray("shopping list\n"));
    // The first database got its user's preferences before the switch.
    RawDb db(path);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser u JOIN tblUserPref p ON "
                                      "u.UserPrefId = p.UserPrefId WHERE p.LastLogon IS NOT NULL")),
              1);
}

TEST_F(AppStartTest, SearchDatesSurviveALocaleWithTwoDigitYears)
{
    // The short date form of en_US has a two-digit year; the stored text must not.
    const QStringList us = {QStringLiteral("LANG=en_US.UTF-8"),
                            QStringLiteral("LC_ALL=en_US.UTF-8")};
    // Written once, before the loop, so the second pass starts from what the first stored. In a
    // two-digit form 12/24/2031 would become 12/24/31, which no longer tells 2031 from 1931.
    setProfile(QStringLiteral("Search"), QStringLiteral("BeginDate"), QStringLiteral("3/15/1998"));
    setProfile(QStringLiteral("Search"), QStringLiteral("EndDate"), QStringLiteral("12/24/2031"));
    // Two passes, because a shortened year may do its harm only when the next start reads it back.
    for (int i = 0; i < 2; ++i) {
        // The empty arguments keep the default command line and bus; the locale settings replace
        // inherited ones. The new user answer is needed in the first pass, which creates the
        // default database and its user.
        ProgramRun run(*home, {QStringLiteral("newuser ok")}, {}, {}, us);
        ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
        ASSERT_TRUE(run.terminate());
        EXPECT_EQ(profile(QStringLiteral("Search"), QStringLiteral("BeginDate")),
                  QStringLiteral("3/15/1998"));
        EXPECT_EQ(profile(QStringLiteral("Search"), QStringLiteral("EndDate")),
                  QStringLiteral("12/24/2031"));
    }
}

TEST_F(AppStartTest, UnreadableUserDataShowsTheErrorDialogAndEnds)
{
    const QString path = hvtest::makeDatabase(dir, QStringLiteral("broken.mdb"));
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        // Takes away a stored query while leaving the file a valid database. The open therefore
        // succeeds, and the failure comes later, when the user's data is read.
        db.DeleteQueryDef(QStringLiteral("qryGetUserPrefsByName"));
    }
    setProfile(QStringLiteral("Data"), QStringLiteral("DatabasePath"), path);
    ProgramRun run(*home, {});
    ASSERT_TRUE(run.waitForExit()) << run.all().toStdString();
    EXPECT_FALSE(run.crashed());
    // The program ends normally with 0 after the error dialog, in contrast to the 255 for a bad
    // file chosen from the menu.
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.reported(QStringLiteral("error dialog There is a problem with your Horavant "
                                            "database file.")))
        << run.all().toStdString();
    EXPECT_FALSE(run.reported(QStringLiteral("running")));
}
