// What the configuration tool writes is what the conduit reads: the registration is written by
// the tool's own code and read back by the conduit's settings code, option by option.

#include "ConduitSettings.h"
#include "ConduitSetupApp.h"
#include "ConduitTestSupport.h"
#include "TestSupport.h"

#include <QFile>

using namespace ctest;

namespace {

class ConfigRegistration : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        hvreg::Registry::createKey(hvreg::Hive::CurrentUser, kManager);
    }
    hvtest::TempDir dir;
};

// The entry the tool creates at its start holds no options: the conduit takes every default.
TEST_F(ConfigRegistration, ANewEntryGivesTheDefaults)
{
    CConduitSetupApp app;
    app.SaveConduitSettings(); // no entry yet: creates it
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    const ConduitSettings defaults;
    EXPECT_EQ(g_settings.MSAccessIntegrate, defaults.MSAccessIntegrate);
    EXPECT_EQ(g_settings.QIFIntegrate, defaults.QIFIntegrate);
    EXPECT_EQ(g_settings.QIFFilesToInclude, defaults.QIFFilesToInclude);
    EXPECT_EQ(g_settings.ExportTextFiles, defaults.ExportTextFiles);
    EXPECT_EQ(g_settings.ColNameHeader, defaults.ColNameHeader);
    EXPECT_EQ(g_settings.TimestampTextFiles, defaults.TimestampTextFiles);
    EXPECT_EQ(g_settings.FieldSeparator, defaults.FieldSeparator);
    EXPECT_EQ(g_settings.TenDoubles, defaults.TenDoubles);
    EXPECT_EQ(g_settings.MultiUserMode, defaults.MultiUserMode);
    EXPECT_EQ(g_settings.DateFormat, defaults.DateFormat);
    EXPECT_EQ(g_settings.TimeFormat, defaults.TimeFormat);
    EXPECT_EQ(g_settings.ExportCommandLine, defaults.ExportCommandLine);
    EXPECT_EQ(g_settings.LookupFile, defaults.LookupFile);
}

// Every option the tool's OK writes reaches the conduit; the look-up file it names sends the
// handheld to its own database and turns multi-user mode on.
TEST_F(ConfigRegistration, EveryOptionTheToolWritesIsTheOneTheConduitReads)
{
    const QString lookup = dir.file(QStringLiteral("handhelds.txt"));
    ASSERT_TRUE(hvtest::writeFile(lookup, "Jo,Jo Doe,/data/jo.mdb,x,y\n"));
    CConduitSetupApp app;
    app.SaveConduitSettings();
    app.m_nMSAccessIntegrate = 0;
    app.m_nQIFIntegrate = 2;
    app.m_nQIFFilesToInclude = 3;
    app.m_nExportTextFiles = 0;
    app.m_nColNameHeader = 0;
    app.m_nTimestampTextFiles = 0;
    app.m_nFieldSeparator = ',';
    app.m_n10Doubles = 1;
    app.m_nMultiUserMode = 0;
    app.m_strDateFormat = QStringLiteral("%d.%m.%Y");
    app.m_strTimeFormat = QStringLiteral("%H:%M");
    app.m_strExportCommandLine = QStringLiteral("/usr/bin/import --all");
    app.m_strLookupFile = lookup;
    app.SaveConduitSettings(); // the entry exists: the options are written
    setDatabasePath(QStringLiteral("/data/shared.mdb"));

    ASSERT_TRUE(ReadConduitSettings("JO"));
    EXPECT_EQ(g_settings.MSAccessIntegrate, 0u);
    EXPECT_EQ(g_settings.QIFIntegrate, 2u);
    EXPECT_EQ(g_settings.QIFFilesToInclude, 3u);
    EXPECT_EQ(g_settings.ExportTextFiles, 0u);
    EXPECT_EQ(g_settings.ColNameHeader, 0u);
    EXPECT_EQ(g_settings.TimestampTextFiles, 0u);
    EXPECT_EQ(g_settings.fieldSeparator(), ',');
    EXPECT_EQ(g_settings.TenDoubles, 1u);
    EXPECT_EQ(g_settings.MultiUserMode, 1u); // from the look-up file
    EXPECT_EQ(g_settings.DateFormat, QStringLiteral("%d.%m.%Y"));
    EXPECT_EQ(g_settings.TimeFormat, QStringLiteral("%H:%M"));
    EXPECT_EQ(g_settings.ExportCommandLine, QStringLiteral("/usr/bin/import --all"));
    EXPECT_EQ(g_settings.LookupFile, lookup);
    EXPECT_EQ(g_settings.DatabasePath, QStringLiteral("/data/jo.mdb"));

    // Without the look-up file, multi-user mode is the tool's own option.
    app.m_strLookupFile.clear();
    app.m_nMultiUserMode = 1;
    app.SaveConduitSettings();
    ASSERT_TRUE(ReadConduitSettings("Jo"));
    EXPECT_EQ(g_settings.MultiUserMode, 1u);
    EXPECT_EQ(g_settings.DatabasePath, QStringLiteral("/data/shared.mdb"));
    EXPECT_TRUE(g_settings.LookupFile.isEmpty());
}

} // namespace
