// hotsync, the HotSync manager's stand-in, run as a program with a probe conduit that records
// what the host passes and makes the sync-manager calls its script names.

#include "HotSyncTestSupport.h"
#include "TestSupport.h"
#include "hvreg/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include <map>

using hvreg::Hive;
using hvreg::Registry;
using hvreg::RegValue;

namespace {

// Holds the numbered Application entries that the fixture writes, and the Core key with this PC's
// id.
const QString kManager = QStringLiteral("Software\\U.S. Robotics\\Pilot Desktop");
using Properties = std::map<std::string, std::string>;

// Registers the probe as entry 0 and runs the host as a separate process. What comes back is its
// exit code and output, the files of the handheld and user folders, and the text file in which the
// probe notes what it was passed.
class Host : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These are only paths: the handheld folder is not created here, so a test's first sync
        // meets a handheld without any files.
        handheld = dir.file(QStringLiteral("handheld"));
        userFolder = dir.file(QStringLiteral("Jo/Probe"));
        probeOut = dir.file(QStringLiteral("probe.txt"));
        registerConduit(0, QStringLiteral("PROBE.DLL"));
    }

    static void registerConduit(int n, const QString &conduit, const QString &manager = kManager)
    {
        const QString key = manager + QStringLiteral("\\Application%1").arg(n);
        // The number is the four characters "Prob" as bytes, 50 72 6F 62. It comes back as the
        // creator the probe sees and as that of the database it writes.
        Registry::setValue(Hive::CurrentUser, key, QStringLiteral("Creator"),
                           RegValue::dword(0x50726F62));
        Registry::setValue(Hive::CurrentUser, key, QStringLiteral("Conduit"),
                           RegValue::sz(conduit));
        Registry::setValue(Hive::CurrentUser, key, QStringLiteral("File0"),
                           RegValue::sz(QStringLiteral("probe")));
        Registry::setValue(Hive::CurrentUser, key, QStringLiteral("Remote0"),
                           RegValue::sz(QStringLiteral("ProbeDB")));
    }

    hstest::Run hotsync(QStringList args, const QString &script = QString())
    {
        // The host's environment carries the output path and the script to the probe, since the
        // host has no options for them.
        args << QStringLiteral("--plugin-dir") << QStringLiteral(PROBE_PLUGIN_DIR);
        return hstest::run(QStringLiteral(HOTSYNC_EXECUTABLE), args,
                           {QStringLiteral("HS_PROBE_OUT=") + probeOut,
                            QStringLiteral("HS_PROBE_SCRIPT=") + script});
    }
    hstest::Run sync(const QString &script = QString(), QStringList extra = {})
    {
        return hotsync(QStringList{QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                                   QStringLiteral("--user-folder"), userFolder,
                                   QStringLiteral("--user"), QStringLiteral("Jo")}
                           + extra,
                       script);
    }

    // What the probe saw, one map per OpenConduit call.
    std::vector<Properties> calls()
    {
        // The probe's file grows over all syncs of a test, so the size of the result counts the
        // conduit runs so far. Without a file the result is empty.
        std::vector<Properties> out;
        QFile f(probeOut);
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            // Split at the first equals sign, so a value may hold others; lines without one are
            // skipped.
            const int eq = line.indexOf('=');
            if (eq < 0)
                continue;
            const std::string key = line.left(eq).toStdString();
            // syncType is the first line of each call and opens a new map. The probe has to keep
            // writing it first, since the line after this needs a map to write to.
            if (key == "syncType")
                out.emplace_back();
            out.back()[key] = line.mid(eq + 1).toStdString();
        }
        return out;
    }
    Properties lastCall()
    {
        const auto all = calls();
        // With no call on record the map is empty, and looking up a key then gives an empty
        // string.
        return all.empty() ? Properties() : all.back();
    }
    hvhs::DeviceSettings device()
    {
        hvhs::DeviceSettings d;
        d.load((handheld + QStringLiteral("/device.ini")).toStdString());
        return d;
    }
    // Loads, changes and saves the whole file, so the other settings stay as the last sync left
    // them.
    void setDevice(const std::string &key, const std::string &value)
    {
        hvhs::DeviceSettings d = device();
        d.setValue(key, value);
        ASSERT_TRUE(d.save((handheld + QStringLiteral("/device.ini")).toStdString()));
    }

    hvtest::TempDir dir;
    QString handheld;
    QString userFolder;
    QString probeOut;
};

