// The expense record against worked bytes (both number forms, odometers, dates at the ends of
// the date word, time zones), what comes back from the handheld, malformed records, the record
// operations, and the 470-byte application information with its currency table.

#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "CurrencyTable.h"
#include "ExpenseRecordConverter.h"
#include "ExpenseTestSupport.h"
#include "SyncCategory.h"
#include "SyncCategoryMgr.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace xtest;

namespace {

// Drives the expense record converter in both directions and compares its bytes and fields with
// worked values. Outgoing tests go through send(), which fills the record from a plain Expense and
// returns the converted bytes; incoming ones mostly go through receive(), which converts bytes and
// reads the record back. The fixture binds one record to one table and owns the buffer that the
// descriptor points into. Settings, user and currency table are global state that affects the
// conversion, so they are reset around each test, and a test sets them before it converts.
class ExpenseRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_settings = ConduitSettings();
        g_user = ConduitUser();
        g_currencyTable.Clear();
        table.AppendBlankRecord(record);
    }
    void TearDown() override
    {
        // Tests change these globals, and without the reset a setting such as TenDoubles would
        // carry over into other suites of the same program.
        g_settings = ConduitSettings();
        g_user = ConduitUser();
        g_currencyTable.Clear();
    }
    // The descriptor as the engine passes it: a zero-filled 16384-byte buffer.
    void fresh(const Bytes &bytes = {})
    {
        // The buffer is filled before its address goes into the descriptor, since assign() may
        // move the storage. The input must fit in 16384 bytes; the copy does not check it.
        buffer.assign(16384, 0);
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        // A new descriptor also clears the id, category and attributes, so callers set those after
        // fresh() and not before.
        d = HsRawRecord{};
        d.data = buffer.data();
        d.bufferSize = 16384;
        d.recordSize = std::uint32_t(bytes.size());
    }
    // The record's handheld bytes (empty when ToHandheld refuses it with `expected`).
    Bytes send(const Expense &e, std::int32_t expected = 0)
    {
        setExpense(record, e);
        fresh();
        EXPECT_EQ(converter.ToHandheld(record, d), expected);
        // fresh() leaves the record size at 0, so a refusal that does not set it yields an empty
        // result.
        return Bytes(buffer.begin(), buffer.begin() + d.recordSize);
    }
    Expense receive(const Bytes &bytes, std::uint8_t attributes = 0, std::uint32_t id = 77)
    {
        fresh(bytes);
        d.recordId = id;
        d.attributes = attributes;
        EXPECT_EQ(converter.FromHandheld(record, d), 0);
        return getExpense(record);
    }

    // Makes UTC the local zone for the tests; one that needs another zone creates its own Zone in
    // its body.
    const Zone utc{"UTC"};
    CExpenseTable table;
    // Built from the table, so the table has to stay declared above it.
    CExpenseRecord record{table};
    CExpenseRecordConverter converter{nullptr};
    std::vector<std::uint8_t> buffer;
    HsRawRecord d{};
};

Expense c4()
{
    Expense e;
    e.date = localDay(1998, 3, 3);
    e.amount = 20.0;
    e.rate = 0.5;
    // The currency slot sits in the flags from bit 2 upwards. Slot 1 adds 4 to the reimbursable
    // bit 1, which gives the 00 05 in the expected bytes.
    e.flags = kExpenseReimbursable | 1 << 2;
    e.client = "Acme";
    e.type = "Meals";
    e.paidBy = "Visa Card";
    e.payee = "Cafe";
    e.purpose = "Lunch";
    return e;
}

Expense mileage()
{
    Expense e;
    e.date = localDay(1998, 3, 3);
    e.amount = double(12.34f); // the local table's single
    e.rate = 1.0;
    e.flags = kExpenseReceipt;
    e.type = "Mileage";
    e.begin = 1000.0;
    e.end = 1042.5;
    // The carriage return is dropped on the way out and put back on the way in, so this same entry
    // serves as the expected value in both directions.
    e.notes = "a\r\nb";
    return e;
}

Expense bare(std::int64_t date = 0, std::int32_t flags = 0)
{
    Expense e;
    e.date = date ? date : localDay(1998, 3, 3);
    e.flags = flags;
    return e;
}

Expense with(Expense e, void (*change)(Expense &))
{
    change(e);
    return e;
}

