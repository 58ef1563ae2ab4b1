/*
 * Tests CTimeEntry in three groups: the rounding of an end time as a bare calculation, the life of
 * a stored entry, and the timer. An edit runs from BeginEdit, which opens a transaction, through
 * the setters to Update, which saves, stamps the sync row and commits; a failed Update leaves the
 * transaction for CancelEdit. Delete and CopyToNew can run inside a transaction the caller opened,
 * while StartTimer and StopTimer need no BeginEdit around them. Most results are read with new
 * queries, so they show the stored rows.
 */
#include "desktop_core/EntryFixture.h"
#include "desktop_core/ScopedTimeZone.h"

#include "core/TimeEntry.h"

#include "hvdb/DaoQueryDef.h"

#include <sqlite3.h>

namespace {

using hvtest::dateTime;
using hvtest::isNow;
using hvtest::minutesBetween;
using hvtest::plusMinutes;

// Rounding and minimum time, on the members alone.
struct RoundingCase {
    // Step in whole minutes; 0 means no rounding.
    int roundTime;
    // Shortest length in minutes, applied after rounding; 0 means no minimum.
    int minimumTime;
    // May be a fraction or negative, for an end that lies before the start.
    double lengthMinutes; // end − start
    // Expected length from the unchanged start. It need not be a multiple of the step: a length
    // that already counts as on the step stays as it is, fraction included.
    double roundedMinutes;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundingCase. A failing case then prints as, for example, R15_M0_length15.4 instead of raw
// bytes.
void PrintTo(const RoundingCase &c, std::ostream *os)
{
    *os << "R" << c.roundTime << "_M" << c.minimumTime << "_length" << c.lengthMinutes;
}

// Needs no database, because RoundEndTime is called without an entry and gets the step and the
// minimum as arguments instead of from the globals.
class TimeRounding : public ::testing::TestWithParam<RoundingCase>
{};

TEST_P(TimeRounding, EndTimeFollowsTheUsersSteps)
{
    const RoundingCase &c = GetParam();
    // With this start even a 15 minute entry ends at 00:05 on the next day, so rounding that
    // looked at the clock time alone would fail.
    const hvdb::OleDate start = dateTime(2026, 12, 31, 23, 50); // lengths cross midnight
    const hvdb::OleDate end = plusMinutes(start, c.lengthMinutes);
    const hvdb::OleDate rounded = CTimeEntry::RoundEndTime(start, end, c.roundTime, c.minimumTime);
    // Day counts of this size resolve to about 1e-8 minutes in a double, so the tolerance absorbs
    // the arithmetic but no real difference.
    EXPECT_NEAR((rounded.days - start.days) * 1440.0, c.roundedMinutes, 1e-6)
        << "R=" << c.roundTime << " M=" << c.minimumTime << " length " << c.lengthMinutes;
}

// The expected lengths fit this working: add half a minute, cut to whole minutes n, and if n %
// step is not 0, put the end at start + n - n % step + step. For 16 that is 16 - 1 + 15 = 30. For
// 15.6, n is 16 and the result is exactly 30, while 15.4 gives n = 15 with no remainder and stays
// 15.4. The minimum comes last and is not rounded again: with step 15 and minimum 20, a length of
// 7 becomes 15 and then 20, not 30.
INSTANTIATE_TEST_SUITE_P(
    StepsAndMinimum, TimeRounding,
    ::testing::Values(
        // On the step, just above, just below, zero length.
        RoundingCase{15, 0, 0, 0}, RoundingCase{15, 0, 1, 15}, RoundingCase{15, 0, 14, 15},
        RoundingCase{15, 0, 15, 15}, RoundingCase{15, 0, 16, 30}, RoundingCase{15, 0, 29, 30},
        RoundingCase{15, 0, 30, 30}, RoundingCase{6, 0, 61, 66},
        // Lengths count in whole minutes, half a minute and more counting as one.
        RoundingCase{15, 0, 15.4, 15.4}, RoundingCase{15, 0, 14.6, 14.6},
        RoundingCase{15, 0, 15.6, 30},
        // An end before the start: −6.5 truncates to −6, whose remainder moves the end to
        // start + 15.
        RoundingCase{15, 0, -7, 15},
        // Minimum time alone, and after rounding.
        RoundingCase{0, 10, 3, 10}, RoundingCase{0, 10, 10, 10}, RoundingCase{0, 10, 11, 11},
        RoundingCase{0, 30, 20, 30}, RoundingCase{0, 10, 0, 10}, RoundingCase{15, 20, 7, 20},
        RoundingCase{15, 20, 16, 30}, RoundingCase{0, 0, 7, 7}));

class TimeEntryRecord : public hvtest::EntryDatabase
{};

TEST_F(TimeEntryRecord, LoadsTheEntryWithItsNames)
{
    // 27 is the table id of a time entry's sync row, the number SetHH writes when it makes one.
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 45),
                                    syncId, {{"ChargeCode", std::uint8_t(2)}});
    CTimeEntry entry;
    // With false the entry opens on a snapshot, which is enough for reading. Tests that edit pass
    // true.
    ASSERT_TRUE(entry.Create(id, false));
    EXPECT_EQ(entry.GetTimeId(), id);
    EXPECT_EQ(entry.GetSyncId(), syncId);
    hvdb::OleDate start, end;
    EXPECT_TRUE(entry.GetTimes(start, end));
    EXPECT_EQ(start.toDateTime(), QDateTime(QDate(2026, 12, 30), QTime(9, 0)));
    EXPECT_EQ(end.toDateTime(), QDateTime(QDate(2026, 12, 30), QTime(9, 45)));
    QString text;
    // The getters with an output argument return whether there was a value, so the result and the
    // text are checked separately.
    EXPECT_TRUE(entry.GetReference(text));
    EXPECT_EQ(text, "Kick-off");
    EXPECT_TRUE(entry.GetClientName(text));
    EXPECT_EQ(text, "Acme Ltd");
    EXPECT_TRUE(entry.GetClientCode(text));
    EXPECT_EQ(text, "ACME");
    EXPECT_TRUE(entry.GetProjectName(text));
    EXPECT_EQ(text, "Rollout");
    EXPECT_TRUE(entry.GetActivityCode(text));
    EXPECT_EQ(text, "DES");
    EXPECT_TRUE(entry.GetUserName(text));
    EXPECT_EQ(text, "tester");
    EXPECT_TRUE(entry.GetCategoryName(text));
    EXPECT_EQ(text, "Meetings");
    EXPECT_EQ(entry.GetClientId(), m_clientId);
    EXPECT_EQ(entry.GetCategoryId(), m_categoryId);
    EXPECT_TRUE(entry.IsPrivate());
    EXPECT_FALSE(entry.IsTimerOn());
    EXPECT_EQ(entry.GetChargeCode(), 2);
    EXPECT_TRUE(entry.SyncRecordExists());
    // No extras row exists yet, which is also why GetFlatFee below returns false.
    EXPECT_FALSE(entry.HasTimeAux());
    hvdb::Currency fee;
    EXPECT_FALSE(entry.GetFlatFee(fee));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(TimeEntryRecord, NullColumnsReadAsTheirDefaults)
{
    // Uses addRow directly because addTime would fill in all the items this test wants null.
    const std::int32_t id = addRow("tblTime", "TimeId",
                                   {{"UserId", m_userId},
                                    {"StartTime", dateTime(2026, 12, 30, 9, 0)},
                                    {"EndTime", dateTime(2026, 12, 30, 9, 0)}});
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, false));
    // The old text shows that a getter clears its argument even when it returns false, so a caller
    // that reuses one string never sees the previous entry's value.
    QString text = "stale";
    EXPECT_FALSE(entry.GetReference(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(entry.GetClientName(text));
    EXPECT_FALSE(entry.GetCategoryName(text));
    // A null key reads as kNoId, the same value that the setters turn back into null.
    EXPECT_EQ(entry.GetClientId(), hvdb::kNoId);
    EXPECT_EQ(entry.GetProjectId(), hvdb::kNoId);
    EXPECT_EQ(entry.GetActivityId(), hvdb::kNoId);
    EXPECT_EQ(entry.GetCategoryId(), hvdb::kNoId);
    EXPECT_FALSE(entry.IsPrivate());
    EXPECT_FALSE(entry.IsTimerOn());
    EXPECT_EQ(entry.GetChargeCode(), 0);
    EXPECT_EQ(entry.GetSyncId(), hvdb::kNoId);
    EXPECT_FALSE(entry.SyncRecordExists());
    hvdb::OleDate when;
    EXPECT_FALSE(entry.GetTimerLastStoppedAt(when));
}

TEST_F(TimeEntryRecord, CreateOfAMissingEntryReportsAndFails)
{
    CTimeEntry entry;
    EXPECT_FALSE(entry.Create(987654, true));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CTimeEntry::Create() "))
        << m_messages[0].text.toStdString();
    EXPECT_TRUE(m_messages[0].text.endsWith("\n"));
    EXPECT_EQ(m_messages[0].type, unsigned(MB_OK));
    // A failed Create leaves no recordset behind, so callers must not use the entry after a false
    // result.
    EXPECT_EQ(entry.GetRecordset(), nullptr);
}

TEST_F(TimeEntryRecord, UpdateRoundsSavesAndStampsTheSyncRow)
{
    g_nRoundTime = 15;
    const std::int32_t syncId = addSyncRow(27);
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 45), syncId);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    EXPECT_TRUE(workspace().InTransaction());
    entry.SetReference("Review");
    // kNoId stands for no project and is stored as null.
    entry.SetProjectId(hvdb::kNoId);
    entry.SetEndTime(plusMinutes(start, 52));
    EXPECT_TRUE(entry.Update());
    EXPECT_FALSE(workspace().InTransaction());
    EXPECT_TRUE(m_messages.empty());

    EXPECT_EQ(timeField(id, "Reference").toString(), "Review");
    EXPECT_TRUE(timeField(id, "ProjectId").isNull());
    // 52 minutes with a step of 15 leave a remainder of 7, so the end moves on to 60 minutes,
    // 10:00. The unrounded end would be 9:52.
    EXPECT_NEAR(minutesBetween(timeField(id, "StartTime"), timeField(id, "EndTime")), 60, 1e-6);
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);
    EXPECT_TRUE(isNow(syncField(syncId, "ModTime")));
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
}

