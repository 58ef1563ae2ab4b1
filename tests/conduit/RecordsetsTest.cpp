// The conduit's recordsets and the stored queries they name, on a fresh desktop database from
// the shipped database's generator.

#include "ConduitDatabase.h"
#include "ConduitSettings.h"
#include "ConduitTestSupport.h"
#include "ConduitUser.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "recordsets/ActivityByIdsQry.h"
#include "recordsets/ClientByIdsQry.h"
#include "recordsets/DeletedCurrenciesQry.h"
#include "recordsets/ExpenseByIdsQry.h"
#include "recordsets/ExpenseCatByIdQry.h"
#include "recordsets/ExpenseTypeByIdsQry.h"
#include "recordsets/ItemByNameQry.h"
#include "recordsets/PaidByByIdsQry.h"
#include "recordsets/ProjectByIdsQry.h"
#include "recordsets/SyncExpenseCats.h"
#include "recordsets/SyncTimeCats.h"
#include "recordsets/SyncableActivitiesQry.h"
#include "recordsets/SyncableClientsQry.h"
#include "recordsets/SyncableCurrenciesQry.h"
#include "recordsets/SyncableExpenseQry.h"
#include "recordsets/SyncableExpenseTypesQry.h"
#include "recordsets/SyncablePaidBysQry.h"
#include "recordsets/SyncableProjectsQry.h"
#include "recordsets/SyncableTimeQry.h"
#include "recordsets/SyncableVendorsQry.h"
#include "recordsets/TimeCatByIdQry.h"
#include "recordsets/VendorByIdsQry.h"

#include <functional>
#include <memory>

using namespace ctest;
using hvtest::RawDb;

namespace {

constexpr std::int32_t kNoId = hvdb::kNoId;

// The code under test works through the globals g_settings, g_user and g_pDatabase, which SetUp
// fills and TearDown clears in part. The tests prepare and check rows through separate RawDb
// connections to the same file, so a check reads what really reached the database.
class Recordsets : public ConduitTest
{
protected:
    void SetUp() override
    {
        ConduitTest::SetUp();
        path = hvtest::makeDatabase(dir);
        // Starts from default settings so that nothing set by an earlier test in this process
        // remains. The path must be in place before OpenDesktopDatabase().
        g_settings = ConduitSettings();
        g_settings.DatabasePath = path;
        RawDb db(path);
        // Makes two users, each with preferences of its own, linked through last_insert_rowid() on
        // the shared connection. The tests address them as 1 and 2: user 1 is the conduit's, and
        // user 2 owns rows that must not be selected.
        for (int i = 0; i < 2; ++i) {
            db.exec(QStringLiteral("INSERT INTO tblUserPref (LockAfterSync) VALUES (0)"));
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('u%1', "
                                   "last_insert_rowid())")
                        .arg(i));
        }
        g_user = ConduitUser();
        g_user.UserId = 1;
        ASSERT_EQ(OpenDesktopDatabase(), 0);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the database is closed
        // while its folder still exists.
        CloseDesktopDatabase();
        g_user = ConduitUser();
    }
    // Opens a connection for just this statement, so last_insert_rowid() in one call can't refer
    // to a row inserted by another. Where a row needs its tblSync id, syncRow() returns it.
    void exec(const QString &sql) { RawDb(path).exec(sql); }
    // Adds a tblSync row and returns its id for the SyncId of an item. The tests pair these
    // TableIds with tables: 5 client, 8 currency, 10 expense, 20 project, 27 time and 37 category.
    // The id is read on the connection that made the insert, which last_insert_rowid() requires.
    int syncRow(int tableId, int hpcId, int dirty = 0, bool archived = false, int user = 1)
    {
        RawDb db(path);
        db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Archived, UserId) "
                               "VALUES (%1, %2, %3, %4, %5)")
                    .arg(tableId)
                    .arg(hpcId)
                    .arg(dirty)
                    .arg(archived ? 1 : 0)
                    .arg(user));
        return db.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    }

    hvtest::TempDir dir;
    QString path;
};

