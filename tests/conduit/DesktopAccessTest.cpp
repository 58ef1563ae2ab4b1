// The desktop access base: the conduit's side of the tblSync protocol on a fresh desktop
// database from the shipped database's generator.

#include "ClientSync.h"
#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "DbApiDataSource.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvtable/BaseIterator.h"

using namespace ctest;
using hvtest::RawDb;

namespace {

// The same value serves two ways: lookups answer it when they find nothing, and SetSyncStatus
// takes it as a sync id to mean that the row must be looked up or created.
constexpr std::int32_t kNoId = CDbApiDataSource::kNoId;

// Each test works on a database file of its own. The code under test goes through the opened
// desktop database, while the helpers open the same file anew through RawDb on each call, so the
// assertions see what has really reached the file.
class DesktopAccess : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        registerClientClasses();
        path = hvtest::makeDatabase(dir);
        g_settings = ConduitSettings();
        g_settings.DatabasePath = path;
        // Both inserts of a user must run on this one connection, because last_insert_rowid() is
        // kept per connection and links the user to the preference row just added.
        RawDb db(path);
        for (const char *name : {"alice", "bob"}) {
            db.exec(QStringLiteral("INSERT INTO tblUserPref (LockAfterSync) VALUES (0)"));
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('%1', "
                                   "last_insert_rowid())")
                        .arg(QLatin1String(name)));
        }
        // OpenDesktopDatabase takes no arguments, so the database path and the conduit user are
        // set in the globals before it is called.
        g_user = ConduitUser();
        g_user.UserId = kAlice;
        ASSERT_EQ(OpenDesktopDatabase(), 0);
    }
    void TearDown() override
    {
        // CategoryIdsAndSyncRows closes the database itself, so this may be the second close in a
        // row.
        CloseDesktopDatabase();
        g_user = ConduitUser();
    }
    QVariant value(const QString &sql) { return RawDb(path).value(sql); }
    long long count(const QString &sql) { return RawDb(path).count(sql); }
    void exec(const QString &sql) { RawDb(path).exec(sql); }
    // A tblSync row: its SyncId.
    int syncRow(int tableId, QVariant hpcId, int userId, bool deleted = false)
    {
        // DirtyBits starts at 1 so that a test can see it being reset. A null hpcId is stored as
        // SQL NULL, which stays distinct from a handheld id of 0.
        exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) "
                            "VALUES (%1, %2, 1, %3, %4)")
                 .arg(tableId)
                 .arg(hpcId.isNull() ? QStringLiteral("NULL") : hpcId.toString())
                 .arg(deleted ? 1 : 0)
                 .arg(userId));
        // The insert ran on a connection of its own, where last_insert_rowid() has no meaning for
        // this one, so the newest row is found by its highest id.
        return value(QStringLiteral("SELECT max(SyncId) FROM tblSync")).toInt();
    }
    int timeEntry(int userId, int syncId, QVariant clientId = QVariant(), bool aux = false)
    {
        QString auxId = QStringLiteral("NULL");
        // The auxiliary row has to exist first because the entry stores its id. Without one the
        // entry's TimeAuxId is NULL.
        if (aux) {
            exec(QStringLiteral("INSERT INTO tblTimeAux (NoTimeSpan, FlatFee) VALUES (1, 12.5)"));
            auxId = value(QStringLiteral("SELECT max(TimeAuxId) FROM tblTimeAux")).toString();
        }
        exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, ClientId, SyncId, "
                            "TimeAuxId) VALUES (%1, 36000.5, 36000.75, %2, %3, %4)")
                 .arg(userId)
                 .arg(clientId.isNull() ? QStringLiteral("NULL") : clientId.toString())
                 .arg(syncId)
                 .arg(auxId));
        return value(QStringLiteral("SELECT max(TimeId) FROM tblTime")).toInt();
    }
    std::string lastLog()
    {
        // With an empty log this gives an empty text, so a prefix check fails as an assertion
        // instead of reading past an empty list.
        const auto lines = logLines();
        return lines.empty() ? std::string() : lines.back().second;
    }

    // These ids follow from the order of the inserts in SetUp: alice is added first and gets 1,
    // bob gets 2.
    static constexpr int kAlice = 1;
    static constexpr int kBob = 2;
    hvtest::TempDir dir;
    QString path;
    CDbApiDataSource api;
};

