// The converters' primitives against worked bytes: texts, the category block, packed dates,
// byte order and both forms of handheld numbers.

#include "ConduitRecord.h"
#include "ConduitSettings.h"
#include "HHRecordConverter.h"
#include "SyncCategoryMgr.h"
#include "hvtable/BaseTable.h"
#include "hvtable/Category.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that character literals can stand beside numbers in one list. Each value is cut to
// a byte.
Bytes hex(std::initializer_list<int> b)
{
    return Bytes(b.begin(), b.end());
}

TEST(Texts, TowardsTheHandheldCarriageReturnsAreDropped)
{
    char dest[16];
    // The filler shows any byte that the call fails to write, such as a missing terminator.
    std::memset(dest, 'x', sizeof dest);
    // The result counts the terminator: of four characters the carriage return goes, which leaves
    // three and a zero.
    EXPECT_EQ(CRecordConverter::TextToHH(dest, "a\r\nb", 4), 4);
    EXPECT_STREQ(dest, "a\nb");
    // Without a carriage return: a counted copy, zeros up to the length.
    std::memset(dest, 'x', sizeof dest);
    // Here the length given decides the result, not the text: five bytes of text and padding plus
    // the terminator make 6.
    EXPECT_EQ(CRecordConverter::TextToHH(dest, "ab", 5), 6);
    EXPECT_EQ(std::memcmp(dest, "ab\0\0\0\0", 6), 0);
    // The length bounds what is taken of the source.
    EXPECT_EQ(CRecordConverter::TextToHH(dest, "abc\r\ndef", 4), 4);
    EXPECT_STREQ(dest, "abc");
}

TEST(Texts, FromTheHandheldLineFeedsGetACarriageReturn)
{
    // The converted text lies in the converter's own work buffer, and the next TextFromHH()
    // overwrites it, so each result is checked before the next call.
    CRecordConverter c(nullptr);
    ASSERT_EQ(c.TextFromHH("a\nb", 3), 0);
    EXPECT_STREQ(c.GetWorkBuffer(), "a\r\nb");
    ASSERT_EQ(c.TextFromHH("abcdef", 4), 0);
    EXPECT_STREQ(c.GetWorkBuffer(), "abcd");
    // Never beyond the work buffer: 8191 characters and the terminator.
    const std::string lines(9000, '\n');
    ASSERT_EQ(c.TextFromHH(lines.c_str(), int(lines.size())), 0);
    // Each line feed needs two characters, so 4095 pairs fill 8190 places. The one left over stays
    // unused, because a pair isn't split.
    EXPECT_EQ(std::strlen(c.GetWorkBuffer()), 8190u);
    const std::string text(9000, 'a');
    ASSERT_EQ(c.TextFromHH(text.c_str(), int(text.size())), 0);
    EXPECT_EQ(std::strlen(c.GetWorkBuffer()), 8191u);
}

// An application information block: changed bits, 16 names of 16 bytes, 16 ids, then bytes
// of the database's own.
Bytes block()
{
    // The names take bytes 2 to 257 and the ids 258 to 273, so index 3 has its name at 50 and its
    // id at 261. Byte 274 is the first one after both.
    Bytes b(300, 0);
    std::memcpy(&b[2 + 0 * 16], "Unfiled", 7);
    std::memcpy(&b[2 + 3 * 16], "Fifteen chars!!", 15);
    b[258 + 0] = 0;
    b[258 + 3] = 130;
    b[274] = 0xAB; // the database's own
    return b;
}

TEST(CategoryBlock, NamesAtTheirIndexesWithIdsAndChangedFlags)
{
    const Bytes b = block();
    CSyncCategoryMgr mgr;
    // The block is passed from the first name on, and the changed bits come as a separate value.
    // 0x0008 is bit 3, so the category at index 3 counts as renamed. The 14 indexes with an empty
    // name give no category.
    ASSERT_EQ(CRecordConverter::CategoriesFromAppInfo(&b[2], 0x0008, mgr), 0);
    ASSERT_EQ(mgr.GetCount(), 2);
    const hvtable::CCategory *first = mgr.FindByIndex(0);
    const hvtable::CCategory *fourth = mgr.FindByIndex(3);
    ASSERT_TRUE(first && fourth);
    EXPECT_EQ(first->GetName(), "Unfiled");
    EXPECT_EQ(first->GetId(), 0);
    EXPECT_FALSE(first->IsNameChanged());
    EXPECT_EQ(fourth->GetName(), "Fifteen chars!!");
    // An id above 127 shows that the byte is read as unsigned.
    EXPECT_EQ(fourth->GetId(), 130);
    EXPECT_TRUE(fourth->IsNameChanged());
}

