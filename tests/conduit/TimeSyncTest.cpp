// The time synchroniser against an emulated handheld and a desktop database: the database's
// creation, entries both ways with their ids, rounding, flat fees and texts, the multi-user
// rules, conflicts, deletions and archiving, and a failed desktop write.

#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "DbApiTime.h"
#include "TimeConduitSync.h"
#include "TimeSyncFixture.h"

#include "hvhs/SyncManager.h"

#include <set>

using namespace ctest;

namespace {

// As a desktop date value this is 888915600 / 86400 + 25569 = 35857.375, the .375 being nine
// hours. On the handheld's clock it is 888915600 + 2082844800 = 2971760400, which fits an unsigned
// 32-bit field but not a signed one.
constexpr std::int64_t kMar3 = 888915600; // 1998-03-03 09:00 UTC

// Flags stay 0, the flat fee stays unset and the texts stay empty, so a test that needs any of
// them sets it on the result.
HHTime hhSpan(std::int64_t start, std::int64_t end)
{
    HHTime t;
    t.start = hhUtc(start);
    t.end = hhUtc(end);
    return t;
}

// The entry belongs to user 1 and has no tblSync row until the caller sets linked, hpcId or
// dirtyBits. Without one of these it is an entry the handheld does not know about.
DesktopTime desktopSpan(std::int64_t start, std::int64_t end)
{
    DesktopTime e;
    e.start = oleUtc(start);
    e.end = oleUtc(end);
    return e;
}

// Dirty is the default because most tests want a record changed on the handheld since the last
// run. Pass false for one that should look already synchronised.
HHTimeRecord hhRecord(std::uint32_t id, const HHTime &t, bool dirty = true)
{
    HHTimeRecord r;
    r.id = id;
    r.time = t;
    r.dirty = dirty;
    return r;
}

// Times of the desktop to the second.
std::int64_t seconds(const std::optional<double> &ole)
{
    // Rounds to the nearest second, since a second is not an exact fraction of a day in binary and
    // truncation could land one short. A missing date gives -1, which matches none of the times
    // used here.
    return ole ? std::llround((*ole - 25569.0) * 86400.0) : -1;
}

// The parameter is the sync type, so the same empty handheld is met by each of the four kinds of
// run.
class Creation : public TimeSyncTest, public ::testing::WithParamInterface<std::int32_t>
{};

TEST_P(Creation, AFirstSyncCreatesTheTimeDatabaseUnlessItCopiesFromTheHandheld)
{
    putHandheld({}, false);
    const std::int32_t type = GetParam();
    // A copy from the handheld needs a source. With no database there the run fails, must not
    // create an empty one, and logs its result under activity 21 instead of the 20 of a successful
    // run.
    if (type == eHHtoPC) {
        EXPECT_EQ(runSync(type), SYNCERR_NOT_FOUND);
        EXPECT_FALSE(handheldHasDatabase());
        EXPECT_EQ(resultActivity(), 21);
        return;
    }
    EXPECT_EQ(runSync(type), 0);
    EXPECT_EQ(handheldCreator(), 0x54696D65u);
    EXPECT_EQ(resultActivity(), 20);
    // The result line has to be the last one in the log, and its text is the database's name.
    EXPECT_EQ(logLines().back(), (LogLine{20, "Time Entries"}));
    // The local file and its backup.
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("time.dat"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("time.bak"))));
}

INSTANTIATE_TEST_SUITE_P(TimeSync, Creation,
                         ::testing::Values(std::int32_t(eFast), std::int32_t(eSlow),
                                           std::int32_t(eHHtoPC), std::int32_t(ePCtoHH)));