// Type 1 is the slow sync and 0 the fast one; firstSync is 2 for a new handheld and 0 once it is
// known.
TEST_F(Host, AFreshHandheldGetsASlowFirstSyncThenFastOnes)
{
    const hstest::Run first = sync();
    ASSERT_EQ(first.exitCode, 0) << qPrintable(first.err);
    EXPECT_EQ(first.out, QStringLiteral("Probe: sync type 1, result 0\n"));
    Properties p = lastCall();
    EXPECT_EQ(p["syncType"], "1");
    EXPECT_EQ(p["firstSync"], "2");
    // The conduit gets the user folder as an absolute path with a slash at its end.
    EXPECT_EQ(p["pathName"], (QDir(userFolder).absolutePath() + QLatin1Char('/')).toStdString());
    EXPECT_EQ(p["localName"], "probe");
    EXPECT_EQ(p["remote0"], "ProbeDB");
    EXPECT_EQ(p["userName"], "Jo");
    EXPECT_EQ(p["creator"], "50726f62");

    const auto pcId = Registry::queryValue(Hive::CurrentUser, kManager + QStringLiteral("\\Core"),
                                           QStringLiteral("PCId"));
    ASSERT_TRUE(pcId);
    // The host leaves this PC's id on the handheld, and finding it there is what lets the next
    // sync be fast.
    EXPECT_EQ(device().lastSyncPC(), pcId->toDword());
    EXPECT_EQ(device().userName(), "Jo");
    EXPECT_NE(device().userId(), 0u);
    EXPECT_GT(device().lastSyncTime(), 0);

    ASSERT_EQ(sync().exitCode, 0);
    p = lastCall();
    EXPECT_EQ(p["syncType"], "0");
    EXPECT_EQ(p["firstSync"], "0");
}

TEST_F(Host, AHandheldLastSynchronisedElsewhereOrANewUserFolderGetsASlowSync)
{
    ASSERT_EQ(sync().exitCode, 0);
    // Stands for a sync with another PC. The ids no longer match, so the next sync is slow, but it
    // is not a first sync because the user folder is known.
    setDevice("LastSyncPC", "0x12345678");
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "1");
    EXPECT_EQ(lastCall()["firstSync"], "0");
    // The reverse case: the ids match, so the sync is fast, but the folder is new and firstSync is
    // 1.
    userFolder = dir.file(QStringLiteral("Jo/Elsewhere"));
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "0"); // the handheld knows this PC now
    EXPECT_EQ(lastCall()["firstSync"], "1");
}

TEST_F(Host, AConduitThatFailedGetsASlowSyncUntilItSucceeds)
{
    ASSERT_EQ(sync().exitCode, 0);
    // The failing run itself is still fast, since the failure is known only at its end. The next
    // run is slow, and its success makes the one after it fast again.
    const hstest::Run failed = sync(QStringLiteral("result:4101"));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, QStringLiteral("Probe: sync type 0, result 4101\n"));
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "1");
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "0");
}

TEST_F(Host, TheUsersChoiceFromConfigureHoldsForOneSyncOrForEver)
{
    ASSERT_EQ(sync().exitCode, 0);
    const QStringList configure = {QStringLiteral("configure"), QStringLiteral("--user-folder"),
                                   userFolder};
    // Option 0 comes back as permanence 2, for one sync, and option 1 as permanence 1, for good.
    hstest::Run r = hotsync(
        configure + QStringList{QStringLiteral("--answer"), QStringLiteral("action=3,option=0")});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_EQ(r.out, QStringLiteral("result 0, sync type 3, permanence 2\n"));
    // An override on the command line leaves the choice for the next sync.
    ASSERT_EQ(sync(QString(), {QStringLiteral("--sync-type"), QStringLiteral("hh2pc")}).exitCode,
              0);
    // The override hh2pc is type 2 and does not use up the stored 3. The next plain sync takes the
    // 3, and the one after that is back to 0.
    EXPECT_EQ(lastCall()["syncType"], "2");
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "3");
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "0");

    r = hotsync(configure
                + QStringList{QStringLiteral("--answer"), QStringLiteral("action=6,option=1")});
    EXPECT_EQ(r.out, QStringLiteral("result 0, sync type 6, permanence 1\n"));
    ASSERT_EQ(sync().exitCode, 0);
    // Two syncs in a row, because a choice meant for one sync would be gone by the second.
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "6");
    // The conduit sees the stored choice as its current one; a cancel stores nothing.
    r = hotsync(configure + QStringList{QStringLiteral("--answer"), QStringLiteral("cancel")});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(lastCall()["syncType"], "6");
}

// The script names the database and the record's bytes in hex: 414243 is "ABC". The database did
// not exist, so the run also shows that it is made with the conduit's creator.
TEST_F(Host, WhatTheConduitWritesThroughTheSyncManagerReachesTheHandheld)
{
    const hstest::Run r = sync(QStringLiteral("write:ProbeDB:414243"));
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const hvhs::PdbDatabase db = hstest::loadDb(handheld, "ProbeDB");
    EXPECT_EQ(hvhs::fourCCText(db.creator), "Prob");
    ASSERT_EQ(db.records.size(), 1u);
    EXPECT_EQ(db.records[0].data, hstest::bytesOf("ABC"));
    EXPECT_TRUE(db.records[0].isDirty());
}

