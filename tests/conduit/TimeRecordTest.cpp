// The time record against worked bytes (both number forms, time zones, a running timer, a
// flat fee, no end), what comes back from the handheld, malformed and oversized records, the
// record operations and the export line.

#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "HandheldTime.h"
#include "SyncCategory.h"
#include "SyncCategoryMgr.h"
#include "TimeRecordConverter.h"
#include "TimeTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ctest;

namespace {

constexpr std::int64_t kC1Start = 888915600; // 1998-03-03 09:00 UTC

class TimeRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_settings = ConduitSettings();
        g_user = ConduitUser();
        g_strHHUserName = "Jo Palm";
        table.AppendBlankRecord(record);
    }
    void TearDown() override
    {
        g_settings = ConduitSettings();
        g_user = ConduitUser();
        g_strHHUserName.clear();
    }
    // The record's handheld bytes; the descriptor as the engine passes it.
    Bytes send(const TimeEntry &e)
    {
        setEntry(record, e);
        buffer.assign(16384, 0);
        d = HsRawRecord{};
        d.data = buffer.data();
        d.bufferSize = 16384;
        EXPECT_EQ(converter.ToHandheld(record, d), 0);
        return Bytes(buffer.begin(), buffer.begin() + d.recordSize);
    }
    // A handheld record read into the record.
    TimeEntry receive(const Bytes &bytes, std::uint8_t attributes = 0, std::uint32_t id = 77)
    {
        buffer.assign(16384, 0);
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        d = HsRawRecord{};
        d.data = buffer.data();
        d.bufferSize = 16384;
        d.recordSize = std::uint32_t(bytes.size());
        d.recordId = id;
        d.attributes = attributes;
        EXPECT_EQ(converter.FromHandheld(record, d), 0);
        return getEntry(record);
    }

    CTimeTable table;
    CTimeRecord record{table};
    CTimeRecordConverter converter{nullptr};
    std::vector<std::uint8_t> buffer;
    HsRawRecord d{};
};

TimeEntry c1()
{
    TimeEntry e;
    e.start = kC1Start;
    e.end = kC1Start + 5400;
    e.flags = kChargeFlatFee << 2;
    e.flatFee = 12.5;
    e.client = "Acme";
    e.project = "Web";
    e.activity = "Design";
    e.reference = "R1";
    e.notes = "a\r\nb";
    return e;
}

struct OutCase {
    const char *name;
    const char *zone;
    bool oldForm;
    bool lock;
    TimeEntry entry;
    const char *bytes;
};

void PrintTo(const OutCase &c, std::ostream *os)
{
    *os << c.name;
}

TimeEntry with(TimeEntry e, void (*change)(TimeEntry &))
{
    change(e);
    return e;
}

class Outgoing : public TimeRecordTest, public ::testing::WithParamInterface<OutCase>
{};

TEST_P(Outgoing, RecordsReachTheHandheldAsTheseBytes)
{
    const OutCase &c = GetParam();
    const TimeZone zone(c.zone);
    g_settings.TenDoubles = c.oldForm;
    g_user.LockAfterSync = c.lock;
    TimeEntry e = c.entry;
    // The cases give local wall-clock times of the zone; "start" and "end" hold them as if UTC.
    const auto local = [](std::int64_t wall) {
        std::tm tm{};
        const std::time_t t = std::time_t(wall);
        gmtime_r(&t, &tm);
        return localTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                         tm.tm_sec);
    };
    e.start = local(e.start);
    e.end = local(e.end);
    EXPECT_EQ(send(e), hexBytes(c.bytes));
    EXPECT_EQ(d.attributes, e.secret ? SYNC_REC_PRIVATE : 0);
}

// 1998-10-25: the clocks go back at 03:00 CEST. An entry from 00:30 CEST to 04:00 CET.
constexpr std::int64_t kStraddleStart = 909275400; // 1998-10-25 00:30 (as if UTC)
constexpr std::int64_t kStraddleEnd = 909288000;   // 1998-10-25 04:00