// Four entries separate the cases: two with a tblSync row that must travel, one without a row, and
// one of another user. Two records on the handheld therefore prove both that the right ones went
// and that the others stayed.
TEST_F(TimeSyncTest, DesktopEntriesReachTheHandheldAndLearnTheirIds)
{
    DesktopTime full = desktopSpan(kMar3, kMar3 + 5400);
    full.client = "Acme";
    full.project = "Web";
    full.activity = "Design";
    full.reference = "R1";
    full.notes = "a\r\nb";
    full.chargeCode = 2;
    full.flatFee = 12.5;
    full.dirtyBits = 1; // marked for the handheld: no HpcId yet
    const std::int32_t marked = addEntry(full);
    // Start and end are equal and no client, project or text is given, so this entry also covers
    // empty fields. It carries a tblSync row with neither a handheld id nor dirty bits, and that
    // row alone must be enough to send it.
    DesktopTime timer = desktopSpan(kMar3, kMar3);
    timer.timerOn = true;
    timer.noTimeSpan = true;
    timer.secret = true;
    timer.linked = true;
    const std::int32_t linked = addEntry(timer);
    addEntry(desktopSpan(kMar3, kMar3 + 60)); // no handheld row: stays on the desktop
    // It has a tblSync row just like the timer entry, so the user id is what keeps it off the
    // handheld.
    DesktopTime others = desktopSpan(kMar3, kMar3 + 60);
    others.userId = 2;
    others.linked = true;
    addEntry(others);
    putHandheld({});

    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<HHTimeRecord> hh = handheld();
    ASSERT_EQ(hh.size(), 2u);
    const std::vector<DesktopTime> desktop = entries();
    // Three and not four, because entries() reads user 1 unless told otherwise. The entry without
    // a handheld row is among them.
    ASSERT_EQ(desktop.size(), 3u);
    for (const HHTimeRecord &r : hh) {
        EXPECT_FALSE(r.dirty);
        EXPECT_EQ(r.time.start, hhUtc(kMar3));
    }
    // An unknown TimeId gives a default entry without an hpcId, so onHandheld then reports the
    // failure instead of this lambda.
    const auto byId = [&](std::int32_t timeId) {
        for (const DesktopTime &e : desktop)
            if (e.timeId == timeId)
                return e;
        return DesktopTime();
    };
    // Goes from TimeId to hpcId to handheld record, so finding a record also proves that the
    // desktop learned the right id. ADD_FAILURE is used because the ASSERT macros return without a
    // value and cannot stand in a lambda that returns a record.
    const auto onHandheld = [&](std::int32_t timeId) {
        const DesktopTime e = byId(timeId);
        for (const HHTimeRecord &r : hh)
            if (e.hpcId && r.id == std::uint32_t(*e.hpcId))
                return r;
        ADD_FAILURE() << "entry " << timeId << " has no handheld record";
        return HHTimeRecord();
    };
    const HHTimeRecord a = onHandheld(marked);
    EXPECT_EQ(a.time.end, hhUtc(kMar3 + 5400));
    // Charge code 2 travels as 0x0008. The flat fee adds no bit of its own here, and noTimeSpan,
    // not set on this entry, would have added 0x0001.
    EXPECT_EQ(a.time.flags, 0x0008);
    EXPECT_EQ(a.time.flatFee, 12.5);
    // The notes lose their carriage return on the way: the desktop's "a\r\nb" arrives as "a\nb".
    // The opposite change is checked where handheld entries reach the desktop.
    EXPECT_EQ(
        std::tie(a.time.client, a.time.project, a.time.activity, a.time.reference, a.time.notes),
        std::make_tuple("Acme", "Web", "Design", "R1", "a\nb"));
    const HHTimeRecord b = onHandheld(linked);
    // 0x0001 for noTimeSpan plus 0x0002 for the running timer. The secret mark is not a flag of
    // the time data but an attribute of the record, checked separately below.
    EXPECT_EQ(b.time.flags, 0x0003);
    EXPECT_FALSE(b.time.flatFee);
    EXPECT_TRUE(b.secret);
    EXPECT_EQ(byId(marked).dirtyBits, 0);
    // The second run changes nothing on either side.
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(handheld().size(), 2u);
    EXPECT_EQ(entries().size(), 3u);
    // An unchanged id shows that the second run did not delete the record and send it again, which
    // the counts alone would not reveal.
    EXPECT_EQ(entries()[0].hpcId, desktop[0].hpcId);
}