// The stamp on the sync row is secondary: if it fails, Update still saves the entry, commits,
// returns true and shows no message.
TEST_F(TimeEntryRecord, AFailingStampDoesNotStopTheSave)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id =
        addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30), syncId);
    // Beneath the engine: refuse every change of tblSync on this connection.
    ASSERT_EQ(sqlite3_exec(db().handle(),
                           "CREATE TEMP TRIGGER refuse_stamp BEFORE UPDATE ON main.tblSync "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    entry.SetReference("Saved anyway");
    EXPECT_TRUE(entry.Update());
    EXPECT_FALSE(workspace().InTransaction());
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(timeField(id, "Reference").toString(), "Saved anyway");
    // Shows that the trigger did refuse the stamp; without this check the test would also pass if
    // the trigger never fired.
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 0);
}

TEST_F(TimeEntryRecord, EmptyTextsAndAbsentIdsAreWrittenAsNull)
{
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    // An empty text is stored as null, not as an empty string, so it reads back as absent.
    entry.SetReference(QString());
    entry.SetClientId(hvdb::kNoId);
    entry.SetActivityId(hvdb::kNoId);
    entry.SetCategoryId(hvdb::kNoId);
    entry.SetPrivate(false);
    entry.SetChargeCode(1);
    ASSERT_TRUE(entry.Update());
    EXPECT_TRUE(timeField(id, "Reference").isNull());
    EXPECT_TRUE(timeField(id, "ClientId").isNull());
    EXPECT_TRUE(timeField(id, "ActivityId").isNull());
    EXPECT_TRUE(timeField(id, "CategoryId").isNull());
    EXPECT_FALSE(timeField(id, "Private").toBool());
    EXPECT_EQ(timeField(id, "ChargeCode").toLong(), 1);
    // No tblSync row: nothing to stamp, and none created.
    EXPECT_EQ(count("tblSync"), 0);
}

