/*
 * Tests the registry through its calls and through the text file they write. Many tests set values
 * and then either compare the file's bytes or call rereadFromCopy(), after which the values have
 * to come from parsing the text. This works because Registry::filePath() follows XDG_CONFIG_HOME
 * at each call, so everything after a change of that variable reads and writes the new place. The
 * later tests cover names, folders, transactions and a file replaced by another program.
 */
#include "hvreg/Registry.h"
#include "hvreg/Transaction.h"

#include "FreshRegistry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

using namespace hvreg;

using RegistryTest = FreshRegistry;

namespace {

// The tests that compare the whole file or list keys use short keys of their own instead.
const QString kKey = QStringLiteral("Software\\Pemrik Software\\Horavant\\Test");

// Makes the folder first, since it does not exist before the first write. The assertion leaves
// only this helper: after a failed write the test is marked as failed, but the caller goes on.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(hvtest::writeFile(path, data));
}

// Points the registry at a copy of the current file in a fresh folder, so that the next read
// parses the text from scratch, as another program would.
void rereadFromCopy()
{
    // Static, so that a second call in the same test gets a folder of its own: copy1, then copy2.
    static int n = 0;
    // Read before the variable changes, because filePath() names the new, still empty place
    // afterwards.
    const QByteArray text = hvtest::fileBytes(Registry::filePath());
    const QString base = QDir::homePath() + QStringLiteral("/copy%1").arg(++n);
    setenv("XDG_CONFIG_HOME", base.toUtf8().constData(), 1);
    writeFile(Registry::filePath(), text);
}

struct RoundTripCase {
    const char *label;
    // An empty name stands for the default value of the key, which the file writes as @.
    QString name;
    RegValue value;
};

} // namespace

TEST_F(RegistryTest, FilePathFollowsXdgConfigHome)
{
    const QString home = QDir::homePath();
    setenv("XDG_CONFIG_HOME", (home + "/cfg").toUtf8().constData(), 1);
    EXPECT_EQ(Registry::filePath(), home + "/cfg/horavant/registry.reg");
    // Without the variable the path falls back to .config in the home folder.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::filePath(), home + "/.config/horavant/registry.reg");
    setenv("XDG_CONFIG_HOME", "relative/path", 1); // not absolute: ignored, as XDG says
    EXPECT_EQ(Registry::filePath(), home + "/.config/horavant/registry.reg");
}

TEST_F(RegistryTest, EveryTypeSurvivesTheFile)
{
    // Since 7 and 256 share no factor, the first 256 bytes take every byte value once, and the
    // remaining 44 repeat the start. Zero bytes, line breaks and quotes are thus all among the
    // data.
    QByteArray big;
    for (int i = 0; i < 300; ++i)
        big.append(char(i * 7));
    const std::vector<RoundTripCase> cases = {
        {"plain text", "Plain", RegValue::sz("C:\\Program Files\\Horavant.MDB")},
        {"quotes and backslashes", "Quoted", RegValue::sz("say \"hi\" \\\\server\\share\\")},
        {"empty text", "Empty", RegValue::sz("")},
        {"non-ASCII text", "Umlaut", RegValue::sz(QString::fromUtf8("Müller € ñ"))},
        {"text with line breaks", "Lines", RegValue::sz("one\r\ntwo\nthree\ttab")},
        {"default value", "", RegValue::sz("default")},
        {"expandable", "Path", RegValue::expandSz("%HOME%/.local/share/Horavant.MDB")},
        {"expandable non-ASCII", "PathU", RegValue::expandSz(QString::fromUtf8("%HOME%/Größe"))},
        {"dword zero", "Zero", RegValue::dword(0)},
        {"dword ten", "Ten", RegValue::dword(10)},
        {"dword max", "Max", RegValue::dword(0xffffffffu)},
        {"creator code", "Creator", RegValue::dword(0x54696D65)},
        {"binary empty", "BinEmpty", RegValue::binary(QByteArray())},
        {"binary long", "BinLong", RegValue::binary(big)},
        {"name with quote", "a \"b\" \\c", RegValue::dword(1)},
    };
    for (const auto &c : cases)
        ASSERT_TRUE(Registry::setValue(Hive::CurrentUser, kKey, c.name, c.value)) << c.label;

    // One reread after all the writes, so the cases must also leave each other's values alone.
    rereadFromCopy();
    for (const auto &c : cases) {
        const auto v = Registry::queryValue(Hive::CurrentUser, kKey, c.name);
        ASSERT_TRUE(v.has_value()) << c.label;
        // Compared by itself so that a wrong type shows plainly in the output: plain and
        // expandable text can hold the same characters.
        EXPECT_EQ(v->type, c.value.type) << c.label;
        EXPECT_TRUE(*v == c.value) << c.label << ": " << v->toString().toStdString();
    }
    // Catches values that the file added, dropped or merged under one name.
    EXPECT_EQ(Registry::valueNames(Hive::CurrentUser, kKey).size(), qsizetype(cases.size()));
}