TEST_F(TimeSyncTest, HandheldEntriesReachTheDesktopRoundedToTheUsersRounding)
{
    g_user.RoundTime = 15;
    g_user.MinimumTime = 20;
    struct Case {
        std::int64_t span;
        std::int64_t stored;
    };
    // 31 minutes round up to 45; 30:10 counts as 30, a multiple, and keeps its seconds; 4
    // minutes round to 15, which the minimum then lifts to 20; 0 is a multiple, lifted too.
    const Case cases[] = {
        {31 * 60, 45 * 60}, {30 * 60 + 10, 30 * 60 + 10}, {4 * 60, 20 * 60}, {0, 20 * 60}};
    // The ids run from 101 to 104 in the order of the cases. The checks below rely on the entries
    // being created in that same order, since entries() sorts by TimeId.
    std::vector<HHTimeRecord> records;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        records.push_back(hhRecord(std::uint32_t(101 + i), hhSpan(kMar3, kMar3 + cases[i].span)));
    HHTime fee = hhSpan(kMar3, kMar3 + 3600);
    // Charge code 2 and noTimeSpan together. Both must come back as separate desktop fields, the
    // second one in the auxiliary row beside the fee.
    fee.flags = 0x0008 | 0x0001;
    fee.flatFee = 12.5;
    fee.client = "NewCo";
    fee.activity = "Design";
    fee.notes = "x\ny";
    fee.reference = "R9";
    records.push_back(hhRecord(200, fee));
    putHandheld(records);

    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 5u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(seconds(desktop[i].start), kMar3);
        EXPECT_EQ(seconds(desktop[i].end) - kMar3, cases[i].stored) << i;
        EXPECT_EQ(desktop[i].hpcId, std::int32_t(101 + i));
        EXPECT_FALSE(desktop[i].flatFee);
        // An empty text on the handheld becomes a missing value on the desktop, not an empty
        // string or a client with an empty name.
        EXPECT_FALSE(desktop[i].client);
    }
    const DesktopTime &e = desktop[4];
    EXPECT_EQ(e.client, "NewCo");
    EXPECT_EQ(e.activity, "Design");
    EXPECT_EQ(e.notes, "x\r\ny");
    EXPECT_EQ(e.reference, "R9");
    EXPECT_EQ(e.chargeCode, 2);
    EXPECT_EQ(e.flatFee, 12.5);
    EXPECT_EQ(e.noTimeSpan, true);
    EXPECT_EQ(e.hpcId, 200);
    EXPECT_EQ(e.dirtyBits, 0);
    // The client is made once, with a handheld row of its own kind not yet on the handheld.
    hvtest::RawDb db(dbPath);
    // The join counts pairs of client and tblSync row, so a second client of the same name, a
    // second row for it or a missing row would all change the result from 1.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblClient c JOIN tblSync s ON "
                                      "s.SyncId = c.SyncId WHERE c.ClientName = 'NewCo' AND "
                                      "s.TableId = 5")),
              1);
    // The handheld's records are synchronised now.
    for (const HHTimeRecord &r : handheld())
        EXPECT_FALSE(r.dirty);
}

struct UserCase {
    const char *name;
    bool conduitUserHasTheId;
};

// Both cases put handheld id 77 on an entry of user 2, because such an id is unique within one
// user's handheld and not across the database. The parameter says whether the conduit's user has
// an entry with 77 as well.
class HandheldIds : public TimeSyncTest, public ::testing::WithParamInterface<UserCase>
{};

TEST_P(HandheldIds, ARecordWithoutATimeIdFindsOnlyTheConduitUsersEntry)
{
    DesktopTime others = desktopSpan(kMar3, kMar3 + 60);
    others.userId = 2;
    others.hpcId = 77;
    others.notes = "ann's";
    addEntry(others);
    if (GetParam().conduitUserHasTheId) {
        DesktopTime mine = desktopSpan(kMar3, kMar3 + 60);
        mine.hpcId = 77;
        mine.notes = "jo's";
        addEntry(mine);
    }
    HHTime changed = hhSpan(kMar3, kMar3 + 7200);
    changed.notes = "changed";
    putHandheld({hhRecord(77, changed)});
    // A copy from the handheld: the records carry no TimeId.
    ASSERT_EQ(runSync(eHHtoPC), 0);
    const std::vector<DesktopTime> ann = entries(2);
    ASSERT_EQ(ann.size(), 1u);
    EXPECT_EQ(ann[0].notes, "ann's");
    EXPECT_EQ(seconds(ann[0].end), kMar3 + 60);
    const std::vector<DesktopTime> jo = entries(1);
    // One entry in both cases, reached in two ways: with an entry of his own it is overwritten in
    // place, and without one a new entry is added. Two entries would mean the lookup by handheld
    // id had missed.
    ASSERT_EQ(jo.size(), 1u);
    EXPECT_EQ(jo[0].notes, "changed");
    EXPECT_EQ(seconds(jo[0].end), kMar3 + 7200);
    EXPECT_EQ(jo[0].hpcId, 77);
    // Ann's entry keeps its own handheld row.
    hvtest::RawDb db(dbPath);
    // Two rows with the same HpcId are correct here, one for each user. In the Added case the
    // second row is made by the run, and in the Updated case it was there before.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE HpcId = 77 AND "
                                      "TableId = 27")),
              2);
}