TEST_F(TimeEntryRecord, AFailedSaveRollsBackEverythingOfTheEdit)
{
    // Rounding is on so that the edit would also change the times: 7 minutes would become 15.
    g_nRoundTime = 15;
    const std::int32_t syncId = addSyncRow(27);
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 7), syncId);
    // Counted before the edit, so after the cancel the number must be exactly the same.
    const long auxRows = count("tblTimeAux");
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    entry.SetReference("Never saved");
    entry.SetFlatFee(hvdb::Currency::fromDouble(120.5)); // creates the extras row
    entry.SetClientId(424242);                           // no such client
    EXPECT_FALSE(entry.Update());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CTimeEntry::Update() 3201: "))
        << m_messages[0].text.toStdString();
    EXPECT_TRUE(m_messages[0].text.endsWith("\n"));
    EXPECT_EQ(m_messages[0].type, unsigned(MB_ICONSTOP));
    // The transaction stays for the caller to cancel.
    EXPECT_TRUE(workspace().InTransaction());
    // Takes back the whole edit, including the extras row that SetFlatFee had already added in the
    // same transaction.
    entry.CancelEdit();
    EXPECT_FALSE(workspace().InTransaction());

    EXPECT_EQ(timeField(id, "Reference").toString(), "Kick-off");
    EXPECT_EQ(timeField(id, "ClientId").toLong(), m_clientId);
    EXPECT_TRUE(timeField(id, "TimeAuxId").isNull());
    // Still 7 minutes and not the rounded 15, so the times were not changed either.
    EXPECT_NEAR(minutesBetween(timeField(id, "StartTime"), timeField(id, "EndTime")), 7, 1e-6);
    EXPECT_EQ(count("tblTimeAux"), auxRows);
    // Both sync columns keep the values given by addSyncRow: a save that failed must not leave the
    // entry marked as changed.
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 0);
    EXPECT_EQ(syncField(syncId, "ModTime").toDate(), dateTime(2026, 1, 2, 3, 4, 5));
}