TEST(CategoryBlock, WrittenBackWithNamesCutToFifteenAndTheRestUntouched)
{
    Bytes b = block();
    hvtable::CCategoryMgr mgr;
    auto wide = std::make_unique<hvtable::CCategory>(5, 200, "");
    wide->SetName("Twenty characters!!!"); // the category keeps 15
    mgr.Add(std::move(wide));
    ASSERT_EQ(CRecordConverter::CategoriesToAppInfo(&b[2], mgr), 0);
    // All but index 5 must be zero, so the names that block() had put at 0 and 3 have to be
    // cleared, as do their ids below.
    Bytes expectedNames(256, 0);
    std::memcpy(&expectedNames[5 * 16], "Twenty characte", 15);
    EXPECT_EQ(Bytes(b.begin() + 2, b.begin() + 258), expectedNames);
    Bytes expectedIds(16, 0);
    expectedIds[5] = 200;
    EXPECT_EQ(Bytes(b.begin() + 258, b.begin() + 274), expectedIds);
    EXPECT_EQ(b[274], 0xAB);
}

std::tm local(std::int64_t t)
{
    const std::time_t tt = std::time_t(t);
    std::tm out{};
    localtime_r(&tt, &out);
    return out;
}

TEST(PackedDate, BitsOfDayMonthAndYear)
{
    std::tm when{};
    when.tm_year = 98;
    when.tm_mon = 2;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    // -1 leaves it to mktime() to find out whether summer time applies, so the test holds in any
    // time zone. The seconds stay 0 because the packed form has no place for them and the way back
    // would lose them.
    when.tm_isdst = -1;
    const std::int64_t t = std::mktime(&when);
    std::uint16_t packed = 0;
    std::uint8_t hour = 0, minute = 0;
    ASSERT_EQ(CRecordConverter::DateToPacked(packed, hour, minute, t), 0);
    EXPECT_EQ(packed, 0x19DE); // day 3 << 11 | month 3 << 7 | 1998 - 1904
    EXPECT_EQ(hour, 14);
    EXPECT_EQ(minute, 5);
    std::int64_t back = 0;
    ASSERT_EQ(CRecordConverter::PackedToDate(packed, hour, minute, back), 0);
    EXPECT_EQ(back, t);
}

TEST(PackedDate, AYearBefore1970AndAMonthOutOfRange)
{
    std::int64_t t = 0;
    // 1954 is raised to 1970; month 13 reads as December.
    EXPECT_EQ(CRecordConverter::PackedToDate(std::uint16_t(10 << 11 | 13 << 7 | 50), 9, 30, t),
              4176);
    const std::tm d = local(t);
    EXPECT_EQ(d.tm_year, 70);
    EXPECT_EQ(d.tm_mon, 11);
    EXPECT_EQ(d.tm_mday, 10);
    EXPECT_EQ(d.tm_hour, 9);
    EXPECT_EQ(d.tm_min, 30);
    // Month 0 reads as December too, yet the call returns 0, so a corrected month alone isn't
    // reported.
    EXPECT_EQ(CRecordConverter::PackedToDate(std::uint16_t(1 << 11 | 0 << 7 | 100), 0, 0, t), 0);
    EXPECT_EQ(local(t).tm_mon, 11);
}

TEST(ByteOrder, LongsAndWordsAreReversed)
{
    EXPECT_EQ(CRecordConverter::HostToHHLong(0x12345678), 0x78563412u);
    EXPECT_EQ(CRecordConverter::HHToHostLong(0x78563412), 0x12345678u);
    EXPECT_EQ(CRecordConverter::SwapWord(0x1234), 0x3412);
    std::vector<std::uint32_t> map = {0x01020304, 0xA0B0C0D0};
    // Reverses the bytes within each element in place. The order of the elements stays.
    CRecordConverter(nullptr).SwapPositionMap(map);
    EXPECT_EQ(map, (std::vector<std::uint32_t>{0x04030201, 0xD0C0B0A0}));
}

struct NumberCase {
    double value;
    bool oldForm;
    Bytes bytes;
    // Kept apart from value because the old form holds 32 bits of mantissa, so some numbers come
    // back slightly changed.
    double readBack;
};

class Numbers : public ::testing::TestWithParam<NumberCase>
{};

TEST_P(Numbers, WrittenAndReadBack)
{
    const NumberCase &c = GetParam();
    // The filler differs from the expected bytes, so a byte of the eight left unwritten would
    // show, even one that should be zero.
    Bytes out(8, 0xEE);
    CRecordConverter::WriteHHDouble(out.data(), c.value, c.oldForm);
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(CRecordConverter::ReadHHDouble(out.data(), c.oldForm), c.readBack);
}