INSTANTIATE_TEST_SUITE_P(TimeSync, HandheldIds,
                         ::testing::Values(UserCase{"Updated", true}, UserCase{"Added", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The conflict's two records as the save finds them, in either order: the desktop's version
// (its TimeId, sent to the handheld as a new record) and the handheld's (no TimeId, the old
// handheld id). Each keeps its own entry.
class ConflictOrder : public TimeSyncTest, public ::testing::WithParamInterface<bool>
{};

// Calls the save directly, without a handheld, because only then can the test fix the order of the
// rows. The handheld's version still has id 77, which the stored desktop entry also holds until
// the other row moves it to 90. Saved first, it must not be matched to that entry and overwrite
// it.
TEST_P(ConflictOrder, BothVersionsSurviveWhateverTheOrderOfTheRecords)
{
    DesktopTime desktopVersion = desktopSpan(kMar3, kMar3 + 60);
    desktopVersion.hpcId = 77;
    desktopVersion.notes = "desktop";
    const std::int32_t timeId = addEntry(desktopVersion);

    CTimeTable table;
    CTimeRecord l(table), h(table);
    TimeEntry lv = span(kMar3, kMar3 + 60);
    lv.notes = "desktop";
    lv.timeId = timeId;
    lv.recordId = 90; // its new handheld id
    TimeEntry hv = span(kMar3, kMar3 + 120);
    hv.notes = "handheld";
    hv.recordId = 77;
    const bool handheldFirst = GetParam();
    // The references change just the order in which the rows are appended. The records l and h
    // keep their roles, so the values set below are the same in both cases.
    CTimeRecord &first = handheldFirst ? h : l;
    CTimeRecord &second = handheldFirst ? l : h;
    table.AppendBlankRecord(first);
    table.AppendBlankRecord(second);
    setEntry(l, lv);
    setEntry(h, hv);
    l.SetToSave(true);
    h.SetToSave(true);

    ASSERT_EQ(g_dbApiTime.SaveTable(table, false), 0);
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 2u);
    // The desktop's version keeps its TimeId and the handheld's gets a new, higher one, so this
    // order of entries holds whichever row was saved first.
    EXPECT_EQ(desktop[0].timeId, timeId);
    EXPECT_EQ(desktop[0].notes, "desktop");
    EXPECT_EQ(desktop[0].hpcId, 90);
    EXPECT_EQ(desktop[1].notes, "handheld");
    EXPECT_EQ(desktop[1].hpcId, 77);
    EXPECT_EQ(seconds(desktop[1].end), kMar3 + 120);
}

INSTANTIATE_TEST_SUITE_P(TimeSync, ConflictOrder, ::testing::Bool(), [](const auto &info) {
    return std::string(info.param ? "HandheldFirst" : "DesktopFirst");
});

// The same conflict through a whole run: the dirty bit on the desktop and the dirty mark on the
// handheld meet on record 77. Neither version wins; both sides end with two records.
TEST_F(TimeSyncTest, ARecordChangedOnBothSidesIsKeptTwiceOnBothSides)
{
    DesktopTime changed = desktopSpan(kMar3, kMar3 + 60);
    changed.hpcId = 77;
    changed.dirtyBits = 1;
    changed.notes = "desktop";
    addEntry(changed);
    HHTime other = hhSpan(kMar3, kMar3 + 120);
    other.notes = "handheld";
    putHandheld({hhRecord(77, other)});

    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 2u);
    const std::vector<HHTimeRecord> hh = handheld();
    ASSERT_EQ(hh.size(), 2u);
    // Multisets, because the order of the records is not fixed, and because one version kept twice
    // in place of the other must not pass as a set of both.
    std::multiset<std::string> desktopNotes, handheldNotes;
    for (const DesktopTime &e : desktop) {
        desktopNotes.insert(e.notes.value_or(""));
        ASSERT_TRUE(e.hpcId);
        // Each entry is linked to the handheld record with its own version.
        for (const HHTimeRecord &r : hh) {
            if (r.id == std::uint32_t(*e.hpcId)) {
                EXPECT_EQ(r.time.notes, e.notes.value_or(""));
            }
        }
    }
    for (const HHTimeRecord &r : hh)
        handheldNotes.insert(r.time.notes);
    const std::multiset<std::string> both{"desktop", "handheld"};
    EXPECT_EQ(desktopNotes, both);
    EXPECT_EQ(handheldNotes, both);
    const std::vector<LogLine> lines = problemLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], (LogLine{-1, "-- Time Entries"}));
    EXPECT_EQ(lines[1].first, 0);
    // The line is made of the date, the client, the handheld id and the TimeId in parentheses. The
    // client is empty, which leaves two spaces before 77, and the 0 shows that a record from the
    // handheld carries no TimeId.
    EXPECT_EQ(lines[2], (LogLine{-1, "       03/03/1998  77 (0)"}));
}