TEST_F(TimeEntryRecord, DeleteMarksTheSyncRowDeletedWithTheUser)
{
    const std::int32_t syncId = addSyncRow(5); // a wrong table id is rewritten
    const std::int32_t id =
        addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30), syncId);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    // Delete is called within the caller's transaction here, and the caller commits. The sync row
    // stays in its table with the mark set.
    workspace().BeginTrans();
    EXPECT_TRUE(entry.Delete());
    workspace().CommitTrans();
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);
    EXPECT_EQ(syncField(syncId, "TableId").toLong(), 27);
    EXPECT_EQ(syncField(syncId, "UserId").toLong(), m_userId);
    EXPECT_TRUE(isNow(syncField(syncId, "ModTime")));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(TimeEntryRecord, DeleteWithoutSyncRowChangesNothing)
{
    // Linked to no entry, so a Delete that marks a row without having a sync id would show up
    // here.
    const std::int32_t other = addSyncRow(27);
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    EXPECT_TRUE(entry.Delete());
    EXPECT_FALSE(syncField(other, "Deleted").toBool());
    EXPECT_EQ(syncField(other, "DirtyBits").toLong(), 0);
}

TEST_F(TimeEntryRecord, AFailedDeleteReportsAndRollsBackTheCallersTransaction)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id =
        addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30), syncId);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    workspace().BeginTrans();
    // A change made by the caller, unrelated to Delete. Reading "Kick-off" at the end shows that a
    // failed Delete rolls back the caller's whole transaction, not just its own work.
    db().Execute(QStringLiteral("UPDATE tblTime SET Reference = \"gone\";"), hvdb::dbFailOnError);
    g_lUserId = 777777; // not a user: the relationship refuses the mark
    EXPECT_FALSE(entry.Delete());
    // The transaction is already gone when Delete returns false, so a caller must not commit or
    // roll back afterwards.
    EXPECT_FALSE(workspace().InTransaction());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CTimeEntry::Delete() 3201: "))
        << m_messages[0].text.toStdString();
    EXPECT_EQ(m_messages[0].type, unsigned(MB_ICONSTOP));
    EXPECT_EQ(timeField(id, "Reference").toString(), "Kick-off");
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
}

TEST_F(TimeEntryRecord, CopyToNewAddsARowWithTheEntrysItems)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30),
                                    syncId, {{"ChargeCode", std::uint8_t(2)}});
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    // Gives the original an extras row, so that the null TimeAuxId expected of the copy says
    // something.
    entry.SetFlatFee(hvdb::Currency::fromDouble(50));
    ASSERT_TRUE(entry.Update());
    const long rows = count("tblTime");

    workspace().BeginTrans();
    entry.CopyToNew();
    workspace().CommitTrans();
    EXPECT_EQ(count("tblTime"), rows + 1);
    // CopyToNew leaves the recordset on the new row, which is how the caller learns its key.
    // GetTimeId and GetSyncId still answer for the original, so the two differ until the caller
    // moves on.
    const std::int32_t copy = entry.GetRecordset()->GetFieldValue("TimeId").toLong();
    EXPECT_NE(copy, id);
    // The members still name the original entry.
    EXPECT_EQ(entry.GetTimeId(), id);
    EXPECT_EQ(entry.GetSyncId(), syncId);
    for (const char *column :
         {"Reference", "ClientId", "ProjectId", "ActivityId", "CategoryId", "UserId", "Private"})
        EXPECT_EQ(timeField(copy, column), timeField(id, column)) << column;
    // The copy gets no times, and it shares neither the sync row nor the extras row of the
    // original. StartTimer fills in the times when it makes a new entry.
    for (const char *column : {"StartTime", "EndTime", "SyncId", "TimeAuxId"})
        EXPECT_TRUE(timeField(copy, column).isNull()) << column;
}

