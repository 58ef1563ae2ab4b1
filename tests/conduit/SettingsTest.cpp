// The conduit's settings: its entry in the HotSync manager's registration, each value with its
// default and buffer, and the desktop program's database path.

#include "ConduitSettings.h"
#include "ConduitTestSupport.h"

using namespace ctest;

namespace {

// Each test writes values under the conduit's registry entry, calls ReadConduitSettings and checks
// the global g_settings it fills. The entry has to be registered first, because without one the
// read returns false. A missing or oversized value doesn't fail the read: that one setting falls
// back to its default. SettingBuffers runs one body over a table of stored values, and the last
// three tests change which keys or values exist between reads.
class Settings : public ConduitTest
{};

TEST_F(Settings, EveryMissingValueTakesItsDefault)
{
    setDword(kEntry, QStringLiteral("Creator"), 0x54696D65);
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    const ConduitSettings &s = g_settings;
    EXPECT_EQ(s.MSAccessIntegrate, 1u);
    EXPECT_EQ(s.QIFIntegrate, 1u);
    EXPECT_EQ(s.QIFFilesToInclude, 1u);
    EXPECT_EQ(s.ExportTextFiles, 1u);
    EXPECT_EQ(s.ColNameHeader, 1u);
    EXPECT_EQ(s.TimestampTextFiles, 1u);
    // The separator is stored as a character code; 9 is the tab.
    EXPECT_EQ(s.FieldSeparator, 9u);
    EXPECT_EQ(s.TenDoubles, 0u);
    EXPECT_EQ(s.MultiUserMode, 0u);
    EXPECT_EQ(s.DateFormat, QStringLiteral("%m/%d/%Y"));
    EXPECT_EQ(s.TimeFormat, QStringLiteral("%I:%M %p"));
    EXPECT_TRUE(s.ExportCommandLine.isEmpty());
    EXPECT_TRUE(s.LookupFile.isEmpty());
    EXPECT_TRUE(s.DatabasePath.isEmpty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Settings, EachValueIsReadFromTheEntryWithNamesInAnyLetterCase)
{
    registerConduit();
    // Each number differs from its default (44 against 9, 2 against 1), so a name that failed to
    // match would show up as the default. The value 10Doubles lands in TenDoubles, as a C++ name
    // can't begin with a digit.
    const struct {
        const char *name;
        std::uint32_t value;
    } dwords[] = {{"msaccessintegrate", 0}, {"QIFINTEGRATE", 0},  {"QIFFilesToInclude", 2},
                  {"ExportTextFiles", 0},   {"ColNameHeader", 0}, {"TimestampTextFiles", 0},
                  {"FieldSeparator", 44},   {"10Doubles", 1},     {"MultiUserMode", 1}};
    for (const auto &d : dwords)
        setDword(kEntry, QLatin1String(d.name), d.value);
    setText(kEntry, QStringLiteral("DateFormat"), QStringLiteral("%d.%m.%Y"));
    setText(kEntry, QStringLiteral("TimeFormat"), QStringLiteral("%H:%M"));
    setText(kEntry, QStringLiteral("ExportCommandLine"), QStringLiteral("/usr/bin/true"));
    setDatabasePath(QStringLiteral("%HOME%/Horavant.MDB"));
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    const ConduitSettings &s = g_settings;
    EXPECT_EQ(s.MSAccessIntegrate, 0u);
    EXPECT_EQ(s.QIFIntegrate, 0u);
    EXPECT_EQ(s.QIFFilesToInclude, 2u);
    EXPECT_EQ(s.ExportTextFiles, 0u);
    EXPECT_EQ(s.ColNameHeader, 0u);
    EXPECT_EQ(s.TimestampTextFiles, 0u);
    EXPECT_EQ(s.fieldSeparator(), ',');
    EXPECT_EQ(s.TenDoubles, 1u);
    EXPECT_EQ(s.MultiUserMode, 1u);
    EXPECT_EQ(s.DateFormat, QStringLiteral("%d.%m.%Y"));
    EXPECT_EQ(s.TimeFormat, QStringLiteral("%H:%M"));
    EXPECT_EQ(s.ExportCommandLine, QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(s.DatabasePath, QStringLiteral("%HOME%/Horavant.MDB")); // used as stored
}

// A value as stored, and what the conduit takes from it.
struct BufferCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    hvreg::RegValue stored;
    // Also picks the field to compare: anything but the two text settings is checked as
    // MSAccessIntegrate.
    const char *setting;
    QString text;         // for a text setting
    std::uint32_t number; // for a DWORD setting
};

void PrintTo(const BufferCase &c, std::ostream *os)
{
    *os << c.name;
}

class SettingBuffers : public Settings, public ::testing::WithParamInterface<BufferCase>
{};

TEST_P(SettingBuffers, FollowTheRegistrysBufferRules)
{
    registerConduit();
    const BufferCase &c = GetParam();
    hvreg::Registry::setValue(hvreg::Hive::CurrentUser, kEntry, QLatin1String(c.setting), c.stored);
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    const QString setting = QLatin1String(c.setting);
    if (setting == QLatin1String("DateFormat"))
        EXPECT_EQ(g_settings.DateFormat, c.text);
    else if (setting == QLatin1String("ExportCommandLine"))
        EXPECT_EQ(g_settings.ExportCommandLine, c.text);
    else
        EXPECT_EQ(g_settings.MSAccessIntegrate, c.number);
}

// The terminator counts towards the size: nine characters and a terminator fill ten bytes, so ten
// characters need eleven and the default is used. Likewise 259 characters fit a command buffer of
// 260. A DWORD starts out holding its default, here 1 (01 00 00 00), and shorter data replaces
// only the leading bytes: 31 00 gives 0x31 and 00 00 gives 0. "1234" needs five bytes, so the
// default 1 stays.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingBuffers,
    ::testing::Values(
        BufferCase{"NineCharactersFitTen", hvreg::RegValue::sz("%Y-%m-%d "), "DateFormat",
                   "%Y-%m-%d ", 0},
        BufferCase{"TenCharactersTakeTheDefault", hvreg::RegValue::sz("%Y-%m-%d %"), "DateFormat",
                   "%m/%d/%Y", 0},
        BufferCase{"ALongCommandFits", hvreg::RegValue::sz(QString(259, 'c')), "ExportCommandLine",
                   QString(259, 'c'), 0},
        BufferCase{"ATooLongCommandTakesTheDefault", hvreg::RegValue::sz(QString(260, 'c')),
                   "ExportCommandLine", "", 0},
        // A DWORD read as 4 bytes whatever the type: "1" and its terminator are 31 00.
        BufferCase{"TextReadAsADword", hvreg::RegValue::sz("1"), "MSAccessIntegrate", "", 0x31},
        BufferCase{"TextTooLongForADword", hvreg::RegValue::sz("1234"), "MSAccessIntegrate", "", 1},
        BufferCase{"TwoBytesOverTheDefault", hvreg::RegValue::binary(QByteArray("\0\0", 2)),
                   "MSAccessIntegrate", "", 0}),
    [](const ::testing::TestParamInfo<BufferCase> &info) { return std::string(info.param.name); });

TEST_F(Settings, TheEntryIsTheFirstWithOurCreatorBeforeAnyGap)
{
    // Applications 0 to 2 carry a foreign creator, so the search has to pass over them to reach
    // Application3.
    for (int i = 0; i < 3; ++i)
        registerConduit(kManager + QStringLiteral("\\Application%1").arg(i), 0x41424344);
    const QString fourth = kManager + QStringLiteral("\\Application3");
    registerConduit(fourth, 0x58706E73); // 'Xpns'
    // 59 instead of the default 9 shows that the settings came from this entry.
    setDword(fourth, QStringLiteral("FieldSeparator"), 59);
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    EXPECT_EQ(g_settings.fieldSeparator(), ';');

    // The search counts up from Application0 and stops at the first missing number, so
    // Application3 is no longer reached though it still exists.
    hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser,
                               kManager + QStringLiteral("\\Application1"));
    EXPECT_FALSE(ReadConduitSettings("Jo"));
}