// Covers three ids: 77 deleted on the handheld, 79 deleted on the desktop, and 78 untouched as the
// control that must survive on both sides.
TEST_F(TimeSyncTest, DeletionsOnEitherSideReachTheOther)
{
    DesktopTime gone = desktopSpan(kMar3, kMar3 + 60);
    gone.hpcId = 77;
    // The fee is there to give the entry a tblTimeAux row, so that the test can see it removed
    // together with the entry.
    gone.flatFee = 5;
    addEntry(gone);
    DesktopTime kept = desktopSpan(kMar3, kMar3 + 60);
    kept.hpcId = 78;
    addEntry(kept);
    // The desktop deleted an entry that was on the handheld: its row is gone, its mark stays.
    hvtest::RawDb db(dbPath);
    db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                           "VALUES (27, 79, 1, 1, 1)"));
    HHTimeRecord deleted = hhRecord(77, hhSpan(kMar3, kMar3 + 60));
    deleted.deleted = true;
    // 78 and 79 are not dirty. For 79 the desktop's mark is therefore the one reason to delete it,
    // with no change on the handheld to conflict with.
    putHandheld({deleted, hhRecord(78, hhSpan(kMar3, kMar3 + 60), false),
                 hhRecord(79, hhSpan(kMar3, kMar3 + 60), false)});

    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0].hpcId, 78);
    const std::vector<HHTimeRecord> hh = handheld();
    ASSERT_EQ(hh.size(), 1u);
    EXPECT_EQ(hh[0].id, 78u);
    // The deleted entry's auxiliary row and both marks are gone.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblTimeAux")), 0);
    // The one row left is the link of 78. Those of 77 and 79 must go, or a later run would still
    // see ids that exist on neither side.
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE TableId = 27")), 1);
}

TEST_F(TimeSyncTest, ArchivedRecordsAndDeleteAfterSyncLeaveTheEntryWithoutAHandheldLink)
{
    for (const bool deleteAfterSync : {false, true}) {
        SCOPED_TRACE(deleteAfterSync ? "DeleteAfterSync" : "archived");
        // The second pass needs an empty table, as it expects exactly one entry. The links need no
        // clearing, because the first pass has just shown that none remain.
        hvtest::RawDb(dbPath).exec(QStringLiteral("DELETE FROM tblTime"));
        g_user.DeleteAfterSync = deleteAfterSync;
        DesktopTime e = desktopSpan(kMar3, kMar3 + 60);
        e.hpcId = 77;
        addEntry(e);
        HHTimeRecord r = hhRecord(77, hhSpan(kMar3, kMar3 + 600));
        // In the second pass the record is an ordinary changed one, so the user's setting alone
        // must cause the link to go.
        r.archived = !deleteAfterSync;
        putHandheld({r});
        ASSERT_EQ(runSync(eFast), 0);
        const std::vector<DesktopTime> desktop = entries();
        ASSERT_EQ(desktop.size(), 1u);
        EXPECT_FALSE(desktop[0].linked);
        // The stored end moves from 60 to 600 seconds after the start, so the handheld's change is
        // saved before the entry loses its link.
        EXPECT_EQ(seconds(desktop[0].end), kMar3 + 600);
        EXPECT_EQ(hvtest::RawDb(dbPath).count(
                      QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE TableId = 27")),
                  0);
    }
}

TEST_F(TimeSyncTest, AVersionOneHandheldKeepsTheReferenceInItsNotes)
{
    g_settings.TenDoubles = 1;
    DesktopTime e = desktopSpan(kMar3, kMar3 + 60);
    e.reference = "R1";
    e.notes = "n";
    e.dirtyBits = 1;
    addEntry(e);
    HHTime longNotes = hhSpan(kMar3, kMar3 + 60);
    // 300 characters: the first 255 fill the desktop's Reference and the remaining 45 become its
    // notes. Two different letters make a cut at the wrong place visible.
    longNotes.notes = std::string(255, 'r') + std::string(45, 'n');
    HHTime shortNotes = hhSpan(kMar3, kMar3 + 60);
    shortNotes.notes = "ten chars!";
    putHandheld({hhRecord(101, longNotes), hhRecord(102, shortNotes)});

    ASSERT_EQ(runSync(eFast), 0);
    for (const HHTimeRecord &r : handheld())
        if (r.id != 101 && r.id != 102) {
            // The desktop's entry gets an id that is not known beforehand, so it is found by
            // excluding the two given ones. Reference and notes are joined with nothing between
            // them: "R1" and "n" give "R1n".
            EXPECT_EQ(r.time.notes, "R1n");
            EXPECT_EQ(r.time.reference, "");
        }
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 3u);
    EXPECT_EQ(desktop[1].reference, std::string(255, 'r'));
    EXPECT_EQ(desktop[1].notes, std::string(45, 'n'));
    EXPECT_EQ(desktop[2].reference, "ten chars!");
    // All ten characters fit in the Reference, so nothing is left over and the notes are missing
    // rather than empty.
    EXPECT_FALSE(desktop[2].notes);
}