TEST_F(TimeEntryRecord, CopyToNewKeepsNullItemsNull)
{
    const std::int32_t id = addRow("tblTime", "TimeId",
                                   {{"UserId", m_userId},
                                    {"ClientId", m_clientId},
                                    {"StartTime", dateTime(2026, 12, 30, 9, 0)},
                                    {"EndTime", dateTime(2026, 12, 30, 9, 10)}});
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    // Called without a transaction around it, unlike the test above.
    entry.CopyToNew();
    const std::int32_t copy = entry.GetRecordset()->GetFieldValue("TimeId").toLong();
    EXPECT_EQ(timeField(copy, "ClientId").toLong(), m_clientId);
    // Items missing in the original must stay null in the copy and not turn into an empty text or
    // the kNoId number.
    for (const char *column : {"Reference", "ProjectId", "ActivityId", "CategoryId"})
        EXPECT_TRUE(timeField(copy, column).isNull()) << column;
}

TEST_F(TimeEntryRecord, SetDateMovesBothEndsAndRoundsOnTheNewDay)
{
    g_nRoundTime = 15;
    const std::int32_t id =
        addTime(dateTime(2026, 12, 30, 22, 50, 30), dateTime(2026, 12, 30, 22, 57, 30));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    // The month comes first, and the two-digit year 26 is read as 2026.
    ASSERT_TRUE(entry.SetDate("12/31/26"));
    ASSERT_TRUE(entry.Update());
    EXPECT_EQ(timeField(id, "StartTime").toDate().toDateTime(),
              QDateTime(QDate(2026, 12, 31), QTime(22, 50, 30)));
    // The entry lasts 7 minutes, which the step of 15 extends to 15: 22:50:30 becomes 23:05:30.
    // The seconds survive because the length is rounded from the start, not the end to a quarter
    // hour on the clock.
    EXPECT_EQ(timeField(id, "EndTime").toDate().toDateTime(),
              QDateTime(QDate(2026, 12, 31), QTime(23, 5, 30)));
}

// The start takes the new date and the end follows at the same distance. Here 23:30 to 1:00 is 90
// minutes, so the end falls on January 6; giving both ends the entered date would put the end
// before the start.
TEST_F(TimeEntryRecord, SetDateKeepsALengthAcrossMidnight)
{
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 23, 30), dateTime(2026, 12, 31, 1, 0));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    ASSERT_TRUE(entry.SetDate("1/5/2027"));
    ASSERT_TRUE(entry.Update());
    EXPECT_EQ(timeField(id, "StartTime").toDate().toDateTime(),
              QDateTime(QDate(2027, 1, 5), QTime(23, 30)));
    EXPECT_EQ(timeField(id, "EndTime").toDate().toDateTime(),
              QDateTime(QDate(2027, 1, 6), QTime(1, 0)));
}

TEST_F(TimeEntryRecord, SetDateWithAnUnreadableDateWritesNothing)
{
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0), end = dateTime(2026, 12, 30, 9, 7);
    const std::int32_t id = addTime(start, end);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    // Fits neither order of day and month: 32 is no month and no day.
    EXPECT_FALSE(entry.SetDate("32/13/98"));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text,
              "The date value entered is not in a format this program understands. Current "
              "changes cannot be saved as is. Please re-enter the date value.");
    EXPECT_EQ(m_messages[0].type, unsigned(MB_ICONSTOP));
    // Reads the entry's own recordset, not the table. The table could not show a change before
    // Update, while this shows that SetDate left the pending row alone too.
    EXPECT_EQ(entry.GetRecordset()->GetFieldValue("StartTime").toDate(), start);
    EXPECT_EQ(entry.GetRecordset()->GetFieldValue("EndTime").toDate(), end);
    // Ends the transaction from BeginEdit; the false result of SetDate does not do so.
    entry.CancelEdit();
}

TEST_F(TimeEntryRecord, SetDateKeepsTheClockTimeOnADaylightSavingDay)
{
    // 02:30 does not exist on the local clock of March 29, 2026 in Berlin; the stored times
    // have no zone, so the entry still starts at 02:30 there.
    const hvtest::ScopedTimeZone berlin("Europe/Berlin");
    // 02:30 as a fraction of a day, about 0.104. Added to a plain date it never passes through the
    // local clock, which dateTime() would use.
    const double halfPastTwo = 2.5 / 24.0;
    hvdb::OleDate start = hvdb::OleDate::fromDate(QDate(2026, 3, 28));
    start.days += halfPastTwo;
    const std::int32_t id = addTime(start, plusMinutes(start, 15));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    ASSERT_TRUE(entry.SetDate("3/29/2026"));
    ASSERT_TRUE(entry.Update());
    const double newDay = hvdb::OleDate::fromDate(QDate(2026, 3, 29)).days;
    // A shift by the skipped hour would be about 0.042 days, far outside this tolerance of less
    // than a tenth of a second.
    EXPECT_NEAR(timeField(id, "StartTime").toDate().days, newDay + halfPastTwo, 1e-6);
    EXPECT_NEAR(minutesBetween(timeField(id, "StartTime"), timeField(id, "EndTime")), 15.0, 1e-6);
}