// Holds a function instead of a recordset because the test values are created before any SetUp has
// opened the database.
struct Source {
    const char *name;
    std::function<std::unique_ptr<hvdb::CDaoRecordset>()> make;
};

class EveryRecordset : public Recordsets, public ::testing::WithParamInterface<Source>
{};

template<class R> Source source(const char *name)
{
    // The lambda reads g_pDatabase when it is called, inside the test. Passing the pointer's value
    // into source() would freeze it before the database is open.
    return {name, [] { return std::unique_ptr<hvdb::CDaoRecordset>(new R(g_pDatabase)); }};
}

// Each class opens its source with its default type and finds every bound column by name.
TEST_P(EveryRecordset, OpensAndBindsItsColumns)
{
    std::unique_ptr<hvdb::CDaoRecordset> rs = GetParam().make();
    ASSERT_NO_THROW(rs->Open());
    EXPECT_TRUE(rs->IsOpen());
    // The fresh database has nothing for these sources to select, and parameters left at their
    // defaults match no row either.
    EXPECT_TRUE(rs->IsEOF());
    // A source may deliver more columns than the class binds, but not fewer.
    EXPECT_GE(rs->GetFieldCount(), rs->m_nFields);
    rs->Close();
}

INSTANTIATE_TEST_SUITE_P(
    Conduit, EveryRecordset,
    ::testing::Values(
        source<CClientByIdsQry>("ClientByIds"), source<CProjectByIdsQry>("ProjectByIds"),
        source<CActivityByIdsQry>("ActivityByIds"),
        source<CExpenseTypeByIdsQry>("ExpenseTypeByIds"), source<CPaidByByIdsQry>("PaidByByIds"),
        source<CVendorByIdsQry>("VendorByIds"), source<CSyncableClientsQry>("SyncableClients"),
        source<CSyncableProjectsQry>("SyncableProjects"),
        source<CSyncableActivitiesQry>("SyncableActivities"),
        source<CSyncableExpenseTypesQry>("SyncableExpenseTypes"),
        source<CSyncablePaidBysQry>("SyncablePaidBys"),
        source<CSyncableVendorsQry>("SyncableVendors"), source<CSyncExpenseCats>("SyncExpenseCats"),
        source<CSyncTimeCats>("SyncTimeCats"), source<CExpenseCatByIdQry>("ExpenseCatById"),
        source<CTimeCatByIdQry>("TimeCatById"), source<CSyncableTimeQry>("SyncableTime"),
        source<CSyncableExpenseQry>("SyncableExpense"), source<CExpenseByIdsQry>("ExpenseByIds"),
        source<CSyncableCurrenciesQry>("SyncableCurrencies"),
        source<CDeletedCurrenciesQry>("DeletedCurrencies")),
    [](const auto &info) { return std::string(info.param.name); });