TEST_F(TimeSyncTest, TheAuxiliaryRowFollowsTheFlatFeeAndTheCategoryItsDesktopId)
{
    const std::int32_t travel = addTimeCategory("Travel", 130);
    DesktopTime withFee = desktopSpan(kMar3, kMar3 + 60);
    withFee.hpcId = 77;
    withFee.flatFee = 5;
    withFee.chargeCode = 2;
    addEntry(withFee);
    DesktopTime noAux = desktopSpan(kMar3, kMar3 + 60);
    noAux.hpcId = 78;
    addEntry(noAux);
    HHTime noFee = hhSpan(kMar3, kMar3 + 60);
    HHTime fee = hhSpan(kMar3, kMar3 + 60);
    fee.flags = 0x0008;
    fee.flatFee = 12.34;
    HHTimeRecord unknownCategory = hhRecord(77, noFee);
    // A record's category is an index into the handheld's own list, not an id. Index 1 leads to id
    // 130, the HpcId of the desktop's Travel, and so to its CategoryId; index 2 leads to 131,
    // which the desktop does not have before the run.
    unknownCategory.category = 2;
    HHTimeRecord knownCategory = hhRecord(78, fee);
    knownCategory.category = 1;
    putHandheld({unknownCategory, knownCategory}, true, {{1, 130, "Travel"}, {2, 131, "Lunch"}});

    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 2u);
    // The stored fee of 5 goes; the row stays.
    EXPECT_FALSE(desktop[0].flatFee);
    // Compares an optional: it equals false only if a value is present, so this also proves that
    // the auxiliary row still exists after its fee was cleared.
    EXPECT_EQ(desktop[0].noTimeSpan, false);
    EXPECT_EQ(desktop[0].chargeCode, 0);
    // A new row for the fee, in single precision as the handheld's record held it.
    EXPECT_EQ(desktop[1].flatFee, 12.34);
    EXPECT_EQ(desktop[1].categoryId, travel);
    EXPECT_EQ(hvtest::RawDb(dbPath).count(QStringLiteral("SELECT COUNT(*) FROM tblTimeAux")), 2);
}

TEST_F(TimeSyncTest, AnEntryTheDesktopRefusesFailsTheRunAndTheOthersAreWritten)
{
    // The desktop's Reference holds at most 255 characters.
    HHTime tooLong = hhSpan(kMar3, kMar3 + 60);
    tooLong.reference = std::string(300, 'r');
    tooLong.client = "Acme";
    putHandheld({hhRecord(101, tooLong), hhRecord(102, hhSpan(kMar3, kMar3 + 120))});

    // One refused entry is enough to fail the whole run, yet the save goes on past it: 102 comes
    // after it in the list and is stored.
    EXPECT_EQ(runSync(eFast), CConduitSync::kLocalTables);
    EXPECT_EQ(resultActivity(), 21);
    const std::vector<DesktopTime> desktop = entries();
    ASSERT_EQ(desktop.size(), 1u);
    EXPECT_EQ(desktop[0].hpcId, 102);
    // The record's line names it; the handheld keeps both marked for the next run.
    bool named = false;
    // This line uses a two-digit year and tabs, unlike the conflict's line, and gives the
    // reference in full, all 300 characters.
    for (const LogLine &l : logLines())
        named = named || l.second == "03/03/98\tAcme\t" + std::string(300, 'r');
    EXPECT_TRUE(named);
    for (const HHTimeRecord &r : handheld())
        EXPECT_TRUE(r.dirty) << r.id;
    // Nothing of the refused record was left behind: no client, no link.
    hvtest::RawDb db(dbPath);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE HpcId = 101")), 0);
}