TEST_F(TimeEntryRecord, ExtrasCreateOneRowOnTheFirstWrite)
{
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30));
    const long auxRows = count("tblTimeAux");
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    entry.SetFlatFee(hvdb::Currency::fromDouble(99.95));
    EXPECT_TRUE(entry.HasTimeAux());
    entry.SetTimerLastStoppedAt(dateTime(2026, 12, 30, 9, 30)); // the same row
    ASSERT_TRUE(entry.Update());
    // Two extras were set but one row was added: the first setter makes the row and the second one
    // finds it.
    EXPECT_EQ(count("tblTimeAux"), auxRows + 1);
    const hvdb::Value auxId = timeField(id, "TimeAuxId");
    ASSERT_FALSE(auxId.isNull());
    const QString aux =
        QString::asprintf("SELECT * FROM tblTimeAux WHERE TimeAuxId=%d;", auxId.toLong());
    EXPECT_EQ(value(aux, "FlatFee").toCurrency(), hvdb::Currency::fromDouble(99.95));
    EXPECT_EQ(value(aux, "TimerLastStoppedAt").toDate(), dateTime(2026, 12, 30, 9, 30));

    // A second entry loads the values anew, so the fee comes from the database and not from the
    // first object.
    CTimeEntry again;
    ASSERT_TRUE(again.Create(id, true));
    hvdb::Currency fee;
    ASSERT_TRUE(again.GetFlatFee(fee));
    EXPECT_EQ(fee, hvdb::Currency::fromDouble(99.95));
    again.BeginEdit();
    again.SetNoTimeSpan(true); // an existing row is written in place
    ASSERT_TRUE(again.Update());
    EXPECT_EQ(count("tblTimeAux"), auxRows + 1);
    EXPECT_TRUE(value(aux, "NoTimeSpan").toBool());
}

TEST_F(TimeEntryRecord, AttachReadsTheKeysOfTheCallersRow)
{
    const std::int32_t syncId = addSyncRow(27);
    const std::int32_t id =
        addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30), syncId);
    // The caller's own recordset, a dynaset so that the entry can edit through it. It is declared
    // outside the block because it must live longer than the entry.
    hvdb::CDaoRecordset rs(&db());
    rs.Open(hvdb::dbOpenDynaset, QString::asprintf("SELECT * FROM tblTime WHERE TimeId=%d;", id));
    {
        CTimeEntry entry;
        ASSERT_TRUE(entry.Attach(&rs));
        // Both keys come from the row the recordset stands on; Attach is given no id.
        EXPECT_EQ(entry.GetTimeId(), id);
        EXPECT_EQ(entry.GetSyncId(), syncId);
        entry.BeginEdit();
        entry.SetReference("Through the grid");
        ASSERT_TRUE(entry.Update());
    }
    // The caller's recordset outlives the entry.
    EXPECT_TRUE(rs.IsOpen());
    EXPECT_EQ(timeField(id, "Reference").toString(), "Through the grid");
}

TEST_F(TimeEntryRecord, SetHHPutsTheEntryOnAndOffTheHandheld)
{
    const std::int32_t id = addTime(dateTime(2026, 12, 30, 9, 0), dateTime(2026, 12, 30, 9, 30));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    entry.BeginEdit();
    entry.SetHH(true);
    ASSERT_TRUE(entry.Update());
    // Update has stored the new key by now. It is kept here because the entry forgets it once the
    // mark is cleared.
    const std::int32_t syncId = entry.GetSyncId();
    ASSERT_NE(syncId, hvdb::kNoId);
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
    EXPECT_EQ(syncField(syncId, "TableId").toLong(), 27);

    entry.BeginEdit();
    entry.SetHH(false);
    ASSERT_TRUE(entry.Update());
    EXPECT_EQ(entry.GetSyncId(), hvdb::kNoId);
    EXPECT_TRUE(timeField(id, "SyncId").isNull());
    // The sync row is marked and not removed, although the entry no longer points to it.
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "UserId").toLong(), m_userId);
}

