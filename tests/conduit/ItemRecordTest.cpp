// The handheld's item records against worked bytes in both directions, the local item records'
// comparison, assignment and copies, and the lines of the item text export.

#include "ItemRecord.h"
#include "ConduitApp.h"
#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "ItemKinds.h"
#include "ItemRecordConverter.h"
#include "ItemSchema.h"
#include "ItemTable.h"
#include "SyncCategory.h"
#include "SyncCategoryMgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds item records from plain values, runs them through the converter into a raw handheld
// record and back, and checks the bytes, attributes, comparisons, copies and export lines that
// result. A test fills a record bound to a row of the fixture's table, calls one of the two
// conversion helpers, then reads the record or the raw bytes. Both helpers go through one shared
// buffer, so each conversion replaces the bytes of the one before. The settings, the user and the
// loading flag are globals that change the results, so they are reset around each test.
struct Item {
    std::int32_t kind = ikClient;
    std::string name;
    std::string code;
    std::string client;
    std::optional<double> rate;
};

// The write test applies both tenDoubles and locked, the read test only tenDoubles: a lock bit in
// the bytes has no effect on the values read.
struct ByteCase {
    const char *label;
    Item item;
    bool tenDoubles;
    bool locked;
    // A flags word, high byte first, then an eight-byte rate if 0x01 is set, the name with its
    // zero, the code if 0x02 is set and the client if 0x08 is set. Design with code D1 and a rate
    // takes 2 + 8 + 7 + 3 = 20 bytes.
    Bytes bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ByteCase; a failing case then shows its label instead of a dump of its memory.
void PrintTo(const ByteCase &c, std::ostream *os)
{
    *os << c.label;
}

class ItemRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test, so with several tests in one process the registration has to
        // stand being repeated.
        CConduitApp::RegisterConduitClasses();
        g_settings = ConduitSettings();
        g_user = ConduitUser();
        // Binds record to a new row. Without one it would be unbound, the state that compares
        // unequal and makes Assign return -1 in the tests below.
        table.AppendBlankRecord(record);
    }
    void TearDown() override
    {
        g_settings = ConduitSettings();
        g_user = ConduitUser();
        // TearDown also runs after a failed ASSERT, so the flag cannot stay on and keep the
        // to-save mark off records in later tests.
        g_bLoadingDesktopRecords = false;
    }
    // Leaves the private flag, archive bit, status and ids alone, so a test that reuses a record
    // has to set those itself.
    void fill(CItemRecord &r, const Item &item)
    {
        r.SetCategoryId(item.kind);
        r.SetName(item.name);
        r.SetCode(item.code);
        r.SetClientName(item.client);
        // A missing rate goes in as -1.0, the value for which HasRate is false; 0.0 stays an
        // ordinary rate.
        r.SetRate(item.rate.value_or(-1.0));
    }
    // ToHandheld into a zero-filled 1500-byte buffer: the bytes written.
    Bytes toHandheld(CItemRecord &r, HsRawRecord &d)
    {
        buffer.assign(1500, 0);
        d = HsRawRecord{};
        d.data = buffer.data();
        d.bufferSize = 1500;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that has a result.
        EXPECT_EQ(converter.ToHandheld(r, d), 0);
        // Cut at the size the converter reported, so a wrong recordSize shows up as missing or
        // extra bytes.
        return Bytes(buffer.begin(), buffer.begin() + d.recordSize);
    }
    // FromHandheld of the bytes, with whatever follows them in the buffer.
    std::int32_t fromHandheld(CItemRecord &r, const Bytes &bytes, std::uint8_t attributes = 0,
                              std::int16_t category = ikClient, const Bytes &after = {})
    {
        buffer = bytes;
        buffer.insert(buffer.end(), after.begin(), after.end());
        buffer.resize(1500, 0);
        HsRawRecord d{};
        d.recordId = 4711;
        d.attributes = attributes;
        d.category = category;
        d.data = buffer.data();
        d.bufferSize = 1500;
        // Counts the record's own bytes only. Those in after lie behind the size but inside the
        // buffer, so a read that runs too far picks them up and changes the result.
        d.recordSize = std::uint32_t(bytes.size());
        return converter.FromHandheld(r, d);
    }

    // Has to stay declared before record, which is constructed from it and, as members are
    // destroyed in reverse order, goes first.
    CItemTable table;
    CItemRecord record{table};
    CItemRecordConverter converter{nullptr};
    std::vector<std::uint8_t> buffer;
};