TEST_F(TimeSyncTest, WithoutIntegrationTheLocalFileIsTheDesktopSide)
{
    g_settings.MSAccessIntegrate = 0;
    DesktopTime linked = desktopSpan(kMar3, kMar3 + 60);
    // With integration on, this mark would send the entry to the handheld. Here it must have no
    // effect, which the single handheld record at the end shows.
    linked.dirtyBits = 1;
    addEntry(linked);
    HHTime t = hhSpan(kMar3, kMar3 + 60);
    t.notes = "first";
    putHandheld({hhRecord(101, t)}, true, {{1, 130, "Travel"}});
    // The first run fills time.dat. The second must then update that row by its handheld id rather
    // than add another, hence the one record read back below.
    ASSERT_EQ(runSync(eSlow), 0);
    t.notes = "second";
    HHTimeRecord changed = hhRecord(101, t);
    changed.category = 1;
    putHandheld({changed}, true, {{1, 130, "Travel"}});
    ASSERT_EQ(runSync(eFast), 0);

    // No desktop access: the desktop's entry is all it has; the handheld has no other record.
    EXPECT_EQ(entries().size(), 1u);
    ASSERT_EQ(handheld().size(), 1u);
    CTimeTable table;
    ASSERT_EQ(table.ReadFrom(file(QStringLiteral("time.dat")).toStdString()), 0);
    ASSERT_EQ(table.GetRecordCount(), 1);
    CTimeRecord r(table);
    r.BindToRow(0);
    EXPECT_EQ(getEntry(r).notes, "second");
    // The export names the handheld's category.
    EXPECT_TRUE(hvtest::fileBytes(file(QStringLiteral("time.txt"))).startsWith("Category\t"));
    // Matching from the line break to the tab ties the name to the first column of a row, so the
    // same word in another column would not pass.
    EXPECT_TRUE(hvtest::fileBytes(file(QStringLiteral("time.txt"))).contains("\r\nTravel\t"));
}

TEST_F(TimeSyncTest, TheLogTextNamesTheDateTheClientAndBothIds)
{
    CTimeConduitSync sync(nullptr, props, nullptr);
    CTimeTable table;
    CTimeRecord r(table);
    table.AppendBlankRecord(r);
    TimeEntry e = span(kMar3, kMar3);
    e.client = "Consolidated International Holdings";
    e.recordId = 77;
    e.timeId = 12;
    setEntry(r, e);
    char text[128] = {};
    sync.GetRecordLogText(r, text);
    // The client is cut to 20 characters, "Consolidated Interna", and the ids follow as 77 for the
    // handheld and 12 for the desktop.
    EXPECT_STREQ(text, "       03/03/1998 Consolidated Interna 77 (12)");
    char label[8] = {};
    // With 8 bytes of room, "Time Entries" is cut to seven characters and the terminator, so the
    // label must respect the size it is given.
    sync.GetDatabaseLabel(label, sizeof label);
    EXPECT_STREQ(label, "Time En");
}

// The time categories by sync type: a category on both sides (Travel), one only on the desktop
// (Desk) and one only on the handheld (Lunch, with an entry filed under it).
struct CategoryCase {
    const char *name;
    std::int32_t syncType;
    std::set<std::string> desktop, handheld;
};

class Categories : public TimeSyncTest, public ::testing::WithParamInterface<CategoryCase>
{};

TEST_P(Categories, MergeOrReplaceAsTheSyncTypeSays)
{
    const CategoryCase &c = GetParam();
    addTimeCategory("Travel", 130);
    // Without a handheld id there is nothing but its name to go by, and the run has to give it a
    // place on the handheld when the sync type asks for it.
    addTimeCategory("Desk", std::nullopt);
    HHTimeRecord lunch = hhRecord(90, hhSpan(kMar3, kMar3 + 60));
    lunch.category = 2;
    putHandheld({lunch}, true, {{0, 0, "Unfiled"}, {1, 130, "Travel"}, {2, 131, "Lunch"}});

    ASSERT_EQ(runSync(c.syncType), 0);
    std::set<std::string> desktop;
    for (const QVariant &v : hvtest::RawDb(dbPath).column(
             QStringLiteral("SELECT CategoryName FROM tblCategory WHERE CategoryCode = 'T'")))
        desktop.insert(v.toString().toStdString());
    EXPECT_EQ(desktop, c.desktop);
    std::set<std::string> handheld;
    // Unused places in the category list come back as empty names, and Unfiled is the handheld's
    // own entry at index 0, so neither belongs in the comparison.
    for (const std::string &name : handheldCategories())
        if (!name.empty() && name != "Unfiled")
            handheld.insert(name);
    EXPECT_EQ(handheld, c.handheld);
    // A copy to the handheld takes nothing from it, so the entry under Lunch does not arrive and
    // there is nothing to check in that case.
    if (c.syncType != ePCtoHH) {
        // The handheld's entry is filed under its category on the desktop too.
        const std::vector<DesktopTime> saved = entries();
        ASSERT_EQ(saved.size(), 1u);
        ASSERT_TRUE(saved[0].categoryId);
        EXPECT_EQ(hvtest::RawDb(dbPath).text(
                      QStringLiteral("SELECT CategoryName FROM tblCategory WHERE CategoryId = %1")
                          .arg(*saved[0].categoryId)),
                  QStringLiteral("Lunch"));
    }
}

