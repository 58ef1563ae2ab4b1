// The whole handheld side as a user meets it: the conduit registered as the configuration
// tool registers it, a fresh desktop database from the shipped database's generator, a fresh
// handheld, and the hotsync program loading libhvsync.so from its plug-in folder.

#include "ConduitTestSupport.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvhs/HandheldStore.h"

#include <QDir>
#include <QProcess>

using namespace ctest;

namespace {

struct Program {
    int exitCode = -1;
    QString out;
    QString err;
};

Program run(const char *program, const QStringList &args)
{
    QProcess p;
    p.start(QString::fromUtf8(program), args);
    Program r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class ProgramRun : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp(); // the programs inherit this test's registry file
        db = dir.file(QStringLiteral("Horavant.MDB"));
        ASSERT_EQ(run(HVMKDB_EXECUTABLE, {QStringLiteral("--out"), db, QStringLiteral("--seed")})
                      .exitCode,
                  0);
        registerConduit();
        setDatabasePath(db);
        handheld = dir.file(QStringLiteral("handheld"));
        userFolder = dir.file(QStringLiteral("HotSync/Jo Doe"));
        log = dir.file(QStringLiteral("log.txt"));
    }
    Program sync(const QStringList &extra = {})
    {
        return run(HOTSYNC_EXECUTABLE,
                   QStringList{QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                               QStringLiteral("--user-folder"), userFolder,
                               QStringLiteral("--user"), QStringLiteral("Jo Doe"),
                               QStringLiteral("--log-out"), log}
                       + extra);
    }
    QStringList logFile()
    {
        return QString::fromLatin1(hvtest::fileBytes(log))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    hvtest::TempDir dir;
    QString db;
    QString handheld;
    QString userFolder;
    QString log;
};

const QStringList kDatabaseLines = {QStringLiteral("19\t"), QStringLiteral("20\tItem Entries"),
                                    QStringLiteral("19\t"), QStringLiteral("20\tTime Entries"),
                                    QStringLiteral("19\t"), QStringLiteral("20\tExpense Entries")};

TEST_F(ProgramRun, AFirstHotSyncMakesTheUserAndTheHandheldsDatabases)
{
    const Program r = sync();
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QString::fromUtf8("Pemrik\u00AE Horavant\u00AE: sync type 1, result 0\n"));
    EXPECT_EQ(logFile(),
              QStringList{QStringLiteral("-1\tHandheld user \"Jo Doe\" not found. Please contact "
                                         "your Horavant system administrator.")}
                  + kDatabaseLines);
    EXPECT_EQ(hvtest::fileBytes(userFolder + QStringLiteral("/HotSync.log")),
              hvtest::fileBytes(log));

    const hvhs::HandheldStore store(handheld.toStdString());
    std::vector<std::string> names;
    for (const auto &e : store.list())
        names.push_back(e.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ExpenseDB-PEMRIK", "ItemDB-PEMRIK", "TimeDB-PEMRIK"}));

    hvtest::RawDb raw(db);
    EXPECT_EQ(
        raw.text(QStringLiteral("SELECT UserHHDevice FROM tblUser WHERE LastSync IS NOT NULL")),
        QStringLiteral("Jo Doe"));

    // The next HotSync is a fast one and finds the user by the handheld's name.
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(logFile(), kDatabaseLines);
    EXPECT_EQ(raw.count(QStringLiteral("SELECT COUNT(*) FROM tblUser")), 1);
}

TEST_F(ProgramRun, TheRunsFailuresReachTheLogAndTheExitCode)
{
    setDatabasePath(dir.file(QStringLiteral("moved.mdb")));
    Program r = sync();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QString::fromUtf8("Pemrik\u00AE Horavant\u00AE: sync type 1, result 5\n"));
    ASSERT_EQ(logFile().size(), 1);
    EXPECT_TRUE(logFile()[0].startsWith(
        QStringLiteral("-1\tTrying to sync Palm device with database file \"")));

    setDatabasePath(db);
    r = sync({QStringLiteral("--inject"), QStringLiteral("create:2:0x2001")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("result 8193\n"))) << qPrintable(r.out);
    EXPECT_EQ(logFile().mid(1),
              (QStringList{QStringLiteral("19\t"), QStringLiteral("20\tItem Entries"),
                           QStringLiteral("19\t"), QStringLiteral("21\tTime Entries"),
                           QStringLiteral("-1\tHoravant synchronization aborting.")}));
}

TEST_F(ProgramRun, ConfigureAndInfoTalkToTheConduit)
{
    const QStringList configure = {QStringLiteral("configure"), QStringLiteral("--user-folder"),
                                   userFolder};
    Program r = run(
        HOTSYNC_EXECUTABLE,
        configure + QStringList{QStringLiteral("--answer"), QStringLiteral("action=1,option=1")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("result 0, sync type 3, permanence 1\n"));
    r = run(HOTSYNC_EXECUTABLE,
            configure
                + QStringList{QStringLiteral("--cfg"), QStringLiteral("--answer"),
                              QStringLiteral("action=2,option=0")});
    EXPECT_EQ(r.out, QStringLiteral("result 0, sync type 2, permanence 2\n"));
    r = sync();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sync type 2,"))) << qPrintable(r.out);
    r = sync();
    EXPECT_TRUE(r.out.contains(QStringLiteral("sync type 3,"))) << qPrintable(r.out);

    r = run(HOTSYNC_EXECUTABLE, {QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(
        r.out.contains(QString::fromUtf8("name: 0 Pemrik\u00AE Horavant\u00AE\nversion: 0x101\n"
                                         "info 0: 0 Pemrik\u00AE Horavant\u00AE\ninfo 1: 0 0x500\n"
                                         "info 2: 0 0x0\n")))
        << qPrintable(r.out);
}

} // namespace