// One item table for ItemByName. Only the query and the table id go to GetItemId; the table and
// column names build the SQL that checks its work.
struct Kind {
    const char *query;
    const char *table;
    const char *nameColumn;
    const char *key;
    int tableId;
};

class ItemByName : public DesktopAccess, public ::testing::WithParamInterface<Kind>
{};

// A name no item has creates exactly one item with a tblSync row not yet on the handheld;
// the same name in other letters finds it again.
TEST_P(ItemByName, FindsOrCreatesTheItemOnce)
{
    const Kind &k = GetParam();
    const QString table = QLatin1String(k.table);
    const auto items = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); };
    const long long before = items();
    // An empty name is no item: it gives no id and must leave both the item table and tblSync
    // untouched.
    EXPECT_EQ(api.GetItemId(QString(), QLatin1String(k.query), k.tableId), kNoId);
    EXPECT_EQ(items(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 0);

    // The apostrophe would end a quoted SQL literal if the name were pasted in as it stands, so
    // this also covers how the name is passed on. The check below has to double it.
    const std::int32_t id =
        api.GetItemId(QStringLiteral("O'Brien & Co"), QLatin1String(k.query), k.tableId);
    ASSERT_NE(id, kNoId);
    EXPECT_EQ(items(), before + 1);
    // The join ties everything to one item: the returned id, the stored name and the tblSync row
    // must belong together, which separate counts could not show.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM tblSync s JOIN %1 i ON i.SyncId = "
                             "s.SyncId WHERE i.%2 = %3 AND s.HpcId = 0 AND s.DirtyBits = 0 "
                             "AND s.Deleted = 0 AND s.TableId = %4 AND i.%5 = 'O''Brien & Co'")
                  .arg(table, QLatin1String(k.key))
                  .arg(id)
                  .arg(k.tableId)
                  .arg(QLatin1String(k.nameColumn))),
        1);
    EXPECT_EQ(api.GetItemId(QStringLiteral("o'brien & CO"), QLatin1String(k.query), k.tableId), id);
    EXPECT_EQ(items(), before + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 1);
}

// The table name becomes the suffix of each test's name, so it must be unique and hold only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    DesktopAccess, ItemByName,
    ::testing::Values(
        Kind{"qryGetClientIdByName", "tblClient", "ClientName", "ClientId", 5},
        Kind{"qryGetProjectIdByName", "tblProject", "ProjectName", "ProjectId", 20},
        Kind{"qryGetActivityIdByName", "tblActivity", "ActivityName", "ActivityId", 1},
        Kind{"qryGetExpenseTypeIdByName", "tblExpenseType", "ExpenseTypeName", "ExpenseTypeId", 13},
        Kind{"qryGetPaidByIdByName", "tblPaidBy", "PaidByName", "PaidById", 19},
        Kind{"qryGetVendorIdByName", "tblVendor", "VendorName", "VendorId", 32}),
    [](const auto &info) { return std::string(info.param.table); });

TEST_F(DesktopAccess, AMissingStoredQueryIsReportedAndGivesNoId)
{
    EXPECT_EQ(api.GetItemId(QStringLiteral("Acme"), QStringLiteral("qryNoSuchQuery"), 5), kNoId);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix. The
    // rest of the message is left open and printed on failure.
    EXPECT_EQ(lastLog().rfind("CDbApiDataSource::GetItemId 3265\n", 0), 0u) << lastLog();
}

