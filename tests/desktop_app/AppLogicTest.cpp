// The program's own logic without starting it: the single-copy lock and socket, the first
// run, the command line, the file-dialog filter and the About dialog's figures.
#include "desktop_app/ProgramRun.h"

#include "app/CommandLineInfo.h"
#include "app/FrameDocumentHost.h"
#include "core/FirstRun.h"
#include "core/SingleInstance.h"
#include "core/SystemInfo.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AboutDlg.h"

#include "hvreg/Profile.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

#include <sys/statvfs.h>

using apptest::ProgramHome;
using hvtest::fileBytes;

namespace {

// Calls the classes behind start-up and the About dialog directly, with a fresh temporary folder
// and ProgramHome for each test. The single-copy tests use several SingleInstance objects in one
// process in place of several programs, and the first-run tests look at the stored settings and
// the files that prepare() leaves. The remaining tests compare parsed switches, the dialog filter
// and system figures with expected values. Signals reach the tests through the event loop, which
// waitUntil keeps running.
class AppLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ensureApplication();
        home = std::make_unique<ProgramHome>(dir.path());
    }

    static bool waitUntil(const std::function<bool()> &done, int ms = 3000)
    {
        QElapsedTimer t;
        t.start();
        // The condition is asked before the first wait and once more after the last, so something
        // that comes true in the final round still counts.
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    hvtest::TempDir dir;
    std::unique_ptr<ProgramHome> home;
};

} // namespace

TEST_F(AppLogicTest, OneCopyHoldsTheLockAndASecondReachesIt)
{
    SingleInstance first(QStringLiteral("Horavant"));
    ASSERT_TRUE(first.acquire());
    // The lock lives in the runtime folder of this test's home, apart from any copy the user is
    // running.
    EXPECT_EQ(first.lockPath(), home->runtime() + QStringLiteral("/Horavant.lock"));

    SingleInstance second(QStringLiteral("Horavant"));
    EXPECT_FALSE(second.acquire());
    // Before the first copy shows its window nobody answers.
    EXPECT_FALSE(second.activateRunning());

    int requests = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++requests; });
    // Holding the lock and listening are separate steps: between them a second copy is turned away
    // but cannot yet reach the first.
    ASSERT_TRUE(first.listen());
    EXPECT_TRUE(second.activateRunning());
    // activateRunning() can succeed before the first object has handled the request, since both
    // live in this thread. The signal arrives once events are processed.
    EXPECT_TRUE(waitUntil([&] { return requests == 1; }));

    first.release();
    EXPECT_FALSE(QFile::exists(first.socketPath()));
    EXPECT_TRUE(second.acquire());
}

TEST_F(AppLogicTest, FilesLeftByACrashedCopyDoNotStopTheNext)
{
    SingleInstance copy(QStringLiteral("Horavant"));
    // Plain files stand in for the leftovers. Their mere existence must neither count as a held
    // lock nor keep the socket from being created at its path.
    for (const QString &path : {copy.lockPath(), copy.socketPath()}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(copy.acquire());
    EXPECT_TRUE(copy.listen());
    SingleInstance other(QStringLiteral("Horavant"));
    // Shows that the new socket really takes connections, beyond listen() reporting success.
    EXPECT_TRUE(other.activateRunning());
}

TEST_F(AppLogicTest, FirstRunPlaysTheInstallersPart)
{
    const QString data = dir.file(QStringLiteral("share"));
    QDir().mkpath(data);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(HV_SHIPPED_DATABASE), data + QStringLiteral("/Horavant.MDB")));
    // Leaves the owner with read access only. A copy that took over this mode would fail the write
    // check below.
    QFile::setPermissions(data + QStringLiteral("/Horavant.MDB"),
                          QFileDevice::ReadOwner | QFileDevice::ReadOther);

    ASSERT_TRUE(FirstRun::prepare(data));
    EXPECT_EQ(
        hvreg::Profile::GetProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir")),
        data);
    ASSERT_TRUE(QFile::exists(home->defaultDatabase()));
    EXPECT_EQ(fileBytes(home->defaultDatabase()),
              fileBytes(data + QStringLiteral("/Horavant.MDB")));
    // The user's copy is theirs to write, whatever the installed file's mode.
    EXPECT_TRUE(QFile::permissions(home->defaultDatabase()) & QFileDevice::WriteOwner);
    // A remaining .part file would mean that the copy was not brought to its final name.
    EXPECT_FALSE(QFile::exists(home->defaultDatabase() + QStringLiteral(".part")));

    // Later starts change neither the recorded folder nor the user's database.
    {
        // Makes the user's file differ from the shipped one, so that a second copy over it would
        // show in the bytes.
        QFile f(home->defaultDatabase());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("user data");
    }
    const QByteArray userBytes = fileBytes(home->defaultDatabase());
    // This folder was not created. prepare() still succeeds, because the install folder is
    // recorded and the database is in place.
    ASSERT_TRUE(FirstRun::prepare(dir.file(QStringLiteral("elsewhere"))));
    EXPECT_EQ(
        hvreg::Profile::GetProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir")),
        data);
    EXPECT_EQ(fileBytes(home->defaultDatabase()), userBytes);
}