// Fixes the exact layout. A parent such as Software gets a section although no value was set in
// it, and values stay in the order they were set, so the default value is not moved to the front.
// The number 10 becomes 0000000a. Expandable text is written as one byte per character with a zero
// at the end: %A% gives 25,41,25,00.
TEST_F(RegistryTest, WritesRegedit4Text)
{
    Registry::setValue(Hive::CurrentUser, "Software\\A", "Text", RegValue::sz("x\\y \"z\""));
    Registry::setValue(Hive::CurrentUser, "Software\\A", "", RegValue::sz("def"));
    Registry::setValue(Hive::CurrentUser, "Software\\A", "Num", RegValue::dword(10));
    Registry::setValue(Hive::CurrentUser, "Software\\A", "Bin", RegValue::binary("\x01\xff"));
    Registry::setValue(Hive::CurrentUser, "Software\\A\\B", "Exp", RegValue::expandSz("%A%"));
    Registry::createKey(Hive::ClassesRoot, "Horavant.Application\\CLSID");
    const QByteArray expected = "REGEDIT4\n"
                                "\n[HKEY_CURRENT_USER\\Software]\n"
                                "\n[HKEY_CURRENT_USER\\Software\\A]\n"
                                "\"Text\"=\"x\\\\y \\\"z\\\"\"\n"
                                "@=\"def\"\n"
                                "\"Num\"=dword:0000000a\n"
                                "\"Bin\"=hex:01,ff\n"
                                "\n[HKEY_CURRENT_USER\\Software\\A\\B]\n"
                                "\"Exp\"=hex(2):25,41,25,00\n"
                                "\n[HKEY_CLASSES_ROOT\\Horavant.Application]\n"
                                "\n[HKEY_CLASSES_ROOT\\Horavant.Application\\CLSID]\n";
    EXPECT_EQ(hvtest::fileBytes(Registry::filePath()).toStdString(), expected.toStdString());
    const QFileInfo info(Registry::filePath());
    // In Qt's permission flags 0x0070 holds the three group bits and 0x0007 the three bits for
    // others.
    EXPECT_EQ(int(info.permissions() & 0x0077), 0); // neither group nor others
}