INSTANTIATE_TEST_SUITE_P(
    TimeRecord, Outgoing,
    ::testing::Values(
        OutCase{"C1", "UTC", false, false, c1(),
                "B1 21 77 10 B1 21 8C 28 00 08 00 9F 40 29 00 00 00 00 00 00 41 63 6D 65 00 57 "
                "65 62 00 44 65 73 69 67 6E 00 52 31 00 61 0A 62 00"},
        // A version-1.0 handheld: one note text (the desktop access joins reference and notes)
        // and the old number form.
        OutCase{"OldForm", "UTC", true, false,
                with(c1(),
                     [](TimeEntry &e) {
                         e.notes = "R1a\r\nb";
                         e.reference.clear();
                     }),
                "B1 21 77 10 B1 21 8C 28 00 08 00 1F C8 00 00 00 FF E4 01 00 41 63 6D 65 00 57 "
                "65 62 00 44 65 73 69 67 6E 00 52 31 61 0A 62 00"},
        OutCase{"Minimal", "UTC", false, false, span(kC1Start, kC1Start + 5400),
                "B1 21 77 10 B1 21 8C 28 00 00 00 00"},
        // A running timer without a time span, private: only the attribute marks it private.
        OutCase{"RunningTimer", "UTC", false, false,
                with(span(kC1Start, kC1Start),
                     [](TimeEntry &e) {
                         e.flags = kTimeTimerOn | kTimeNoTimeSpan | 0x0100;
                         e.secret = true;
                     }),
                "B1 21 77 10 B1 21 77 10 01 03 00 00"},
        // The locked bit is LockAfterSync's, whatever the record holds; a flat fee of a
        // record that charges normally is sent all the same.
        OutCase{"LockedOn", "UTC", false, true,
                with(span(kC1Start, kC1Start + 5400), [](TimeEntry &e) { e.flatFee = 30.0; }),
                "B1 21 77 10 B1 21 8C 28 00 10 00 10 40 3E 00 00 00 00 00 00"},
        OutCase{"LockedOff", "UTC", false, false,
                with(span(kC1Start, kC1Start + 5400), [](TimeEntry &e) { e.flags = kTimeLocked; }),
                "B1 21 77 10 B1 21 8C 28 00 00 00 00"},
        OutCase{"BerlinSummer", "Europe/Berlin", false, false, span(899283600, 899289000),
                "B1 BF AB 10 B1 BF C0 28 00 00 00 00"},
        OutCase{"BerlinWinter", "Europe/Berlin", false, false, span(884854800, 884860200),
                "B0 E3 80 90 B0 E3 95 A8 00 00 00 00"},
        // Each time with its own daylight-saving state: the end is 04:00 on the handheld, not
        // the 05:00 that the start's state would give.
        OutCase{"AcrossTheChangeOfTheClocks", "Europe/Berlin", false, false,
                span(kStraddleStart, kStraddleEnd), "B2 58 21 88 B2 58 52 C0 00 00 00 00"}));

struct InCase {
    const char *name;
    const char *zone;
    bool oldForm;
    const char *bytes;
    TimeEntry expected; // times as seconds since 1970 UTC
};

void PrintTo(const InCase &c, std::ostream *os)
{
    *os << c.name;
}

class Incoming : public TimeRecordTest, public ::testing::WithParamInterface<InCase>
{};

TEST_P(Incoming, HandheldBytesBecomeThisRecord)
{
    const InCase &c = GetParam();
    const TimeZone zone(c.zone);
    g_settings.TenDoubles = c.oldForm;
    TimeEntry e = receive(hexBytes(c.bytes));
    EXPECT_EQ(e.start, c.expected.start);
    EXPECT_EQ(e.end, c.expected.end);
    EXPECT_EQ(e.flags, c.expected.flags);
    EXPECT_EQ(e.flatFee, c.expected.flatFee);
    EXPECT_EQ(e.client, c.expected.client);
    EXPECT_EQ(e.project, c.expected.project);
    EXPECT_EQ(e.activity, c.expected.activity);
    EXPECT_EQ(e.reference, c.expected.reference);
    EXPECT_EQ(e.notes, c.expected.notes);
    EXPECT_EQ(e.recordId, 77);
    EXPECT_EQ(e.timeId, 0);
}

TimeEntry c2()
{
    TimeEntry e = span(kC1Start, kC1Start + 5400, 0x18, 12.5);
    e.client = "NewCo";
    e.notes = "x\r\ny";
    return e;
}