TEST_F(DesktopAccess, SetSyncStatusWithASyncIdUpdatesThatRow)
{
    // The row starts out different in every column the call should change: handheld id 0, dirty
    // and deleted. Its owner is bob although alice is the conduit user, and an update by sync id
    // must leave that owner alone.
    const int row = syncRow(5, 0, kBob, true);
    EXPECT_EQ(api.SetSyncStatus(row, 77, 5), row);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE SyncId=%1 AND HpcId=77 AND "
                                   "TableId=5 AND DirtyBits=0 AND Deleted=0 AND UserId=%2")
                        .arg(row)
                        .arg(kBob)),
              1);
}

TEST_F(DesktopAccess, SetSyncStatusReusesARowOfTheSameTableAndHandheldId)
{
    syncRow(20, 77, kBob); // another table's row with that handheld id
    const int row = syncRow(5, 77, kBob, true);
    // The match needs both the table and the handheld id, so the older row of table 20 is passed
    // over. Reuse clears the deletion mark and hands bob's row to alice.
    EXPECT_EQ(api.SetSyncStatus(kNoId, 77, 5), row);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT UserId FROM tblSync WHERE SyncId=%1").arg(row)).toInt(),
              kAlice);
    EXPECT_EQ(value(QStringLiteral("SELECT Deleted FROM tblSync WHERE SyncId=%1").arg(row)).toInt(),
              0);
    // Nothing of that handheld id: a new row of the conduit user.
    const std::int32_t added = api.SetSyncStatus(kNoId, 78, 5);
    EXPECT_GT(added, row);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE SyncId=%1 AND HpcId=78 AND "
                                   "TableId=5 AND UserId=%2 AND DirtyBits=0")
                        .arg(added)
                        .arg(kAlice)),
              1);
}

// Two handhelds hand out the same ids: an entry of the conduit user is never linked to the row
// of another user's entry.
TEST_F(DesktopAccess, SetSyncStatusNeverSharesAnEntrysRowBetweenUsers)
{
    // Here bob's row is in use by a time entry. That is what sets it apart from the row of table 5
    // in the test before, which was taken over from him.
    const int bobs = syncRow(27, 77, kBob);
    timeEntry(kBob, bobs);
    const std::int32_t alices = api.SetSyncStatus(kNoId, 77, 27);
    EXPECT_NE(alices, bobs);
    EXPECT_EQ(value(QStringLiteral("SELECT UserId FROM tblSync WHERE SyncId=%1").arg(bobs)).toInt(),
              kBob);
    // A row stamped with the conduit user that another user's entry still uses is not taken.
    const int stale = syncRow(27, 88, kAlice);
    // The UserId in tblSync says alice but the entry is bob's, so comparing the row's owner alone
    // would wrongly accept it.
    timeEntry(kBob, stale);
    EXPECT_NE(api.SetSyncStatus(kNoId, 88, 27), stale);
    // The conduit user's own mark is taken again.
    const int mark = syncRow(27, 99, kAlice, true);
    // No entry uses this row any more, so taking it again cannot join two users' entries.
    EXPECT_EQ(api.SetSyncStatus(kNoId, 99, 27), mark);
}

TEST_F(DesktopAccess, AFailedSetSyncStatusIsReportedAndGivesMinusOne)
{
    // The trigger makes every insert into tblSync fail, which forces the error path in an
    // otherwise working database.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblSync BEGIN SELECT RAISE(ABORT, "
                        "'refused'); END"));
    EXPECT_EQ(api.SetSyncStatus(kNoId, 5, 5), -1);
    EXPECT_EQ(lastLog().rfind("CDbApiDataSource::SetSyncStatus ", 0), 0u) << lastLog();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 0);
}