// An old number is its mantissa times two to the power of the signed exponent. For 12.5,
// 0xC8000000 is 3355443200 and 0xFFE4 is -28, and 3355443200 / 2^28 is 12.5.
INSTANTIATE_TEST_SUITE_P(
    Handheld, Numbers,
    ::testing::Values(
        // New form: the IEEE double, most significant byte first.
        NumberCase{1.0, false, hex({0x3F, 0xF0, 0, 0, 0, 0, 0, 0}), 1.0},
        NumberCase{-12.5, false, hex({0xC0, 0x29, 0, 0, 0, 0, 0, 0}), -12.5},
        // Old form: mantissa, exponent, sign byte, zero byte.
        NumberCase{1.5, true, hex({0xC0, 0, 0, 0, 0xFF, 0xE1, 1, 0}), 1.5},
        NumberCase{0.0, true, hex({0, 0, 0, 0, 0xFF, 0xE1, 1, 0}), 0.0},
        NumberCase{12.5, true, hex({0xC8, 0, 0, 0, 0xFF, 0xE4, 1, 0}), 12.5},
        // Just below a power of two the rounded-up mantissa carries into bit 32: it becomes
        // 2^31 with the next exponent, not 0.
        NumberCase{1.9999999999, true, hex({0x80, 0, 0, 0, 0xFF, 0xE2, 1, 0}), 2.0},
        NumberCase{262143.99999, true, hex({0x80, 0, 0, 0, 0xFF, 0xF3, 1, 0}), 262144.0},
        NumberCase{262143.9999, true, hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF2, 1, 0}),
                   4294967295.0 / 16384},
        // A negative amount travels as its magnitude with the sign byte 0xFF.
        NumberCase{-2.5, true, hex({0xA0, 0, 0, 0, 0xFF, 0xE2, 0xFF, 0}), -2.5}));

TEST(NumberForms, TheSettingChoosesTheFormAndThePositionMovesOn)
{
    Bytes out(16, 0);
    int offset = 0;
    // The overloads without a form argument follow this global setting, where 1 selects the old
    // form. The test ends with 0, and the read below relies on that since the second number was
    // written in the new form.
    g_settings.TenDoubles = 1;
    CRecordConverter::WriteHHDouble(out.data(), offset, 1.5);
    g_settings.TenDoubles = 0;
    CRecordConverter::WriteHHDouble(out.data(), offset, 1.0);
    EXPECT_EQ(offset, 16);
    EXPECT_EQ(out, hex({0xC0, 0, 0, 0, 0xFF, 0xE1, 1, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    const std::uint8_t *pos = out.data() + 8;
    double v = 0;
    CRecordConverter::ReadHHDouble(pos, v);
    EXPECT_EQ(v, 1.0);
    EXPECT_EQ(pos, out.data() + 16);
}

TEST(BoundedReads, NothingIsReadPastTheRecordsEnd)
{
    const Bytes rec = hex({0x3F, 0xF0, 0, 0, 0, 0, 0, 'a', 'b'});
    const std::uint8_t *pos = rec.data();
    double v = -1;
    // A number needs eight bytes. With seven the call returns false and leaves both the position
    // and the value as they were.
    EXPECT_FALSE(CRecordConverter::ReadHHDouble(pos, rec.data() + 7, v)); // 7 bytes left
    EXPECT_EQ(pos, rec.data());
    EXPECT_EQ(v, -1);
    std::string text;
    pos = rec.data() + 7;
    CRecordConverter::ReadHHText(pos, rec.data() + rec.size(), text); // no terminator
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(pos, rec.data() + rec.size());
    const Bytes two = hex({'x', 0, 'y', 0});
    pos = two.data();
    // The position moves past the terminator, so the next call starts at the second text. The text
    // is replaced, not appended to.
    CRecordConverter::ReadHHText(pos, two.data() + 4, text);
    EXPECT_EQ(text, "x");
    CRecordConverter::ReadHHText(pos, two.data() + 4, text);
    EXPECT_EQ(text, "y");
}

// The text-file reader skips short lines and comments and ends with 16647.
class LineReader : public CHHRecordConverter
{
public:
    using CHHRecordConverter::CHHRecordConverter;
    std::vector<std::string> lines;
    std::int32_t ParseTextLine(CConduitRecord &, hvtable::CBaseTable &, const char *line,
                               char) override
    {
        // Copies the text, so the list doesn't depend on the reader's buffer after the call.
        lines.emplace_back(line);
        return 0;
    }
};

TEST(TextFile, LinesOfFiveCharactersAtLeastThatAreNoComment)
{
    std::FILE *f = std::tmpfile();
    std::fputs("abc\n;comment line\nfirst line\n\nsecond\n", f);
    // The C library requires repositioning between writing to a stream and reading from it.
    std::rewind(f);
    LineReader reader(nullptr);
    hvtable::CBaseTable table(nullptr, "Lines");
    CConduitRecord record(table);
    // Each call delivers one line to ParseTextLine() and skips what comes before it: the first
    // passes over "abc" and the comment, the second over the empty line.
    EXPECT_EQ(reader.ReadTextFile(record, table, f, '\t'), 0);
    EXPECT_EQ(reader.ReadTextFile(record, table, f, '\t'), 0);
    EXPECT_EQ(reader.ReadTextFile(record, table, f, '\t'), CHHRecordConverter::kEndOfFile);
    // The line feed stays at the end of the text that ParseTextLine() receives.
    EXPECT_EQ(reader.lines, (std::vector<std::string>{"first line\n", "second\n"}));
    std::fclose(f);
}

} // namespace