const char kC4Texts[] = "41 63 6D 65 00 4D 65 61 6C 73 00 56 69 73 61 20 43 61 72 64 00 43 61 66 "
                        "65 00 4C 75 6E 63 68 00";

// One outgoing case: the zone and the two settings to apply, the entry to convert and the bytes
// expected from it.
struct OutCase {
    const char *name;
    const char *zone;
    bool oldForm;
    bool lock;
    Expense entry;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OutCase. Failure messages then show the case name instead of a dump of the object.
void PrintTo(const OutCase &c, std::ostream *os)
{
    *os << c.name;
}

class OutgoingExpense : public ExpenseRecordTest, public ::testing::WithParamInterface<OutCase>
{};

TEST_P(OutgoingExpense, RecordsReachTheHandheldAsTheseBytes)
{
    const OutCase &c = GetParam();
    // Has to exist before localDay() is called below, otherwise the midnight would be that of UTC.
    const Zone zone(c.zone);
    g_settings.TenDoubles = c.oldForm;
    g_user.LockAfterSync = c.lock;
    Expense e = c.entry;
    // The cases give the dates as UTC midnights; the zone's own midnight of that day is sent.
    std::tm tm{};
    const std::time_t t = std::time_t(e.date);
    gmtime_r(&t, &tm);
    e.date = localDay(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    EXPECT_EQ(send(e), hex(c.bytes));
}

// The date word is (year - 1904) << 9 | month << 5 | day, high byte first: 3 March 1998 is 94 << 9
// | 3 << 5 | 3 = 0xBC63. Amount and flags follow, then a word of presence bits that says which
// optional parts come next. In the Odometers case 0x0023 is 0x20 for the two odometers, 0x02 for
// the type and 0x01 for the notes. C4 has 0x10 for the rate and 0x08 for the client.
INSTANTIATE_TEST_SUITE_P(
    ExpenseRecord, OutgoingExpense,
    ::testing::Values(
        OutCase{"C4", "UTC", false, false, c4(),
                std::string("BC 63 40 34 00 00 00 00 00 00 00 05 0E 1A 3F E0 00 00 00 00 00 00 ")
                    + kC4Texts},
        OutCase{"C4OldForm", "UTC", true, false, c4(),
                std::string("BC 63 A0 00 00 00 FF E5 01 00 00 05 0E 1A 80 00 00 00 FF E0 01 00 ")
                    + kC4Texts},
        // Rate 1.0 is not sent; the single 12.34 goes as its widened double; CR dropped.
        OutCase{"Odometers", "UTC", false, false, mileage(),
                "BC 63 40 28 AE 14 80 00 00 00 00 02 00 23 40 8F 40 00 00 00 00 00 40 90 4A 00 00 "
                "00 00 00 4D 69 6C 65 61 67 65 00 61 0A 62 00"},
        OutCase{"InBerlin", "Europe/Berlin", false, false, mileage(),
                "BC 63 40 28 AE 14 80 00 00 00 00 02 00 23 40 8F 40 00 00 00 00 00 40 90 4A 00 00 "
                "00 00 00 4D 69 6C 65 61 67 65 00 61 0A 62 00"},
        // The locked bit is LockAfterSync's, whatever the record holds; other bits stay.
        OutCase{"LockedBitClearedWhenOff", "UTC", false, false, bare(0, 0x0145),
                "BC 63 00 00 00 00 00 00 00 00 01 05 00 00"},
        OutCase{"LockedBitSetWhenOn", "UTC", false, true, bare(0, 0x0005),
                "BC 63 00 00 00 00 00 00 00 00 00 45 00 00"},
        OutCase{"NoRateIsNotSent", "UTC", false, false,
                with(bare(), [](Expense &e) { e.rate = -1.0; }),
                "BC 63 00 00 00 00 00 00 00 00 00 00 00 00"},
        OutCase{"RateZeroIsSent", "UTC", false, false,
                with(bare(), [](Expense &e) { e.rate = 0.0; }),
                "BC 63 00 00 00 00 00 00 00 00 00 00 00 10 00 00 00 00 00 00 00 00"},
        // Without a begin odometer neither goes, whatever the end holds.
        OutCase{"NoBeginNoOdometers", "UTC", false, false,
                with(bare(), [](Expense &e) { e.end = 50.0; }),
                "BC 63 00 00 00 00 00 00 00 00 00 00 00 00"},
        OutCase{"ZeroBeginSendsBoth", "UTC", false, false,
                with(bare(), [](Expense &e) { e.begin = 0.0, e.end = 1.5; }),
                "BC 63 00 00 00 00 00 00 00 00 00 00 00 20 00 00 00 00 00 00 00 00 3F F8 00 00 00 "
                "00 00 00"},
        OutCase{"Date2026", "UTC", false, false, bare(localDay(2026, 11, 1)),
                "F5 61 00 00 00 00 00 00 00 00 00 00 00 00"},
        OutCase{"LastDate", "UTC", false, false, bare(localDay(2031, 12, 31)),
                "FF 9F 00 00 00 00 00 00 00 00 00 00 00 00"},
        OutCase{"FirstDate", "UTC", false, false, bare(-2082844800),
                "00 21 00 00 00 00 00 00 00 00 00 00 00 00"}),
    [](const auto &info) { return std::string(info.param.name); });

// The local date is the local midnight of a day: in Berlin 1998-03-03 00:30 is 2 March in UTC.
TEST_F(ExpenseRecordTest, TheDayIsTheLocalOne)
{
    const Zone berlin("Europe/Berlin");
    // 1800 seconds make it 00:30, which is 23:30 of the day before in UTC. A conversion through
    // UTC would give BC 62.
    const Bytes bytes = send(bare(localDay(1998, 3, 3) + 1800));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xBC);
    EXPECT_EQ(bytes[1], 0x63);
}

// Dates the word cannot hold are refused rather than wrapped into another century.
TEST_F(ExpenseRecordTest, DatesOutsideTheWordAreRefused)
{
    // Seven bits hold the year, so 2031 (127) is the last one. 2032 would be 128, and 128 << 9 =
    // 0x10000 no longer fits the word and would come out as 1904.
    for (const std::int64_t date :
         {localDay(2032, 1, 1), localDay(2100, 6, 1), localDay(1903, 12, 31)}) {
        SCOPED_TRACE(date);
        EXPECT_TRUE(send(bare(date), -1).empty());
    }
}

TEST_F(ExpenseRecordTest, TheHeaderCarriesPrivateArchivedDeletedAndChanged)
{
    const struct {
        bool secret;
        bool archived;
        std::int32_t status;
        std::uint8_t attributes;
    } cases[] = {
        {false, false, hvtable::eStatusNone, 0},
        {true, false, hvtable::eStatusNone, SYNC_REC_PRIVATE},
        {false, true, hvtable::eStatusNone, SYNC_REC_ARCHIVED},
        {false, false, hvtable::eStatusDeleted, SYNC_REC_DELETED},
        {false, false, hvtable::eStatusAdded, SYNC_REC_DIRTY},
        {true, false, hvtable::eStatusModified, SYNC_REC_PRIVATE | SYNC_REC_DIRTY},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.attributes));
        Expense e = bare();
        e.secret = c.secret;
        e.status = c.status;
        // The archive bit is not part of Expense, so it is set on the record itself. It is set in
        // each round because the record is reused and would keep the bit from the round before.
        record.SetArchiveBit(c.archived);
        send(e);
        EXPECT_EQ(d.attributes, c.attributes);
    }
}