TEST_F(Host, InjectedFaultsReachTheConduitAndALostConnectionKeepsWhatWasWritten)
{
    // A fault is given as the call, which occurrence of it, and the code to answer with. 0x4013 is
    // 16403, the result the host prints for the conduit.
    hstest::Run r = sync(QStringLiteral("write:ProbeDB:41"),
                         {QStringLiteral("--inject"), QStringLiteral("write:1:0x4013")});
    EXPECT_EQ(r.out, QStringLiteral("Probe: sync type 1, result 16403\n"));
    EXPECT_EQ(r.exitCode, 1);
    r = sync(QStringLiteral("write:ProbeDB:42;write:ProbeDB:43"),
             {QStringLiteral("--inject"), QStringLiteral("close:1:0x2001")});
    // 0x2001 is 8193. The sync is slow again because the run before it failed.
    EXPECT_EQ(r.out, QStringLiteral("Probe: sync type 1, result 8193\n"));
    // The first write went through before the link broke at its close; the second never came.
    const hvhs::PdbDatabase db = hstest::loadDb(handheld, "ProbeDB");
    // The 41 of the first run is not there either, since its write was the call that failed.
    ASSERT_EQ(db.records.size(), 1u);
    EXPECT_EQ(db.records[0].data, hstest::bytes("42"));
    // The occurrence must be a number, so this description is refused.
    EXPECT_NE(sync(QString(), {QStringLiteral("--inject"), QStringLiteral("write:x:1")}).exitCode,
              0);
}

TEST_F(Host, TheHotSyncLogIsWrittenAsActivityTabText)
{
    const QString logOut = dir.file(QStringLiteral("log.txt"));
    // Script steps are split at semicolons. The first entry has an empty text, and the second
    // holds a real tab and a backslash.
    ASSERT_EQ(sync(QStringLiteral("log:19:;log:-1:a\tb\\c;log:20:Probe Entries"),
                   {QStringLiteral("--log-out"), logOut})
                  .exitCode,
              0);
    // One line per entry: the number, a tab, the text. A tab or backslash inside the text is
    // written as an escape, so it cannot be taken for the separator. The user folder gets the same
    // bytes as the file named by --log-out.
    const QByteArray expected("19\t\n-1\ta\\tb\\\\c\n20\tProbe Entries\n");
    EXPECT_EQ(hvtest::fileBytes(logOut), expected);
    EXPECT_EQ(hvtest::fileBytes(userFolder + QStringLiteral("/HotSync.log")), expected);
    // Each HotSync has a log of its own.
    ASSERT_EQ(sync().exitCode, 0);
    EXPECT_EQ(hvtest::fileBytes(userFolder + QStringLiteral("/HotSync.log")), QByteArray());
}

TEST_F(Host, TheRegistrationIsReadUpToTheFirstGapAndUnderTheOlderKeyToo)
{
    registerConduit(1, QStringLiteral("probe.dll"));
    registerConduit(3, QStringLiteral("probe.dll")); // after the gap at 2: not run
    ASSERT_EQ(sync().exitCode, 0);
    // Entries 0 and 1 ran, one call each.
    EXPECT_EQ(calls().size(), 2u);

    // With the whole newer key gone, the entries under the older one are used.
    Registry::deleteKey(Hive::CurrentUser, QStringLiteral("Software\\U.S. Robotics"));
    const QString palm = QStringLiteral("Software\\Palm Computing\\Pilot Desktop");
    registerConduit(0, QStringLiteral("Probe.dll"), palm);
    registerConduit(1, QStringLiteral("missing.dll"), palm);
    const hstest::Run r = sync();
    // One conduit without a plug-in makes the run fail but does not stop the others: entry 0 still
    // ran, which brings the two earlier calls to three.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no plug-in for \"missing.dll\"")))
        << qPrintable(r.err);
    EXPECT_EQ(calls().size(), 3u);
}