// NULL reads as the no-values: a long as 1246576928 (never 0), a single as -9.123e19, a
// currency with its null state, a text as "".
TEST_F(Recordsets, NullsReadAsTheNoValues)
{
    exec(QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('Bare')"));
    CClientByIdsQry client(g_pDatabase);
    client.m_EntryIdParam = 1;
    client.Open();
    ASSERT_FALSE(client.IsEOF());
    // The client was inserted without a SyncId, so the column is NULL in its own table and doesn't
    // come from a join.
    EXPECT_EQ(client.m_SyncId, kNoId);
    EXPECT_EQ(client.m_Rate, hvdb::kNoSingle);
    EXPECT_EQ(client.m_ClientId, 1);
    client.Close();

    exec(QStringLiteral("INSERT INTO tblProject (ProjectName, SyncId) VALUES ('Plan', %1)")
             .arg(syncRow(20, 0)));
    // syncRow() takes the handheld id as a number and can't insert NULL, so it is set afterwards.
    // The project's row is the only one this test has made.
    exec(QStringLiteral("UPDATE tblSync SET HpcId = NULL"));
    CSyncableProjectsQry project(g_pDatabase);
    project.Open();
    ASSERT_FALSE(project.IsEOF());
    EXPECT_TRUE(project.m_Rate.isNull());
    EXPECT_EQ(project.m_HpcId, kNoId);
    EXPECT_EQ(project.m_Code, QString());
    EXPECT_EQ(project.m_ClientName, QString());
    EXPECT_EQ(project.m_Name, QStringLiteral("Plan"));
}

// One lookup with both ids. An entryId of 0 or of kNoId means that the record has no desktop id.
struct ByIdsCase {
    const char *name;
    std::int32_t entryId;
    std::int32_t hhId;
    std::int32_t clientId; // the row found; 0: none
};

class ClientByIds : public Recordsets, public ::testing::WithParamInterface<ByIdsCase>
{};

// The desktop id first; without one, the handheld id of the kind.
TEST_P(ClientByIds, FindsTheRecordsDesktopRow)
{
    const ByIdsCase &c = GetParam();
    // The three clients get the ids 1, 2 and 3 in this order, and the table of cases relies on it.
    exec(QStringLiteral("INSERT INTO tblClient (ClientName, SyncId) VALUES ('One', %1)")
             .arg(syncRow(5, 77)));
    exec(QStringLiteral("INSERT INTO tblClient (ClientName, SyncId) VALUES ('Two', %1)")
             .arg(syncRow(5, 78)));
    exec(QStringLiteral("INSERT INTO tblClient (ClientName, SyncId) VALUES ('Three', %1)")
             .arg(syncRow(20, 79))); // a project's handheld id
    hvdb::CDaoQueryDef qd(g_pDatabase);
    qd.Open(QStringLiteral("qryGetClientByIds"));
    CClientByIdsQry rs;
    // The parameters are members of the recordset and must be set before Open(), which runs the
    // query with them.
    rs.m_EntryIdParam = c.entryId;
    rs.m_HHIdParam = c.hhId;
    rs.Open(&qd, hvdb::dbOpenDynaset);
    if (c.clientId == 0) {
        EXPECT_TRUE(rs.IsEOF());
        return;
    }
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_ClientId, c.clientId);
}

