/*
 * Checks the hvsys functions against the real process environment, file system and child
 * processes, mostly with tables of inputs and expected results. Environment variables set here
 * last beyond the test that sets them, so each test sets or clears the ones it depends on. The
 * ShellOpen tests put a fake xdg-open first on PATH; it writes its argument to a log file, and
 * waitForFile() picks that up.
 */
#include "hvsys/System.h"

#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

using namespace hvsys;

TEST(ExpandEnvironmentStrings, FollowsTheWindowsRules)
{
    setenv("HVA", "alpha", 1);
    // Set but empty differs from not set: the first is replaced by nothing, the second leaves the
    // reference in the text.
    setenv("HV_EMPTY", "", 1);
    setenv("HVPATH", "/home/u", 1);
    unsetenv("HV_UNSET");
    struct Case {
        const char *in;
        const char *out;
    };
    // An unmatched '%' must not use up the next one. In "50% of %HVA%" the first two signs enclose
    // " of ", which is no variable, so the second sign has to remain available to open %HVA%. In
    // "%%HVA%%" the outer signs stay as text, and the result is "%alpha%".
    const Case cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"%HVA%", "alpha"},
        {"x%HVA%y%HVA%z", "xalphayalphaz"},
        {"%HVPATH%/.local/share/Horavant.MDB", "/home/u/.local/share/Horavant.MDB"},
        {"%hva%", "alpha"},                     // names ignore letter case
        {"%HV_EMPTY%end", "end"},               // set but empty
        {"%HV_UNSET%", "%HV_UNSET%"},           // unknown: left as written
        {"%HV_UNSET%%HVA%", "%HV_UNSET%alpha"}, // the scan goes on after the '%'
        {"50% of %HVA%", "50% of alpha"},
        {"100%", "100%"},
        {"%", "%"},
        {"%%", "%%"},
        {"%%HVA%%", "%alpha%"},
        {"a %HVA", "a %HVA"},                   // no closing '%'
        {"$HVA and ${HVA}", "$HVA and ${HVA}"}, // only %VAR% is a reference
    };
    for (const Case &c : cases)
        EXPECT_EQ(expandEnvironmentStrings(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
}

TEST(ExpandEnvironmentStrings, ResultMustFitTheBuffer)
{
    // The buffer of 260 characters holds the text and its terminator.
    setenv("HV_LONG", QByteArray(250, 'x').constData(), 1);
    struct Case {
        QString in;
        int max;
        qsizetype expectedSize; // 0: empty result
    };
    // The variable gives 250 characters. Nine more make 259, which with the terminator fills the
    // 260 exactly; ten more would need 261, and the result is then empty, not cut short. A limit
    // of 0 turns the check off, so the same text comes back with all its 260 characters.
    const Case cases[] = {
        {"%HV_LONG%123456789", 260, 259},
        {"%HV_LONG%1234567890", 260, 0},
        {QString(259, u'a'), 260, 259},
        {QString(260, u'a'), 260, 0}, // already too long without any reference
        {"%HV_LONG%", 10, 0},
        {"%HV_LONG%1234567890", 0, 260}, // no limit
    };
    for (const Case &c : cases) {
        const QString r = expandEnvironmentStrings(c.in, c.max);
        EXPECT_EQ(r.size(), c.expectedSize) << c.in.left(20).toStdString() << " / " << c.max;
        if (c.expectedSize == 0) {
            EXPECT_TRUE(r.isEmpty());
        }
    }
}

TEST(NetworkUserName, IsTheLoginNameNotTheEnvironment)
{
    // The expected name comes from the password database entry of the effective user. USER is set
    // to a different name below, so an answer taken from the environment would fail.
    const passwd *pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    setenv("USER", "someone-else", 1);
    EXPECT_EQ(networkUserName(), QString::fromLocal8Bit(pw->pw_name));
}

TEST(TempPath, EndsWithSlashAndFollowsTmpdir)
{
    const QString dir = QDir::homePath() + "/mytmp";
    QDir().mkpath(dir);
    setenv("TMPDIR", dir.toUtf8().constData(), 1);
    // TMPDIR is set without a trailing slash, so this shows that one is added.
    EXPECT_EQ(tempPath(), dir + "/");
    const QString a = makePrivateTempDir("hvtest");
    const QString b = makePrivateTempDir("hvtest");
    // The test has to stop on an empty name: QDir would take it as the current folder, and
    // removeRecursively() below would delete that.
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(dir + "/hvtest-"));
    const QFileInfo info(a);
    EXPECT_TRUE(info.isDir());
    // Qt gives each class of users one hex digit: 0x0070 is the group and 0x0007 the others. A
    // folder of mode 0700 leaves both at zero.
    EXPECT_EQ(int(info.permissions() & 0x0077), 0); // neither group nor others
    EXPECT_TRUE(info.permissions() & QFileDevice::WriteOwner);
    QDir(a).removeRecursively();
    QDir(b).removeRecursively();

    // Without the variable the path falls back to /tmp, again with its slash.
    unsetenv("TMPDIR");
    EXPECT_EQ(tempPath(), "/tmp/");
}

