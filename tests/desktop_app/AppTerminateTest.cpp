// A termination request (SIGTERM, as at the end of a session) ends the built program promptly
// in every state: while a dialog of the start-up is open before the main window is up, while a
// dialog is open over the running window, and while the database is being compacted.
#include "desktop_app/ProgramRun.h"

#include "desktop_core/DocTestSupport.h"
#include "resources/CommandIds.h"
#include "ui/framework/FrameworkIds.h"

#include "hvdb/DaoDatabase.h"
#include "hvsys/System.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <functional>

using apptest::ProgramHome;
using apptest::ProgramRun;
using doctest::RawDb;

namespace {

class AppTerminateTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        apptest::ensureApplication();
        home = std::make_unique<ProgramHome>(dir.path());
    }

    static void setDatabasePath(const QString &path)
    {
        hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                                           path);
    }
    static QString profile(const QString &section, const QString &entry)
    {
        return hvreg::Profile::GetProfileString(section, entry);
    }

    // A database whose user exists, so that log-on asks nothing.
    QString databaseWithUser(const QString &name = QStringLiteral("known.mdb"))
    {
        const QString path = hvtest::makeDatabase(dir, name);
        RawDb db(path);
        db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Client')"));
        db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('%1', "
                               "last_insert_rowid())")
                    .arg(hvsys::networkUserName()));
        return path;
    }

    // Sends SIGTERM and expects the program to have ended within five seconds, normally.
    void expectPromptEnd(ProgramRun &run)
    {
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(run.terminate(5000)) << "still running after 5 s\n" << run.all().toStdString();
        EXPECT_FALSE(run.crashed()) << run.all().toStdString();
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_TRUE(run.reported(QStringLiteral("terminate")));
    }

    hvtest::TempDir dir;
    std::unique_ptr<ProgramHome> home;
};

TEST_F(AppTerminateTest, AStartUpDialogDoesNotHoldTheEndUp)
{
    struct Case {
        const char *what;
        std::function<QString(AppTerminateTest &)> database; // the stored path; empty: none
        QStringList script;
    };
    const Case cases[] = {
        // The first run's "Setup New User Record" on the database the first run installs.
        {"new user dialog",
         [](AppTerminateTest &) { return QString(); },
         {QStringLiteral("newuser show")}},
        // The engine's error box about a file that is not a database.
        {"start-up error box",
         [](AppTerminateTest &t) {
             const QString path = t.dir.file(QStringLiteral("letter.mdb"));
             hvtest::writeFile(path, "Dear Sir, this is not a database.\n");
             return path;
         },
         {QStringLiteral("message show")}},
        // The file dialog after the stored file was not found.
        {"file dialog",
         [](AppTerminateTest &t) { return t.dir.file(QStringLiteral("gone.mdb")); },
         {QStringLiteral("message 1"), QStringLiteral("file show")}},
        // "Horavant Error" about user data that cannot be read.
        {"error dialog",
         [](AppTerminateTest &t) {
             const QString path = t.databaseWithUser(QStringLiteral("broken.mdb"));
             hvdb::CDaoDatabase db;
             db.Open(path);
             db.DeleteQueryDef(QStringLiteral("qryGetUserPrefsByName"));
             return path;
         },
         {QStringLiteral("error show")}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A home of its own for each case: the first case is a first run.
        ProgramHome caseHome(dir.file(QStringLiteral("home%1").arg(++n)));
        const QString path = c.database(*this);
        if (!path.isEmpty())
            setDatabasePath(path);
        ProgramRun run(caseHome, c.script);
        ASSERT_TRUE(run.waitFor(QStringLiteral("dialog shown "))) << run.all().toStdString();
        expectPromptEnd(run);
        EXPECT_FALSE(run.reported(QStringLiteral("running"))) << "went on to the main window";
        // What the document keeps was stored on the way out.
        EXPECT_FALSE(profile(QStringLiteral("Search"), QStringLiteral("BeginDate")).isEmpty());
        if (path.isEmpty()) {
            RawDb db(caseHome.defaultDatabase());
            EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 0);
        }
    }
}

TEST_F(AppTerminateTest, ADialogOverTheRunningWindowDoesNotHoldTheEndUp)
{
    setDatabasePath(databaseWithUser());
    hvreg::Profile::WriteProfileString(QStringLiteral("Settings"), QStringLiteral("WindowPos"),
                                       QString());
    // Help/About open when the request comes.
    ProgramRun run(*home, {QStringLiteral("command %1").arg(ID_APP_ABOUT)});
    ASSERT_TRUE(run.waitFor(QStringLiteral("running open"))) << run.all().toStdString();
    ASSERT_TRUE(run.waitFor(QStringLiteral("dialog shown About"))) << run.all().toStdString();
    expectPromptEnd(run);
    EXPECT_TRUE(run.reported(QStringLiteral("closing")));
    EXPECT_FALSE(profile(QStringLiteral("Settings"), QStringLiteral("WindowPos")).isEmpty())
        << "the window's placement is saved as at any close";
}

TEST_F(AppTerminateTest, ACompactionRunningIsFinishedFirst)
{
    const QString path = databaseWithUser();
    {
        RawDb db(path);
        db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 2000) INSERT INTO tblClient (ClientName) SELECT "
                               "'Client ' || i FROM n"));
        db.exec(QStringLiteral("DELETE FROM tblClient WHERE ClientId % 2 = 0"));
    }
    setDatabasePath(path);
    // Another program's write keeps the compaction from replacing the file for a while.
    auto other = std::make_unique<RawDb>(path);
    ASSERT_EQ(other->tryExec(QStringLiteral("BEGIN IMMEDIATE; DELETE FROM tblClient")), 0);
    ProgramRun run(*home, {QStringLiteral("command %1").arg(ID_TOOLS_COMPACT_DATABASE)});
    ASSERT_TRUE(run.waitFor(QStringLiteral("dialog shown"))) << run.all().toStdString();
    run.requestTermination();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 700 && run.running())
        QThread::msleep(20);
    EXPECT_TRUE(run.running()) << "ended before the compaction did\n" << run.all().toStdString();
    other->exec(QStringLiteral("ROLLBACK"));
    other.reset();
    ASSERT_TRUE(run.waitForExit(5000)) << run.all().toStdString();
    EXPECT_FALSE(run.crashed());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.reported(QStringLiteral("terminate")));
    EXPECT_FALSE(run.reported(QStringLiteral("message"))) << run.all().toStdString();
    RawDb db(path);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblClient")), 1000);
    EXPECT_EQ(db.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

} // namespace