// DesktopId gives client 2 although handheld id 77 belongs to client 1, so the desktop id wins.
// UnknownDesktopId finds nothing although 77 exists, so a desktop id without a row doesn't fall
// back to the handheld id.
INSTANTIATE_TEST_SUITE_P(Conduit, ClientByIds,
                         ::testing::Values(ByIdsCase{"DesktopId", 2, 77, 2},
                                           ByIdsCase{"HandheldId", 0, 77, 1},
                                           ByIdsCase{"HandheldIdWithNoId", kNoId, 78, 2},
                                           ByIdsCase{"AnotherKindsHandheldId", 0, 79, 0},
                                           ByIdsCase{"Neither", 0, 0, 0},
                                           ByIdsCase{"UnknownDesktopId", 9, 77, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Requeried for each record as the savers do; a row added through it is an item of the kind,
// with Name and Code written by column name.
TEST_F(Recordsets, ByIdsIsRequeriedAndAddsItemsOfItsKind)
{
    hvdb::CDaoQueryDef qd(g_pDatabase);
    qd.Open(QStringLiteral("qryGetProjectByIds"));
    CProjectByIdsQry rs;
    // Neither id matches, which leaves an open but empty set. AddNew() works on such a set, and
    // that is how a record unknown to the desktop gets its row.
    rs.m_EntryIdParam = 0;
    rs.m_HHIdParam = 5;
    rs.Open(&qd, hvdb::dbOpenDynaset);
    ASSERT_TRUE(rs.IsEOF());
    rs.AddNew();
    rs.m_Private = true;
    rs.Update();
    // After adding, the new row isn't the current one. Moving to its bookmark is needed before
    // Edit() can change it.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    const std::int32_t key =
        RawDb(path).value(QStringLiteral("SELECT max(ProjectId) FROM tblProject")).toInt();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("Name"), QStringLiteral("Plan"));
    // An empty Value writes NULL, which the statement at the end turns into '-'. An empty text
    // would leave nothing between the slashes.
    rs.SetFieldValue(QStringLiteral("Code"), hvdb::Value());
    rs.m_Rate = hvdb::Currency::fromDouble(12.345);
    rs.Update();
    // Requery() runs the open set again with the changed parameter, so the row is now found by its
    // desktop id.
    rs.m_EntryIdParam = key;
    rs.Requery();
    ASSERT_FALSE(rs.IsEOF());
    // A currency counts ten-thousandths, so 12.345 is 123450 units.
    EXPECT_EQ(rs.m_Rate.units, 123450);
    EXPECT_EQ(RawDb(path).text(QStringLiteral("SELECT ProjectName || '/' || ifnull(ProjectCode, "
                                              "'-') || '/' || Private FROM tblProject")),
              QStringLiteral("Plan/-/1"));
}

// The conduit user's entries whose tblSync row is not archived, with their items' names and
// the handheld id of their category; no other user's, none without a tblSync row.
TEST_F(Recordsets, TheTimeStatementSelectsTheUsersSynchronisedEntries)
{
    exec(QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('Acme')"));
    exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode, SyncId) VALUES "
                        "('Travel', 'T', %1)")
             .arg(syncRow(37, 130)));
    exec(QStringLiteral("INSERT INTO tblTimeAux (NoTimeSpan, FlatFee) VALUES (1, 12.5)"));
    // The sync, aux and category values are pieces of SQL text so that a caller can pass NULL.
    // They are filled in by the statement's order, category first, which differs from the order of
    // the parameters.
    const auto entry = [&](int user, QString sync, QString aux, QString category) {
        exec(QStringLiteral("INSERT INTO tblTime (UserId, StartTime, EndTime, ClientId, "
                            "CategoryId, Reference, ChargeCode, SyncId, TimeAuxId) VALUES (%1, "
                            "36000.5, 36000.75, 1, %2, 'ref', 2, %3, %4)")
                 .arg(user)
                 .arg(category, sync, aux));
    };
    // Of the five entries the first and the last qualify. Between them stand one that is archived,
    // one without a tblSync row and one of user 2, each failing a single condition.
    entry(1, QString::number(syncRow(27, 11, 1)), QStringLiteral("1"), QStringLiteral("1"));
    entry(1, QString::number(syncRow(27, 12, 0, true)), QStringLiteral("NULL"),
          QStringLiteral("NULL"));
    entry(1, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"));
    entry(2, QString::number(syncRow(27, 13, 0, false, 2)), QStringLiteral("NULL"),
          QStringLiteral("NULL"));
    entry(1, QString::number(syncRow(27, 14)), QStringLiteral("NULL"), QStringLiteral("NULL"));

    CSyncableTimeQry rs(g_pDatabase);
    // A forward-only snapshot can be read just once from front to back, so the checks follow the
    // order of the rows.
    rs.Open(hvdb::dbOpenSnapshot, QString(), hvdb::dbForwardOnly);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_HpcId, 11);
    EXPECT_EQ(rs.m_DirtyBits, 1);
    EXPECT_EQ(rs.m_ClientName, QStringLiteral("Acme"));
    // This is the HpcId from the category's tblSync row. The category's desktop id is 1.
    EXPECT_EQ(rs.m_CategoryId, 130);
    EXPECT_TRUE(rs.m_NoTimeSpan);
    EXPECT_EQ(rs.m_FlatFee.units, 125000);
    EXPECT_EQ(rs.m_Reference, QStringLiteral("ref"));
    EXPECT_EQ(rs.m_ChargeCode, 2);
    EXPECT_EQ(rs.m_EntryId, 1);
    EXPECT_DOUBLE_EQ(rs.m_StartTime.days, 36000.5);
    rs.MoveNext();
    ASSERT_FALSE(rs.IsEOF());
    // From 11 straight to 14: the three entries in between were left out.
    EXPECT_EQ(rs.m_HpcId, 14);
    // An entry without an auxiliary row is still selected, and its fee is null, not zero.
    EXPECT_TRUE(rs.m_FlatFee.isNull());
    EXPECT_EQ(rs.m_CategoryId, kNoId);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

TEST_F(Recordsets, TheExpenseStatementSelectsTheUsersSynchronisedExpenses)
{
    exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol, SyncId) VALUES "
                        "('Euro', 'EUR', %1)")
             .arg(syncRow(8, 3)));
    // Asks for the id of the new currency instead of assuming one, so the test doesn't depend on
    // how many currencies the generator puts in.
    const int currency =
        RawDb(path).value(QStringLiteral("SELECT max(CurrencyId) FROM tblCurrency")).toInt();
    exec(QStringLiteral("INSERT INTO tblCity (CityName) VALUES ('Oslo')"));
    exec(QStringLiteral("INSERT INTO tblExpenseAux (BeginOdometer, EndOdometer, CityId) VALUES "
                        "(10, 25.5, 1)"));
    exec(QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseAmount, CurrencyId, SyncId, "
                        "ExpenseAuxId) VALUES (1, 9.99, %1, %2, 1)")
             .arg(currency)
             .arg(syncRow(10, 21)));
    // This expense and the next two must not be selected: one belongs to user 2, one is archived
    // and one has no tblSync row.
    exec(QStringLiteral("INSERT INTO tblExpense (UserId, SyncId) VALUES (2, %1)")
             .arg(syncRow(10, 22, 0, false, 2)));
    exec(QStringLiteral("INSERT INTO tblExpense (UserId, SyncId) VALUES (1, %1)")
             .arg(syncRow(10, 23, 0, true)));
    exec(QStringLiteral("INSERT INTO tblExpense (UserId) VALUES (1)"));
    CSyncableExpenseQry rs(g_pDatabase);
    rs.Open(hvdb::dbOpenSnapshot, QString(), hvdb::dbForwardOnly);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_HpcId, 21);
    // 3 is the handheld id given to the Euro above, delivered in place of the desktop's
    // CurrencyId.
    EXPECT_EQ(rs.m_CurrencyId, 3);
    EXPECT_EQ(rs.m_ExpenseAmount.units, 99900);
    EXPECT_EQ(rs.m_CityName, QStringLiteral("Oslo"));
    EXPECT_EQ(rs.m_EndOdometer, 25.5f);
    EXPECT_EQ(rs.m_CategoryId, kNoId);
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
}