TEST_F(RegistryTest, ReadsFilesWrittenByOthers)
{
    // CRLF line ends, a byte-order mark, comments, a wrapped hex list, the HKCU short form,
    // a deletion section and a deletion entry, as regedit and hand editing produce them.
    writeFile(Registry::filePath(),
              "\xef\xbb\xbfREGEDIT4\r\n\r\n"
              "; exported by hand\r\n"
              "[HKEY_CURRENT_USER\\Software\\U.S. Robotics\\Pilot Desktop\\Application0]\r\n"
              "\"Creator\"=dword:54696D65\r\n"
              "\"Name\" = \"Horvtrak\"\r\n"
              "@=\"d\"\r\n"
              "\"Wrapped\"=hex:01,02,\\\r\n"
              "  03,04\r\n"
              "\"Gone\"=-\r\n"
              "[HKCU\\Software\\Short]\r\n"
              "\"Exp\"=hex(2):25,48,4f,4d,45,25,00\r\n"
              "\"Dw\"=hex(4):0a,00,00,00\r\n"
              "\"Multi\"=hex(7):61,00,00\r\n"
              "[-HKEY_CURRENT_USER\\Software\\Removed]\r\n"
              "\"Ignored\"=\"x\"\r\n");
    const QString app = "Software\\U.S. Robotics\\Pilot Desktop\\Application0";
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, app, "Creator")->toDword(), 0x54696D65u);
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, app, "Name")->toString(), "Horvtrak");
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, app, "")->toString(), "d");
    // The backslash at the end of the line joins the two parts, giving one value of four bytes.
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, app, "Wrapped")->toBinary(),
              QByteArray("\x01\x02\x03\x04"));
    // An entry of the form "Gone"=- deletes a value, so it must not appear as a text "-".
    EXPECT_FALSE(Registry::queryValue(Hive::CurrentUser, app, "Gone"));
    const auto exp = Registry::queryValue(Hive::CurrentUser, "Software\\Short", "Exp");
    EXPECT_EQ(exp->type, REG_EXPAND_SZ);
    EXPECT_EQ(exp->toString(), "%HOME%");
    // hex(4) is a dword given as bytes, lowest first: 0a,00,00,00 is 10.
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Short", "Dw")->toDword(), 10u);
    // A type we do not use is kept as it was when the file is rewritten.
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Short", "Multi")->type, 7);
    // The section deletes its key, and the value listed under it must not bring the key back.
    EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, "Software\\Removed"));

    // A write of an unrelated value makes the whole file be written anew; the checks after the
    // reread show that the values read from the foreign text came through, among them the type 7
    // one.
    Registry::setValue(Hive::CurrentUser, "Software\\Short", "New", RegValue::dword(1));
    rereadFromCopy();
    const auto multi = Registry::queryValue(Hive::CurrentUser, "Software\\Short", "Multi");
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->type, 7);
    // The length is needed to keep the two zero bytes at the end.
    EXPECT_EQ(multi->toBinary(), QByteArray("a\0\0", 3));
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, app, "Name")->toString(), "Horvtrak");
    EXPECT_FALSE(QFile::exists(Registry::filePath() + ".corrupt"));
}

// The header decides how hex(2) is read. Under version 5 each character takes two bytes, lowest
// first: 25,00 is %, 41,00 is A, and 00,00 ends the text. Under REGEDIT4 the same text would take
// one byte per character.
TEST_F(RegistryTest, ReadsVersion5TextAsUtf16)
{
    writeFile(Registry::filePath(),
              "Windows Registry Editor Version 5.00\n\n"
              "[HKEY_CURRENT_USER\\Software\\W]\n"
              "\"Exp\"=hex(2):25,00,41,00,25,00,00,00\n");
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\W", "Exp")->toString(), "%A%");
}

TEST_F(RegistryTest, NamesIgnoreLetterCase)
{
    Registry::setValue(Hive::CurrentUser, "Software\\Pemrik Software\\Horavant\\Data",
                       "DatabasePath", RegValue::sz("/a"));
    EXPECT_TRUE(Registry::keyExists(Hive::CurrentUser, "SOFTWARE\\pemrik software\\HORAVANT"));
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "software\\PEMRIK SOFTWARE\\horavant\\DATA",
                                   "databasepath")
                  ->toString(),
              "/a");
    // Another spelling reaches the same key and value: the data is replaced, but the names keep
    // the spelling of the first write. A second "data" key or a second value name would show in
    // the lists below.
    Registry::setValue(Hive::CurrentUser, "SOFTWARE\\Pemrik Software\\Horavant\\data",
                       "DATABASEPATH", RegValue::sz("/b"));
    const QString key = "Software\\Pemrik Software\\Horavant\\Data";
    EXPECT_EQ(Registry::valueNames(Hive::CurrentUser, key), QStringList{"DatabasePath"});
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, key, "DatabasePath")->toString(), "/b");
    EXPECT_EQ(Registry::subKeys(Hive::CurrentUser, "Software"), QStringList{"Pemrik Software"});
    // The two hives are apart.
    EXPECT_FALSE(Registry::keyExists(Hive::ClassesRoot, "Software"));
}

