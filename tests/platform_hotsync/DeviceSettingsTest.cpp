// device.ini of the emulated handheld.

#include "hvhs/DeviceSettings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using hvhs::DeviceSettings;

namespace {

// Spaces around the equals sign are dropped, and 0x2A reads as 2 * 16 + 10 = 42. Comments, unknown
// keys and the order of lines survive, and a value that is not set again keeps its spelling.
TEST(DeviceSettings, ReadsNumbersInEitherBaseAndKeepsOtherLines)
{
    DeviceSettings s = DeviceSettings::parse("# my handheld\nusername = Jo Doe\nUserId=0x2A\n"
                                             "Colour=blue\nLastSyncPC=12345\n");
    EXPECT_EQ(s.userName(), "Jo Doe");
    EXPECT_EQ(s.userId(), 42u);
    EXPECT_EQ(s.lastSyncPC(), 12345u);
    EXPECT_EQ(s.romVersion(), DeviceSettings::kDefaultRomVersion);
    // Keys match whatever their case: this updates the existing line, which keeps the file's own
    // spelling. A new key goes at the end.
    s.setValue("LASTSYNCPC", "0x00000001");
    s.setValue("ProductId", "Pilot");
    EXPECT_EQ(s.serialize(),
              "# my handheld\nusername=Jo Doe\nUserId=0x2A\nColour=blue\n"
              "LastSyncPC=0x00000001\nProductId=Pilot\n");
}

// A number must be valid to its last character, so 12ab is not read as 12. One too large for the
// type is refused as well.
TEST(DeviceSettings, AMalformedNumberReadsAsItsDefault)
{
    const DeviceSettings s = DeviceSettings::parse("UserId=12ab\nRomVersion=0xGG\nLastSyncPC=\n");
    EXPECT_EQ(s.userId(), 0u);
    EXPECT_EQ(s.romVersion(), DeviceSettings::kDefaultRomVersion);
    EXPECT_EQ(s.lastSyncPC(), 0u);
    EXPECT_FALSE(DeviceSettings::parseNumber("99999999999999999999999"));
}

// Loading a file that does not exist succeeds and leaves the defaults.
TEST(DeviceSettings, AMissingFileIsANewHandheld)
{
    hvtest::TempDir dir;
    DeviceSettings s;
    ASSERT_TRUE(s.load(dir.file(QStringLiteral("device.ini")).toStdString()));
    EXPECT_EQ(s.lastSyncPC(), 0u);
    s.setValue("UserName", "A");
    ASSERT_TRUE(s.save(dir.file(QStringLiteral("device.ini")).toStdString()));
    DeviceSettings back;
    ASSERT_TRUE(back.load(dir.file(QStringLiteral("device.ini")).toStdString()));
    EXPECT_EQ(back.userName(), "A");
}

} // namespace