// An expense is found as items are, and a row added through the set creates the expense with
// its auxiliary and tblSync rows; edits reach all three tables.
TEST_F(Recordsets, ExpensesAreAddedAndWrittenThroughTheirSet)
{
    hvdb::CDaoQueryDef qd(g_pDatabase);
    qd.Open(QStringLiteral("qryGetExpenseByIds"));
    CExpenseByIdsQry rs;
    rs.m_EntryIdParam = 0;
    rs.m_HHIdParam = 31;
    rs.Open(&qd, hvdb::dbOpenDynaset);
    ASSERT_TRUE(rs.IsEOF());
    // One set writes to three tables: the user and amount go to tblExpense, the odometer to
    // tblExpenseAux, and HpcId, TableId and DirtyBits to tblSync.
    rs.AddNew();
    rs.m_UserId = 1;
    rs.m_ExpenseAmount = hvdb::Currency::fromDouble(4.5);
    rs.m_BeginOdometer = 100.0f;
    rs.m_HpcId = 31;
    rs.m_TableId = 10;
    rs.m_DirtyBits = 0;
    rs.Update();
    // Makes the new row current, so the edit goes to the expense just added.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    rs.Edit();
    rs.m_EndOdometer = 150.5f;
    rs.m_Notes = QStringLiteral("fuel");
    rs.Update();
    rs.Close();
    // With the desktop id at 0 and m_HHIdParam still 31, the set opened again must find the
    // expense by the handheld id it was saved with.
    rs.m_EntryIdParam = 0;
    rs.Open(&qd, hvdb::dbOpenDynaset);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.m_HpcId, 31);
    EXPECT_EQ(rs.m_EndOdometer, 150.5f);
    // The joins give a row only if the expense points to both its auxiliary and its tblSync row,
    // so the links are checked along with the values.
    EXPECT_EQ(RawDb(path).text(QStringLiteral(
                  "SELECT e.ExpenseAmount || '/' || e.Notes || '/' || a.BeginOdometer || '/' || "
                  "s.HpcId || '/' || s.TableId FROM tblExpense e JOIN tblExpenseAux a ON "
                  "a.ExpenseAuxId = e.ExpenseAuxId JOIN tblSync s ON s.SyncId = e.SyncId")),
              QStringLiteral("4.5/fuel/100.0/31/10"));
}