TEST_F(RegistryTest, KeysAndValuesAreCreatedListedAndDeleted)
{
    const QString root = "Software\\K";
    EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, root));
    // A key that does not exist gives an empty list, just as a key without subkeys does;
    // keyExists() tells them apart.
    EXPECT_TRUE(Registry::subKeys(Hive::CurrentUser, root).isEmpty());
    // Creates the levels above as well. The list below is in the order of creation, not sorted, so
    // Zeta comes first.
    EXPECT_TRUE(Registry::createKey(Hive::CurrentUser, root + "\\Zeta\\Deep"));
    EXPECT_TRUE(Registry::createKey(Hive::CurrentUser, root + "\\Alpha"));
    Registry::setValue(Hive::CurrentUser, root + "\\Mid", "v", RegValue::dword(1));
    EXPECT_EQ(Registry::subKeys(Hive::CurrentUser, root), (QStringList{"Zeta", "Alpha", "Mid"}));
    // Backslashes at either end of a path are ignored.
    EXPECT_TRUE(Registry::keyExists(Hive::CurrentUser, "\\Software\\K\\Zeta\\"));

    // Takes the whole branch with it, including Deep. Deleting it again returns false, since
    // nothing is there any more.
    EXPECT_TRUE(Registry::deleteKey(Hive::CurrentUser, root + "\\Zeta"));
    EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, root + "\\Zeta\\Deep"));
    EXPECT_FALSE(Registry::deleteKey(Hive::CurrentUser, root + "\\Zeta"));
    // "V" removes the value set as "v", so the second call finds nothing and returns false.
    EXPECT_TRUE(Registry::deleteValue(Hive::CurrentUser, root + "\\Mid", "V"));
    EXPECT_FALSE(Registry::deleteValue(Hive::CurrentUser, root + "\\Mid", "v"));
    EXPECT_TRUE(Registry::keyExists(Hive::CurrentUser, root + "\\Mid")); // the key stays

    rereadFromCopy();
    EXPECT_EQ(Registry::subKeys(Hive::CurrentUser, root), (QStringList{"Alpha", "Mid"}));
}

TEST_F(RegistryTest, ApplicationSubkeySearchStopsAtFirstMissing)
{
    const QString pilot = "Software\\U.S. Robotics\\Pilot Desktop";
    // The conduit's own search: "Application" + i until the first missing one.
    auto findConduit = [&]() -> int {
        // A gap ends the search even when a match lies behind it, and 50 keys are the limit. A key
        // without a "Creator" value is passed over and does not end it.
        for (int i = 0; i < 50; ++i) {
            const QString key = pilot + QStringLiteral("\\Application%1").arg(i);
            if (!Registry::keyExists(Hive::CurrentUser, key))
                return -1;
            const auto creator = Registry::queryValue(Hive::CurrentUser, key, "Creator");
            if (creator && (creator->toDword() == 0x54696D65 || creator->toDword() == 0x58706E73))
                return i;
        }
        return -1;
    };
    // Three keys whose creators match neither wanted code, so the search has to pass 0, 1 and 2
    // before it finds 3.
    for (int i = 0; i < 3; ++i)
        Registry::setValue(Hive::CurrentUser, pilot + QStringLiteral("\\Application%1").arg(i),
                           "Creator", RegValue::dword(0x41424344 + i));
    Registry::setValue(Hive::CurrentUser, pilot + "\\Application3", "Creator",
                       RegValue::dword(0x58706E73));
    EXPECT_EQ(findConduit(), 3);

    // Removing number 1 leaves a gap: the search passes 0, finds 1 absent and gives -1, although
    // Application3 is still there. Deleting a key does not renumber the ones after it.
    Registry::deleteKey(Hive::CurrentUser, pilot + "\\Application1");
    EXPECT_EQ(findConduit(), -1);
    EXPECT_TRUE(Registry::keyExists(Hive::CurrentUser, pilot + "\\Application3"));
}

