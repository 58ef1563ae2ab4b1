/*
 * Checks the byte layout of the engine's records and the helpers that fill them, and the
 * conversion of day numbers to dates. The records have fixed offsets and sizes, so the tests
 * compare them with plain numbers. Texts and day numbers are written into char fields, and the
 * tests read them back as strings, bytes or numbers.
 */
#include "hvprint/Records.h"
#include "hvprint/JulianDay.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// The numbers leave no room for padding: after the 8 bytes up to name, four fields of 256 bytes
// start at 8, 264, 520 and 776 and end at 1032, the size of the record.
TEST(EngineRecords, LayoutsArePackedAtTheirFixedOffsets)
{
    using namespace hvprint;
    struct Case {
        const char *field;
        std::size_t offset, expected;
    };
    const Case cases[] = {
        {"TableLocation.location", offsetof(TableLocation, location), 2},
        {"TableLocationEx.location", offsetof(TableLocationEx, location), 2},
        {"SubreportInfo.name", offsetof(SubreportInfo, name), 2},
        {"ParameterField.valueType", offsetof(ParameterField, valueType), 2},
        {"ParameterField.defaultValueSet", offsetof(ParameterField, defaultValueSet), 4},
        {"ParameterField.currentValueSet", offsetof(ParameterField, currentValueSet), 6},
        {"ParameterField.name", offsetof(ParameterField, name), 8},
        {"ParameterField.prompt", offsetof(ParameterField, prompt), 264},
        {"ParameterField.defaultValue", offsetof(ParameterField, defaultValue), 520},
        {"ParameterField.currentValue", offsetof(ParameterField, currentValue), 776},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.offset, c.expected) << c.field;
    EXPECT_EQ(sizeof(TableLocation), 258u);
    EXPECT_EQ(sizeof(TableLocationEx), 4098u);
    EXPECT_EQ(sizeof(SubreportInfo), 130u);
    EXPECT_EQ(sizeof(ParameterField), 1032u);
}

TEST(EngineRecords, PrepareSetsTheSizeAndClearsFieldsAndTexts)
{
    // Each field gets a value other than the expected one first, so that prepare() has to do the
    // work.
    hvprint::ParameterField p;
    p.structSize = 7;
    p.valueType = p.defaultValueSet = p.currentValueSet = 9;
    p.name[0] = p.prompt[0] = p.defaultValue[0] = p.currentValue[0] = 'x';
    hvprint::prepare(p);
    EXPECT_EQ(p.structSize, 1032);
    EXPECT_EQ(p.valueType + p.defaultValueSet + p.currentValueSet, 0);
    // The OR is 0 only if all four first characters are 0, which makes each text an empty string.
    EXPECT_EQ(p.name[0] | p.prompt[0] | p.defaultValue[0] | p.currentValue[0], 0);
}

TEST(EngineRecords, DayNumbersAreWrittenLittleEndian)
{
    struct Case {
        std::int32_t value;
        unsigned char bytes[4];
    };
    const Case cases[] = {
        {2450845, {0x9d, 0x65, 0x25, 0x00}}, // 02/01/1998
        {2450872, {0xb8, 0x65, 0x25, 0x00}}, // 02/28/1998
        {-1, {0xff, 0xff, 0xff, 0xff}},
    };
    for (const Case &c : cases) {
        char b[4] = {};
        hvprint::writeInt32LE(b, c.value);
        // 2450845 is 0x0025659d, so the lowest byte, 0x9d, comes first. The cast is needed where
        // char is signed, as 0x9d would otherwise compare as a negative number.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<unsigned char>(b[i]), c.bytes[i]) << c.value << " byte " << i;
        EXPECT_EQ(hvprint::readInt32LE(b), c.value);
    }
}

TEST(EngineRecords, CopyTextCutsAtACharacterBoundary)
{
    // Six bytes hold five characters and the closing zero. A text that is cut is still stored and
    // terminated, and the result false reports the loss.
    char field[6];
    EXPECT_TRUE(hvprint::copyText(field, sizeof field, "abcde"));
    EXPECT_STREQ(field, "abcde");
    EXPECT_FALSE(hvprint::copyText(field, sizeof field, "abcdef"));
    EXPECT_STREQ(field, "abcde");
    // "abcd" and a two-byte letter: the letter does not fit whole and is left out.
    EXPECT_FALSE(hvprint::copyText(field, sizeof field, "abcd\xc3\xa9"));
    EXPECT_STREQ(field, "abcd");
}

TEST(JulianDay, DayNumbersComeBackAsTheDatesThatMadeThem)
{
    struct Case {
        long day;
        int y, m, d;
    };
    // Day 2299160 is 15 October 1582 and the day before it is 4 October: earlier dates follow the
    // Julian calendar. There is no year 0, so the day before 1 January of year 1 falls in year -1.
    const Case cases[] = {
        {2451544, 2000, 1, 1},   {2450814, 1998, 1, 1},   {2450845, 1998, 2, 1},
        {2450872, 1998, 2, 28},  {2299160, 1582, 10, 15}, // the first Gregorian day
        {2299159, 1582, 10, 4},                           // the last Julian one
        {1757582, 100, 1, 1}, // the "All" preset, in the Julian calendar
        {5373483, 9999, 12, 31}, {1721423, 1, 1, 1},      {1721422, -1, 12, 31},
    };
    for (const Case &c : cases) {
        int y = 0, m = 0, d = 0;
        hvprint::julianDayToDate(c.day, y, m, d);
        EXPECT_EQ(QDate(y, m, d), QDate(c.y, c.m, c.d)) << c.day;
    }
    // QDate counts the proleptic Gregorian calendar: two days apart in the year 100.
    EXPECT_EQ(hvprint::julianDayToQDate(1757582), QDate(100, 1, 1));
    // These day numbers run one behind Qt's, which gives 1 January 2000 the number 2451545 instead
    // of 2451544; hence the + 1 to name the same day.
    EXPECT_EQ(QDate::fromJulianDay(1757582 + 1), QDate(99, 12, 30));
}

} // namespace
