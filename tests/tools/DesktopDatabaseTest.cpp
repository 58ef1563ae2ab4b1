// The generated desktop database: schema, fixed and seed rows, relationships and the stored
// queries as the programs call them.

#include "RawDb.h"
#include "TestSupport.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <gtest/gtest.h>

#include <QSet>

#include <iterator>
#include <vector>

using hvdb::CDaoDatabase;
using hvdb::CDaoException;
using hvdb::CDaoQueryDef;
using hvdb::CDaoRecordset;
using hvdb::Value;
using hvtest::RawDb;

namespace {

// Every stored query the programs open or execute by name.
const char *const kStoredQueries[] = {
    "qryGetSyncRecord",
    "qryExpenseEntryGeneralById",
    "qryGetUserPrefsByName",
    "qryGetClientContactInfo",
    "qryGetClientsLike",
    "qryGetActivitiesLike",
    "qryGetExpenseTypesLike",
    "qryGetPaidBysLike",
    "qryGetVendorsLike",
    "qryGetCurrenciesLike",
    "qryGetProjectPopup",
    "qryGetCategoriesTimeLike",
    "qryGetCategoriesExpenseLike",
    "qryGetClientByCode",
    "qryGetActivityByCode",
    "qryGetExpenseTypeByCode",
    "qryGetPaidByByCode",
    "qryGetVendorByCode",
    "qryGetProjectByCodePopup",
    "qryGetPhrases",
    "qryGetPhraseFromShortcut",
    "qryGetClientByIds",
    "qryGetProjectByIds",
    "qryGetActivityByIds",
    "qryGetExpenseTypeByIds",
    "qryGetPaidByByIds",
    "qryGetVendorByIds",
    "qryGetAllSyncableProjects",
    "qryGetAllSyncableActivities",
    "qryGetAllSyncableExpenseTypes",
    "qryGetAllSyncablePaidBys",
    "qryGetAllSyncableVendors",
    "qryGetAllSyncableTimeCats",
    "qryGetAllSyncableExpenseCats",
    "qryGetAllSyncableCurrencies",
    "qryGetDeletedCurrencies",
    "qryGetExpenseByIds",
    "qryGetTimeCategoryById",
    "qryGetExpenseCategoryById",
    "qryGetClientIdByName",
    "qryGetProjectIdByName",
    "qryGetActivityIdByName",
    "qryGetExpenseTypeIdByName",
    "qryGetPaidByIdByName",
    "qryGetVendorIdByName",
    "qryMarkClientAsDeleted",
    "qryMarkProjectAsDeleted",
    "qryMarkActivityAsDeleted",
    "qryMarkExpenseTypeAsDeleted",
    "qryMarkPaidByAsDeleted",
    "qryMarkVendorAsDeleted",
    "qryMarkTimeEntryAsDeleted",
    "qryMarkExpenseAsDeleted",
    "qryMarkAllTimeCategoriesAsDeleted",
    "qryMarkAllExpenseCategoriesAsDeleted",
    "qryMarkAllCurrenciesAsDeleted",
    "qryDeleteSync",
};

// Tells a row-returning query from an action query by its first keyword, after skipping a
// parameter declaration. "PARAMETERS strLike Text; SELECT Name ..." is cut behind the semicolon
// and counts as a select, while a text that begins with UPDATE or DELETE does not.
bool isSelectText(const QString &jet)
{
    QString t = jet.trimmed();
    // Without a semicolon indexOf() gives -1, so mid(0) keeps the whole text and the answer is
    // false.
    if (t.startsWith(QLatin1String("PARAMETERS"), Qt::CaseInsensitive))
        t = t.mid(t.indexOf(QLatin1Char(';')) + 1).trimmed();
    return t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

// A name with its value. The cases use it for query parameters and, in WriteCase, also for the
// fields to set. Parameter names occur both bare and in brackets, as "strLike" and "[strLike]",
// and both spellings have to work.
struct Param {
    const char *name;
    Value value;
};

// The values of one column over all rows, in the query's order.
std::vector<Value> column(CDaoRecordset &rs, const char *field)
{
    // Reading begins at the current row and leaves the recordset at its end, so pass a freshly
    // opened one to get all rows. An empty recordset gives an empty vector.
    std::vector<Value> values;
    for (; !rs.IsEOF(); rs.MoveNext())
        values.push_back(rs.GetFieldValue(QString::fromLatin1(field)));
    return values;
}

// Runs a stored query by name and returns one of its columns. The parameters are set before the
// recordset opens, because it takes them from the query definition. Parameters that a case leaves
// out stay unset, which the qryGetProjectPopup case without a FilterId relies on. Engine errors
// pass through to the caller, who knows which case is running.
std::vector<Value> runQuery(CDaoDatabase &db, const char *query, const std::vector<Param> &params,
                            const char *field)
{
    CDaoQueryDef qd(&db);
    qd.Open(QString::fromLatin1(query));
    for (const Param &p : params)
        qd.SetParamValue(QString::fromLatin1(p.name), p.value);
    CDaoRecordset rs(&db);
    rs.Open(&qd, hvdb::dbOpenDynaset);
    std::vector<Value> values = column(rs, field);
    rs.Close();
    qd.Close();
    return values;
}

// Compares by the expected value's type, so that a Yes/No or a long reads as the callers read it.
void expectValues(const std::vector<Value> &actual, const std::vector<Value> &expected,
                  const std::string &what)
{
    // Guards the indexing below: with different sizes, actual[i] could run past the end. ASSERT
    // leaves only this function, so the caller goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const Value &e = expected[i];
        const Value &a = actual[i];
        // The expected value picks the conversion. Types other than bool and 32-bit integer are
        // compared as text, and there case counts: "Acme" does not equal "ACME".
        if (e.holds<bool>())
            EXPECT_EQ(a.toBool(), e.toBool()) << what << " row " << i;
        else if (e.holds<std::int32_t>())
            EXPECT_EQ(a.toLong(), e.toLong()) << what << " row " << i;
        else
            EXPECT_EQ(a.toString().toStdString(), e.toString().toStdString())
                << what << " row " << i;
    }
}

// Items, entries and their handheld rows, arranged so that each query has rows to leave out.
const char kFixture[] = R"sql(
INSERT INTO tblUser (UserId, UserName) VALUES (1, 'alice'), (2, 'bob');
INSERT INTO tblSync (SyncId, TableId, HpcId, DirtyBits, Deleted, UserId) VALUES
  (1, 5, 101, 0, 0, NULL), (2, 20, 201, 0, 0, NULL), (3, 37, 7, 0, 0, NULL),
  (4, 38, 9, 0, 0, NULL), (5, 8, 0, 1, 0, NULL), (6, 8, 4, 0, 1, NULL),
  (7, 27, 301, 0, 0, 1), (8, 10, 401, 0, 0, 1), (9, 5, 0, 0, 0, NULL);
INSERT INTO tblClient (ClientId, ClientName, ClientCode, SyncId) VALUES
  (1, 'Acme', 'AC', 1), (2, 'acorn', 'AN', NULL), (3, 'Beta', 'BE', 9);
INSERT INTO tblClientInfo (ClientId, CityName) VALUES (1, 'Springfield');
INSERT INTO tblProject (ProjectId, ProjectName, ProjectCode, ClientId, SyncId) VALUES
  (1, 'Alpha', 'P1', NULL, NULL), (2, 'Apex', 'P2', 1, 2), (3, 'Arc', 'P3', 3, NULL);
INSERT INTO tblCategory (CategoryId, CategoryName, CategoryCode, SyncId) VALUES
  (1, 'Travel', 'T', 3), (2, 'Trip A', 'E', 4), (3, 'Admin', 'T', NULL), (4, 'Trip B', 'E', NULL);
INSERT INTO tblShortcutPhrase (ShortcutPhraseId, Text, Shortcut) VALUES
  (1, 'Thank you', 'ty'), (2, 'Best regards', 'br');
UPDATE tblCurrency SET SyncId = 5 WHERE CurrencyId = 1;
INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, ClientId, ProjectId, CategoryId, SyncId)
  VALUES (1, 1, 45292.375, 45292.5, 1, 2, 1, 7);