// The handheld id wins over the name; the name matches in any letter case; a row added
// through it is a category.
TEST_F(Recordsets, CategoriesByHandheldIdThenByName)
{
    // The categories get the ids 1, 2 and 3: Travel and Meals with code T, then a second Travel
    // with code E. Only Meals has a handheld id.
    exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode) VALUES ('Travel', "
                        "'T')"));
    exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode, SyncId) VALUES "
                        "('Meals', 'T', %1)")
             .arg(syncRow(37, 130)));
    exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode) VALUES ('Travel', "
                        "'E')"));
    // Returns the desktop id of the category found, or 0 for none. The recordset is declared after
    // the query definition it was opened on, so it is destroyed first.
    const auto find = [&](std::int32_t id, const char *name) {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QStringLiteral("qryGetTimeCategoryById"));
        CTimeCatByIdQry rs;
        rs.m_EntryIdParam = id;
        rs.m_strNameParam = QString::fromLatin1(name);
        rs.Open(&qd, hvdb::dbOpenDynaset);
        return rs.IsEOF() ? 0 : rs.m_CategoryId;
    };
    // Handheld id 130 belongs to Meals, so row 2 is found although the name given is that of row
    // 1.
    EXPECT_EQ(find(130, "Travel"), 2);
    // No category has id 131, so the name decides. The result is 1 and not 3, because the time
    // query leaves out the Travel with code E.
    EXPECT_EQ(find(131, "TRAVEL"), 1);
    EXPECT_EQ(find(131, "Lodging"), 0);

    hvdb::CDaoQueryDef qd(g_pDatabase);
    qd.Open(QStringLiteral("qryGetExpenseCategoryById"));
    CExpenseCatByIdQry rs;
    rs.m_EntryIdParam = 5;
    rs.m_strNameParam = QStringLiteral("Trip");
    rs.Open(&qd, hvdb::dbOpenDynaset);
    ASSERT_TRUE(rs.IsEOF());
    rs.AddNew();
    rs.m_CategoryName = QStringLiteral("Trip");
    // The code is written by the caller and makes the new row an expense category.
    rs.m_CategoryCode = QStringLiteral("E");
    rs.Update();
    EXPECT_EQ(RawDb(path).count(QStringLiteral("SELECT COUNT(*) FROM tblCategory WHERE "
                                               "CategoryName='Trip' AND CategoryCode='E'")),
              1);
}