TEST_F(ExpenseRecordTest, TheCategoryTravelsAsItsIndex)
{
    CSyncCategoryMgr categories;
    categories.Add(std::make_unique<CSyncCategory>(3, 130, "Trip", false));
    // The converter works with this object through a pointer and outlives it, so it must not
    // convert again once the test body has ended.
    converter.SetCategories(&categories);
    Expense e = bare();
    e.category = 130;
    send(e);
    EXPECT_EQ(d.category, 3);
    e.category = 131; // unknown: index 0
    send(e);
    EXPECT_EQ(d.category, 0);
    EXPECT_EQ(receive(hex("BC 63 00 00 00 00 00 00 00 00 00 00 00 00")).category, 0);
    // receive() has no category parameter and leaves the index at 0, so the descriptor is filled
    // by hand here. Index 3 then has to come back as the desktop id 130.
    fresh(hex("BC 63 00 00 00 00 00 00 00 00 00 00 00 00"));
    d.category = 3;
    converter.FromHandheld(record, d);
    EXPECT_EQ(getExpense(record).category, 130);
}

// One incoming case: the bytes as received and the record they must become. The record id is left
// out, as the test adds it.
struct InCase {
    const char *name;
    std::string bytes;
    Expense expected;
};

void PrintTo(const InCase &c, std::ostream *os)
{
    *os << c.name;
}