INSERT INTO tblExpense (ExpenseId, UserId, ExpenseTime, ExpenseAmount, ClientId, CurrencyId,
  CategoryId, SyncId) VALUES (1, 1, 45292.0, 12.5, 1, 1, 2, 8);
)sql";

// Gives each test a newly generated database in a folder of its own. The file exists but is not
// yet open: a test opens it as generated, or calls openWithFixture() to add the rows above first.
class DesktopDatabase : public ::testing::Test
{
protected:
    // The defaults ask for the current schema with seed rows. The fixture needs the seed, since it
    // updates currency 1 rather than inserting it.
    void SetUp() override { path = hvtest::makeDatabase(dir); }
    // Fixture rows are written below the engine, so that these tests depend only on reading
    // through it.
    void openWithFixture()
    {
        // The temporary RawDb is destroyed at the end of this statement, so its connection is
        // closed before the engine opens the file.
        RawDb(path).exec(kFixture);
        db.Open(path);
    }
    // Members are destroyed in reverse order, so db goes before dir and the database is closed by
    // the time its folder is removed. Keep dir declared first.
    hvtest::TempDir dir;
    QString path;
    CDaoDatabase db;
};

// Checks that the list above is contained in the database, ignoring case. It does not notice extra
// queries; the count in CurrentAndOldSchemas does that.
TEST_F(DesktopDatabase, HoldsEveryStoredQueryTheProgramsCall)
{
    db.Open(path);
    QSet<QString> names;
    for (const QString &n : db.GetQueryDefNames())
        names.insert(n.toLower());
    for (const char *q : kStoredQueries)
        EXPECT_TRUE(names.contains(QString::fromLatin1(q).toLower())) << q;
}

// A stored query that does not translate or prepare would fail here rather than in front of a
// user; the selects must also stay updatable, since the programs add and edit through them.
TEST_F(DesktopDatabase, EveryStoredQueryRunsAndEverySelectIsUpdatable)
{
    db.Open(path);
    // Walks the database's own list rather than kStoredQueries, so that a newly added query is
    // covered without a change here.
    for (const QString &name : db.GetQueryDefNames()) {
        SCOPED_TRACE(name.toStdString());
        try {
            CDaoQueryDef qd(&db);
            qd.Open(name);
            for (const QString &p : qd.GetParameterNames()) {
                // The value is chosen by the parameter's name: one that contains "str" takes text
                // and gets the pattern "*", the others take ids and get 0. A new text parameter
                // should keep to this naming, or it receives a number here.
                if (p.contains(QLatin1String("str"), Qt::CaseInsensitive))
                    qd.SetParamValue(p, Value(QStringLiteral("*")));
                else
                    qd.SetParamValue(p, Value(std::int32_t(0)));
            }
            // An action query has no rows to open, so it is executed instead. What it changes
            // stays in this test's own database.
            if (isSelectText(qd.GetSQL())) {
                CDaoRecordset rs(&db);
                rs.Open(&qd, hvdb::dbOpenDynaset);
                // An empty result is enough for this check: the recordset has to be updatable even
                // when no row matches, since callers also add rows through such queries.
                EXPECT_TRUE(rs.CanUpdate());
                rs.Close();
            } else {
                qd.Execute(hvdb::dbFailOnError);
            }
            qd.Close();
        } catch (const CDaoException &e) {
            // Catching inside the loop lets the remaining queries run after one has failed. The
            // trace above adds the query's name to the message.
            ADD_FAILURE() << e.code() << ": " << e.description().toStdString();
        }
    }
}