// The configuration tool registers the conduit by its Linux name; the Windows name maps to it.
TEST_F(Host, TheRegisteredNameMayBeInWindowsOrLinuxForm)
{
    // Upper and lower case and a leading path, with either kind of slash, make no difference to
    // which plug-in is found.
    const QStringList runs = {QStringLiteral("probe.dll"), QStringLiteral("libprobe.so"),
                              QStringLiteral("LIBPROBE.SO"), QStringLiteral("C:\\Pilot\\Probe.DLL"),
                              QStringLiteral("/opt/pilot/libprobe.so")};
    for (int i = 0; i < runs.size(); ++i) {
        registerConduit(0, runs[i]);
        const hstest::Run r = sync();
        EXPECT_EQ(r.exitCode, 0) << qPrintable(runs[i]) << qPrintable(r.err);
        // The count shows that the probe really ran for this name; the exit code alone would not.
        EXPECT_EQ(calls().size(), std::size_t(i + 1)) << qPrintable(runs[i]);
    }
    // Near misses that must not find the plug-in: a doubled prefix, the prefix without the ending,
    // and the ending without the prefix.
    for (const QString &name : {QStringLiteral("liblibprobe.so"), QStringLiteral("libprobe"),
                                QStringLiteral("probe.so")}) {
        registerConduit(0, name);
        EXPECT_EQ(sync().exitCode, 1) << qPrintable(name);
    }
}

TEST_F(Host, ARegistryFileCanBeNamedOnTheCommandLine)
{
    const QString other = dir.file(QStringLiteral("elsewhere/horavant/registry.reg"));
    // QFile::copy does not create folders, so the target's folder has to be made first.
    QDir().mkpath(QFileInfo(other).path());
    ASSERT_TRUE(QFile::copy(Registry::filePath(), other));
    // The usual registry no longer holds the entry, so the probe can only run if the host reads
    // the copy.
    Registry::deleteKey(Hive::CurrentUser, QStringLiteral("Software\\U.S. Robotics"));
    ASSERT_EQ(sync(QString(), {QStringLiteral("--registry"), other}).exitCode, 0);
    EXPECT_EQ(calls().size(), 1u);
    // A file that is not there, and whose name does not end in .reg, counts as a usage mistake:
    // exit code 2 and not the 1 of a failed sync.
    EXPECT_EQ(sync(QString(), {QStringLiteral("--registry"), dir.file(QStringLiteral("reg.txt"))})
                  .exitCode,
              2);
}

TEST_F(Host, UsageMistakesStopBeforeAnythingIsTouched)
{
    // No command, missing options, an unknown sync type and an unknown command all end with 2.
    for (const QStringList &args :
         {QStringList{}, QStringList{QStringLiteral("sync")},
          QStringList{QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                      QStringLiteral("--user-folder"), userFolder, QStringLiteral("--sync-type"),
                      QStringLiteral("sideways")},
          QStringList{QStringLiteral("frobnicate")}})
        EXPECT_EQ(hstest::run(QStringLiteral(HOTSYNC_EXECUTABLE), args).exitCode, 2)
            << qPrintable(args.join(' '));
    // The arguments are checked before the handheld folder is created.
    EXPECT_FALSE(QDir(handheld).exists());
    // A handheld without a user name needs one from the command line.
    EXPECT_EQ(hotsync({QStringLiteral("sync"), QStringLiteral("--handheld"), handheld,
                       QStringLiteral("--user-folder"), userFolder})
                  .exitCode,
              2);
}

// Entry 1 names a plug-in that cannot be found and would make a normal sync fail. Exit code 0 and
// a single call show that it was not tried, while remote0 shows that the probe's own entry was
// still looked up.
TEST_F(Host, APlugInNamedOnTheCommandLineRunsAloneWithItsEntrysValues)
{
    registerConduit(1, QStringLiteral("other.dll"));
    const QString plugin = QStringLiteral(PROBE_PLUGIN_DIR "/libprobe.so");
    ASSERT_EQ(sync(QString(), {QStringLiteral("--conduit"), plugin}).exitCode, 0);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(lastCall()["remote0"], "ProbeDB");
    // Without an entry that names it, it runs without the entry's values.
    Registry::deleteKey(Hive::CurrentUser, QStringLiteral("Software\\U.S. Robotics"));
    ASSERT_EQ(sync(QString(), {QStringLiteral("--conduit"), plugin}).exitCode, 0);
    EXPECT_EQ(lastCall()["remote0"], "");
    // Without an entry the creator is zero, which the probe writes as eight hex digits.
    EXPECT_EQ(lastCall()["creator"], "00000000");
    // A plug-in that is not there is a failed run, 1, and not a usage mistake, 2.
    EXPECT_EQ(sync(QString(), {QStringLiteral("--conduit"), dir.file(QStringLiteral("none.so"))})
                  .exitCode,
              1);
}

// info works without a handheld or a user folder; the registration and the plug-in folder are
// enough.
TEST_F(Host, InfoReportsWhatTheConduitSaysOfItself)
{
    const hstest::Run r = hotsync({QStringLiteral("info")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("name: 0 Probe\n"))) << qPrintable(r.out);
}

} // namespace