INSTANTIATE_TEST_SUITE_P(
    TimeRecord, Incoming,
    ::testing::Values(
        // Charge code 2 and locked (kept locally), a flat fee, notes with a line feed.
        InCase{"C2", "UTC", false,
               "B1 21 77 10 B1 21 8C 28 00 18 00 19 40 29 00 00 00 00 00 00 4E 65 77 43 6F 00 "
               "78 0A 79 00",
               c2()},
        InCase{"C1", "UTC", false,
               "B1 21 77 10 B1 21 8C 28 00 08 00 9F 40 29 00 00 00 00 00 00 41 63 6D 65 00 57 "
               "65 62 00 44 65 73 69 67 6E 00 52 31 00 61 0A 62 00",
               c1()},
        InCase{"OldForm", "UTC", true,
               "B1 21 77 10 B1 21 8C 28 00 08 00 11 C8 00 00 00 FF E4 01 00 52 31 61 0A 62 00",
               with(span(kC1Start, kC1Start + 5400, 0x08, 12.5),
                    [](TimeEntry &e) { e.notes = "R1a\r\nb"; })},
        // A flat fee of a record that charges normally does not count.
        InCase{"FeeWithoutFlatFeeCharge", "UTC", false,
               "B1 21 77 10 B1 21 8C 28 00 00 00 10 40 29 00 00 00 00 00 00",
               span(kC1Start, kC1Start + 5400, 0, -1.0)},
        // The wall clock of Berlin in winter is an hour ahead of UTC.
        InCase{"BerlinWinter", "Europe/Berlin", false, "B1 21 77 10 B1 21 8C 28 00 00 00 00",
               span(kC1Start - 3600, kC1Start + 5400 - 3600)},
        InCase{"BerlinSummer", "Europe/Berlin", false, "B1 BF AB 10 B1 BF C0 28 00 00 00 00",
               span(899283600 - 7200, 899289000 - 7200)},
        // Each time with its own state: the end, in winter time, is 03:00 UTC (04:00 CET).
        InCase{"AcrossTheChangeOfTheClocks", "Europe/Berlin", false,
               "B2 58 21 88 B2 58 52 C0 00 00 00 00",
               span(kStraddleStart - 7200, kStraddleEnd - 3600)},
        // No start: start 0, the end as the handheld keeps it.
        InCase{"NoStart", "Europe/Berlin", false, "00 00 FF FF B1 21 8C 28 00 00 00 00",
               span(0, 0xB1218C28)},
        // Before 1970: 0, then the hour of standard time.
        InCase{"BeforeTheEpoch", "UTC", false, "00 00 00 05 7C 25 B0 80 00 00 00 00",
               span(3600, 3600)}));

TEST_F(TimeRecordTest, ANegativeStartSendsNoTimes)
{
    const TimeZone zone("UTC");
    EXPECT_EQ(send(span(-5, kC1Start)), hexBytes("00 00 00 00 00 00 00 00 00 00 00 00"));
}

TEST_F(TimeRecordTest, EntriesComeBackAsTheyWereSentInEveryHourAroundTheChangesOfTheClocks)
{
    const TimeZone zone("Europe/Berlin");
    // Every quarter hour across the spring and autumn changes of 1998, each as the start of
    // an entry that ends 3.5 hours later, and the entry across the autumn change. The hour
    // that the clocks repeat in autumn (02:00-03:00 CET) has no wall-clock time of its own on
    // the handheld, so no time falls into it.
    const std::int64_t autumn = 909277200; // 1998-10-25 01:00 UTC
    const auto repeated = [&](std::int64_t t) { return t >= autumn && t < autumn + 3600; };
    std::vector<TimeEntry> entries;
    for (const std::int64_t change : {std::int64_t(891133200) /* 1998-03-29 01:00 UTC */, autumn})
        for (std::int64_t t = change - 5 * 3600; t < change + 5 * 3600; t += 900)
            if (!repeated(t) && !repeated(t + 12600))
                entries.push_back(span(t, t + 12600));
    entries.push_back(span(kStraddleStart - 7200, kStraddleEnd - 3600));
    for (const TimeEntry &e : entries) {
        const Bytes bytes = send(e);
        const TimeEntry back = receive(bytes);
        EXPECT_EQ(back.start, e.start) << e.start;
        EXPECT_EQ(back.end, e.end) << e.start;
    }
}