// One call of a stored query and what one of its columns must hold, in the query's own row order.
// A query with two columns of interest has two cases, such as qryGetCategoriesTimeLike with Name
// and HHSync. The type of an expected value also decides how it is compared.
struct QueryCase {
    const char *query;
    std::vector<Param> params;
    const char *field;
    std::vector<Value> expected;
};

// Covers pattern look-ups, id look-ups and the queries for synchronisation on one set of rows. The
// cases only read, so they can share a database and their order does not matter.
TEST_F(DesktopDatabase, StoredQueriesReturnWhatTheirCallersExpect)
{
    // The expected values below are tied to the ids in kFixture. A row added there can appear in
    // several results, so check these cases after a change to it.
    openWithFixture();
    // Desktop id 3 with handheld id 101 gives client 3, although 101 belongs to client 1. Handheld
    // id 0 gives nothing, although the sync row of client 3 holds 0. The project filter 1 keeps
    // Alpha, which has no client, and Apex of client 1, but drops Arc of client 3. Handheld id 7
    // leads through sync row 3 to category 1, and the name ADMIN adds category 3. Id 9 belongs to
    // an expense category, so the time query finds nothing for it.
    const std::vector<QueryCase> cases = {
        // Look-ups: patterns ignore case, rows come in name order.
        {"qryGetClientsLike", {{"[strLike]", "ac*"}}, "Name", {"Acme", "acorn"}},
        {"qryGetClientByCode", {{"strCode", "A*"}}, "Code", {"AC", "AN"}},
        {"qryGetClientsLike",
         {{"strLike", "[ab]*"}},
         "EntryId",
         {std::int32_t(1), std::int32_t(2), std::int32_t(3)}},
        // A client's projects with those of every client; no client lists all.
        {"qryGetProjectPopup",
         {{"strLike", "A*"}, {"FilterId", std::int32_t(1)}},
         "Name",
         {"Alpha", "Apex"}},
        {"qryGetProjectPopup",
         {{"strLike", "A*"}, {"FilterId", std::int32_t(hvdb::kNoId)}},
         "Name",
         {"Alpha", "Apex", "Arc"}},
        {"qryGetProjectPopup", {{"strLike", "A*"}}, "Name", {"Alpha", "Apex", "Arc"}},
        {"qryGetProjectByCodePopup",
         {{"strCode", "P*"}, {"FilterId", std::int32_t(3)}},
         "Code",
         {"P1", "P3"}},
        {"qryGetCurrenciesLike", {{"strLike", "$"}}, "EntryId", {std::int32_t(1)}},
        {"qryGetCategoriesTimeLike", {{"strLike", "*"}}, "Name", {"Admin", "Travel"}},
        {"qryGetCategoriesTimeLike", {{"strLike", "*"}}, "HHSync", {false, true}},
        {"qryGetCategoriesExpenseLike", {{"strLike", "T*"}}, "Name", {"Trip A", "Trip B"}},
        {"qryGetPhrases", {}, "Text", {"Best regards", "Thank you"}},
        {"qryGetPhraseFromShortcut", {{"strShort", "TY"}}, "Text", {"Thank you"}},
        {"qryGetPhraseFromShortcut", {{"strShort", "t"}}, "Text", {}},
        {"qryGetUserPrefsByName", {{"strName", "ALICE"}}, "UserId", {std::int32_t(1)}},
        {"qryGetSyncRecord", {{"EntryId", std::int32_t(6)}}, "Deleted", {true}},
        {"qryGetClientContactInfo", {{"EntryId", std::int32_t(1)}}, "CityName", {"Springfield"}},
        {"qryExpenseEntryGeneralById", {{"EntryId", std::int32_t(1)}}, "ClientName", {"Acme"}},
        {"qryExpenseEntryGeneralById", {{"EntryId", std::int32_t(1)}}, "CategoryName", {"Trip A"}},
        // Conduit: the desktop id wins; the handheld id counts only without one, and a handheld
        // id of 0 (a row not yet on the handheld) matches nothing.
        {"qryGetClientByIds",
         {{"EntryId", std::int32_t(3)}, {"HHId", std::int32_t(101)}},
         "ClientId",
         {std::int32_t(3)}},
        {"qryGetClientByIds",
         {{"EntryId", std::int32_t(0)}, {"HHId", std::int32_t(101)}},
         "ClientId",
         {std::int32_t(1)}},
        {"qryGetClientByIds",
         {{"EntryId", std::int32_t(hvdb::kNoId)}, {"HHId", std::int32_t(101)}},
         "ClientId",
         {std::int32_t(1)}},
        {"qryGetClientByIds",
         {{"EntryId", std::int32_t(0)}, {"HHId", std::int32_t(0)}},
         "ClientId",
         {}},
        {"qryGetProjectByIds",
         {{"EntryId", std::int32_t(0)}, {"HHId", std::int32_t(201)}},
         "TableId",
         {std::int32_t(20)}},
        {"qryGetActivityByIds",
         {{"HHId", std::int32_t(101)}, {"EntryId", std::int32_t(0)}},
         "ActivityId",
         {}},
        {"qryGetExpenseByIds",
         {{"EntryId", std::int32_t(0)}, {"HHId", std::int32_t(401)}},
         "SyncId",
         {std::int32_t(8)}},
        // Categories: the handheld id of the right kind first, then a name match.
        {"qryGetTimeCategoryById",
         {{"EntryId", std::int32_t(7)}, {"strName", "ADMIN"}},
         "CategoryId",
         {std::int32_t(1), std::int32_t(3)}},
        {"qryGetTimeCategoryById",
         {{"EntryId", std::int32_t(9)}, {"strName", "none"}},
         "CategoryId",
         {}},
        {"qryGetExpenseCategoryById",
         {{"EntryId", std::int32_t(9)}, {"strName", "none"}},
         "CategoryId",
         {std::int32_t(2)}},
        {"qryGetClientIdByName", {{"[strName]", "ACME"}}, "HpcId", {std::int32_t(101)}},
        {"qryGetProjectIdByName", {{"strName", "Arc"}}, "EntryId", {std::int32_t(3)}},
        {"qryGetAllSyncableProjects", {}, "ClientName", {"Acme"}},
        {"qryGetAllSyncableTimeCats", {}, "HpcId", {std::int32_t(7)}},
        {"qryGetAllSyncableExpenseCats", {}, "CategoryId", {std::int32_t(2)}},
        {"qryGetAllSyncableCurrencies", {}, "CurrencyId", {std::int32_t(1)}},
        {"qryGetDeletedCurrencies", {}, "HpcId", {std::int32_t(4)}},
    };
    for (const QueryCase &c : cases) {
        // The field is part of the label because several cases share a query.
        const std::string what = std::string(c.query) + "." + c.field;
        try {
            // Both ways to fail stay within the case: an engine error is caught here, and a wrong
            // row count ends only expectValues().
            expectValues(runQuery(db, c.query, c.params, c.field), c.expected, what);
        } catch (const CDaoException &e) {
            ADD_FAILURE() << what << " " << e.code() << ": " << e.description().toStdString();
        }
    }
}