// StartTimer returns 1 when this entry now runs, 2 when a new entry was made and runs instead, and
// 0 when nothing was started. m_alertAnswer stands for the user's choice in the alert and m_alerts
// counts how often it was asked.
class TimeEntryTimer : public hvtest::EntryDatabase
{};

TEST_F(TimeEntryTimer, AFreshEntryStartsNowWithoutAsking)
{
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    // Start and end are equal, so there is no recorded time that could be lost and StartTimer has
    // nothing to ask.
    const std::int32_t id = addTime(start, start);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    EXPECT_EQ(entry.StartTimer(), 1);
    EXPECT_EQ(m_alerts, 0);
    // StartTimer handles its own transaction and leaves none open.
    EXPECT_FALSE(workspace().InTransaction());
    EXPECT_TRUE(timeField(id, "TimerOn").toBool());
    EXPECT_TRUE(isNow(timeField(id, "StartTime")));
    EXPECT_TRUE(isNow(timeField(id, "EndTime")));
}

TEST_F(TimeEntryTimer, ADurationEntryContinuesFromItsTime)
{
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 40));
    {
        // Stores the flag with a separate entry first, so that StartTimer works on an entry loaded
        // with it.
        CTimeEntry entry;
        ASSERT_TRUE(entry.Create(id, true));
        entry.BeginEdit();
        entry.SetNoTimeSpan(true);
        ASSERT_TRUE(entry.Update());
    }
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    EXPECT_EQ(entry.StartTimer(), 1);
    EXPECT_EQ(m_alerts, 0);
    EXPECT_TRUE(timeField(id, "TimerOn").toBool());
    EXPECT_TRUE(isNow(timeField(id, "EndTime")));
    // The end is now and the length is still 40 minutes, so the start was moved to 40 minutes ago.
    // The tolerance is six seconds.
    EXPECT_NEAR(minutesBetween(timeField(id, "StartTime"), timeField(id, "EndTime")), 40, 0.1);
}

TEST_F(TimeEntryTimer, AddToTimeContinuesAndCountsADuration)
{
    m_alertAnswer = kTimerAlertAddToTime;
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 30));
    const long rows = count("tblTime");
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    EXPECT_EQ(entry.StartTimer(), 1);
    EXPECT_EQ(m_alerts, 1);
    // Continuing stays on the same row; the other answer to the alert would add one.
    EXPECT_EQ(count("tblTime"), rows);
    EXPECT_TRUE(timeField(id, "TimerOn").toBool());
    EXPECT_TRUE(isNow(timeField(id, "EndTime")));
    EXPECT_NEAR(minutesBetween(timeField(id, "StartTime"), timeField(id, "EndTime")), 30, 0.1);
    const hvdb::Value auxId = timeField(id, "TimeAuxId");
    ASSERT_FALSE(auxId.isNull());
    // The start was moved to keep the 30 minutes and is no longer when the work began, so the
    // entry is now flagged as a duration. The next start then needs no question, as the test above
    // shows.
    EXPECT_TRUE(
        value(QString::asprintf("SELECT * FROM tblTimeAux WHERE TimeAuxId=%d;", auxId.toLong()),
              "NoTimeSpan")
            .toBool());
}

TEST_F(TimeEntryTimer, CreateNewEntryEndsTheOldOneAndMovesToTheNew)
{
    m_alertAnswer = kTimerAlertCreateNewEntry;
    const std::int32_t syncId = addSyncRow(27);
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 30), syncId);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    EXPECT_EQ(entry.StartTimer(), 2);
    EXPECT_EQ(m_alerts, 1);
    EXPECT_FALSE(workspace().InTransaction());

    // As specified, the old entry ends now.
    EXPECT_FALSE(timeField(id, "TimerOn").toBool());
    // Only the end of the old entry moves; its start stays where it was.
    EXPECT_EQ(timeField(id, "StartTime").toDate(), start);
    EXPECT_TRUE(isNow(timeField(id, "EndTime")));
    const hvdb::Value auxId = timeField(id, "TimeAuxId");
    ASSERT_FALSE(auxId.isNull());
    EXPECT_TRUE(isNow(
        value(QString::asprintf("SELECT * FROM tblTimeAux WHERE TimeAuxId=%d;", auxId.toLong()),
              "TimerLastStoppedAt")));

    const std::int32_t copy = entry.GetTimeId();
    ASSERT_NE(copy, id);
    // StartTimer moves the key along with the recordset, whereas CopyToNew alone leaves the entry
    // naming the original.
    EXPECT_EQ(entry.GetRecordset()->GetFieldValue("TimeId").toLong(), copy);
    // The old sync id must be dropped here, or the next SetHH would act on the old entry's row.
    EXPECT_EQ(entry.GetSyncId(), hvdb::kNoId);
    EXPECT_TRUE(timeField(copy, "TimerOn").toBool());
    EXPECT_TRUE(isNow(timeField(copy, "StartTime")));
    EXPECT_TRUE(isNow(timeField(copy, "EndTime")));
    for (const char *column :
         {"Reference", "ClientId", "ProjectId", "ActivityId", "CategoryId", "UserId", "Private"})
        EXPECT_EQ(timeField(copy, column), timeField(id, column)) << column;

    // The next save with the handheld mark goes to the new entry: it gets a row of its own and
    // the old entry's row stays as it was.
    entry.BeginEdit();
    entry.SetHH(true);
    ASSERT_TRUE(entry.Update());
    const hvdb::Value newSync = timeField(copy, "SyncId");
    ASSERT_FALSE(newSync.isNull());
    EXPECT_NE(newSync.toLong(), syncId);
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
    // Still 0 although StartTimer changed the old entry's end: this path does not stamp the sync
    // row.
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 0);
}