TEST_F(TimeRecordTest, AReferenceLosesItsCarriageReturnsAndTheNotesFollowItsZero)
{
    const TimeZone zone("UTC");
    TimeEntry e = span(kC1Start, kC1Start);
    e.reference = "r\r\n1";
    e.notes = "n";
    EXPECT_EQ(send(e), hexBytes("B1 21 77 10 B1 21 77 10 00 00 00 81 72 0A 31 00 6E 00"));
}

TEST_F(TimeRecordTest, ATextThatWouldFillTheBufferEndsOneByteBeforeItsEnd)
{
    const TimeZone zone("UTC");
    TimeEntry e = span(kC1Start, kC1Start);
    e.client = std::string(20000, 'c');
    e.notes = "lost";
    const Bytes bytes = send(e);
    ASSERT_EQ(bytes.size(), 16383u);
    EXPECT_EQ(bytes[16382], 0);
    EXPECT_EQ(bytes[16381], 'c');
    EXPECT_EQ(buffer[16383], 0);
    // The client's bit only: nothing is left for the notes.
    EXPECT_EQ(bytes[11], CTimeRecordConverter::kHasClient);
}

TEST_F(TimeRecordTest, AMalformedRecordIsReadNoFurtherThanItsSize)
{
    const TimeZone zone("UTC");
    // Every presence bit, then a flat fee cut short; a client without its zero. The bytes
    // after the record's size belong to no record and must not be read.
    struct Case {
        const char *name;
        Bytes bytes;
        std::string client;
        double fee;
    };
    const Case cases[] = {
        {"FeeCutShort", hexBytes("B1 21 77 10 B1 21 8C 28 00 08 00 9F 40 29 00"), "", -1.0},
        {"TextWithoutZero", hexBytes("B1 21 77 10 B1 21 8C 28 00 00 00 08 41 63"), "Ac", -1.0},
        {"HeaderCutShort", hexBytes("B1 21"), "", -1.0},
    };
    for (const Case &c : cases) {
        buffer.assign(16384, 'X');
        std::copy(c.bytes.begin(), c.bytes.end(), buffer.begin());
        d = HsRawRecord{};
        d.data = buffer.data();
        d.bufferSize = 16384;
        d.recordSize = std::uint32_t(c.bytes.size());
        ASSERT_EQ(converter.FromHandheld(record, d), 0) << c.name;
        const TimeEntry e = getEntry(record);
        EXPECT_EQ(e.client, c.client) << c.name;
        EXPECT_EQ(e.flatFee, c.fee) << c.name;
        EXPECT_TRUE(e.notes.empty() && e.project.empty() && e.reference.empty()) << c.name;
    }
}

TEST_F(TimeRecordTest, TheHeaderTellsDeletedArchivedPrivateAndTheCategory)
{
    const TimeZone zone("UTC");
    CSyncCategoryMgr categories;
    categories.Add(std::make_unique<CSyncCategory>(3, 130, "Travel"));
    converter.SetCategories(&categories);
    TimeEntry e = receive(hexBytes("B1 21 77 10 B1 21 8C 28 00 00 00 00"), SYNC_REC_DIRTY);
    EXPECT_EQ(e.status, hvtable::eStatusModified);
    d.category = 3;
    d.attributes = SYNC_REC_PRIVATE | SYNC_REC_ARCHIVED;
    ASSERT_EQ(converter.FromHandheld(record, d), 0);
    e = getEntry(record);
    EXPECT_EQ(e.category, 130);
    EXPECT_TRUE(e.secret);
    EXPECT_TRUE(record.GetArchiveBit());
    EXPECT_EQ(e.status, hvtable::eStatusNone);
    // A deleted record without data: the head only.
    e = receive({}, SYNC_REC_DELETED, 78);
    EXPECT_EQ(e.status, hvtable::eStatusDeleted);
    EXPECT_EQ(e.recordId, 78);

    // Sent: the category's index; an unknown category goes as index 0.
    send(with(span(kC1Start, kC1Start), [](TimeEntry &t) { t.category = 130; }));
    EXPECT_EQ(d.category, 3);
    send(with(span(kC1Start, kC1Start), [](TimeEntry &t) { t.category = 131; }));
    EXPECT_EQ(d.category, 0);
}