// The conduit's loaders join the category and currency queries as tables.
TEST_F(DesktopDatabase, ParameterlessQueriesServeAsJoinedTables)
{
    openWithFixture();
    CDaoRecordset time(&db);
    // Time entry 1 has category 1, whose sync row 3 holds handheld id 7. The alias CategoryId
    // therefore carries the handheld id and not the desktop id.
    time.Open(hvdb::dbOpenSnapshot,
              QStringLiteral(
                  "SELECT tblTime.TimeId AS EntryId, qryGetAllSyncableTimeCats.HpcId AS CategoryId "
                  "FROM tblSync INNER JOIN (tblTime LEFT JOIN qryGetAllSyncableTimeCats ON "
                  "tblTime.CategoryId = qryGetAllSyncableTimeCats.CategoryId) ON tblSync.SyncId = "
                  "tblTime.SyncId WHERE (((tblTime.UserId)=1) AND ((tblSync.Archived)=No));"));
    // Reading a field needs a current row, so an empty result ends the test here.
    ASSERT_FALSE(time.IsEOF());
    // The desktop id would be 1, so 7 shows that the value came through the joined query.
    EXPECT_EQ(time.GetFieldValue(QStringLiteral("CategoryId")).toLong(), 7);

    CDaoRecordset expense(&db);
    // Joins two stored queries in one statement. Expense 1 has currency 1, whose sync row 5 holds
    // handheld id 0, and category 2, whose sync row 4 holds 9.
    expense.Open(hvdb::dbOpenSnapshot,
                 QStringLiteral(
                     "SELECT tblExpense.ExpenseId, qryGetAllSyncableCurrencies.HpcId AS "
                     "CurrencyId, qryGetAllSyncableExpenseCats.HpcId AS CategoryId FROM "
                     "(tblExpense LEFT JOIN qryGetAllSyncableExpenseCats ON tblExpense.CategoryId "
                     "= qryGetAllSyncableExpenseCats.CategoryId) LEFT JOIN "
                     "qryGetAllSyncableCurrencies ON tblExpense.CurrencyId = "
                     "qryGetAllSyncableCurrencies.CurrencyId;"));
    ASSERT_FALSE(expense.IsEOF());
    EXPECT_EQ(expense.GetFieldValue(QStringLiteral("CurrencyId")).toLong(), 0);
    EXPECT_EQ(expense.GetFieldValue(QStringLiteral("CategoryId")).toLong(), 9);
}

// An action query with its parameters and the complete list of sync rows marked deleted
// afterwards, in ascending order. The list is the final state and not just the change, so row 6,
// which the fixture already marks as deleted, appears in it unless the query removes that row.
struct ActionCase {
    const char *query;
    std::vector<Param> params;
    std::vector<Value> deletedSyncIds; // tblSync rows marked deleted afterwards
};

