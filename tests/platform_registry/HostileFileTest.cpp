// Files another program (or an attacker) wrote: keys deeper than Windows allows are refused
// without a crash or a runaway rewrite, and whatever is kept reads back exactly, byte for byte.

#include "hvreg/Registry.h"

#include "FreshRegistry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace hvreg;

using RegistryHostileFile = FreshRegistry;

namespace {

const QByteArray kGood = "\n[HKEY_CURRENT_USER\\Software\\Ok]\n\"Good\"=dword:00000007\n";

void writeRegistryFile(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(Registry::filePath()).absolutePath());
    ASSERT_TRUE(hvtest::writeFile(Registry::filePath(), bytes));
}

QByteArray deepPath(int levels)
{
    QByteArray path = "HKEY_CURRENT_USER";
    for (int i = 0; i < levels; ++i)
        path += "\\k";
    return path;
}

struct DeepCase {
    const char *label;
    QByteArray text;
    int deepestKept; // levels of the deepest "k" key still there afterwards
};

} // namespace

TEST_F(RegistryHostileFile, KeysDeeperThan512LevelsAreRefused)
{
    QByteArray everyLevel = "REGEDIT4\n" + kGood;
    for (int level = 1; level <= 600; ++level)
        everyLevel += "\n[" + deepPath(level) + "]\n\"Level\"=dword:0000000" + "1\n";
    const DeepCase cases[] = {
        {"one key 200,000 levels deep",
         "REGEDIT4\n" + kGood + "\n[" + deepPath(200000) + "]\n\"x\"=\"y\"\n", 0},
        {"one key 20,000 levels deep",
         "REGEDIT4\n" + kGood + "\n[" + deepPath(20000) + "]\n\"x\"=\"y\"\n", 0},
        {"every level to 600, as regedit exports them", everyLevel, 512},
    };
    int n = 0;
    for (const DeepCase &c : cases) {
        SCOPED_TRACE(c.label);
        setenv("XDG_CONFIG_HOME",
               (QDir::homePath() + QStringLiteral("/deep%1").arg(++n)).toUtf8().constData(), 1);
        writeRegistryFile(c.text);
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Ok", "Good")->toDword(), 7u);
        const QString kept = QString::fromLatin1(deepPath(c.deepestKept).mid(18));
        if (c.deepestKept > 0) {
            EXPECT_TRUE(Registry::keyExists(Hive::CurrentUser, kept));
            EXPECT_TRUE(Registry::subKeys(Hive::CurrentUser, kept).isEmpty());
        }
        EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, kept + QStringLiteral("\\k")));

        // The first write keeps the file aside and writes only what was kept.
        ASSERT_TRUE(
            Registry::setValue(Hive::CurrentUser, "Software\\New", "n", RegValue::dword(1)));
        EXPECT_EQ(hvtest::fileBytes(Registry::filePath() + ".corrupt"), c.text);
        EXPECT_LT(QFileInfo(Registry::filePath()).size(), 1100000);
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Ok", "Good")->toDword(), 7u);
    }
}

TEST_F(RegistryHostileFile, CallsStopAt512Levels)
{
    const QString key512 = QString::fromLatin1(deepPath(512).mid(18));
    EXPECT_TRUE(Registry::setValue(Hive::CurrentUser, key512, "v", RegValue::dword(1)));
    EXPECT_FALSE(Registry::createKey(Hive::CurrentUser, key512 + QStringLiteral("\\k")));
    EXPECT_FALSE(Registry::setValue(Hive::CurrentUser, key512 + QStringLiteral("\\k"), "v",
                                    RegValue::dword(1)));
    EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, key512, "v")->toDword(), 1u);
    EXPECT_FALSE(QFile::exists(Registry::filePath() + ".corrupt"));
}

// A file in the form we write ourselves, with what the format could misread: a path starting
// with "-" (a deletion entry when written plainly), bytes that are not UTF-8 in a key, a value
// name and a value, texts ending in a backslash and holding quotes. Rewriting it for an
// unrelated value changes none of its bytes and keeps no copy.
TEST_F(RegistryHostileFile, FilesRoundTripByteForByte)
{
    const QByteArray own = "REGEDIT4\n"
                           "\n[HKEY_CURRENT_USER\\Software]\n"
                           "\n[HKEY_CURRENT_USER\\Software\\T\xff\xfe]\n"
                           "\"Latin1\"=\"M\xfcller\"\n"
                           "\"Cut \xe2\x82\"=\"half a euro \xe2\x82 and a lone \x80\"\n"
                           "\"Surrogate\"=\"\xed\xa0\x80\"\n"
                           "\"Tail\"=\"C:\\\\dir\\\\\"\n"
                           "\"Quote\"=\"say \\\"hi\\\"\"\n"
                           "\n[\\-X\\Y]\n"
                           "\"v\"=\"1\"\n";
    writeRegistryFile(own);
    const QByteArray added = "\n[HKEY_CURRENT_USER\\Software\\New]\n\"n\"=dword:00000001\n";
    QByteArray expected = own;
    expected.insert(own.indexOf("\n[\\-X"), added);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(
            Registry::setValue(Hive::CurrentUser, "Software\\New", "n", RegValue::dword(1)));
        EXPECT_EQ(hvtest::fileBytes(Registry::filePath()).toStdString(), expected.toStdString());
    }
    EXPECT_FALSE(QFile::exists(Registry::filePath() + ".corrupt"));
    EXPECT_FALSE(QFile::exists(Registry::filePath() + ".orig"));

    // A value read and written back through the calls keeps its bytes too.
    const QStringList keys = Registry::subKeys(Hive::CurrentUser, "Software");
    ASSERT_EQ(keys.size(), 2);
    const QString t = QStringLiteral("Software\\") + keys.front();
    const QStringList names = Registry::valueNames(Hive::CurrentUser, t);
    ASSERT_EQ(names.size(), 5);
    for (const QString &name : names.mid(0, 3)) {
        const auto v = Registry::queryValue(Hive::CurrentUser, t, name);
        ASSERT_TRUE(v.has_value());
        ASSERT_TRUE(Registry::setValue(Hive::CurrentUser, "Software\\New", name, *v));
    }
    const QByteArray file = hvtest::fileBytes(Registry::filePath());
    EXPECT_TRUE(file.contains("\n[HKEY_CURRENT_USER\\Software\\New]\n\"n\"=dword:00000001\n"
                              "\"Latin1\"=\"M\xfcller\"\n"
                              "\"Cut \xe2\x82\"=\"half a euro \xe2\x82 and a lone \x80\"\n"
                              "\"Surrogate\"=\"\xed\xa0\x80\"\n"))
        << file.toStdString();
}