class ItemBytes : public ItemRecords, public ::testing::WithParamInterface<ByteCase>
{};

TEST_P(ItemBytes, TheRecordIsWrittenByteForByte)
{
    const ByteCase &c = GetParam();
    g_settings.TenDoubles = c.tenDoubles;
    g_user.LockAfterSync = c.locked;
    fill(record, c.item);
    HsRawRecord d;
    EXPECT_EQ(toHandheld(record, d), c.bytes);
    // The kind is not among the bytes; it travels beside them as the raw record's category.
    EXPECT_EQ(d.category, c.item.kind);
}

TEST_P(ItemBytes, TheBytesReadBackAsTheItem)
{
    const ByteCase &c = GetParam();
    g_settings.TenDoubles = c.tenDoubles;
    // An id the read has to clear; without it the check for 0 below could pass by itself.
    record.SetItemId(77);
    ASSERT_EQ(fromHandheld(record, c.bytes, 0, std::int16_t(c.item.kind)), 0);
    EXPECT_EQ(record.GetKind(), c.item.kind);
    EXPECT_EQ(record.GetName(), c.item.name);
    EXPECT_EQ(record.GetCode(), c.item.code);
    EXPECT_EQ(record.GetClientName(), c.item.client);
    // The rate has been through single precision: 12.345 comes back as about 12.3450003, while
    // 12.5 is exact.
    EXPECT_EQ(record.GetRate(), double(float(c.item.rate.value_or(-1.0))));
    EXPECT_EQ(record.GetItemId(), 0); // the handheld knows no desktop id
    std::int32_t id = 0;
    record.GetRecordId(id);
    EXPECT_EQ(id, 4711);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemBytes,
    ::testing::Values(ByteCase{"ClientRateAndCode",
                               {ikClient, "Design", "D1", "", 12.5},
                               false,
                               false,
                               {0x00, 0x03, 0x40, 0x29, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                0x44, 0x65, 0x73, 0x69, 0x67, 0x6E, 0x00, 0x44, 0x31, 0x00}},
                      ByteCase{"ClientOfAVersion10Handheld",
                               {ikClient10, "Design", "D1", "", 12.5},
                               true,
                               false,
                               {0x00, 0x03, 0xC8, 0x00, 0x00, 0x00, 0xFF, 0xE4, 0x01, 0x00,
                                0x44, 0x65, 0x73, 0x69, 0x67, 0x6E, 0x00, 0x44, 0x31, 0x00}},
                      ByteCase{"Activity",
                               {ikActivity, "Consulting", "C1", "", 75.0},
                               false,
                               false,
                               {0x00, 0x03, 0x40, 0x52, 0xC0, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x43, 0x6F, 0x6E, 0x73, 0x75, 0x6C,
                                0x74, 0x69, 0x6E, 0x67, 0x00, 0x43, 0x31, 0x00}},
                      ByteCase{"ProjectWithItsClient",
                               {ikProject, "Web", "", "Acme", std::nullopt},
                               false,
                               false,
                               {0x00, 0x08, 0x57, 0x65, 0x62, 0x00, 0x41, 0x63, 0x6D, 0x65, 0x00}},
                      ByteCase{"ProjectWithEverything",
                               {ikProject, "Web", "W1", "Acme", 100.0},
                               false,
                               false,
                               {0x00, 0x0B, 0x40, 0x59, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x57,
                                0x65, 0x62, 0x00, 0x57, 0x31, 0x00, 0x41, 0x63, 0x6D, 0x65, 0x00}},
                      ByteCase{"LockedExpenseType",
                               {ikExpenseType, "Meals", "", "", std::nullopt},
                               false,
                               true,
                               {0x00, 0x10, 0x4D, 0x65, 0x61, 0x6C, 0x73, 0x00}},
                      ByteCase{"EverythingEmpty",
                               {ikPayee, "", "", "", std::nullopt},
                               false,
                               false,
                               {0x00, 0x00, 0x00}},
                      ByteCase{"RateZeroIsARate",
                               {ikPaidBy, "", "", "", 0.0},
                               false,
                               false,
                               {0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
                      ByteCase{"RateInSinglePrecision",
                               {ikClient, "", "", "", 12.345},
                               false,
                               false,
                               {0x00, 0x01, 0x40, 0x28, 0xB0, 0xA3, 0xE0, 0x00, 0x00, 0x00, 0x00}},
                      ByteCase{"WindowsAnsiText",
                               {ikPayee, "Caf\xE9", "", "", std::nullopt},
                               false,
                               false,
                               {0x00, 0x00, 0x43, 0x61, 0x66, 0xE9, 0x00}}));

struct AttributeCase {
    bool secret;
    bool archived;
    std::int32_t status;
    std::uint8_t attributes;
};

TEST_F(ItemRecords, TheAttributesFollowTheRecordsStateBothWays)
{
    // The bits add up: private 0x10, archived 0x08 and modified 0x40 give 0x58. Added and modified
    // share 0x40, and a pending record sends no bit.
    const AttributeCase cases[] = {
        {false, false, hvtable::eStatusNone, 0x00},
        {true, false, hvtable::eStatusNone, 0x10},
        {false, true, hvtable::eStatusNone, 0x08},
        {false, false, hvtable::eStatusDeleted, 0x80},
        {false, false, hvtable::eStatusAdded, 0x40},
        {false, false, hvtable::eStatusModified, 0x40},
        {true, true, hvtable::eStatusModified, 0x58},
        {false, false, hvtable::eStatusPending, 0x00},
    };
    for (const AttributeCase &c : cases) {
        // Cast to int, since a std::uint8_t would be streamed as a character.
        SCOPED_TRACE(int(c.attributes));
        fill(record, {ikActivity, "A", "", "", std::nullopt});
        record.SetPrivate(c.secret);
        record.SetArchiveBit(c.archived);
        record.SetStatus(c.status);
        HsRawRecord d;
        toHandheld(record, d);
        EXPECT_EQ(d.attributes, c.attributes);
    }
    // Not the mirror of the table above: 0x40 reads as 2, modified, even though an added record
    // sends it too, and deletion wins over change, so 0xC0 (0x80 + 0x40) reads as 4.
    const struct {
        std::uint8_t attributes;
        std::int32_t status;
        bool archived;
        bool secret;
    } back[] = {{0x00, 0, false, false}, {0x40, 2, false, false}, {0x80, 4, false, false},
                {0xC0, 4, false, false}, {0x88, 4, true, false},  {0x50, 2, false, true}};
    for (const auto &b : back) {
        SCOPED_TRACE(int(b.attributes));
        // No case expects 9, so a read that left the status untouched would fail, even for 0x00.
        record.SetStatus(9);
        ASSERT_EQ(fromHandheld(record, {0x00, 0x00, 0x41, 0x00}, b.attributes), 0);
        EXPECT_EQ(record.GetStatusValue(), b.status);
        EXPECT_EQ(record.GetArchiveBit(), b.archived);
        // Starts as the opposite of the expected value, so GetPrivate has to write it for the
        // check to pass.
        bool secret = !b.secret;
        record.GetPrivate(secret);
        EXPECT_EQ(secret, b.secret);
    }
}

TEST_F(ItemRecords, AbsentFlagsReadAsNoValueWhateverTheRecordHeld)
{
    // All fields are filled first, so the read has to clear them and not merely skip them. The
    // flags 0x8010 contain none of 0x01, 0x02 and 0x08, which leaves just the name New and its
    // zero.
    fill(record, {ikProject, "Old", "OLD", "Client", 5.0});
    // The locked flag and unknown bits are ignored; no code, client or rate flag: none of them.
    ASSERT_EQ(fromHandheld(record, {0x80, 0x10, 0x4E, 0x65, 0x77, 0x00}, 0x40, ikProject), 0);
    EXPECT_EQ(record.GetName(), "New");
    EXPECT_EQ(record.GetCode(), "");
    EXPECT_EQ(record.GetClientName(), "");
    EXPECT_EQ(record.GetRate(), -1.0);
    EXPECT_FALSE(record.HasRate());
}

// In the first record only 0x41 0x42 follow the flags. The rate is skipped without using them up,
// so they become the name AB. The six bytes behind would complete the eight of a rate, or turn the
// name into ABC, if the size were ignored.
TEST_F(ItemRecords, NothingIsReadBeyondTheRecordsSize)
{
    // A rate flag with fewer than 8 bytes left: no rate; the texts end with the record.
    ASSERT_EQ(fromHandheld(record, {0x00, 0x03, 0x41, 0x42}, 0, ikClient,
                           {0x43, 0x00, 0x44, 0x00, 0x40, 0x29}),
              0);
    EXPECT_EQ(record.GetRate(), -1.0);
    EXPECT_EQ(record.GetName(), "AB");
    EXPECT_EQ(record.GetCode(), "");
    // A name without its zero ends with the record; the bytes after it are not the code.
    ASSERT_EQ(fromHandheld(record, {0x00, 0x02, 0x41, 0x42}, 0, ikClient, {0x00, 0x58, 0x00}), 0);
    EXPECT_EQ(record.GetName(), "AB");
    EXPECT_EQ(record.GetCode(), "");
    // Not even the flags word.
    ASSERT_EQ(fromHandheld(record, {0x00}), 0);
    // A record too short for its flags is still accepted, and the name AB from the read before is
    // cleared.
    EXPECT_EQ(record.GetName(), "");
}

// With the delete bit and a size of 0, the values and the desktop id survive; a read with data
// sets that id to 0.
TEST_F(ItemRecords, ADeletedRecordWithoutDataKeepsItsValues)
{
    fill(record, {ikActivity, "Consulting", "C1", "", 75.0});
    record.SetItemId(9);
    ASSERT_EQ(fromHandheld(record, {}, 0x80, ikActivity), 0);
    EXPECT_EQ(record.GetStatusValue(), hvtable::eStatusDeleted);
    EXPECT_EQ(record.GetName(), "Consulting");
    EXPECT_EQ(record.GetCode(), "C1");
    EXPECT_EQ(record.GetRate(), 75.0);
    EXPECT_EQ(record.GetItemId(), 9);
}

TEST_F(ItemRecords, TextsThatWouldNotFitTheBufferAreRefused)
{
    // The texts alone make 1500 bytes; the flags word and two zeros bring the record to 1504.
    fill(record, {ikClient, std::string(800, 'n'), std::string(700, 'c'), "", std::nullopt});
    // Set up by hand, since toHandheld expects the conversion to succeed.
    buffer.assign(1500, 0);
    HsRawRecord d{};
    d.data = buffer.data();
    d.bufferSize = 1500;
    EXPECT_NE(converter.ToHandheld(record, d), 0);
    // Both start at zero, so these checks show that a refused item leaves no partial record
    // behind.
    EXPECT_EQ(d.recordSize, 0u);
    EXPECT_EQ(buffer, Bytes(1500, 0));
}

// Only the item's values count: private, kind, name, code, client and rate (single precision).
TEST_F(ItemRecords, RecordsCompareByTheItemsValues)
{
    CItemRecord other(table);
    const struct {
        const char *what;
        void (*change)(CItemRecord &);
        // Rates are equal when they round to the same single. Near 12.5 singles lie about
        // 0.00000095 apart, so 12.500000001 becomes 12.5 and 12.501 does not. Names compare with
        // their letter case.
        bool equal;
    } cases[] = {
        {"record id", [](CItemRecord &r) { r.SetRecordId(99); }, true},
        {"status", [](CItemRecord &r) { r.SetStatus(2); }, true},
        {"placement", [](CItemRecord &r) { r.SetPlacement(7); }, true},
        {"desktop id", [](CItemRecord &r) { r.SetItemId(5); }, true},
        {"to be saved", [](CItemRecord &r) { r.SetToSave(true); }, true},
        {"rate, same single", [](CItemRecord &r) { r.SetRate(12.500000001); }, true},
        {"rate", [](CItemRecord &r) { r.SetRate(12.501); }, false},
        {"name", [](CItemRecord &r) { r.SetName("design"); }, false},
        {"code", [](CItemRecord &r) { r.SetCode("D2"); }, false},
        {"client", [](CItemRecord &r) { r.SetClientName("Acme"); }, false},
        {"private", [](CItemRecord &r) { r.SetPrivate(true); }, false},
        {"kind", [](CItemRecord &r) { r.SetCategoryId(ikClient10); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Two new rows for each case, as fill would not undo a private flag set by an earlier one.
        table.PurgeAllRecords();
        table.AppendBlankRecord(record);
        table.AppendBlankRecord(other);
        for (CItemRecord *r : {&record, &other})
            fill(*r, {ikClient, "Design", "D1", "", 12.5});
        c.change(other);
        EXPECT_EQ(record == other, c.equal);
    }
    CItemRecord unbound(table);
    EXPECT_FALSE(record == unbound);
}

// Assign takes over the values and the record id but not the desktop id, so a record read from the
// handheld, whose desktop id is 0, does not wipe out 44.
TEST_F(ItemRecords, AssignmentKeepsTheDesktopIdAndMarksTheRecordToSave)
{
    CItemRecord handheld(table);
    table.AppendBlankRecord(handheld);
    fill(handheld, {ikProject, "Web", "W1", "Acme", 3.0});
    handheld.SetRecordId(12);
    fill(record, {ikProject, "Old", "", "", std::nullopt});
    record.SetItemId(44);
    ASSERT_EQ(record.Assign(handheld), 0);
    EXPECT_TRUE(record == handheld);
    EXPECT_EQ(record.GetItemId(), 44);
    std::int32_t id = 0;
    record.GetRecordId(id);
    EXPECT_EQ(id, 12);
    EXPECT_TRUE(record.IsToSave());

    // Cleared because the first Assign set it; with the loading flag on, the second must leave it
    // off.
    record.SetToSave(false);
    g_bLoadingDesktopRecords = true;
    ASSERT_EQ(record.Assign(handheld), 0);
    EXPECT_FALSE(record.IsToSave());
    CItemRecord unbound(table);
    EXPECT_EQ(unbound.Assign(handheld), -1);
}

TEST_F(ItemRecords, CopiesTakeTheIdsOnlyWithAllFields)
{
    fill(record, {ikActivity, "Consulting", "C1", "", 75.0});
    record.SetRecordId(5);
    record.SetStatus(hvtable::eStatusModified);
    record.SetItemId(9);
    record.SetArchiveBit(true);
    record.SetPrivate(true);
    // With all fields the copy takes record id 5, status 2, item id 9 and the archive bit;
    // without, these are 0 and false. The private flag comes along both times, or the comparison
    // would fail.
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        CItemTable to;
        CItemRecord copy(to);
        ASSERT_EQ(to.AppendCopy(record, copy, all), 0);
        EXPECT_TRUE(copy == record);
        std::int32_t id = -1, placement = -1;
        copy.GetRecordId(id);
        copy.GetPlacement(placement);
        EXPECT_EQ(id, all ? 5 : 0);
        EXPECT_EQ(copy.GetStatusValue(), all ? 2 : 0);
        EXPECT_EQ(copy.GetItemId(), all ? 9 : 0);
        EXPECT_EQ(copy.GetArchiveBit(), all);
        EXPECT_EQ(placement, 0); // a copy gets no placement; a blank record does
        EXPECT_TRUE(copy.IsToSave());
    }
    CItemTable to;
    CItemRecord copy(to);
    to.AppendBlankRecord(copy);
    // Rebinds copy to the second row, hence placement 2.
    to.AppendBlankRecord(copy);
    std::int32_t placement = 0;
    copy.GetPlacement(placement);
    EXPECT_EQ(placement, 2);
    g_bLoadingDesktopRecords = true;
    ASSERT_EQ(to.AppendCopy(record, copy, true), 0);
    EXPECT_FALSE(copy.IsToSave());
    CItemRecord unbound(table);
    // Copying an unbound record returns 0 but adds no row: two blank rows and one copy make the 3
    // below.
    EXPECT_EQ(to.AppendCopy(unbound, copy, true), 0);
    EXPECT_EQ(to.GetRecordCount(), 3);
}

TEST_F(ItemRecords, TheExportLineNamesTheKindByItsCategory)
{
    CSyncCategoryMgr categories;
    // The only category known here; a kind without one is exported as Unfiled.
    categories.Add(std::make_unique<CSyncCategory>(6, 6, "Customer"));
    std::string line;
    ASSERT_EQ(converter.FormatHeader(line, ','), 0);
    // A separator follows each column, the last one too, so lines end with it before the newline.
    EXPECT_EQ(line, "Type,Secret,Description,Code,Rate,\n");
    fill(record, {ikClient, "Design", "D1", "", 12.5});
    ASSERT_EQ(converter.FormatTextLine(record, categories, line, ','), 0);
    EXPECT_EQ(line, "Customer,False,Design,D1,12.50,\n");
    // A private project without code or rate, in a kind the manager lacks; its client is not
    // exported.
    fill(record, {ikProject, "Web", "", "Acme", std::nullopt});
    record.SetPrivate(true);
    ASSERT_EQ(converter.FormatTextLine(record, categories, line, '\t'), 0);
    // The three tabs after Web close the name, the empty code and the empty rate.
    EXPECT_EQ(line, "Unfiled\tTrue\tWeb\t\t\t\n");
    fill(record, {ikClient, "Rates", "", "", 12.345});
    record.SetPrivate(false);
    ASSERT_EQ(converter.FormatTextLine(record, categories, line, ';'), 0);
    // Rates are printed with two decimals, rounded: 12.345 gives 12.35.
    EXPECT_EQ(line, "Customer;False;Rates;;12.35;\n");
}

} // namespace