// Each action query touches its own records' handheld rows and no others.
TEST_F(DesktopDatabase, ActionQueriesMarkOnlyTheirRecords)
{
    using L = std::int32_t;
    // Marking client 1 sets its sync row 1, and with the fixture's row 6 the result is 1 and 6.
    // Time categories add row 3 alone, since Admin has no sync row, and expense categories add row
    // 4. For currencies row 5 is new. qryDeleteSync takes the id of a sync row: with 6 it removes
    // the one row that was marked, so the list is empty.
    const std::vector<ActionCase> cases = {
        {"qryMarkClientAsDeleted", {{"EntryId", L(1)}}, {L(1), L(6)}},
        {"qryMarkProjectAsDeleted", {{"EntryId", L(2)}}, {L(2), L(6)}},
        {"qryMarkTimeEntryAsDeleted", {{"EntryId", L(1)}}, {L(6), L(7)}},
        {"qryMarkExpenseAsDeleted", {{"EntryId", L(1)}}, {L(6), L(8)}},
        {"qryMarkAllTimeCategoriesAsDeleted", {}, {L(3), L(6)}},
        {"qryMarkAllExpenseCategoriesAsDeleted", {}, {L(4), L(6)}},
        {"qryMarkAllCurrenciesAsDeleted", {}, {L(5), L(6)}},
        {"qryDeleteSync", {{"EntryId", L(6)}}, {}},
    };
    int n = 0;
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(c.query);
        // Each case needs a database of its own, or the marks of earlier cases would add up. The
        // running number keeps the names apart, because creating a database over an existing file
        // is an error.
        const QString file = hvtest::makeDatabase(dir, QStringLiteral("action%1.mdb").arg(++n));
        RawDb(file).exec(kFixture);
        // Declared inside the loop, so that the database of one case is gone before the next
        // begins.
        CDaoDatabase adb;
        try {
            adb.Open(file);
            CDaoQueryDef qd(&adb);
            qd.Open(QString::fromLatin1(c.query));
            for (const Param &p : c.params)
                qd.SetParamValue(QString::fromLatin1(p.name), p.value);
            // dbFailOnError turns a failed write into an exception, which the handler below
            // reports for this case.
            qd.Execute(hvdb::dbFailOnError);
            qd.Close();
            CDaoRecordset rs(&adb);
            // The sorting makes the result comparable with the ascending lists above, whatever
            // order the rows are stored in.
            rs.Open(hvdb::dbOpenSnapshot,
                    QStringLiteral("SELECT SyncId FROM tblSync WHERE Deleted=Yes ORDER BY SyncId"));
            expectValues(column(rs, "SyncId"), c.deletedSyncIds, c.query);
        } catch (const CDaoException &e) {
            ADD_FAILURE() << e.code() << ": " << e.description().toStdString();
        }
    }
}

// What a write case does with the opened query. Add needs no matching row; Edit and Delete work on
// the first row that the query returns.
enum class Op { Add, Edit, Delete };

// One write through a stored query, checked twice: through the recordset by readBack, and in the
// tables by checkSql. The check runs in SQLite's own dialect below the engine and yields a single
// text, so several columns are joined with '|'. A NULL among them would make the whole text NULL,
// so a value that was not written cannot pass unnoticed.
struct WriteCase {
    const char *query;
    std::vector<Param> params;
    Op op;
    std::vector<Param> writes;
    const char *readBack; // a field that must hold a value on the written row, or nullptr
    const char *checkSql; // raw check of what reached the tables
    const char *expected;
};