// A client the handheld deleted that time entries still use stays, unlinked, and the log says
// why; an unused one goes; both marks go.
TEST_F(DesktopAccess, FlushKeepsAnItemStillInUse)
{
    exec(QStringLiteral("INSERT INTO tblClient (ClientName, SyncId) VALUES ('Used', %1)")
             .arg(syncRow(5, 11, kAlice, true)));
    // The last argument is the ClientId of 'Used', the first client inserted and therefore number
    // 1. This entry is what keeps that client from being deleted.
    timeEntry(kAlice, syncRow(27, 50, kAlice), 1);
    exec(QStringLiteral("INSERT INTO tblClient (ClientName, SyncId) VALUES ('Unused', %1)")
             .arg(syncRow(5, 12, kBob, true)));
    // A client that has to stay is not a failure, so the result is still 0. Bob's mark is handled
    // as well, because clients are not kept per user as time entries are.
    EXPECT_EQ(api.FlushMarkedForDelete(QStringLiteral("tblClient")), 0);
    // The dash stands for a NULL SyncId, so "Used/-" shows in one value that the client survived
    // and lost its link.
    EXPECT_EQ(RawDb(path).column(QStringLiteral("SELECT ClientName || '/' || ifnull(SyncId, '-') "
                                                "FROM tblClient")),
              std::vector<QVariant>{QStringLiteral("Used/-")});
    // The count is limited to the clients' table id because the time entry keeps its own tblSync
    // row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE TableId=5")), 0);
    const std::string log = lastLog();
    EXPECT_EQ(log.rfind("\nYou deleted an item on the PalmPilot however", 0), 0u) << log;
    EXPECT_NE(log.find("\n\n**"), std::string::npos) << log;
    EXPECT_NE(log.find("**\n\nFor example, you may be trying to delete a client record"),
              std::string::npos);
}

// The conduit user's marked entries go with their auxiliary rows and marks; another user's
// stay.
TEST_F(DesktopAccess, FlushDeletesTheUsersEntriesWithTheirAuxiliaryRows)
{
    // Three cases: alice's marked entry, bob's marked entry with the same handheld id, and an
    // unmarked entry of alice. Only the first may go, which leaves two entries, two auxiliary rows
    // and bob's mark.
    timeEntry(kAlice, syncRow(27, 1, kAlice, true), QVariant(), true);
    timeEntry(kBob, syncRow(27, 1, kBob, true), QVariant(), true);
    timeEntry(kAlice, syncRow(27, 2, kAlice), QVariant(), true);
    EXPECT_EQ(api.FlushMarkedForDelete(QStringLiteral("tblTime")), 0);
    EXPECT_EQ(RawDb(path).column(QStringLiteral("SELECT UserId FROM tblTime ORDER BY UserId")),
              (std::vector<QVariant>{kAlice, kBob}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblTimeAux")), 2);
    // Two auxiliary rows alone could be the wrong two. The join proves that they are those of the
    // remaining entries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblTime t JOIN tblTimeAux a ON "
                                   "a.TimeAuxId = t.TimeAuxId")),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE Deleted<>0")), 1);
}

// An entry and its auxiliary row go together or not at all, whichever of the two deletions
// fails.
TEST_F(DesktopAccess, AnEntryAndItsAuxiliaryRowGoTogether)
{
    for (const char *refused : {"tblTime", "tblTimeAux"}) {
        SCOPED_TRACE(refused);
        // Both passes share one database, so what the first pass left behind is cleared before the
        // second.
        exec(QStringLiteral("DELETE FROM tblTime; DELETE FROM tblTimeAux; DELETE FROM tblSync"));
        timeEntry(kAlice, syncRow(27, 1, kAlice, true), QVariant(), true);
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 BEGIN SELECT "
                            "RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1String(refused)));
        EXPECT_EQ(api.FlushMarkedForDelete(QStringLiteral("tblTime")), -1);
        // The trigger must go before the next pass, whose clean-up deletes from the same tables
        // and which creates a trigger of the same name.
        exec(QStringLiteral("DROP TRIGGER refuse"));
        // The join finds a row only when the entry and its auxiliary row both survived. If either
        // deletion had stuck, the count would be 0.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblTime t JOIN tblTimeAux a ON "
                                       "a.TimeAuxId = t.TimeAuxId")),
                  1);
        EXPECT_EQ(lastLog().rfind("CDbApiDataSource::FlushMarkedForDelete ", 0), 0u) << lastLog();
        // The mark stays too, so the deletion is still pending for a later flush.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE Deleted<>0")), 1);
    }
}