// The file holds one entry per line, so a line break in a name would split it. The refusal must
// come before anything is created, which is why the key Software\X may not exist afterwards
// either.
TEST_F(RegistryTest, RefusesNamesTheFileCannotHold)
{
    EXPECT_FALSE(Registry::setValue(Hive::CurrentUser, "Software\\X", "a\nb", RegValue::dword(1)));
    EXPECT_FALSE(Registry::createKey(Hive::CurrentUser, "Software\\X\ny"));
    EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, "Software\\X"));
}

TEST_F(RegistryTest, ReadingDoesNotCreateTheFolder)
{
    // The folder appears with the first write, not with a read: a program that only looks up a
    // value leaves no trace in the home folder.
    const QString dir = QFileInfo(Registry::filePath()).absolutePath();
    EXPECT_FALSE(Registry::queryValue(Hive::CurrentUser, "Software", "x"));
    EXPECT_FALSE(QFileInfo::exists(dir));
    Registry::setValue(Hive::CurrentUser, "Software", "x", RegValue::dword(1));
    EXPECT_TRUE(QFileInfo(dir).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(int(QFileInfo(dir).permissions() & 0x0077), 0); // neither group nor others
}

// The first block drops its transaction without a commit, the second commits a nested one and then
// the outer one. In both, plain Registry calls on the same thread become part of the open
// transaction.
TEST_F(RegistryTest, TransactionWritesAllOrNothing)
{
    {
        Transaction t;
        ASSERT_TRUE(t.isValid());
        t.setValue(Hive::CurrentUser, "Software\\T", "a", RegValue::dword(1));
        // Calls on this thread see the transaction, not the file.
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\T", "a")->toDword(), 1u);
        // Not a write of its own: it joins t, so "b" is lost together with "a" when t goes out of
        // scope.
        Registry::setValue(Hive::CurrentUser, "Software\\T", "b", RegValue::dword(2));
        EXPECT_FALSE(QFile::exists(Registry::filePath()));
    } // dropped
    EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, "Software\\T"));

    {
        Transaction t;
        t.setValue(Hive::CurrentUser, "Software\\T", "a", RegValue::dword(1));
        {
            Transaction inner; // joins the outer one
            Registry::setValue(Hive::CurrentUser, "Software\\T", "b", RegValue::dword(2));
            // Succeeds without writing the file, which is still absent in the check below. Only
            // the commit of the outer transaction writes, and then both values at once.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_FALSE(QFile::exists(Registry::filePath()));
        EXPECT_TRUE(t.commit());
    }
    rereadFromCopy();
    EXPECT_EQ(Registry::valueNames(Hive::CurrentUser, "Software\\T"), (QStringList{"a", "b"}));
    // After commit the thread's calls go to the file again.
    Registry::setValue(Hive::CurrentUser, "Software\\T", "c", RegValue::dword(3));
    // Read from a new copy, so the third value must have reached the file by itself after the
    // commit.
    rereadFromCopy();
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\T", "c")->toDword(), 3u);
}

TEST_F(RegistryTest, SeesChangesOfOtherWritersAtOnce)
{
    Registry::setValue(Hive::CurrentUser, "Software\\S", "v", RegValue::dword(1));
    // This read gives the registry the chance to remember the parsed text before the file changes
    // underneath it.
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\S", "v")->toDword(), 1u);
    // Another program replaces the file (same size, written at once).
    QByteArray text = hvtest::fileBytes(Registry::filePath());
    // Old and new text have the same length, so a comparison of file sizes alone would not notice
    // the change.
    text.replace("dword:00000001", "dword:00000002");
    const QString tmp = Registry::filePath() + ".other";
    writeFile(tmp, text);
    // The rename puts a different file at the path in one step, so a reader sees either the old
    // text or the new one. The next call must already give 2, without any reset or delay.
    ASSERT_EQ(::rename(tmp.toUtf8().constData(), Registry::filePath().toUtf8().constData()), 0);
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\S", "v")->toDword(), 2u);
}