TEST(Cp1252, ConvertsBothWays)
{
    struct Case {
        const char *label;
        QString text;
        QByteArray bytes;
    };
    // Some byte strings are split because a \x escape takes in all hex digits that follow: "\xdf"
    // directly before an "e" would be read as one larger number. The NUL case passes its length,
    // since the bytes would otherwise end at the first zero.
    const Case cases[] = {
        {"ASCII", "Client 42\tx\r\n", "Client 42\tx\r\n"},
        {"Latin-1 range", QString::fromUtf8("Müller Größe ÿ à"),
         "M\xfcller Gr\xf6\xdf"
         "e \xff \xe0"},
        {"euro", QString::fromUtf8("12 €"), "12 \x80"},
        {"quotes and dashes", QString::fromUtf8("‘a’ “b” – — …"),
         "\x91"
         "a\x92 \x93"
         "b\x94 \x96 \x97 \x85"},
        {"letters of 8A-9F", QString::fromUtf8("ŠŒŽšœžŸƒˆ˜™‰‹›†‡•"),
         "\x8a\x8c\x8e\x9a\x9c\x9e\x9f\x83\x88\x98\x99\x89\x8b\x9b\x86\x87\x95"},
        {"no-break space and soft hyphen", QString::fromUtf8("\u00a0\u00ad"), "\xa0\xad"},
        {"NUL", QString(QChar(0)) + "a", QByteArray("\0a", 2)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toCp1252(c.text), c.bytes) << c.label;
        EXPECT_EQ(fromCp1252(c.bytes), c.text) << c.label;
    }
}