TEST_F(TimeEntryTimer, AfterCreateNewEntryClearingTheMarkLeavesTheOldEntryOnTheHandheld)
{
    m_alertAnswer = kTimerAlertCreateNewEntry;
    const std::int32_t syncId = addSyncRow(27);
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 30), syncId);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    ASSERT_EQ(entry.StartTimer(), 2);
    // The dialog saves the new entry with "Handheld" unticked.
    entry.BeginEdit();
    // The entry now holds no sync id, so clearing the mark has nothing to do. With the old id
    // still in place it would mark the old entry's row as deleted.
    entry.SetHH(false);
    ASSERT_TRUE(entry.Update());
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 0);
    EXPECT_EQ(timeField(id, "SyncId").toLong(), syncId);
    EXPECT_TRUE(timeField(entry.GetTimeId(), "SyncId").isNull());
}

TEST_F(TimeEntryTimer, ClosingTheAlertChangesNothing)
{
    m_alertAnswer = IDCANCEL;
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    const std::int32_t id = addTime(start, plusMinutes(start, 30));
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    // Closing the alert is a normal outcome and not an error: the result is 0 as after a failure,
    // but no message is shown.
    EXPECT_EQ(entry.StartTimer(), 0);
    EXPECT_EQ(m_alerts, 1);
    EXPECT_FALSE(workspace().InTransaction());
    EXPECT_TRUE(m_messages.empty());
    EXPECT_FALSE(timeField(id, "TimerOn").toBool());
    EXPECT_EQ(timeField(id, "StartTime").toDate(), start);
    EXPECT_EQ(timeField(id, "EndTime").toDate(), plusMinutes(start, 30));
}

TEST_F(TimeEntryTimer, AnEngineErrorRollsBackAndReports)
{
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    // Zero length, so the alert does not come first and StartTimer goes straight to the edit that
    // fails.
    const std::int32_t id = addTime(start, start);
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, false)); // a snapshot cannot be edited
    EXPECT_EQ(entry.StartTimer(), 0);
    EXPECT_FALSE(workspace().InTransaction());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CTimeEntry::StartTimer() "))
        << m_messages[0].text.toStdString();
    // A plain box, as for a failed Create; failed saves and deletes show the stop icon.
    EXPECT_EQ(m_messages[0].type, unsigned(MB_OK));
    EXPECT_FALSE(timeField(id, "TimerOn").toBool());
}

TEST_F(TimeEntryTimer, StopTimerEndsNowAndRemembersTheStop)
{
    const hvdb::OleDate start = dateTime(2026, 12, 30, 9, 0);
    // The extra TimerOn comes after the default false and replaces it, so the entry loads as
    // running.
    const std::int32_t id = addTime(start, start, hvdb::Value(), {{"TimerOn", true}});
    CTimeEntry entry;
    ASSERT_TRUE(entry.Create(id, true));
    EXPECT_TRUE(entry.IsTimerOn());
    // Saves by itself, with no BeginEdit or Update around it.
    entry.StopTimer();
    EXPECT_FALSE(timeField(id, "TimerOn").toBool());
    EXPECT_TRUE(isNow(timeField(id, "EndTime")));
    hvdb::OleDate stopped;
    // The stop time lies in the extras row, so a second entry reads it from the database to show
    // that it was stored.
    CTimeEntry again;
    ASSERT_TRUE(again.Create(id, false));
    ASSERT_TRUE(again.GetTimerLastStoppedAt(stopped));
    EXPECT_TRUE(isNow(hvdb::Value(stopped)));
}

} // namespace
