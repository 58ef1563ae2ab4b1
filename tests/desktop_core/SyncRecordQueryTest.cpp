/*
 * Checks how CSyncRecordQuery::SetHH switches the handheld mark of an entry or list item through
 * rows of tblSync. The caller passes the sync id it holds, or kNoId for none, and gets back the id
 * to keep: a row's id after switching on, kNoId after switching off, and the id it passed in after
 * an engine error. Switching off keeps the row and flags it as deleted and changed. The tests
 * compare row counts to tell an insert from an update, then read the fields back.
 */
#include "desktop_core/EntryFixture.h"

#include "core/SyncRecordQuery.h"

namespace {

using hvtest::isNow;

class HandheldMarking : public hvtest::EntryDatabase
{};

TEST_F(HandheldMarking, OnWithoutARowCreatesOneWithOnlyItsTableId)
{
    // Entries and list items alike.
    for (const std::int32_t tableId : {27, 10, 5, 34}) {
        // Counted anew in each pass, because every pass adds a row.
        const long rows = count("tblSync");
        const std::int32_t syncId = CSyncRecordQuery::SetHH(hvdb::kNoId, true, tableId);
        ASSERT_NE(syncId, hvdb::kNoId);
        EXPECT_EQ(count("tblSync"), rows + 1);
        EXPECT_EQ(syncField(syncId, "TableId").toLong(), tableId);
        EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);
        EXPECT_TRUE(isNow(syncField(syncId, "ModTime")));
        EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
        // A new row names no user. Of the calls tested here, only switching an entry off writes
        // one.
        EXPECT_TRUE(syncField(syncId, "UserId").isNull());
        const hvdb::Value hpcId = syncField(syncId, "HpcId");
        EXPECT_TRUE(hpcId.isNull() || hpcId.toLong() == 0);
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(HandheldMarking, OnWithARowOnlyMarksItChanged)
{
    // The row starts as deleted and with table 5, while the call passes 27. Both old values must
    // remain, so switching on neither revives a deleted row nor moves it to another table.
    const std::int32_t syncId = addSyncRow(5, /*deleted=*/true);
    const long rows = count("tblSync");
    EXPECT_EQ(CSyncRecordQuery::SetHH(syncId, true, 27), syncId);
    EXPECT_EQ(count("tblSync"), rows);
    EXPECT_EQ(syncField(syncId, "TableId").toLong(), 5);
    EXPECT_TRUE(syncField(syncId, "Deleted").toBool());
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1);
    EXPECT_TRUE(isNow(syncField(syncId, "ModTime")));
}

TEST_F(HandheldMarking, OffWithoutARowDoesNothing)
{
    // A bystander with the same table id. It would change if SetHH looked for rows by table when
    // it is given no sync id.
    const std::int32_t other = addSyncRow(27);
    const long rows = count("tblSync");
    EXPECT_EQ(CSyncRecordQuery::SetHH(hvdb::kNoId, false, 27), hvdb::kNoId);
    EXPECT_EQ(count("tblSync"), rows);
    EXPECT_FALSE(syncField(other, "Deleted").toBool());
    EXPECT_EQ(syncField(other, "DirtyBits").toLong(), 0);
}

// Off marks the row deleted; entries (27 time, 10 expense) also carry the user, so that the
// conduit passes the deletion to that user's handheld. List items keep their UserId.
TEST_F(HandheldMarking, OffMarksTheRowDeleted)
{
    // The relationship accepts only existing users, so the row's earlier owner has to be a real
    // one that differs from m_userId.
    const std::int32_t otherUser = addRow("tblUser", "UserId", {{"UserName", "someone else"}});
    struct {
        std::int32_t tableId;
        bool withUser;
    } cases[] = {{27, true}, {10, true}, {5, false}, {1, false}, {37, false}, {34, false}};
    for (const auto &c : cases) {
        // Each starting value differs from the one expected afterwards, so a field that was not
        // written shows up. For table 27, TableId goes from 13 to 27 and UserId from otherUser to
        // m_userId; for table 5, UserId stays otherUser.
        const std::int32_t syncId = addRow("tblSync", "SyncId",
                                           {{"TableId", std::int32_t(13)},
                                            {"DirtyBits", std::int32_t(0)},
                                            {"Deleted", false},
                                            {"UserId", otherUser},
                                            {"ModTime", hvtest::dateTime(2026, 1, 2, 3, 4, 5)}});
        EXPECT_EQ(CSyncRecordQuery::SetHH(syncId, false, c.tableId), hvdb::kNoId);
        EXPECT_TRUE(syncField(syncId, "Deleted").toBool()) << c.tableId;
        EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 1) << c.tableId;
        EXPECT_TRUE(isNow(syncField(syncId, "ModTime"))) << c.tableId;
        EXPECT_EQ(syncField(syncId, "TableId").toLong(), c.tableId);
        EXPECT_EQ(syncField(syncId, "UserId").toLong(), c.withUser ? m_userId : otherUser)
            << c.tableId;
    }
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(HandheldMarking, JoinsTheCallersTransaction)
{
    const std::int32_t marked = addSyncRow(27);
    const long rows = count("tblSync");
    workspace().BeginTrans();
    const std::int32_t created = CSyncRecordQuery::SetHH(hvdb::kNoId, true, 10);
    EXPECT_NE(created, hvdb::kNoId);
    EXPECT_EQ(CSyncRecordQuery::SetHH(marked, false, 27), hvdb::kNoId);
    // SetHH must neither commit nor roll back a transaction it did not begin. The Rollback below
    // then has to undo both the new row and the deletion mark.
    EXPECT_TRUE(workspace().InTransaction());
    workspace().Rollback();
    EXPECT_EQ(count("tblSync"), rows);
    EXPECT_FALSE(syncField(marked, "Deleted").toBool());
}

TEST_F(HandheldMarking, AnEngineErrorOffReportsAndKeepsTheSyncId)
{
    const std::int32_t syncId = addSyncRow(27);
    // This works because 27 is an entry table, where switching off writes g_lUserId into the row.
    // A list item's table would not touch UserId, and nothing would be refused.
    g_lUserId = 777777; // not a user: the relationship refuses the mark
    EXPECT_EQ(CSyncRecordQuery::SetHH(syncId, false, 27), syncId);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].text.startsWith("CSyncRecordQuery::SetHH() 3201: "))
        << m_messages[0].text.toStdString();
    EXPECT_TRUE(m_messages[0].text.endsWith("\n"));
    EXPECT_EQ(m_messages[0].type, unsigned(MB_ICONSTOP));
    // The deletion flag must not be stored without the user: the refused write leaves the row as
    // it was, matching the sync id the caller keeps.
    EXPECT_FALSE(syncField(syncId, "Deleted").toBool());
}

TEST_F(HandheldMarking, AnEngineErrorOnReportsAndKeepsTheSyncId)
{
    const std::int32_t syncId = addSyncRow(27);
    db().Close(); // every engine call now fails
    // The two calls cover both ways of switching on, creating a row and marking an existing one.
    // Each must report its own error, hence two messages.
    EXPECT_EQ(CSyncRecordQuery::SetHH(hvdb::kNoId, true, 27), hvdb::kNoId);
    EXPECT_EQ(CSyncRecordQuery::SetHH(syncId, true, 27), syncId);
    ASSERT_EQ(m_messages.size(), 2u);
    for (const auto &m : m_messages) {
        EXPECT_TRUE(m.text.startsWith("CSyncRecordQuery::SetHH() ")) << m.text.toStdString();
        EXPECT_EQ(m.type, unsigned(MB_ICONSTOP));
    }
    // Opened again so that the row can be read back. DirtyBits is still 0, so the failed call left
    // no mark.
    db().Open(m_path);
    EXPECT_EQ(syncField(syncId, "DirtyBits").toLong(), 0);
}

} // namespace
