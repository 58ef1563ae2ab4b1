// The engine on the shipped database: the joins and stored queries the programs write through.

#include "EngineFixture.h"

using namespace hvdb;
using namespace enginetest;

namespace {

// Writes through joins and stored queries as a user of the engine would, then checks which tables
// the values landed in. SetUp builds and seeds a database for each test before db opens it. The
// tests then edit through a recordset or Execute on db, while count queries by file path, so it
// does not depend on what an open set holds. The ids seeded in SetUp are the ones the tests name.
class Shipped : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = hvtest::makeDatabase(dir);
        // Rows go in before the rows that refer to them. Client 1 is used by the time entry and by
        // expense 1, client 2 by nothing, and expense 2 has neither a client nor odometer values;
        // the tests below rely on these differences.
        rawExec(
            path,
            QStringLiteral(
                "INSERT INTO tblUserPref (UserPrefId) VALUES (1);"
                "INSERT INTO tblUser (UserId, UserName, UserPrefId) VALUES (1, 'alice', 1);"
                "INSERT INTO tblClient (ClientId, ClientName) VALUES (1, 'Acme'), (2, 'Unused');"
                "INSERT INTO tblCategory (CategoryId, CategoryName, CategoryCode) VALUES (1, "
                "'Paris', 'E');"
                "INSERT INTO tblTime (TimeId, UserId, ClientId, StartTime, EndTime) VALUES (1, 1, "
                "1, 45000, 45000.1);"
                "INSERT INTO tblExpense (ExpenseId, UserId, ClientId, CategoryId, ExpenseAmount) "
                "VALUES (1, 1, 1, 1, 12.5), (2, 1, NULL, 1, 3);"));
        db.Open(path);
    }

    long count(const QString &sql) const { return rawCount(path, sql); }

    // Declared before db, so it is destroyed after it: the connection goes first, then the
    // directory that holds its file.
    hvtest::TempDir dir;
    QString path;
    CDaoDatabase db;
};

} // namespace

TEST_F(Shipped, NewUserThroughThePreferenceJoin)
{
    CDaoRecordset rs(&db);
    // No user is called XXX, so the set opens empty and serves only to add a row across both
    // tables.
    rs.Open(dbOpenDynaset,
            QStringLiteral(
                "SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON "
                "tblUser.UserPrefId = tblUserPref.UserPrefId WHERE (((tblUser.UserName)='XXX'));"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("UserName"), Value("(Empty)"));
    rs.SetFieldValue(QStringLiteral("LockAfterSync"), Value(true));
    rs.Update();
    // The test sets no UserPrefId, so the join finds a row only if the new user was given the key
    // of the new preference row.
    EXPECT_EQ(
        count("SELECT count(*) FROM tblUser u JOIN tblUserPref p ON u.UserPrefId = p.UserPrefId "
              "WHERE u.UserName = '(Empty)' AND p.LockAfterSync = 1"),
        1);
    // The seeded row plus the one just added.
    EXPECT_EQ(count("SELECT count(*) FROM tblUserPref"), 2);

    // The conduit's look-up by handheld name adds its user the same way.
    CDaoQueryDef qd(&db);
    qd.Open(QStringLiteral("qryGetUserPrefsByName"));
    qd.SetParamValue(QStringLiteral("[strName]"), Value("bob"));
    CDaoRecordset byName(&db);
    byName.Open(&qd, dbOpenDynaset);
    EXPECT_TRUE(byName.IsEOF());
    byName.AddNew();
    byName.SetFieldValue(QStringLiteral("UserName"), Value("bob"));
    byName.SetFieldValue(QStringLiteral("UserHHDevice"), Value("Bob's Palm"));
    byName.SetFieldValue(QStringLiteral("LockAfterSync"), Value(false));
    byName.Update();
    // The set was empty when opened for bob; running the query again must now find the added user.
    byName.Requery();
    ASSERT_FALSE(byName.IsEOF());
    EXPECT_EQ(byName.GetFieldValue(QStringLiteral("UserHHDevice")).toString(),
              QStringLiteral("Bob's Palm"));
    EXPECT_EQ(
        count("SELECT count(*) FROM tblUser u JOIN tblUserPref p ON u.UserPrefId = p.UserPrefId "
              "WHERE u.UserName = 'bob'"),
        1);
}

TEST_F(Shipped, ItemByNameAddsItsHandheldRowFirst)
{
    CDaoQueryDef qd(&db);
    qd.Open(QStringLiteral("qryGetClientIdByName"));
    // Differs in case from the name stored below, which is what the last check of this test
    // depends on.
    qd.SetParamValue(QStringLiteral("strName"), Value("NEW client"));
    CDaoRecordset rs(&db);
    rs.Open(&qd, dbOpenDynaset);
    ASSERT_TRUE(rs.IsEOF());
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("Name"), Value("New client"));
    rs.SetFieldValue(QStringLiteral("HpcId"), Value(std::int32_t(0)));
    rs.SetFieldValue(QStringLiteral("DirtyBits"), Value(std::int32_t(0)));
    rs.Update();
    // Adding a row does not make it the current one, so the set has to move to it before its key
    // can be read.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    const long id = rs.GetFieldValue(QStringLiteral("EntryId")).toLong();
    // Neither SyncId nor TableId is set above, yet the client must be tied to a tblSync row whose
    // TableId is 5.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT s.TableId FROM tblClient c JOIN tblSync s ON c.SyncId = s.SyncId "
                        "WHERE c.ClientId = %1")
                        .arg(id)),
              5);
    // Names match ignoring case, as Jet's do.
    rs.Requery();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("EntryId")).toLong(), id);
}