// The callers add, edit and delete through these queries; each write must reach the right
// tables, with joined rows created and linked.
TEST_F(DesktopDatabase, WritesThroughStoredQueriesReachTheirTables)
{
    // All cases share this database and see what earlier ones wrote, so their order matters. The
    // last one expects two sync rows for table 27: row 7 of the fixture and the one it adds
    // itself.
    openWithFixture();
    // In the carol case, fields of one query land in tblUser and tblUserPref, and the check joins
    // the two by UserPrefId, so it also proves the link. AliasClient is not written, so "Client"
    // has to come from a default. Odometer values on expense 1 must create and link a
    // tblExpenseAux row, while adding an expense with a Null odometer must leave ExpenseAuxId
    // NULL. Yes/No values read as 1 and 0 in the raw checks.
    const std::vector<WriteCase> cases = {
        {"qryGetUserPrefsByName",
         {{"strName", "carol"}},
         Op::Add,
         {{"UserName", "carol"}, {"UserHHDevice", "Carol's Palm"}, {"LockAfterSync", true}},
         "UserId",
         "SELECT u.UserHHDevice || '|' || p.LockAfterSync || '|' || p.AliasClient FROM tblUser u "
         "JOIN tblUserPref p ON u.UserPrefId = p.UserPrefId WHERE u.UserName = 'carol'",
         "Carol's Palm|1|Client"},
        {"qryGetClientIdByName",
         {{"[strName]", "Gamma"}},
         Op::Add,
         {{"Name", "Gamma"},
          {"HpcId", std::int32_t(0)},
          {"DirtyBits", std::int32_t(0)},
          {"Deleted", false}},
         "EntryId",
         "SELECT s.HpcId || '|' || s.Deleted FROM tblClient c JOIN tblSync s "
         "ON c.SyncId = s.SyncId WHERE c.ClientName = 'Gamma'",
         "0|0"},
        {"qryGetClientsLike",
         {{"[strLike]", "Zed*"}},
         Op::Add,
         {{"Name", "Zed"}, {"Code", "ZD"}},
         "EntryId",
         "SELECT ClientCode FROM tblClient WHERE ClientName = 'Zed'",
         "ZD"},
        {"qryGetCurrenciesLike",
         {{"[strLike]", "EUR"}},
         Op::Add,
         {{"Code", "EUR"}},
         "EntryId",
         "SELECT count(*) FROM tblCurrency WHERE CurrencySymbol = 'EUR'",
         "1"},
        {"qryGetCategoriesExpenseLike",
         {{"[strLike]", "Trip C*"}},
         Op::Add,
         {{"Name", "Trip C"}, {"CategoryCode", "E"}},
         "EntryId",
         "SELECT CategoryCode FROM tblCategory WHERE CategoryName = 'Trip C'",
         "E"},
        {"qryExpenseEntryGeneralById",
         {{"EntryId", std::int32_t(1)}},
         Op::Edit,
         {{"BeginOdometer", 100.0f}, {"EndOdometer", 150.5f}},
         "ExpenseId",
         "SELECT a.BeginOdometer || '|' || a.EndOdometer FROM tblExpense e JOIN tblExpenseAux a "
         "ON e.ExpenseAuxId = a.ExpenseAuxId WHERE e.ExpenseId = 1",
         "100.0|150.5"},
        {"qryGetExpenseByIds",
         {{"EntryId", std::int32_t(0)}, {"HHId", std::int32_t(999)}},
         Op::Add,
         {{"Private", true}, {"UserId", std::int32_t(1)}, {"BeginOdometer", Value()}},
         "UserId",
         "SELECT count(*) FROM tblExpense WHERE Private = 1 AND ExpenseAuxId IS NULL",
         "1"},
        {"qryGetClientByIds",
         {{"EntryId", std::int32_t(0)}, {"HHId", std::int32_t(555)}},
         Op::Add,
         {{"Private", true}},
         "ClientId",
         "SELECT count(*) FROM tblClient WHERE Private = 1",
         "1"},
        {"qryGetProjectByIds",
         {{"EntryId", std::int32_t(2)}, {"HHId", std::int32_t(0)}},
         Op::Edit,
         {{"Name", "Apex II"}, {"Code", "P2b"}},
         "ProjectId",
         "SELECT ProjectName || '|' || ProjectCode FROM tblProject WHERE ProjectId = 2",
         "Apex II|P2b"},
        {"qryGetTimeCategoryById",
         {{"EntryId", std::int32_t(55)}, {"strName", "Meetings"}},
         Op::Add,
         {{"CategoryName", "Meetings"}, {"CategoryCode", "T"}},
         "CategoryId",
         "SELECT CategoryCode FROM tblCategory WHERE CategoryName = 'Meetings'",
         "T"},
        {"qryGetAllSyncableTimeCats",
         {},
         Op::Edit,
         {{"HpcId", std::int32_t(12)}, {"DirtyBits", std::int32_t(0)}},
         "CategoryId",
         "SELECT HpcId FROM tblSync WHERE SyncId = 3",
         "12"},
        {"qryGetAllSyncableCurrencies",
         {},
         Op::Edit,
         {{"HpcId", std::int32_t(2)}},
         "CurrencyId",
         "SELECT HpcId FROM tblSync WHERE SyncId = 5",
         "2"},
        {"qryGetDeletedCurrencies",
         {},
         Op::Delete,
         {},
         nullptr,
         "SELECT count(*) FROM tblSync WHERE SyncId = 6",
         "0"},
        {"qryGetPhrases",
         {},
         Op::Add,
         {{"Text", "See you"}, {"Shortcut", "cu"}},
         "EntryId",
         "SELECT Text FROM tblShortcutPhrase WHERE Shortcut = 'cu'",
         "See you"},
        {"qryGetClientContactInfo",
         {{"EntryId", std::int32_t(2)}},
         Op::Add,
         {{"ClientId", std::int32_t(2)}, {"CityName", "Shelbyville"}},
         "ClientId",
         "SELECT CityName FROM tblClientInfo WHERE ClientId = 2",
         "Shelbyville"},
        {"qryGetSyncRecord",
         {{"EntryId", std::int32_t(0)}},
         Op::Add,
         {{"TableId", std::int32_t(27)}, {"DirtyBits", std::int32_t(1)}},
         "SyncId",
         "SELECT count(*) FROM tblSync WHERE TableId = 27",
         "2"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.query);
        try {
            CDaoQueryDef qd(&db);
            qd.Open(QString::fromLatin1(c.query));
            for (const Param &p : c.params)
                qd.SetParamValue(QString::fromLatin1(p.name), p.value);
            CDaoRecordset rs(&db);
            // Opened as a dynaset, because the writes below go through this recordset.
            rs.Open(&qd, hvdb::dbOpenDynaset);
            if (c.op == Op::Add) {
                // Adding works on an empty result, as with "carol", whom the query does not find
                // beforehand.
                rs.AddNew();
            } else {
                // Edit and Delete need a current row. ASSERT leaves the whole test, so the cases
                // after this one do not run when the query finds nothing.
                ASSERT_FALSE(rs.IsEOF());
                if (c.op == Op::Edit)
                    rs.Edit();
            }
            if (c.op == Op::Delete) {
                // Deleting takes effect at once, without an Update(). In this case the sync row
                // goes, and the raw check counts what is left of it.
                rs.Delete();
            } else {
                for (const Param &w : c.writes)
                    rs.SetFieldValue(QString::fromLatin1(w.name), w.value);
                // The field values are only buffered until this call, which writes them to all the
                // tables involved.
                rs.Update();
                if (c.readBack) {
                    // Makes the written row current again through its bookmark. For most of the
                    // added rows the field read is the new key, so a value there shows that the
                    // key came back through the query and not just into the table.
                    rs.SetBookmark(rs.GetLastModifiedBookmark());
                    EXPECT_FALSE(rs.GetFieldValue(QString::fromLatin1(c.readBack)).isNull());
                }
            }
            // Recordset and query are closed before the raw connection looks at the file.
            rs.Close();
            qd.Close();
        } catch (const CDaoException &e) {
            ADD_FAILURE() << e.code() << ": " << e.description().toStdString();
        }
        // A second connection sees only what has been committed, so this proves that the write has
        // left the engine. A check without a row gives nullopt, which equals no expected text. The
        // comparison also runs after an exception, so a failed case can be reported twice.
        EXPECT_EQ(RawDb(path).text(c.checkSql), QString::fromUtf8(c.expected));
    }
}

