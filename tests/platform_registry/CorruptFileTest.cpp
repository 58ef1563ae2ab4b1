#include "hvreg/Registry.h"

#include "FreshRegistry.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace hvreg;

using RegistryCorruptFile = FreshRegistry;

namespace {

struct CorruptCase {
    const char *label;
    QByteArray text;
    bool goodValueSurvives; // "Good"=dword:7 under Software\Ok is still readable
};

} // namespace

// Damaged files are read as far as they can be, never crash the reader, and the first write
// keeps the damaged original beside the rewritten file instead of silently dropping it.
TEST_F(RegistryCorruptFile, ReadsWhatItCanAndKeepsTheOriginal)
{
    const QByteArray good = "[HKEY_CURRENT_USER\\Software\\Ok]\n\"Good\"=dword:00000007\n";
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 17) % 256));
    const std::vector<CorruptCase> cases = {
        {"binary garbage", garbage, false},
        {"garbage after good part", "REGEDIT4\n" + good + garbage, true},
        {"no header", good, true},
        {"unclosed section", "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Bad\n\"x\"=\"y\"\n" + good,
         true},
        {"unclosed quote", "REGEDIT4\n" + good + "\"Broken\"=\"no end\n", true},
        {"bad dword", "REGEDIT4\n" + good + "\"D\"=dword:xyz\n\"E\"=dword:123456789\n", true},
        {"bad hex",
         "REGEDIT4\n" + good
             + "\"H\"=hex:01,zz,03\n\"I\"=hex(2:00\n"
               "\"J\"=hex(4):01,02\n",
         true},
        {"value before any section", "REGEDIT4\n\"Orphan\"=\"x\"\n" + good, true},
        {"truncated continuation", "REGEDIT4\n" + good + "\"T\"=hex:01,02,\\", true},
        {"empty section path", "REGEDIT4\n[]\n\"x\"=\"y\"\n" + good, true},
        {"nul bytes", QByteArray("REGEDIT4\n\0\0\0\n", 13) + good, true},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString base = QDir::homePath() + QStringLiteral("/case%1").arg(++n);
        setenv("XDG_CONFIG_HOME", base.toUtf8().constData(), 1);
        const QString path = Registry::filePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(hvtest::writeFile(path, c.text));
        const auto v = Registry::queryValue(Hive::CurrentUser, "Software\\Ok", "Good");
        EXPECT_EQ(v.has_value(), c.goodValueSurvives) << c.label;
        if (v) {
            EXPECT_EQ(v->toDword(), 7u) << c.label;
            // The damaged lines became no values of their own.
            EXPECT_EQ(Registry::valueNames(Hive::CurrentUser, "Software\\Ok"), QStringList{"Good"})
                << c.label;
        }
        EXPECT_FALSE(Registry::keyExists(Hive::CurrentUser, "Software\\Bad")) << c.label;

        ASSERT_TRUE(Registry::setValue(Hive::CurrentUser, "Software\\New", "n", RegValue::dword(1)))
            << c.label;
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\New", "n")->toDword(), 1u)
            << c.label;
        EXPECT_EQ(Registry::queryValue(Hive::CurrentUser, "Software\\Ok", "Good").has_value(),
                  c.goodValueSurvives)
            << c.label;
        EXPECT_EQ(hvtest::fileBytes(path + ".corrupt"), c.text) << c.label;
        // The rewritten file is clean: a second write keeps no further copy.
        QFile::remove(path + ".corrupt");
        Registry::setValue(Hive::CurrentUser, "Software\\New", "m", RegValue::dword(2));
        EXPECT_FALSE(QFile::exists(path + ".corrupt")) << c.label;
    }
}

TEST_F(RegistryCorruptFile, UnreadableFileIsNeverReplaced)
{
    // A path that exists but cannot be read as a file: reads give nothing, writes fail and
    // leave it alone rather than replacing it with only the new value.
    const QString path = Registry::filePath();
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_TRUE(hvtest::writeFile(path + "/keep", QByteArray()));
    EXPECT_FALSE(Registry::queryValue(Hive::CurrentUser, "Software", "x"));
    EXPECT_FALSE(Registry::setValue(Hive::CurrentUser, "Software", "x", RegValue::dword(1)));
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(QFile::exists(path + "/keep"));
}