class IncomingExpense : public ExpenseRecordTest, public ::testing::WithParamInterface<InCase>
{};

TEST_P(IncomingExpense, HandheldBytesBecomeThisRecord)
{
    const InCase &c = GetParam();
    Expense expected = c.expected;
    // The id that receive() passes by default.
    expected.recordId = 77;
    EXPECT_EQ(receive(hex(c.bytes)), expected);
}

// A missing rate and a rate of 1.0 are both sent as no rate, so the difference cannot survive the
// trip. Entries that carry a rate of their own pass through unchanged.
Expense incoming(Expense e)
{
    // Read back: no rate is 1.0, no odometers -1.0 each.
    if (e.rate == -1.0)
        e.rate = 1.0;
    return e;
}

// Short records keep what was complete before the cut. With AmountCutShort the date is still taken
// and the amount is not. In RateCutShort six bytes follow the presence word where the rate alone
// needs eight, and the client announced after it is not picked out of the leftovers either. A year
// before 1970 is raised to 1970: 0x78 >> 1 = 60 means 1964, while month and day stay.
INSTANTIATE_TEST_SUITE_P(
    ExpenseRecord, IncomingExpense,
    ::testing::Values(
        InCase{"C7", "BC 63 40 3E 00 00 00 00 00 00 00 08 00 02 48 6F 74 65 6C 00",
               incoming(with(bare(0, 2 << 2),
                             [](Expense &e) {
                                 e.amount = 30.0;
                                 e.type = "Hotel";
                             }))},
        InCase{"C4",
               std::string("BC 63 40 34 00 00 00 00 00 00 00 05 0E 1A 3F E0 00 00 00 00 00 00 ")
                   + kC4Texts,
               c4()},
        InCase{
            "OdometersAndNotes",
            "BC 63 40 28 AE 14 80 00 00 00 00 02 00 23 40 8F 40 00 00 00 00 00 40 90 4A 00 00 00 "
            "00 00 4D 69 6C 65 61 67 65 00 61 0A 62 00",
            mileage()},
        // The locked bit and other bits stay locally as received.
        InCase{"FlagsKeptWhole", "BC 63 00 00 00 00 00 00 00 00 81 45 00 00",
               incoming(bare(0, 0x8145))},
        InCase{"YearBefore1970", "78 63 00 00 00 00 00 00 00 00 00 00 00 00",
               incoming(bare(localDay(1970, 3, 3)))},
        InCase{"MonthZeroIsDecember", "BC 03 00 00 00 00 00 00 00 00 00 00 00 00",
               incoming(bare(localDay(1998, 12, 3)))},
        // Malformed: presence bits beyond the record's end, a text without its zero, a rate cut
        // short. Nothing past the record is read.
        InCase{"TextWithoutItsZero", "BC 63 00 00 00 00 00 00 00 00 00 00 00 08 41 63 6D 65",
               incoming(with(bare(), [](Expense &e) { e.client = "Acme"; }))},
        InCase{"PresenceBeyondTheEnd", "BC 63 00 00 00 00 00 00 00 00 00 00 0F 3F",
               incoming(bare())},
        InCase{"RateCutShort", "BC 63 00 00 00 00 00 00 00 00 00 00 00 18 3F E0 00 41 63 00",
               incoming(bare())},
        InCase{"AmountCutShort", "BC 63 40 34 00", incoming(bare())}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExpenseRecordTest, HandheldHeaderGivesStatusArchiveAndPrivate)
{
    const Bytes bytes = hex("BC 63 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(receive(bytes, SYNC_REC_DIRTY).status, hvtable::eStatusModified);
    EXPECT_TRUE(receive(bytes, SYNC_REC_PRIVATE).secret);
    receive(bytes, SYNC_REC_DELETED | SYNC_REC_ARCHIVED);
    // receive() returns a plain Expense without the archive bit, so the record is asked directly.
    EXPECT_TRUE(record.GetArchiveBit());
    EXPECT_EQ(getExpense(record).status, hvtable::eStatusDeleted);

    // A deletion without data leaves the fields as they were.
    setExpense(record, c4());
    // Called without bytes it gives a record size of 0, which is how a deletion without data
    // arrives.
    fresh();
    d.recordId = 5;
    d.attributes = SYNC_REC_DELETED;
    ASSERT_EQ(converter.FromHandheld(record, d), 0);
    // The id and the status still come from the descriptor; the remaining fields are those set
    // before the call.
    Expense expected = c4();
    expected.recordId = 5;
    expected.status = hvtable::eStatusDeleted;
    EXPECT_EQ(getExpense(record), expected);
}

TEST_F(ExpenseRecordTest, EqualityIgnoresIdsStatusAndTheHighFlagBits)
{
    CExpenseRecord other(table);
    table.AppendBlankRecord(other);
    setExpense(record, c4());
    // Each case changes a new copy of c4(), so the changes do not add up. The flags count in part:
    // receipt and currency slot make records differ, the locked bit 0x40 and bit 0x0100 do not.
    const struct {
        const char *what;
        void (*change)(Expense &);
        bool equal;
    } cases[] = {
        {"same", [](Expense &) {}, true},
        {"locked bit", [](Expense &e) { e.flags |= kExpenseLocked; }, true},
        {"bit 0x0100", [](Expense &e) { e.flags |= 0x0100; }, true},
        {"expense id", [](Expense &e) { e.expenseId = 9; }, true},
        {"record id and status", [](Expense &e) { e.recordId = 3, e.status = 2; }, true},
        {"currency slot", [](Expense &e) { e.flags = kExpenseReimbursable | 2 << 2; }, false},
        {"receipt", [](Expense &e) { e.flags |= kExpenseReceipt; }, false},
        {"end odometer", [](Expense &e) { e.end = 5.0; }, false},
        {"rate", [](Expense &e) { e.rate = 0.25; }, false},
        {"payee", [](Expense &e) { e.payee = "Bar"; }, false},
        {"notes", [](Expense &e) { e.notes = "n"; }, false},
        {"private", [](Expense &e) { e.secret = true; }, false},
        {"date", [](Expense &e) { e.date += 86400; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setExpense(other, with(c4(), c.change));
        EXPECT_EQ(record == other, c.equal);
    }
}

TEST_F(ExpenseRecordTest, AssignTakesAllButTheExpenseIdAndMarksToSave)
{
    CExpenseRecord other(table);
    table.AppendBlankRecord(other);
    Expense source = c4();
    source.expenseId = 12;
    source.recordId = 77;
    setExpense(other, source);
    // A distinct id of its own, so that taking over the source's 12 would show.
    record.SetExpenseId(3);
    ASSERT_EQ(record.Assign(other), 0);
    Expense expected = source;
    expected.expenseId = 3;
    EXPECT_EQ(getExpense(record), expected);
    EXPECT_TRUE(record.IsToSave());

    // While this global is set, Assign copies the values but does not mark the record to save. The
    // fixture does not reset it, so the check in between is an EXPECT: a failing ASSERT would
    // return and leave the flag on for later tests.
    g_bLoadingDesktopRecords = true;
    record.SetToSave(false);
    EXPECT_EQ(record.Assign(other), 0);
    g_bLoadingDesktopRecords = false;
    EXPECT_FALSE(record.IsToSave());

    // Never appended to the table, so it has no row to write to and Assign reports that.
    CExpenseRecord unbound(table);
    EXPECT_EQ(unbound.Assign(other), CExpenseRecord::kNotBound);
}

TEST_F(ExpenseRecordTest, AppendCopyTakesOdometersOnlyWithABeginOdometer)
{
    Expense source = c4();
    source.end = 50.0; // no begin odometer
    source.expenseId = 12;
    source.recordId = 77;
    source.status = hvtable::eStatusModified;
    setExpense(record, source);
    record.SetArchiveBit(true);
    // A second table, so the copy cannot be mistaken for the source row.
    CExpenseTable to;
    CExpenseRecord copy(to);
    ASSERT_EQ(to.AppendCopy(record, copy, true), 0);
    Expense expected = source;
    // -1.0 stands for no odometer. The end value of 50.0 is lost because the begin odometer is
    // missing, whereas mileage() below has both and keeps both.
    expected.end = -1.0;
    EXPECT_EQ(getExpense(copy), expected);
    EXPECT_TRUE(copy.GetArchiveBit());
    EXPECT_TRUE(copy.IsToSave());

    setExpense(record, mileage());
    CExpenseRecord values(to);
    ASSERT_EQ(to.AppendCopy(record, values, false), 0);
    EXPECT_EQ(getExpense(values), mileage());
    EXPECT_EQ(to.GetRecordCount(), 2);
}

// ---- The application information: categories, then the eight currency slots.

// The block after C4: "Unfiled" at index 0, slot 0 "US$" at 1.0, slot 1 "DM" at 0.5.
Bytes afterC4()
{
    Bytes block(CCurrencyTable::kAppInfoSize, 0);
    const auto put = [&block](std::size_t at, const char *bytes) {
        const Bytes b = hex(bytes);
        std::copy(b.begin(), b.end(), block.begin() + std::ptrdiff_t(at));
    };
    put(0x0000, "00 00 55 6E 66 69 6C 65 64 00");
    put(0x0116, "55 53 24 00");
    put(0x0126, "44 4D 00");
    put(0x0196, "3F F0 00 00 00 00 00 00 3F E0 00 00 00 00 00 00");
    return block;
}

// The result points into the block, so the block must outlive it and must not be resized
// afterwards. The sizes are 16-bit, which limits a block to 65535 bytes.
HsAppInfo infoOf(Bytes &block)
{
    HsAppInfo info{};
    info.buffer = block.data();
    info.bufferSize = std::uint16_t(block.size());
    info.dataSize = info.bufferSize;
    return info;
}

TEST_F(ExpenseRecordTest, TheApplicationInformationHoldsCategoriesAndCurrencies)
{
    Bytes block = afterC4();
    // Resized before infoOf() takes the address. The bytes after the table are there to show that
    // a longer block is accepted.
    block.resize(800, 0);
    HsAppInfo info = infoOf(block);
    CSyncCategoryMgr categories;
    // A leftover that reading has to clear; the loop below checks slot 4 with the others.
    g_currencyTable[4].desktopId = 9; // from an earlier run
    ASSERT_EQ(converter.ReadAppInfo(info, categories), 0);
    ASSERT_EQ(categories.GetCount(), 1);
    EXPECT_EQ(categories.FindByIndex(0)->GetName(), "Unfiled");
    EXPECT_EQ(g_currencyTable[0].symbol, "US$");
    EXPECT_EQ(g_currencyTable[0].rate, 1.0);
    EXPECT_EQ(g_currencyTable[1].symbol, "DM");
    EXPECT_EQ(g_currencyTable[1].rate, 0.5);
    for (int i = 0; i < CCurrencyTable::kSlots; ++i) {
        SCOPED_TRACE(i);
        // No slot names a desktop currency until the currency synchronisation says which.
        EXPECT_EQ(g_currencyTable[i].desktopId, CCurrencyTable::kNoDesktopId);
        if (i > 1) {
            EXPECT_EQ(g_currencyTable.Symbol(i), "");
        }
    }
    // Slots run from 0 to 7. An index on either side gives an empty symbol or no desktop id
    // instead of reading outside the table.
    EXPECT_EQ(g_currencyTable.Symbol(8), "");
    EXPECT_EQ(g_currencyTable.DesktopId(-1), CCurrencyTable::kNoDesktopId);

    // Written back as read: byte for byte.
    Bytes out(800, 0);
    HsAppInfo written = infoOf(out);
    // Categories and currencies are written by separate calls, and the comparison below needs the
    // result of both.
    ASSERT_EQ(converter.WriteAppInfo(written, categories), 0);
    converter.WriteCurrencyTable(written);
    EXPECT_EQ(out, block);
}

TEST_F(ExpenseRecordTest, CurrencySymbolsAreCutAndFreeSlotsWriteOneZero)
{
    Bytes block = afterC4();
    // Slot 2 held a symbol and a rate; slot 3 holds 16 bytes without a zero.
    std::memcpy(&block[278 + 32], "OLDSYM", 6);
    std::memset(&block[406 + 16], 0x11, 8);
    std::memcpy(&block[278 + 48], "ABCDEFGHIJKLMNOP", 16);
    HsAppInfo info = infoOf(block);
    converter.ReadCurrencyTable(info);
    // The sixteenth byte is reserved for the zero, so 15 characters are kept even when the stored
    // text fills its field.
    EXPECT_EQ(g_currencyTable[3].symbol, "ABCDEFGHIJKLMNO");

    g_currencyTable[0].symbol.clear();                  // freed
    g_currencyTable[1].rate = 2.0;                      // a new rate
    g_currencyTable[2] = CurrencySlot();                // freed
    g_currencyTable[3].symbol = "abcdefghijklmnopqrst"; // 20 characters
    g_currencyTable[3].rate = 0.25;
    Bytes expected = block;
    // A slot with an empty symbol gets one zero at the start of its symbol; the rest of the symbol
    // and the rate keep their old bytes.
    expected[278] = 0; // "S$" and slot 0's rate 1.0 stay
    std::memcpy(&expected[406 + 8], hex("40 00 00 00 00 00 00 00").data(), 8);
    expected[278 + 32] = 0; // "LDSYM" and the 0x11 rate bytes stay
    // Sixteen bytes are copied from a 15-character literal, so its terminating zero is included.
    std::memcpy(&expected[278 + 48], "abcdefghijklmno", 16);
    std::memcpy(&expected[406 + 24], hex("3F D0 00 00 00 00 00 00").data(), 8);
    converter.WriteCurrencyTable(info);
    EXPECT_EQ(block, expected);

    // A block too short for the table is left alone.
    Bytes shortBlock(400, 0x55);
    HsAppInfo small = infoOf(shortBlock);
    converter.WriteCurrencyTable(small);
    EXPECT_EQ(shortBlock, Bytes(400, 0x55));
}

TEST_F(ExpenseRecordTest, OldFormRatesAndAFreshDatabasesEmptyBlock)
{
    g_settings.TenDoubles = 1;
    Bytes block(800, 0);
    std::memcpy(&block[278], "DM", 2);
    // The old form holds a 32-bit mantissa, a signed 16-bit exponent and a sign byte: 0x80000000 *
    // 2^-32 = 0.5. The 20.0 written below is 0xA0000000 * 2^-27.
    std::memcpy(&block[406], hex("80 00 00 00 FF E0 01 00").data(), 8); // 0.5
    HsAppInfo info = infoOf(block);
    converter.ReadCurrencyTable(info);
    EXPECT_EQ(g_currencyTable[0].rate, 0.5);
    g_currencyTable[0].rate = 20.0;
    converter.WriteCurrencyTable(info);
    EXPECT_EQ(Bytes(block.begin() + 406, block.begin() + 414), hex("A0 00 00 00 FF E5 01 00"));

    // A database just created has an empty block: no currency at all.
    Bytes empty(800, 0);
    HsAppInfo none = infoOf(empty);
    CSyncCategoryMgr categories;
    // Slot 0 still holds "DM" from the first half, so reading an empty block has to clear old
    // symbols as well.
    ASSERT_EQ(converter.ReadAppInfo(none, categories), 0);
    for (int i = 0; i < CCurrencyTable::kSlots; ++i)
        EXPECT_TRUE(g_currencyTable[i].symbol.empty());

    // Has no buffer at all, which is an error with its own code for reading and for writing,
    // unlike the empty block above.
    HsAppInfo missing{};
    EXPECT_EQ(converter.ReadAppInfo(missing, categories), CExpenseRecordConverter::kNoAppInfoRead);
    EXPECT_EQ(converter.WriteAppInfo(missing, categories),
              CExpenseRecordConverter::kNoAppInfoWrite);
}

// Without desktop integration the handheld keeps its currencies as they are.
TEST_F(ExpenseRecordTest, WithoutIntegrationTheCurrenciesStayAsTheyAre)
{
    g_settings.MSAccessIntegrate = 0;
    Bytes block = afterC4();
    block.resize(800, 0);
    const Bytes before = block;
    HsAppInfo info = infoOf(block);
    // The step still reads the currency table, as "DM" in slot 1 shows, but it reports success
    // without changing the block or linking a slot to a desktop currency.
    EXPECT_EQ(converter.ExtraAppInfoStep(info, &table, 0, 0), 0);
    EXPECT_EQ(converter.CurrencyResult(), 0);
    EXPECT_EQ(block, before);
    EXPECT_EQ(g_currencyTable[1].symbol, "DM");
    EXPECT_EQ(g_currencyTable.DesktopId(1), CCurrencyTable::kNoDesktopId);
}

} // namespace