TEST_F(TimeRecordTest, EqualityIgnoresTheIdsTheLockedBitAndTheTimeId)
{
    CTimeRecord other(table);
    table.AppendBlankRecord(other);
    TimeEntry a = c1();
    setEntry(record, a);
    const auto differs = [&](void (*change)(TimeEntry &)) {
        TimeEntry b = a;
        change(b);
        setEntry(other, b);
        return !(record == other);
    };
    EXPECT_FALSE(differs([](TimeEntry &b) {
        b.flags |= kTimeLocked | 0x0100;
        b.timeId = 12;
        b.recordId = 99;
        b.status = 2;
    }));
    EXPECT_TRUE(differs([](TimeEntry &b) { b.flags |= kTimeTimerOn; }));
    EXPECT_TRUE(differs([](TimeEntry &b) { b.end += 1; }));
    EXPECT_TRUE(differs([](TimeEntry &b) { b.flatFee = 12.25; }));
    EXPECT_TRUE(differs([](TimeEntry &b) { b.notes = "a"; }));
    EXPECT_TRUE(differs([](TimeEntry &b) { b.category = 1; }));
    EXPECT_TRUE(differs([](TimeEntry &b) { b.secret = true; }));
}

TEST_F(TimeRecordTest, AssignTakesAllButTheTimeIdAndMarksTheRecordToBeSaved)
{
    CTimeRecord other(table);
    table.AppendBlankRecord(other);
    setEntry(other, with(c1(), [](TimeEntry &e) {
                 e.timeId = 5;
                 e.recordId = 77;
             }));
    setEntry(record, with(TimeEntry(), [](TimeEntry &e) { e.timeId = 12; }));
    ASSERT_EQ(record.Assign(other), 0);
    const TimeEntry got = getEntry(record);
    EXPECT_EQ(got.timeId, 12);
    EXPECT_EQ(got.recordId, 77);
    EXPECT_EQ(got.notes, "a\r\nb");
    EXPECT_TRUE(record.IsToSave());

    g_bLoadingDesktopRecords = true;
    record.SetToSave(false);
    ASSERT_EQ(record.Assign(other), 0);
    g_bLoadingDesktopRecords = false;
    EXPECT_FALSE(record.IsToSave());

    CTimeRecord unbound(table);
    EXPECT_EQ(unbound.Assign(other), -1);
}

TEST_F(TimeRecordTest, AFullCopyKeepsTheIdsAndAPartialOneLeavesThemBlank)
{
    setEntry(record, with(c1(), [](TimeEntry &e) {
                 e.timeId = 12;
                 e.recordId = 77;
                 e.status = 2;
             }));
    record.SetArchiveBit(true);
    CTimeTable to;
    CTimeRecord full(to), partial(to);
    ASSERT_EQ(to.AppendCopy(record, full, true), 0);
    ASSERT_EQ(to.AppendCopy(record, partial, false), 0);
    const TimeEntry f = getEntry(full), p = getEntry(partial);
    EXPECT_EQ(std::make_tuple(f.timeId, f.recordId, f.status), std::make_tuple(12, 77, 2));
    EXPECT_TRUE(full.GetArchiveBit());
    EXPECT_EQ(std::make_tuple(p.timeId, p.recordId, p.status), std::make_tuple(0, 0, 0));
    EXPECT_FALSE(partial.GetArchiveBit());
    for (const TimeEntry &e : {f, p}) {
        EXPECT_EQ(e.notes, "a\r\nb");
        EXPECT_EQ(e.flatFee, 12.5);
        EXPECT_EQ(e.end, kC1Start + 5400);
    }
    EXPECT_TRUE(full.IsToSave());
}