TEST_F(AppLogicTest, FirstRunCopiesNothingWhenAPathIsStored)
{
    const QString data = dir.file(QStringLiteral("share"));
    QDir().mkpath(data);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(HV_SHIPPED_DATABASE), data + QStringLiteral("/Horavant.MDB")));
    // Even an empty stored path is the user's choice: the file dialog follows, not a copy.
    hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                                       QString());
    // True although nothing is copied: a stored path is enough. Without one, and without a shipped
    // file, the next test gets false.
    ASSERT_TRUE(FirstRun::prepare(data));
    EXPECT_FALSE(QFile::exists(home->defaultDatabase()));
}

TEST_F(AppLogicTest, FirstRunWithoutAShippedDatabaseLeavesNothingHalfMade)
{
    EXPECT_FALSE(FirstRun::prepare(dir.file(QStringLiteral("empty-share"))));
    EXPECT_FALSE(QFile::exists(home->defaultDatabase()));
    EXPECT_FALSE(QFile::exists(home->defaultDatabase() + QStringLiteral(".part")));
}

TEST_F(AppLogicTest, CommandLineSwitches)
{
    // "/", "-" and "--" all introduce a switch, and case does not matter. The word needs such a
    // prefix, so "Automation" alone is ignored, and it must match as a whole, so "/Automationx" is
    // ignored too. A path such as "/tmp/Horavant.MDB" also starts with a slash but sets no flag.
    const struct {
        QStringList args;
        bool embedded;
        bool automated;
    } cases[] = {
        {{}, false, false},
        {{QStringLiteral("/Automation")}, false, true},
        {{QStringLiteral("-embedding")}, true, false},
        {{QStringLiteral("--AUTOMATION")}, false, true},
        {{QStringLiteral("/tmp/Horavant.MDB")}, false, false},
        {{QStringLiteral("Automation")}, false, false},
        {{QStringLiteral("/Automationx")}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // Made anew for each case, so that no flag carries over from the one before.
        CCommandLineInfo info;
        info.ParseCommandLine(c.args);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_bRunAutomated, c.automated);
        EXPECT_EQ(info.m_bShowSplash, !c.embedded && !c.automated);
    }
}

TEST_F(AppLogicTest, DatabaseFileFilterFindsTheShippedName)
{
    // Both spellings are listed because file names on Linux are case-sensitive and the shipped
    // file ends in .MDB.
    EXPECT_EQ(FrameDocumentHost::DatabaseFileFilter(),
              QStringLiteral("Horavant Access Databases (*.mdb *.MDB)"));
}

TEST_F(AppLogicTest, AboutFiguresAreSixtyFourBitAndDescribeLinux)
{
    struct statvfs fs {};
    ASSERT_EQ(statvfs(QFile::encodeName(dir.path()).constData(), &fs), 0);
    const auto kb = SystemInfo::freeDiskKB(dir.path());
    ASSERT_TRUE(kb.has_value());
    // Blocks open to ordinary users times the block size gives bytes, and the shift by 10 turns
    // them into KB: 1,000,000 blocks of 4096 bytes are 4,000,000 KB. Widening before the product
    // keeps it in 64 bits.
    const std::uint64_t expected = (std::uint64_t(fs.f_bavail) * fs.f_frsize) >> 10;
    // Other programs write meanwhile; the figure only has to be the same order.
    EXPECT_NEAR(double(*kb), double(expected), double(expected) * 0.05 + 1024.0);
    // 1 << 22 KB is 4,194,304 KB, or 4 GiB, the point where a 32-bit byte count starts again at 0.
    // The check is left out on a disk with less free space.
    if (expected > (std::uint64_t(1) << 22)) {
        EXPECT_GT(*kb, std::uint64_t(1) << 22) << "more than 4 GiB free must not wrap";
    }
    const QString disk = SystemInfo::diskText(dir.path());
    EXPECT_TRUE(disk.endsWith(QStringLiteral(" KB Free on /:"))) << disk.toStdString();
    bool ok = false;
    // The first word has to be a plain number: "4000000 KB Free on /:" gives "4000000", while a
    // digit separator would make the conversion fail.
    disk.section(QLatin1Char(' '), 0, 0).toULongLong(&ok);
    EXPECT_TRUE(ok) << disk.toStdString();
    EXPECT_EQ(SystemInfo::diskText(dir.file(QStringLiteral("no/such/folder"))),
              QStringLiteral("Unavailable"));

    const auto mem = SystemInfo::totalMemoryKB();
    ASSERT_TRUE(mem.has_value());
    EXPECT_GT(*mem, 0u);
    EXPECT_EQ(SystemInfo::memoryText(), QStringLiteral("%1 KB").arg(qulonglong(*mem)));
    EXPECT_TRUE(SystemInfo::systemText().startsWith(QStringLiteral("Linux ")));

    CAboutDlg dlg;
    // Fills the controls without showing the dialog, so they can be read straight away.
    dlg.EnsureInitialized();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Pemrik Horavant 97 v2.3"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_MEMORY), SystemInfo::memoryText());
    // Free space may change between two readings, so only the ending is compared, while memory and
    // system text must match exactly.
    EXPECT_TRUE(dlg.GetDlgItemText(IDC_DISK).endsWith(QStringLiteral(" KB Free on /:")));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SYSTEM), SystemInfo::systemText());
    EXPECT_NE(dlg.GetDlgItem(IDC_FILES), nullptr);
}
