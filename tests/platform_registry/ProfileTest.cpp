/*
 * Checks the Profile calls, which keep a section as a key below appKey() and an entry as a value
 * in that key. The tests write through one interface and read through the other, which shows the
 * key and the type that are really stored. They also fix what the getters give for a missing entry
 * or one of another type.
 */
#include "hvreg/Profile.h"
#include "hvreg/Registry.h"

#include "FreshRegistry.h"

#include <gtest/gtest.h>

using namespace hvreg;

using ProfileTest = FreshRegistry;

namespace {
const QString kData = QStringLiteral("Software\\Pemrik Software\\Horavant\\Data");
}

TEST_F(ProfileTest, LivesUnderTheCompanyAndProgramKey)
{
    EXPECT_EQ(Profile::appKey(), "Software\\Pemrik Software\\Horavant");
    ASSERT_TRUE(Profile::WriteProfileString("Data", "DatabasePath", "/home/u/Horavant.MDB"));
    const auto v = Registry::queryValue(Hive::CurrentUser, kData, "DatabasePath");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->type, REG_SZ);
    EXPECT_EQ(v->toString(), "/home/u/Horavant.MDB");

    // New names move the following calls to another key. The old entry is out of sight but not
    // deleted: it is found again once the names are put back, here with section and entry in lower
    // case, since letter case does not count.
    Profile::setRegistryKey("Other Co", "Tool");
    EXPECT_EQ(Profile::appKey(), "Software\\Other Co\\Tool");
    EXPECT_EQ(Profile::GetProfileString("Data", "DatabasePath", "none"), "none");
    Profile::setRegistryKey("Pemrik Software", "Horavant");
    EXPECT_EQ(Profile::GetProfileString("data", "databasepath"), "/home/u/Horavant.MDB");
}

TEST_F(ProfileTest, StringsReadTheirTypesAndDefaults)
{
    Registry::setValue(Hive::CurrentUser, kData, "Exp", RegValue::expandSz("%HOME%/x"));
    Registry::setValue(Hive::CurrentUser, kData, "Bin", RegValue::binary("ab"));
    // A stored empty text is a value, so it reads as "" and not as the default. HasProfileValue()
    // tells it from a missing entry.
    Registry::setValue(Hive::CurrentUser, kData, "Empty", RegValue::sz(""));
    EXPECT_EQ(Profile::GetProfileString("Data", "Exp"), "%HOME%/x"); // not expanded
    EXPECT_EQ(Profile::GetProfileString("Data", "Bin", "dflt"), "dflt");
    EXPECT_EQ(Profile::GetProfileString("Data", "Empty", "dflt"), "");
    EXPECT_EQ(Profile::GetProfileString("Data", "Missing", "dflt"), "dflt");
    EXPECT_EQ(Profile::GetProfileString("NoSection", "Missing", "dflt"), "dflt");
    EXPECT_TRUE(Profile::HasProfileValue("Data", "Empty"));
    EXPECT_FALSE(Profile::HasProfileValue("Data", "Missing"));
}

TEST_F(ProfileTest, IntegersReadDwordsAndNumericText)
{
    struct Case {
        const char *label;
        RegValue stored;
        int expected;
    };
    // 77 is the default and no case stores it, so reading 77 means that the value was refused.
    // Text has to be a number as a whole: " 9 " gives 9, but "12abc" gives 77 and not 12. A dword
    // is read as signed, so 0xffffffff gives -1.
    const Case cases[] = {
        {"dword", RegValue::dword(42), 42},
        {"dword all ones", RegValue::dword(0xffffffffu), -1},
        {"numeric text", RegValue::sz("123"), 123},
        {"numeric text with spaces", RegValue::sz(" 9 "), 9},
        {"negative text", RegValue::sz("-5"), -5},
        {"text that is no number", RegValue::sz("12abc"), 77},
        {"empty text", RegValue::sz(""), 77},
        {"binary", RegValue::binary("\x01\x00\x00\x00"), 77},
    };
    for (const Case &c : cases) {
        // Every case overwrites the same value, so the write must replace the type along with the
        // data.
        Registry::setValue(Hive::CurrentUser, "Software\\Pemrik Software\\Horavant\\Settings", "V",
                           c.stored);
        EXPECT_EQ(Profile::GetProfileInt("Settings", "V", 77), c.expected) << c.label;
    }
    EXPECT_EQ(Profile::GetProfileInt("Settings", "Missing", 77), 77);

    ASSERT_TRUE(Profile::WriteProfileInt("Settings", "Neg", -3));
    const auto v = Registry::queryValue(Hive::CurrentUser,
                                        "Software\\Pemrik Software\\Horavant\\Settings", "Neg");
    EXPECT_EQ(v->type, REG_DWORD);
    EXPECT_EQ(Profile::GetProfileInt("Settings", "Neg", 0), -3);
}

TEST_F(ProfileTest, BinaryRoundTrip)
{
    // The length is given because the first byte is zero; without it the array would end there and
    // be empty.
    const QByteArray state("\x00\x01\x02\xfe\xff", 5);
    // A backslash in the section name makes nested keys, as the keyExists() check below shows.
    ASSERT_TRUE(Profile::WriteProfileBinary("ControlBars\\State", "Bar0", state));
    QByteArray read;
    EXPECT_TRUE(Profile::GetProfileBinary("ControlBars\\State", "Bar0", read));
    EXPECT_EQ(read, state);
    EXPECT_TRUE(Registry::keyExists(Hive::CurrentUser,
                                    "Software\\Pemrik Software\\Horavant\\ControlBars\\State"));
    // A failed read must leave the caller's array alone, both for a missing entry and for one that
    // holds text.
    read = "untouched";
    EXPECT_FALSE(Profile::GetProfileBinary("ControlBars\\State", "Missing", read));
    Profile::WriteProfileString("ControlBars\\State", "Text", "abc");
    EXPECT_FALSE(Profile::GetProfileBinary("ControlBars\\State", "Text", read));
    EXPECT_EQ(read, "untouched");
}