TEST_F(Shipped, ReferencedListItemsCannotBeDeleted)
{
    // Starts with code 0, so a delete that goes through without an exception fails the check for
    // 3200.
    CDaoException refused(0, QString());
    try {
        db.Execute(QStringLiteral("DELETE tblClient.* FROM tblClient WHERE (ClientId=1);"),
                   dbFailOnError);
    } catch (const CDaoException &e) {
        refused = e;
    }
    EXPECT_EQ(refused.code(), 3200);
    // Nothing refers to client 2, so the same statement succeeds and leaves client 1 as the only
    // row.
    db.Execute(QStringLiteral("DELETE tblClient.* FROM tblClient WHERE (ClientId=2);"),
               dbFailOnError);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 1);
}

TEST_F(Shipped, OdometersThroughTheExpenseQuery)
{
    CDaoQueryDef qd(&db);
    qd.Open(QStringLiteral("qryExpenseEntryGeneralById"));
    qd.SetParamValue(QStringLiteral("EntryId"), Value(std::int32_t(2)));
    CDaoRecordset rs(&db);
    rs.Open(&qd, dbOpenDynaset);
    ASSERT_FALSE(rs.IsEOF());
    rs.Edit();
    // Expense 2 has no odometer row yet, and writing nulls to both fields must not create one.
    rs.SetFieldValue(QStringLiteral("BeginOdometer"), Value());
    rs.SetFieldValue(QStringLiteral("EndOdometer"), Value());
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM tblExpenseAux"), 0);
    // Update ended the first edit, so a new one is needed; real values now create the row and link
    // it to the expense.
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("BeginOdometer"), Value(100.0f));
    rs.SetFieldValue(QStringLiteral("EndOdometer"), Value(180.5f));
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM tblExpense e JOIN tblExpenseAux a ON e.ExpenseAuxId = "
                    "a.ExpenseAuxId "
                    "WHERE e.ExpenseId = 2 AND a.EndOdometer = 180.5"),
              1);
    // Read from the same open set without a Requery. 180.5 has an exact binary form, so comparing
    // for equality holds here and in the SQL above.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("EndOdometer")).toSingle(), 180.5f);
}

TEST_F(Shipped, DeleteFromTheExpenseGridKeepsTheTrip)
{
    CDaoRecordset rs(&db);
    // Ordered by ExpenseId, so the set opens on expense 1, whose category is Paris.
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblExpense.ExpenseTime, tblExpense.ExpenseId, "
                           "tblCategory.CategoryName AS TripName "
                           "FROM tblCategory RIGHT JOIN (tblExpense LEFT JOIN tblClient ON "
                           "tblExpense.ClientId = tblClient.ClientId) ON tblCategory.CategoryId = "
                           "tblExpense.CategoryId "
                           "WHERE (1=1) ORDER BY tblExpense.ExpenseId;"));
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TripName")).toString(), QStringLiteral("Paris"));
    // Of the three joined tables only tblExpense may lose a row; the category is still used by
    // expense 2.
    rs.Delete();
    EXPECT_EQ(count("SELECT count(*) FROM tblExpense"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblCategory"), 1);
    // The set stays on the deleted row until it moves; the next row is expense 2.
    rs.MoveNext();
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ExpenseId")).toLong(), 2);
}