TEST_F(DesktopDatabase, HoldsTheNineTableIds)
{
    db.Open(path);
    CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("SELECT TableId, TableName FROM tblTable ORDER BY TableId"));
    // Must stay in ascending order of id, since the loop pairs it with the sorted rows one by one.
    // The fixture's sync rows use the same numbers, such as 5 for clients and 27 for time entries.
    const std::vector<std::pair<int, const char *>> expected = {
        {1, "tblActivity"}, {5, "tblClient"},       {8, "tblCurrency"},
        {10, "tblExpense"}, {13, "tblExpenseType"}, {19, "tblPaidBy"},
        {20, "tblProject"}, {27, "tblTime"},        {32, "tblVendor"}};
    for (const auto &[id, name] : expected) {
        // Stops at the first missing row and names the table that was expected there.
        ASSERT_FALSE(rs.IsEOF()) << name;
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TableId")).toLong(), id);
        EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TableName")).toString(), QLatin1String(name));
        rs.MoveNext();
    }
    // The loop would not notice surplus rows; this does.
    EXPECT_TRUE(rs.IsEOF());
}

// A delete that must be refused. The child is searched for as part of the error's description, so
// the bare prefix "tbl" accepts whichever table is named. Client 1 needs that, because a project,
// a time entry and an expense all refer to it.
struct DeleteCase {
    const char *deleteSql;
    const char *child; // the table the description names
};

// A list item, user or client that rows still name cannot be deleted.
TEST_F(DesktopDatabase, DeletingAReferencedRowFailsWith3200)
{
    openWithFixture();
    // The fixture has no activity, expense type, payer or vendor, so one of each is added and then
    // named by the time entry or the expense. Without these references the deletes below would
    // succeed or find nothing.
    RawDb(path).exec(R"sql(
        INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (1, 'Design');
        INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES (1, 'Meals');
        INSERT INTO tblPaidBy (PaidById, PaidByName) VALUES (1, 'Visa');
        INSERT INTO tblVendor (VendorId, VendorName) VALUES (1, 'Diner');
        UPDATE tblTime SET ActivityId = 1 WHERE TimeId = 1;
        UPDATE tblExpense SET ExpenseTypeId = 1, PaidById = 1, VendorId = 1 WHERE ExpenseId = 1;
    )sql");
    const std::vector<DeleteCase> cases = {
        {"DELETE * FROM tblClient WHERE ClientId=1", "tbl"},
        {"DELETE * FROM tblClient WHERE ClientId=3", "tblProject"},
        {"DELETE * FROM tblProject WHERE ProjectId=2", "tbl"},
        {"DELETE * FROM tblActivity WHERE ActivityId=1", "tblTime"},
        {"DELETE * FROM tblCategory WHERE CategoryId=1", "tblTime"},
        {"DELETE * FROM tblCategory WHERE CategoryId=2", "tblExpense"},
        {"DELETE * FROM tblCurrency WHERE CurrencyId=1", "tblExpense"},
        {"DELETE * FROM tblExpenseType WHERE ExpenseTypeId=1", "tblExpense"},
        {"DELETE * FROM tblPaidBy WHERE PaidById=1", "tblExpense"},
        {"DELETE * FROM tblVendor WHERE VendorId=1", "tblExpense"},
        {"DELETE * FROM tblUser WHERE UserId=1", "tbl"},
    };
    // Every delete here should be refused and leave the data as it was, so the cases do not
    // influence one another.
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.deleteSql);
        try {
            db.Execute(QString::fromLatin1(c.deleteSql), hvdb::dbFailOnError);
            // Reached only when the delete raised no error.
            ADD_FAILURE() << "deleted";
        } catch (const CDaoException &e) {
            EXPECT_EQ(e.code(), hvdb::errRelatedRecords) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(QLatin1String(c.child)))
                << e.description().toStdString();
        }
    }
    // Items nobody names go.
    db.Execute(QStringLiteral("DELETE * FROM tblClient WHERE ClientId=2"), hvdb::dbFailOnError);
    // Client 2 is named by no row of the fixture. The count of 1 shows that the delete found it,
    // since a delete without a match raises no error either.
    EXPECT_EQ(db.GetRecordsAffected(), 1);
}