TEST(Cp1252, UnmappableBecomesQuestionMark)
{
    struct Case {
        const char *label;
        QString text;
        QByteArray bytes;
    };
    // One '?' stands for one character and not for one UTF-16 unit: the emoji takes two units, yet
    // "a😀b" gives "a?b". U+0080 must not pass through as byte 80, which would come back as the
    // euro sign. Nothing is composed either, so e with a combining accent does not become é.
    const Case cases[] = {
        {"Cyrillic", QString::fromUtf8("Жx"), "?x"},
        {"CJK", QString::fromUtf8("日本"), "??"},
        {"outside the BMP counts once", QString::fromUtf8("a😀b"), "a?b"},
        {"lone surrogate", QString(QChar(0xd800)) + "b", "?b"},
        {"C1 control without a byte", QString(QChar(0x0080)), "?"}, // 0x80 is the euro
        {"combining mark", QString::fromUtf8("e\u0301"), "e?"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toCp1252(c.text), c.bytes) << c.label;
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    // Windows-1252 assigns no character to the bytes 81, 8D, 8F, 90 and 9D. The round trip holds
    // only if they too decode to one distinct character each and encode back to the same byte.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
}

namespace {

// A stand-in for xdg-open on PATH that records what it was asked to open.
QString installFakeOpener(const QString &dir, const QString &log)
{
    QDir().mkpath(dir);
    const QString script = dir + "/xdg-open";
    // The script writes to a .part file and then renames it, so the log appears under its final
    // name with its content complete. The log path stands in single quotes in the script and so
    // must not contain one itself.
    const bool written =
        hvtest::writeExecutable(script,
                                ("#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + log + ".part' && mv '"
                                 + log + ".part' '" + log + "'\n")
                                    .toUtf8());
    return written ? script : QString();
}

QString waitForFile(const QString &path)
{
    QElapsedTimer t;
    t.start();
    // The opened program runs in a process of its own and may write its file after shellOpen() has
    // returned, hence the polling, for at most five seconds. Trimming removes the line end that
    // printf or pwd adds.
    while (!QFile::exists(path) && t.elapsed() < 5000)
        QThread::msleep(10);
    return QString::fromUtf8(hvtest::fileBytes(path)).trimmed();
}

} // namespace

TEST(ShellOpen, HandsDocumentsAndUrlsToTheDesktopOpener)
{
    const QString bin = QDir::homePath() + "/bin";
    ASSERT_FALSE(installFakeOpener(bin, QDir::homePath() + "/opened").isEmpty());
    // The fake opener's folder comes first so that it wins over an installed xdg-open. The system
    // folders stay on PATH because the script needs mv.
    setenv("PATH", (bin + ":/usr/bin:/bin").toUtf8().constData(), 1);

    // The second target contains a space and must still arrive whole as the script's first
    // argument.
    const char *targets[] = {"https://www.example.com/horavant", "/tmp/report file.xlsx"};
    for (const char *target : targets) {
        // Without this, the wait for the second target would end at once with the first one's log.
        QFile::remove(QDir::homePath() + "/opened");
        EXPECT_TRUE(shellOpen(QString::fromUtf8(target))) << target;
        EXPECT_EQ(waitForFile(QDir::homePath() + "/opened"), QString::fromUtf8(target));
    }
    EXPECT_FALSE(shellOpen(""));
}

TEST(ShellOpen, StartsProgramsButNotExecutableDocuments)
{
    const QString dir = QDir::homePath() + "/prog";
    QDir().mkpath(dir);
    const QString log = QDir::homePath() + "/opened";
    installFakeOpener(QDir::homePath() + "/bin", log);
    setenv("PATH", (QDir::homePath() + "/bin:/usr/bin:/bin").toUtf8().constData(), 1);

    // A script runs itself, in its own folder.
    const QString prog = dir + "/Import";
    // The program writes to a relative name, so the file appears in dir only if the program was
    // started with dir as its working folder.
    ASSERT_TRUE(hvtest::writeExecutable(prog, "#!/bin/sh\npwd > ran.part && mv ran.part ran\n"));
    EXPECT_TRUE(shellOpen(prog));
    // The canonical path is expected because pwd reports the new working folder with symbolic
    // links resolved.
    EXPECT_EQ(waitForFile(dir + "/ran"), QFileInfo(dir).canonicalFilePath());

    // A data file that merely carries the execute bit goes to the opener.
    QFile::remove(log);
    const QString doc = dir + "/export.iif";
    // The file may be executed but has neither a "#!" line nor a program's binary format, so it
    // has to be treated as a document.
    ASSERT_TRUE(hvtest::writeExecutable(doc, "!HDR\tPROD\r\n"));
    EXPECT_TRUE(shellOpen(doc));
    EXPECT_EQ(waitForFile(log), doc);
}

TEST(ShellOpen, FalseWhenNothingCanBeStarted)
{
    // PATH now names a single folder in which these tests put no opener, so there is nothing to
    // hand the address to.
    setenv("PATH", (QDir::homePath() + "/empty").toUtf8().constData(), 1);
    EXPECT_FALSE(shellOpen("https://www.example.com/"));
}

TEST(ModuleList, ListsTheProgramAndItsLibraries)
{
    const QList<ModuleInfo> modules = moduleList();
    ASSERT_FALSE(modules.isEmpty());
    // The program itself comes first. The name is fixed here, so it has to follow if the test
    // executable is renamed.
    EXPECT_EQ(modules.first().fileName, "test_platform_system");
    EXPECT_GT(modules.first().size, 0);
    bool sawQtCore = false;
    for (const ModuleInfo &m : modules) {
        EXPECT_TRUE(QFileInfo::exists(m.path)) << m.path.toStdString();
        EXPECT_TRUE(m.modified.isValid());
        // A library path is often a symbolic link to the versioned file, and the size has to be
        // that of the file it leads to.
        EXPECT_EQ(m.size, QFileInfo(QFileInfo(m.path).canonicalFilePath()).size());
        if (m.fileName.startsWith("libQt6Core.so.")) {
            sawQtCore = true;
            EXPECT_TRUE(m.version.startsWith("6.")) << m.version.toStdString();
        }
    }
    // The version check above runs only when the library is met, so without this flag a list that
    // lacks QtCore would pass.
    EXPECT_TRUE(sawQtCore);
}