TEST_F(Settings, TheOlderManagerKeyIsUsedOnlyWhenTheFirstIsMissing)
{
    const QString palm = QStringLiteral("Software\\Palm Computing\\Pilot Desktop");
    registerConduit(palm + QStringLiteral("\\Application0"));
    setDword(palm + QStringLiteral("\\Application0"), QStringLiteral("10Doubles"), 1);
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    EXPECT_EQ(g_settings.TenDoubles, 1u);
    // An empty first key is enough to win: the older one still has a valid entry but is not tried.
    hvreg::Registry::createKey(hvreg::Hive::CurrentUser, kManager);
    EXPECT_FALSE(ReadConduitSettings("Jo"));
    hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser, QStringLiteral("Software"));
    EXPECT_FALSE(ReadConduitSettings("Jo"));
}

TEST_F(Settings, NothingCarriesOverFromThePreviousRun)
{
    registerConduit();
    setDword(kEntry, QStringLiteral("ExportTextFiles"), 0);
    setDatabasePath(QStringLiteral("/a.mdb"));
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    // g_settings now holds 0 and /a.mdb. With both sources removed, the second read has to put
    // back 1 and an empty path.
    hvreg::Registry::deleteValue(hvreg::Hive::CurrentUser, kEntry,
                                 QStringLiteral("ExportTextFiles"));
    hvreg::Registry::deleteKey(hvreg::Hive::CurrentUser,
                               QStringLiteral("Software\\Pemrik Software"));
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    EXPECT_EQ(g_settings.ExportTextFiles, 1u);
    EXPECT_TRUE(g_settings.DatabasePath.isEmpty());
}

} // namespace