// Compares the two schema levels: both share the file format and the stored queries, and they
// differ in the version property and a few columns.
TEST(DesktopDatabaseLevels, CurrentAndOldSchemas)
{
    hvtest::TempDir dir;
    const QString current = hvtest::makeDatabase(dir, QStringLiteral("current.mdb"));
    const QString old =
        hvtest::makeDatabase(dir, QStringLiteral("old.mdb"), hvmkdb::SchemaLevel::Pre2020);
    for (const QString &p : {current, old}) {
        EXPECT_EQ(RawDb(p).text("PRAGMA page_size"), QStringLiteral("4096"));
        // "delete" is SQLite's rollback journal. In this mode a closed database is a single file,
        // without the companion files of write-ahead logging.
        EXPECT_EQ(RawDb(p).text("PRAGMA journal_mode"), QStringLiteral("delete"));
        EXPECT_EQ(RawDb(p).text("PRAGMA integrity_check"), QStringLiteral("ok"));
        // The count completes HoldsEveryStoredQueryTheProgramsCall: for the current schema, all
        // listed names present and no more rows than names means that the two lists agree. Adding
        // a stored query therefore means extending kStoredQueries.
        EXPECT_EQ(RawDb(p).text("SELECT count(*) FROM MSysHvQueryDefs"),
                  QString::number(std::size(kStoredQueries)));
    }

    CDaoDatabase db;
    db.Open(current);
    EXPECT_EQ(db.GetProperty(QStringLiteral("SchemaVersion")).toLong(), 2020);
    // The same object opens the old database next, so it has to let go of this one first.
    db.Close();
    EXPECT_TRUE(RawDb(current).hasColumn("tblSync", "UserId"));
    EXPECT_TRUE(RawDb(current).hasColumn("tblQuickBooks", "LongName"));
    EXPECT_EQ(RawDb(current).text("SELECT count(*) FROM pragma_foreign_key_list('tblSync') "
                                  "WHERE \"table\" = 'tblUser' AND \"from\" = 'UserId'"),
              QStringLiteral("1"));

    db.Open(old);
    // Here the exception is the expected outcome, and returning a value is the failure.
    // schemaVersion() turns the same error into nullopt.
    try {
        db.GetProperty(QStringLiteral("SchemaVersion"));
        ADD_FAILURE() << "an old database carries no version";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.code(), hvdb::errPropertyNotFound);
    }
    db.Close();
    EXPECT_FALSE(RawDb(old).hasColumn("tblSync", "UserId"));
    EXPECT_FALSE(RawDb(old).hasColumn("tblQuickBooks", "LongName"));
    // hasColumn() is also false for a table that does not exist. Finding Archived shows that
    // tblSync is there and that really just UserId is absent.
    EXPECT_TRUE(RawDb(old).hasColumn("tblSync", "Archived"));
}

// Looks up fixed ids in the seed rows. The rows have to exist under exactly these numbers, so
// renumbering the seed data breaks this test even when the names stay the same.
TEST(DesktopDatabaseSeed, DefaultsOfANewUserResolve)
{
    hvtest::TempDir dir;
    CDaoDatabase db;
    db.Open(hvtest::makeDatabase(dir, QStringLiteral("seed.mdb")));
    CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("SELECT * FROM tblCurrency WHERE (CurrencyId=1);"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_FALSE(rs.GetFieldValue(QStringLiteral("CurrencySymbol")).toString().isEmpty());
    // Currency 1 has the rate 1.0, while currency 3 below merely needs a positive one.
    EXPECT_DOUBLE_EQ(rs.GetFieldValue(QStringLiteral("ExchangeRate")).toDouble(), 1.0);
    // The recordset is used again for the next query, so it is closed first.
    rs.Close();
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("SELECT * FROM tblCurrency WHERE (CurrencyId=3);"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_GT(rs.GetFieldValue(QStringLiteral("ExchangeRate")).toDouble(), 0.0);
    rs.Close();
    rs.Open(hvdb::dbOpenSnapshot,
            QStringLiteral("SELECT * FROM tblExpenseType WHERE (ExpenseTypeId=163571228);"));
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_FALSE(rs.GetFieldValue(QStringLiteral("ExpenseTypeName")).toString().isEmpty());
    rs.Close();
    db.Close();

    const QString bare =
        hvtest::makeDatabase(dir, QStringLiteral("bare.mdb"), hvmkdb::SchemaLevel::Current, false);
    // Without seed rows the tables must still exist: a missing table would fail to prepare and
    // give nullopt instead of "0".
    EXPECT_EQ(RawDb(bare).text("SELECT count(*) FROM tblCurrency"), QStringLiteral("0"));
    EXPECT_EQ(RawDb(bare).text("SELECT count(*) FROM tblExpenseType"), QStringLiteral("0"));
}

// Checks that creation is refused for an existing file and for a folder that does not exist, both
// as an engine error.
TEST(DesktopDatabaseCreate, NeverOverwritesAFile)
{
    hvtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("keep.mdb"));
    // The content is no database on purpose: the mere existence of the file has to be enough for
    // the refusal.
    ASSERT_TRUE(hvtest::writeFile(path, "precious"));
    try {
        hvmkdb::createDesktopDatabase(path);
        ADD_FAILURE() << "overwrote an existing file";
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.code(), hvdb::errDatabaseExists);
    }
    // The right error alone would not show that the file was left untouched, so its bytes are
    // compared as well.
    EXPECT_EQ(hvtest::fileBytes(path), QByteArray("precious"));

    try {
        hvmkdb::createDesktopDatabase(dir.file(QStringLiteral("missing/folder/x.mdb")));
        ADD_FAILURE() << "created a file in a missing folder";
    } catch (const CDaoException &e) {
        // Which code is raised is left open; it just has to be an engine error with a code other
        // than 0. An exception of another type is not caught here and fails the test.
        EXPECT_NE(e.code(), 0);
    }
}

} // namespace