// HpcId and DirtyBits written through the category and currency sets reach their tblSync
// rows; the deleted currencies' rows are deleted through their set.
TEST_F(Recordsets, SyncRowsAreWrittenThroughTheCategoryAndCurrencySets)
{
    exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode, SyncId) VALUES "
                        "('Meals', 'T', %1)")
             .arg(syncRow(37, 0, 1)));
    CSyncTimeCats cats(g_pDatabase);
    cats.Open();
    ASSERT_FALSE(cats.IsEOF());
    // HpcId and DirtyBits belong to tblSync, not to tblCategory, so this edit has to pass through
    // the join.
    cats.Edit();
    cats.m_HpcId = 140;
    cats.m_DirtyBits = 0;
    cats.Update();
    cats.Close();
    // The statement needs no condition, as the category's row is the only one in tblSync at this
    // point.
    EXPECT_EQ(RawDb(path).text(QStringLiteral("SELECT HpcId || '/' || DirtyBits FROM tblSync")),
              QStringLiteral("140/0"));

    exec(QStringLiteral("INSERT INTO tblCurrency (CurrencyName, CurrencySymbol, ExchangeRate, "
                        "SyncId) VALUES ('Euro', 'EUR', 1.5, %1)")
             .arg(syncRow(8, 0, 1)));
    CSyncableCurrenciesQry currencies(g_pDatabase);
    // On a fresh database this set is empty, as OpensAndBindsItsColumns checks, so the first row
    // is the Euro.
    currencies.Open();
    ASSERT_FALSE(currencies.IsEOF());
    EXPECT_EQ(currencies.m_CurrencySymbol, QStringLiteral("EUR"));
    EXPECT_EQ(currencies.m_ExchangeRate, 1.5);
    currencies.Edit();
    currencies.m_HpcId = 4;
    currencies.Update();
    currencies.Close();

    // Marks the currency's row as deleted, which brings it into the next set. The HpcId of 4
    // expected there was written by the edit before.
    exec(QStringLiteral("UPDATE tblSync SET Deleted = 1 WHERE TableId = 8"));
    CDeletedCurrenciesQry deleted(g_pDatabase);
    deleted.Open();
    ASSERT_FALSE(deleted.IsEOF());
    EXPECT_EQ(deleted.m_HpcId, 4);
    deleted.Delete();
    deleted.Close();
    EXPECT_EQ(RawDb(path).count(QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE TableId=8")), 0);
}

// Adding through an item-by-name set creates the item and its tblSync row of the kind.
TEST_F(Recordsets, AnItemAddedByNameGetsItsSyncRow)
{
    hvdb::CDaoQueryDef qd(g_pDatabase);
    qd.Open(QStringLiteral("qryGetVendorIdByName"));
    // Here the parameter is set by name on the query definition before the recordset opens. The
    // ByIds sets take theirs from members instead.
    qd.SetParamValue(QStringLiteral("[strName]"), QStringLiteral("Shop"));
    CItemByNameQry rs;
    rs.Open(&qd, hvdb::dbOpenDynaset);
    ASSERT_TRUE(rs.IsEOF());
    rs.AddNew();
    // TableId isn't assigned, so the 32 read back below comes from the query and not from this
    // test.
    rs.m_Name = QStringLiteral("Shop");
    rs.m_HpcId = 0;
    rs.m_DirtyBits = 0;
    rs.m_Deleted = false;
    rs.Update();
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    EXPECT_EQ(rs.m_TableId, 32);
    // The join shows that the vendor points to its new tblSync row, and m_EntryId must be the
    // VendorId that the database gave it.
    EXPECT_EQ(RawDb(path).text(QStringLiteral("SELECT v.VendorId || '/' || s.TableId || '/' || "
                                              "s.HpcId FROM tblVendor v JOIN tblSync s ON "
                                              "s.SyncId = v.SyncId")),
              QStringLiteral("%1/32/0").arg(rs.m_EntryId));
}

} // namespace