TEST_F(TimeRecordTest, TheExportLineHasFifteenColumnsInTheCLocale)
{
    const TimeZone zone("UTC");
    setEntry(record, with(c1(), [](TimeEntry &e) { e.notes = "n1"; }));
    CSyncCategoryMgr categories;
    std::string line;
    ASSERT_EQ(converter.FormatTextLine(record, categories, line, '\t'), 0);
    EXPECT_EQ(line,
              "Unfiled\tFalse\t03/03/1998\t09:00 AM\t10:30 AM\t1.50\tFalse\tAcme\tWeb\t"
              "Design\tFlat fee\t12.50\t\"R1\"\t\"n1\"\tJo Palm\t\n");

    // The settings' formats, a category, a timer, charge codes, no texts, the hours.
    categories.Add(std::make_unique<CSyncCategory>(2, 5, "Travel"));
    g_settings.DateFormat = QStringLiteral("%Y-%m-%d");
    g_settings.TimeFormat = QStringLiteral("%H:%M");
    struct Case {
        std::int64_t span;
        std::int32_t flags;
        const char *expected;
    };
    const Case cases[] = {
        {3599, kTimeTimerOn,
         "Travel,True,1998-03-03,09:00,09:59,0.98,True,,,,Charge,,,,Jo Palm,\n"},
        {5400, 1 << 2, "Travel,True,1998-03-03,09:00,10:30,1.50,False,,,,No charge,,,,Jo Palm,\n"},
        {-60, 3 << 2, "Travel,True,1998-03-03,09:00,08:59,-0.02,False,,,,,,,,Jo Palm,\n"},
    };
    for (const Case &c : cases) {
        TimeEntry e = span(kC1Start, kC1Start + c.span, c.flags);
        e.secret = true;
        e.category = 5;
        setEntry(record, e);
        ASSERT_EQ(converter.FormatTextLine(record, categories, line, ','), 0);
        EXPECT_EQ(line, c.expected);
    }
}

TEST_F(TimeRecordTest, TheHeaderNamesTheColumnsWhateverTheTerms)
{
    std::string line;
    ASSERT_EQ(converter.FormatHeader(line, ','), 0);
    EXPECT_EQ(line,
              "Category,Secret,Date,Begin time,End time,Hours,Timer running,Client,Project,"
              "Activity,Chargeable,Flat fee,Reference,Notes,User,\n");
}

TEST_F(TimeRecordTest, TheApplicationInformationHoldsTheCategoryBlockOnly)
{
    std::vector<std::uint8_t> block(800, 0);
    block[0] = 0x00;
    block[1] = 0x08; // index 3 renamed on the handheld
    std::memcpy(&block[2 + 3 * 16], "Travel", 6);
    block[258 + 3] = 130;
    block[274] = 0xAB;
    HsAppInfo info{};
    info.buffer = block.data();
    info.bufferSize = 800;
    CSyncCategoryMgr categories;
    ASSERT_EQ(converter.ReadAppInfo(info, categories), 0);
    ASSERT_EQ(categories.GetCount(), 1);
    EXPECT_TRUE(categories.FindById(130)->IsNameChanged());
    EXPECT_EQ(categories.FindById(130)->GetIndex(), 3);

    categories.Add(std::make_unique<CSyncCategory>(4, 131, "Sixteen letters!"));
    ASSERT_EQ(converter.WriteAppInfo(info, categories), 0);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char *>(&block[2 + 4 * 16])), "Sixteen letters");
    EXPECT_EQ(block[258 + 4], 131);
    EXPECT_EQ(block[274], 0xAB);

    HsAppInfo none{};
    EXPECT_EQ(converter.ReadAppInfo(none, categories), 4110);
    EXPECT_EQ(converter.WriteAppInfo(none, categories), 4109);
}

TEST_F(TimeRecordTest, ARecordWithoutARowIsRefused)
{
    CTimeRecord unbound(table);
    HsRawRecord desc{};
    std::vector<std::uint8_t> b(16384, 0);
    desc.data = b.data();
    desc.bufferSize = 16384;
    EXPECT_EQ(converter.ToHandheld(unbound, desc), hvtable::kTblFieldMissing);
    EXPECT_EQ(converter.FromHandheld(unbound, desc), hvtable::kTblFieldMissing);
    std::string line;
    EXPECT_EQ(converter.FormatTextLine(unbound, CSyncCategoryMgr(), line, ','),
              hvtable::kTblFieldMissing);
}

} // namespace