// Deletion marks become blank deleted records: the marked handheld id and nothing of any
// record the table already holds (so no live desktop id can be deleted through them).
TEST_F(DesktopAccess, DeletionMarksBecomeBlankDeletedRecords)
{
    syncRow(5, 21, kAlice, true);
    syncRow(5, 22, kBob, true);
    syncRow(5, 0, kAlice, true);          // never on a handheld
    syncRow(5, QVariant(), kAlice, true); // likewise
    syncRow(20, 23, kAlice, true);        // another table
    CClientTable table;
    // This record fills the table with values that are easy to recognise. If a new record took
    // over anything from it, 44, 3 or "Loaded" would show up in the rows below.
    CClientRecord loaded(table);
    table.AppendBlankRecord(loaded);
    loaded.SetRecordId(5);
    loaded.SetString("Loaded", cfName);
    loaded.SetInteger(44, cfDesktopId);
    loaded.SetCategoryId(3);

    api.AddDeletedRecords(table, 5);
    std::vector<std::string> rows;
    CClientRecord r(table);
    hvtable::CBaseIterator it(table, r);
    for (bool more = it.First(); more; more = it.Next()) {
        std::int32_t id, status, category, desktop;
        std::string name;
        r.GetRecordId(id);
        r.GetStatus(status);
        r.GetCategoryId(category);
        r.GetInteger(desktop, cfDesktopId);
        r.GetString(name, cfName);
        // Each row becomes id, status, category, desktop id and name. The mark for 21 reads "21 4
        // 0 0 ", ending in a space because its name is empty.
        rows.push_back(std::to_string(id) + " " + std::to_string(status) + " "
                       + std::to_string(category) + " " + std::to_string(desktop) + " " + name);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"5 0 3 44 Loaded", "21 4 0 0 ", "22 4 0 0 "}));

    // The entry form takes the conduit user's marks only, through the synchroniser.
    HotSyncProperties p{};
    CClientSync sync(p, true);
    CClientTable entries;
    // Bob's mark 22 is left out this time, so of the five marks only 21 remains.
    api.AddDeletedRecords(sync, entries, 5);
    ASSERT_EQ(entries.GetRecordCount(), 1);
    CClientRecord e(entries);
    // The record was created after the table was filled and must be bound to a row before its
    // fields can be read.
    e.BindToRow(0);
    std::int32_t id = 0;
    e.GetRecordId(id);
    EXPECT_EQ(id, 21);
}

TEST_F(DesktopAccess, CategoryIdsAndSyncRows)
{
    exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode, SyncId) VALUES "
                        "('Travel', 'T', %1)")
             .arg(syncRow(37, 130, kAlice)));
    const std::int32_t category =
        value(QStringLiteral("SELECT CategoryId FROM tblCategory")).toInt();
    EXPECT_EQ(api.GetCategoryId(130, 37), category);
    // Each of these two lookups changes one half of the key, the table id or the handheld id, so
    // both halves must take part in the match.
    EXPECT_EQ(api.GetCategoryId(130, 38), kNoId);
    EXPECT_EQ(api.GetCategoryId(131, 37), kNoId);

    const int row = syncRow(5, 1, kAlice);
    EXPECT_TRUE(api.DeleteSyncRecord(row));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE SyncId=%1").arg(row)), 0);
    // The database is closed on purpose: without a connection the deletion has to answer false.
    CloseDesktopDatabase();
    EXPECT_FALSE(api.DeleteSyncRecord(1));
}

TEST_F(DesktopAccess, TransactionsOfTheWorkspace)
{
    api.BeginTrans();
    // The row is created successfully inside the transaction, so the empty table afterwards is the
    // work of the rollback and not of a failed insert.
    EXPECT_EQ(api.SetSyncStatus(kNoId, 1, 5) > 0, true);
    api.Rollback();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 0);
    api.BeginTrans();
    api.SetSyncStatus(kNoId, 1, 5);
    api.CommitTrans();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 1);
}

} // namespace