// The fast and slow runs merge, giving all three names on both sides. A copy leaves both with the
// source's list: Desk disappears when copying from the handheld, Lunch when copying to it.
INSTANTIATE_TEST_SUITE_P(
    TimeSync, Categories,
    ::testing::Values(
        CategoryCase{"Fast", eFast, {"Travel", "Desk", "Lunch"}, {"Travel", "Desk", "Lunch"}},
        CategoryCase{"Slow", eSlow, {"Travel", "Desk", "Lunch"}, {"Travel", "Desk", "Lunch"}},
        CategoryCase{"HandheldToDesktop", eHHtoPC, {"Travel", "Lunch"}, {"Travel", "Lunch"}},
        CategoryCase{"DesktopToHandheld", ePCtoHH, {"Travel", "Desk"}, {"Travel", "Desk"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The copies: one side's entries replace the other's. The desktop has A (on the handheld as 77)
// and B (marked for the handheld); the handheld has 77 changed and 88 new.
class Copies : public TimeSyncTest, public ::testing::WithParamInterface<std::int32_t>
{};

TEST_P(Copies, OneSideReplacesTheOther)
{
    DesktopTime a = desktopSpan(kMar3, kMar3 + 60);
    a.notes = "desk A";
    a.hpcId = 77;
    // The TimeId is kept to tell an overwritten entry from one that was deleted and added again
    // with the same notes.
    const std::int32_t aId = addEntry(a);
    DesktopTime b = desktopSpan(kMar3, kMar3 + 60);
    b.notes = "desk B";
    b.dirtyBits = 1;
    addEntry(b);
    HHTime changed = hhSpan(kMar3, kMar3 + 60);
    changed.notes = "hand 77";
    HHTime added = hhSpan(kMar3, kMar3 + 60);
    added.notes = "hand 88";
    putHandheld({hhRecord(77, changed), hhRecord(88, added)});

    ASSERT_EQ(runSync(GetParam()), 0);
    std::multiset<std::string> onHandheld, onDesktop;
    std::set<std::uint32_t> handheldIds;
    for (const HHTimeRecord &r : handheld()) {
        onHandheld.insert(r.time.notes);
        handheldIds.insert(r.id);
    }
    const std::vector<DesktopTime> desktop = entries();
    for (const DesktopTime &e : desktop)
        onDesktop.insert(e.notes.value_or(""));
    if (GetParam() == ePCtoHH) {
        EXPECT_EQ(onHandheld, (std::multiset<std::string>{"desk A", "desk B"}));
        EXPECT_EQ(onDesktop, (std::multiset<std::string>{"desk A", "desk B"}));
        // Each entry knows its new handheld record.
        for (const DesktopTime &e : desktop) {
            ASSERT_TRUE(e.hpcId) << e.timeId;
            // Checks the link against the records actually present after the run, because the copy
            // replaces the handheld's contents and an id remembered from before could point at
            // nothing.
            EXPECT_TRUE(handheldIds.count(std::uint32_t(*e.hpcId))) << e.timeId;
            EXPECT_EQ(e.dirtyBits, 0);
        }
    } else {
        EXPECT_EQ(onHandheld, (std::multiset<std::string>{"hand 77", "hand 88"}));
        // 77 is written over A; B, never on the handheld, stays as it was.
        EXPECT_EQ(onDesktop, (std::multiset<std::string>{"hand 77", "desk B", "hand 88"}));
        // A was added first and keeps its TimeId, so it is still the first of the three entries,
        // now with the handheld's notes.
        EXPECT_EQ(desktop[0].timeId, aId);
        EXPECT_EQ(desktop[0].notes, "hand 77");
    }
}

INSTANTIATE_TEST_SUITE_P(TimeSync, Copies, ::testing::Values(eHHtoPC, ePCtoHH),
                         [](const auto &info) {
                             return info.param == eHHtoPC ? "HandheldToDesktop"
                                                          : "DesktopToHandheld";
                         });

} // namespace