struct ForeignCase {
    const char *label;
    QByteArray text;
};

// Readable files that our rewrite would change (line ends, order, comments, spellings): the
// first rewrite keeps the original as registry.reg.orig; files we wrote ourselves need none.
TEST_F(RegistryHostileFile, RewritingAnotherProgramsFileKeepsItsOriginal)
{
    const ForeignCase cases[] = {
        {"CRLF line ends",
         "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ok]\r\n\"Good\"=dword:7\r\n"},
        {"byte-order mark", "\xef\xbb\xbfREGEDIT4\n" + kGood},
        {"comment", "REGEDIT4\n; mine\n" + kGood},
        {"short hive name", "REGEDIT4\n\n[HKCU\\Software\\Ok]\n\"Good\"=dword:00000007\n"},
        {"deletion entry", "REGEDIT4\n" + kGood + "\"Old\"=-\n"},
        {"text as hex", "REGEDIT4\n" + kGood + "\"T\"=hex(1):61,00\n"},
        {"spaces", "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Ok]\n\"Good\" = dword:00000007\n"},
    };
    int n = 0;
    for (const ForeignCase &c : cases) {
        SCOPED_TRACE(c.label);
        setenv("XDG_CONFIG_HOME",
               (QDir::homePath() + QStringLiteral("/foreign%1").arg(++n)).toUtf8().constData(), 1);
        writeRegistryFile(c.text);
        const QString orig = Registry::filePath() + ".orig";
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Ok", "Good")->toDword(), 7u);
        ASSERT_TRUE(
            Registry::setValue(Hive::CurrentUser, "Software\\New", "n", RegValue::dword(1)));
        EXPECT_EQ(hvtest::fileBytes(orig), c.text);
        EXPECT_FALSE(QFile::exists(Registry::filePath() + ".corrupt"));
        // Our own file from now on: the next rewrite keeps nothing.
        QFile::remove(orig);
        ASSERT_TRUE(
            Registry::setValue(Hive::CurrentUser, "Software\\New", "n", RegValue::dword(2)));
        EXPECT_FALSE(QFile::exists(orig));
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Ok", "Good")->toDword(), 7u);
    }
}

// Values the text form could misread, written through the calls and read back from the file as
// another program would read it.
TEST_F(RegistryHostileFile, ValuesTheFormatCouldMisreadReadBackExactly)
{
    const QString key = QStringLiteral("Software\\-Dash\\[x]");
    const std::vector<std::pair<QString, RegValue>> values = {
        {"nul at the end", RegValue::sz(QString::fromUtf16(u"abc\0", 4))},
        {"only nuls", RegValue::sz(QString::fromUtf16(u"\0\0", 2))},
        {"expandable nul", RegValue::expandSz(QString::fromUtf16(u"%A%\0", 4))},
        {"@", RegValue::sz("not the default")},
        {"", RegValue::sz("the default")},
        {"=", RegValue::sz("-")},
        {"ends with a backslash", RegValue::sz("C:\\")},
        {"bytes not UTF-8", RegValue::sz(QString::fromUtf16(u"a\xdcff\xdc80z"))},
    };
    for (const auto &[name, v] : values)
        ASSERT_TRUE(Registry::setValue(Hive::CurrentUser, key, name, v)) << name.toStdString();
    const QByteArray text = hvtest::fileBytes(Registry::filePath());
    setenv("XDG_CONFIG_HOME", (QDir::homePath() + QStringLiteral("/copy")).toUtf8().constData(), 1);
    writeRegistryFile(text);
    for (const auto &[name, v] : values) {
        const auto read = Registry::queryValue(Hive::CurrentUser, key, name);
        ASSERT_TRUE(read.has_value()) << name.toStdString();
        EXPECT_TRUE(*read == v) << name.toStdString();
    }
    EXPECT_EQ(Registry::valueNames(Hive::CurrentUser, key).size(), qsizetype(values.size()));
}
