// The Jet texts the programs run, translated and executed on a small desktop database; each
// case is judged by the rows it returns or the change it makes, never by the SQL it becomes.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>

using jettest::Fixture;
using jettest::Params;
using jettest::render;

namespace {

// Runs Jet statements against a Fixture database and compares rendered text with the text
// expected. A table row reaches a TEST_P body, which builds its own Fixture and hands both to
// runCase; that applies the setup, has the Fixture translate and run the statement, and renders
// either the rows or the outcome of a check query. Stored queries take the same path, their text
// looked up by name and wrapped in a temporary Case. The remaining tests turn translations into
// views and pin the clock. The clock function is set outside any Fixture, so the test that
// replaces it has to put it back.
struct Case {
    // Read as UTF-8, so names such as Ärger GmbH can stand in the text as they are. The closing
    // semicolon is optional; the tables hold statements with and without it.
    const char *jet;
    // SELECT: "" renders every row; "col:A,B" renders those fields by their Jet names.
    // Action: a plain SQLite query whose rows show the change.
    const char *check;
    // Fields are joined by | and rows by a comma, and a null field reads NULL. Separators inside a
    // value are not marked: "2,3|1|3" is one row whose first field is the group_concat text 2,3.
    // The empty string stands for no rows, and equally for one row with one empty text, as after
    // the UPDATE that sets UserName to [pText]. Floating-point values keep their decimal point, so
    // a rate is 80.0 where a count is 3.
    const char *expected;
    // Keys are the parameter names in lower case without brackets or colon: [pDevice] is given as
    // pdevice, :strLike as strlike and [p Id] as "p id". Values are given as text even where they
    // meet a number, as in ClientId = [P ID] with "3".
    Params params = {};
    // May hold several statements separated by semicolons. The case that deletes user 2 uses it to
    // clear the tblTime and tblExpense rows naming that user first. Members are filled by
    // position, so a row with a setup and no parameters has to write {} for params before it.
    const char *setup = nullptr; // plain SQLite run first
};

// GoogleTest finds this overload through the namespace of Case, so it has to stay beside the
// struct. With it a failing case is reported by its Jet text instead of a dump of the bytes of its
// pointers.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.jet;
}

// The Jet statement is run in every case; only what gets rendered differs. A SELECT gives its own
// rows, whole or reduced to the fields named in check, while any other kind gives the rows of
// check run afterwards. Exceptions from the Fixture are passed on, and the calling tests turn them
// into failures.
QString runCase(Fixture &f, const Case &c)
{
    // Has to come before the Jet text, which is meant to meet the prepared rows. A null pointer,
    // the default, means the Fixture's data is used as it stands.
    if (c.setup)
        f.exec(c.setup);
    // Filled by the call below through its last argument. The kind decides how check is read, and
    // the columns give the field names for the positions in each row.
    hvdb::jet::Translation t;
    // For an action statement the call is made for its effect on the database, and the rows it
    // returns are not looked at.
    const auto rows = f.jet(QString::fromUtf8(c.jet), c.params, {}, &t);
    const QString check = QString::fromUtf8(c.check);
    // The check goes through query, not jet, so the change is read back without the translator
    // under test. It also runs on the same Fixture, after the statement, and so sees what the
    // statement left behind.
    if (t.kind != hvdb::jet::StatementKind::Select)
        return render(f.query(check));
    // For a SELECT, any check without this prefix, not just the empty one, renders all the fields
    // in the order the statement returns them.
    if (!check.startsWith(QLatin1String("col:")))
        return render(rows);
    // Positions are kept in the order check names them, not in SELECT order:
    // "col:ActivityName,LongName" puts ActivityName first although the statement lists it after
    // tblQuickbooks.*. They are worked out before any row is touched, so a case that expects no
    // rows still fails when a named field is absent from the result.
    std::vector<int> cols;
    // Four characters drop the "col:" prefix. The rest is cut at commas alone and blanks are kept,
    // so "col:Exists,Order,Select From" names three fields, the last with a blank in it. A blank
    // after a comma would become part of the next name.
    for (const QString &name : check.mid(4).split(u',')) {
        // Minus one means not found yet; valid positions start at 0, so 0 could not serve as the
        // marker.
        int found = -1;
        for (size_t i = 0; i < t.columns.size(); ++i) {
            // Letter case is ignored, as Jet does for names. The test on found keeps the first
            // match, which matters when a column is selected twice: the time entry statement gets
            // tblTime.TimeAuxId through tblTime.* and again by name. Where two tables share a
            // field name, the cases ask for it with its table, as in tblUser.UserPrefId and
            // tblUserPref.UserPrefId.
            if (t.columns[i].name.compare(name, Qt::CaseInsensitive) == 0 && found < 0)
                found = int(i);
        }
        // A missing field comes back as ordinary text, so the comparison fails and the message
        // names the field, for example "no field TripName" in place of the rows expected.
        if (found < 0)
            return QStringLiteral("no field ") + name;
        // The cast back from size_t is made after found has been shown to be 0 or more, so each
        // entry is a position within t.columns.
        cols.push_back(found);
    }
    jettest::Rows picked;
    // With no rows the loop does nothing and picked stays empty, which renders as the empty string
    // the cases expect.
    for (const auto &r : rows) {
        QStringList p;
        // Inside this loop c is a column position and hides the Case of the same name. Indexing
        // relies on each row having one field for each entry of t.columns, in the same order.
        for (int c : cols)
            p << r[c];
        picked.push_back(p);
    }
    // Goes through the same render as whole rows, so nulls, numbers and separators look alike in
    // both forms of check.
    return render(picked);
}

// Carries no state of its own. Both tables of Jet texts are instantiated on this one suite, so a
// row behaves the same in either, and the choice of table only says why the case is there.
class JetTexts : public ::testing::TestWithParam<Case>
{};

// The body runs once for each table row. The database is built inside it because many cases delete
// or update: the case that empties tblQuickbooks is followed by one that reads Acme Corp from the
// same table.
TEST_P(JetTexts, ProduceJetsResult)
{
    Fixture f;
    // A reference is enough, since GoogleTest keeps the parameter alive while the test runs.
    const Case &c = GetParam();
    try {
        // Comparing a std::string with a char pointer compares the characters, not the addresses.
        // toStdString gives UTF-8, so the literals in the tables have to be compiled as UTF-8 for
        // the names with umlauts to match.
        EXPECT_EQ(runCase(f, c).toStdString(), c.expected);
    } catch (const hvdb::CDaoException &e) {
        // This handler stands before the general one so that a database error is reported with its
        // code and description. An error raised by the setup or by the check query ends up here as
        // well, not just one from the Jet text.
        FAIL() << e.code() << ": " << e.description().toStdString();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
}

// The statements the desktop data core, the user interface and the conduit run, with their
// %d and %s filled as the callers fill them.
const Case kProgramTexts[] = {
    // Start-up and schema
    {"SELECT * FROM tblExpenseType WHERE (ExpenseTypeId=1);", "col:ExpenseTypeName", "Meals"},
    {"SELECT * FROM tblCurrency WHERE (CurrencyId=3);", "col:CurrencySymbol", "mi"},
    {"SELECT * FROM tblCurrency WHERE (CurrencyId=1246576928);", "", ""},
    {"DELETE tblSync.* FROM tblSync WHERE ((Deleted=Yes) AND (IsNull(HpcId)));",
     "SELECT SyncId FROM tblSync ORDER BY SyncId", "1,2,4,5,6,7"},
    {"SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON tblUser.UserPrefId "
     "= "
     "tblUserPref.UserPrefId WHERE (((tblUser.UserName)='XXX'));",
     "", ""},
    {"SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON tblUser.UserPrefId "
     "= "
     "tblUserPref.UserPrefId WHERE UserHHDevice = [pDevice]",
     "col:UserName,RoundTime",
     "alice|15",
     {{"pdevice", "PALM a"}}},
    {"SELECT tblUserPref.*, tblUser.* FROM tblUser LEFT JOIN tblUserPref ON tblUser.UserPrefId "
     "= "
     "tblUserPref.UserPrefId WHERE UserName = [pName]",
     "col:tblUser.UserPrefId,tblUserPref.UserPrefId",
     "NULL|NULL",
     {{"pname", "Bob"}}},
    // Time entry record
    {"SELECT tblTime.*, tblClient.ClientName, tblClient.ClientCode, tblProject.ProjectName, "
     "tblProject.ProjectCode, tblActivity.ActivityName, tblActivity.ActivityCode, "
     "tblUser.UserName, "
     "tblUser.UserCode, tblSync.DirtyBits, tblCategory.CategoryName, tblTime.TimeAuxId, "
     "tblTimeAux.* "
     "FROM ((((((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT "
     "JOIN "
     "tblProject ON tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON "
     "tblTime.ActivityId "
     "= tblActivity.ActivityId) LEFT JOIN tblUser ON tblTime.UserId = tblUser.UserId) LEFT "
     "JOIN tblSync "
     "ON tblTime.SyncId = tblSync.SyncId) LEFT JOIN tblCategory ON tblTime.CategoryId = "
     "tblCategory.CategoryId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId "
     "WHERE "
     "(((tblTime.TimeId)=1));",
     "col:ClientName,ProjectName,UserName,CategoryName,NoTimeSpan,tblTime.TimeAuxId,tblTimeAux."
     "TimeAuxId",
     "Acme|Proj X|alice|Meetings|1|1|1"},
    {"SELECT COUNT([SyncId]) AS Exists FROM tblSync WHERE (((tblSync.SyncId)=2));", "col:Exists",
     "1"},
    {"SELECT COUNT([TimeAuxId]) AS Exists FROM tblTimeAux WHERE (((tblTimeAux.TimeAuxId)=7));",
     "col:Exists", "0"},
    {"UPDATE tblSync SET tblSync.ModTime = Now(), tblSync.DirtyBits = 1 WHERE "
     "(((tblSync.SyncId)=1));",
     "SELECT DirtyBits, ModTime > 45000 FROM tblSync WHERE SyncId = 1", "1|1"},
    {"UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now(), tblSync.DirtyBits = "
     "1, "
     "tblSync.TableId = 27, tblSync.UserId = 2 WHERE (((tblSync.SyncId)=1));",
     "SELECT Deleted, DirtyBits, TableId, UserId FROM tblSync WHERE SyncId = 1", "1|1|27|2"},
    {"SELECT * from tblTimeAux WHERE (tblTimeAux.TimeAuxId=0);", "", ""},
    // Expense entry record and handheld marking
    {"SELECT tblExpense.Notes AS [Memo] FROM tblExpense WHERE (((tblExpense.ExpenseId)=1));", "",
     "lunch"},
    {"UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now(), tblSync.DirtyBits = "
     "1, "
     "tblSync.TableId = 5 WHERE (((tblSync.SyncId)=1));",
     "SELECT Deleted, TableId FROM tblSync WHERE SyncId = 1", "1|5"},
    // QuickBooks import and export
    {"DELETE * from tblQuickbooks;", "SELECT COUNT(*) FROM tblQuickBooks", "0"},
    {"SELECT LongName FROM tblQuickbooks WHERE ((tblQuickbooks.TableId=5) AND "
     "(tblQuickbooks.EntryId=1));",
     "", "Acme Corp"},
    {"SELECT tblQuickbooks.*, tblActivity.ActivityName FROM tblActivity LEFT JOIN "
     "tblQuickbooks ON "
     "tblActivity.ActivityId = tblQuickbooks.EntryId WHERE ((tblQuickBooks.TableId is NULL) OR "
     "((tblQuickbooks.TableId)=1)) ORDER BY tblActivity.ActivityName;",
     "col:ActivityName,LongName", "Build|NULL"},
    {"SELECT tblQuickbooks.*, tblClient.ClientName, tblClientInfo.* FROM (tblClient LEFT JOIN "
     "tblQuickbooks ON tblClient.ClientId = tblQuickbooks.EntryId) LEFT JOIN tblClientInfo ON "
     "tblClient.ClientId = tblClientInfo.ClientId WHERE ((tblQuickBooks.TableId is NULL) OR "
     "((tblQuickbooks.TableId)=5)) ORDER BY tblClient.ClientName;",
     "col:ClientName,LongName,CityName,ClientId",
     "Acme|Acme Corp|Springfield|1,beta|NULL|NULL|NULL,Ärger GmbH|NULL|NULL|NULL"},
    {"SELECT tblQuickbooks.*, tblProject.ProjectName, tblClient.ClientName FROM tblClient "
     "INNER JOIN "
     "(tblProject LEFT JOIN tblQuickbooks ON tblProject.ProjectId = tblQuickbooks.EntryId) ON "
     "tblClient.ClientId = tblProject.ClientId WHERE ((tblQuickbooks.TableId is NULL) OR "
     "((tblQuickbooks.TableId)=20)) ORDER BY tblProject.ProjectName;",
     "col:ProjectName,ClientName", ""},
    // Upload to a master database, local side
    {"SELECT * FROM tblTime WHERE (tblTime.TimeId=0);", "", ""},
    {"SELECT tblTime.TimeId, tblTime.TimeAuxId, tblTime.SyncId FROM tblTime WHERE "
     "(((tblTime.StartTime) "
     "Between #01/01/2024# And #01/31/2024#) AND (tblTime.UserId=1));",
     "", "1|1|2"},
    {"SELECT tblExpense.ExpenseId, tblExpense.ExpenseAuxId, tblExpense.SyncId FROM tblExpense "
     "WHERE "
     "(((tblExpense.ExpenseTime) Between #01/01/0100# And #12/31/9999#) AND "
     "(tblExpense.UserId=1));",
     "", "1|1|6"},
    {"DELETE tblTime.* FROM tblTime WHERE (tblTime.TimeId = 3);",
     "SELECT TimeId FROM tblTime ORDER BY TimeId", "1,2"},
    {"DELETE tblExpense.* FROM tblExpense WHERE (tblExpense.ExpenseId = 2);",
     "SELECT ExpenseId FROM tblExpense", "1"},
    // Main frame, users
    {"SELECT * FROM tblUser ORDER BY FullName;", "col:UserName", "bob,alice"},
    {"SELECT tblUser.UserName, tblUser.UserId FROM tblUser ORDER BY tblUser.UserName;", "",
     "alice|1,bob|2"},
    {"SELECT tblUser.* FROM tblUser WHERE (tblUser.UserId=2);", "col:UserName,UserHHDevice",
     "bob|NULL"},
    {"UPDATE tblUser SET UserName = [pText] WHERE (UserId=2);",
     "SELECT UserName FROM tblUser WHERE UserId = 2",
     "",
     {{"ptext", ""}}},
    {"DELETE tblUser.* FROM tblUser WHERE (UserId=2);",
     "SELECT UserId FROM tblUser",
     "1",
     {},
     "DELETE FROM tblTime WHERE UserId = 2; DELETE FROM tblExpense WHERE UserId = 2"},
    // Time overview: list, filters, sort orders, purge
    {"SELECT tblTime.StartTime, tblTime.EndTime, tblClient.ClientName, tblProject.ProjectName, "
     "tblActivity.ActivityName, tblTime.Reference, tblTime.TimeId, tblTime.TimerOn, "
     "tblTimeAux.NoTimeSpan, "
     "tblTimeAux.TimerLastStoppedAt, tblTime.ClientId, tblTime.ProjectId, tblTime.ActivityId, "
     "tblClient.ClientCode, tblProject.ProjectCode, tblActivity.ActivityCode, tblTime.SyncId, "
     "tblTime.UserId "
     "FROM (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN "
     "tblProject ON "
     "tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON tblTime.ActivityId = "
     "tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId "
     "WHERE "
     "(((tblTime.StartTime) Between #01/01/2024# And #02/01/2024#) AND ((tblTime.UserId)=1)  "
     "AND "
     "((tblTime.Private)=No)) ORDER BY tblTime.StartTime, tblTime.TimeId;",
     "col:TimeId", "1"},
    {"SELECT tblTime.TimeId, tblClient.ClientName FROM (((tblTime LEFT JOIN tblClient ON "
     "tblTime.ClientId = "
     "tblClient.ClientId) LEFT JOIN tblProject ON tblTime.ProjectId = tblProject.ProjectId) "
     "LEFT JOIN "
     "tblActivity ON tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON "
     "tblTime.TimeAuxId "
     "= tblTimeAux.TimeAuxId WHERE (((tblTime.StartTime) Between #01/01/2024# And "
     "#02/02/2024#) AND "
     "((tblClient.ClientName) Like \"B*\")) ORDER BY tblClient.ClientName, tblTime.TimeId;",
     "", "2|beta"},
    {"SELECT tblTime.TimeId FROM tblTime LEFT JOIN tblClient ON tblTime.ClientId = "
     "tblClient.ClientId WHERE "
     "((tblClient.ClientName Like [pClientName]) AND (((tblTime.SyncId) Is NOT Null AND NOT "
     "(tblTime.SyncId)=1246576928))) ORDER BY tblTime.TimeId",
     "",
     "1",
     {{"pclientname", "ac*"}}},
    {"SELECT tblTime.TimeId FROM tblTime WHERE (((tblTime.SyncId) Is Null OR "
     "(tblTime.SyncId)=1246576928)) "
     "ORDER BY tblTime.Reference, tblTime.TimeId",
     "", "3,2"},
    {"SELECT tblTime.TimeId FROM tblTime WHERE (1=1) ORDER BY tblTime.StartTime, "
     "tblTime.TimeId",
     "", "3,1,2"},
    {"UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.UserId = 2, tblSync.ModTime = Now(), "
     "tblSync.DirtyBits = 1 WHERE (((tblSync.SyncId) IN (SELECT tblTime.SyncId FROM (((tblTime "
     "LEFT JOIN "
     "tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
     "tblTime.ProjectId = "
     "tblProject.ProjectId) LEFT JOIN tblActivity ON tblTime.ActivityId = "
     "tblActivity.ActivityId) LEFT JOIN "
     "tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId WHERE ((tblClient.ClientName) "
     "Like \"Ac*\"))))",
     "SELECT SyncId, Deleted, UserId, DirtyBits FROM tblSync WHERE DirtyBits = 1 OR UserId = 2",
     "2|1|2|1,7|1|NULL|1"},
    {"DELETE tblTime.* FROM (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = "
     "tblClient.ClientId) LEFT "
     "JOIN tblProject ON tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON "
     "tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
     "tblTimeAux.TimeAuxId WHERE ((tblClient.ClientName) Like \"Ac*\")",
     "SELECT (SELECT group_concat(TimeId) FROM tblTime), (SELECT COUNT(*) FROM tblTimeAux), "
     "(SELECT COUNT(*) FROM tblClient)",
     "2,3|1|3"},
    {"SELECT tblTime.*, tblClient.ClientName, tblProject.ProjectName, "
     "tblActivity.ActivityName, "
     "tblClient.ClientCode, tblProject.ProjectCode, tblActivity.ActivityCode, "
     "tblTimeAux.NoTimeSpan, "
     "tblTimeAux.TimerLastStoppedAt FROM (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = "
     "tblClient.ClientId) LEFT JOIN tblProject ON tblTime.ProjectId = tblProject.ProjectId) "
     "LEFT JOIN "
     "tblActivity ON tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON "
     "tblTime.TimeAuxId "
     "= tblTimeAux.TimeAuxId WHERE (((tblClient.ClientName) Like \"O\"\"Brien*\") OR "
     "((tblTime.Reference) Like \"kick*\")) ORDER BY tblTime.StartTime, tblTime.TimeId;",
     "col:TimeId,Reference,NoTimeSpan", "1|Kickoff|1"},
    // Expense overview
    {"SELECT tblExpense.ExpenseTime, tblExpense.BusinessPurpose, "
     "tblExpense.UserId,tblExpense.ExpenseAmount, "
     "tblExpenseType.ExpenseTypeName, tblCurrency.CurrencySymbol, tblPaidBy.PaidByName, "
     "tblVendor.VendorName, "
     "tblClient.ClientName, tblProject.ProjectName, tblExpense.ExpenseId, "
     "tblExpense.ExchangeRate, "
     "tblCategory.CategoryName AS TripName, tblExpense.ClientId, tblExpense.ProjectId, "
     "tblExpense.ExpenseTypeId, "
     "tblExpense.CategoryId, tblExpense.PaidById, tblExpense.VendorId, tblExpense.CurrencyId, "
     "tblExpense.SyncId, "
     "tblPaidBy.PaidByCode, tblVendor.VendorCode, tblExpenseType.ExpenseTypeCode FROM "
     "tblCategory RIGHT JOIN "
     "((((((tblExpense LEFT JOIN tblExpenseType ON tblExpense.ExpenseTypeId = "
     "tblExpenseType.ExpenseTypeId) "
     "LEFT JOIN tblCurrency ON tblExpense.CurrencyId = tblCurrency.CurrencyId) LEFT JOIN "
     "tblPaidBy ON "
     "tblExpense.PaidById = tblPaidBy.PaidById) LEFT JOIN tblVendor ON tblExpense.VendorId = "
     "tblVendor.VendorId) "
     "LEFT JOIN tblClient ON tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
     "tblExpense.ProjectId = tblProject.ProjectId) ON tblCategory.CategoryId = "
     "tblExpense.CategoryId WHERE "
     "(((tblExpense.ExpenseTime) Between #01/01/2024# And #03/01/2024#) ) ORDER BY "
     "tblExpense.ExpenseAmount, "
     "tblExpense.ExpenseId;",
     "col:ExpenseId,TripName,CurrencySymbol", "2|NULL|NULL,1|Trip Paris|$"},
    {"DELETE tblExpense.* FROM tblCategory RIGHT JOIN ((((((tblExpense LEFT JOIN "
     "tblExpenseType ON "
     "tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN tblCurrency ON "
     "tblExpense.CurrencyId = "
     "tblCurrency.CurrencyId) LEFT JOIN tblPaidBy ON tblExpense.PaidById = tblPaidBy.PaidById) "
     "LEFT JOIN "
     "tblVendor ON tblExpense.VendorId = tblVendor.VendorId) LEFT JOIN tblClient ON "
     "tblExpense.ClientId = "
     "tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = tblProject.ProjectId) "
     "ON "
     "tblCategory.CategoryId = tblExpense.CategoryId WHERE (((tblExpense.UserId)=2) AND "
     "((tblExpense.Private)=Yes));",
     "SELECT (SELECT group_concat(ExpenseId) FROM tblExpense), (SELECT COUNT(*) FROM "
     "tblCategory)",
     "1|3"},
    {"UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.UserId = 1, tblSync.ModTime = Now(), "
     "tblSync.DirtyBits = 1 "
     "WHERE (((tblSync.SyncId) IN (SELECT tblExpense.SyncId FROM tblCategory RIGHT JOIN "
     "((((((tblExpense LEFT JOIN "
     "tblExpenseType ON tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN "
     "tblCurrency ON "
     "tblExpense.CurrencyId = tblCurrency.CurrencyId) LEFT JOIN tblPaidBy ON "
     "tblExpense.PaidById = "
     "tblPaidBy.PaidById) LEFT JOIN tblVendor ON tblExpense.VendorId = tblVendor.VendorId) "
     "LEFT JOIN tblClient ON "
     "tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = "
     "tblProject.ProjectId) ON tblCategory.CategoryId = tblExpense.CategoryId WHERE "
     "((tblCategory.CategoryName) "
     "Like \"trip*\"))))",
     "SELECT SyncId, Deleted FROM tblSync WHERE DirtyBits = 1", "6|1,7|1"},
    {"SELECT tblExpense.*, tblCurrency.CurrencySymbol, tblPaidBy.PaidByName, "
     "tblVendor.VendorName, "
     "tblClient.ClientName, tblProject.ProjectName, tblCategory.CategoryName AS TripName, "
     "tblExpenseType.ExpenseTypeName, tblPaidBy.PaidByCode, tblVendor.VendorCode, "
     "tblExpenseType.ExpenseTypeCode, "
     "tblClient.ClientCode, tblProject.ProjectCode FROM tblCategory RIGHT JOIN "
     "((((((tblExpense LEFT JOIN "
     "tblExpenseType ON tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN "
     "tblCurrency ON "
     "tblExpense.CurrencyId = tblCurrency.CurrencyId) LEFT JOIN tblPaidBy ON "
     "tblExpense.PaidById = "
     "tblPaidBy.PaidById) LEFT JOIN tblVendor ON tblExpense.VendorId = tblVendor.VendorId) "
     "LEFT JOIN tblClient ON "
     "tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = "
     "tblProject.ProjectId) ON tblCategory.CategoryId = tblExpense.CategoryId WHERE "
     "(((tblPaidBy.PaidByName) "
     "Like \"Ca*\") AND ((tblExpense.Private)=No)) ORDER BY tblExpense.ExpenseTime, "
     "tblExpense.ExpenseId;",
     "col:ExpenseId,Notes,TripName", "1|lunch|Trip Paris"},
    // Entry dialogs and notes
    {"SELECT tblCurrency.ExchangeRate FROM tblCurrency WHERE (((tblCurrency.CurrencyId)=1));", "",
     "1.0"},
    {"SELECT tblCurrency.ExchangeRate, tblCurrency.CurrencySymbol FROM tblCurrency WHERE "
     "(((tblCurrency.CurrencyId)=1));",
     "", "1.0|$"},
    {"SELECT tblTime.Notes AS [Memo] FROM tblTime WHERE (((tblTime.TimeId)=1));", "col:Memo",
     "first"},
    // Lists
    {"DELETE tblQuickBooks.* FROM tblQuickBooks WHERE ((tblQuickBooks.TableId=5) AND "
     "(tblQuickBooks.EntryId=1));",
     "SELECT COUNT(*) FROM tblQuickBooks", "0"},
    {"DELETE tblClientInfo.* FROM tblClientInfo WHERE (tblClientInfo.ClientId=1);",
     "SELECT COUNT(*) FROM tblClientInfo", "0"},
    {"SELECT tblClient.ClientName FROM tblClient WHERE ((tblClient.ClientName Like \"[ab]*\") "
     "AND "
     "((tblClient.Private)=No)) ORDER BY tblClient.ClientName;",
     "", "Acme,beta"},
    {"SELECT tblProject.ProjectName FROM tblProject WHERE ((tblProject.ProjectName Like \"*\") "
     "AND "
     "(((tblProject.ClientId) IS NULL) OR (tblProject.ClientId=1))) ORDER BY "
     "tblProject.ProjectName;",
     "", "Global,Proj X"},
    {"SELECT tblProject.ProjectName FROM tblProject WHERE ((tblProject.ProjectName Like \"*\") "
     "AND "
     "((tblProject.ClientId) IS NULL));",
     "", "Global"},
    {"SELECT tblProject.ProjectName, tblProject.ProjectCode, tblProject.ProjectId FROM "
     "tblProject WHERE "
     "((tblProject.ClientId)=1) ORDER BY tblProject.ProjectName;",
     "", "Proj X|PX|1"},
    {"SELECT ExpenseTypeName FROM tblExpenseType WHERE (ExpenseTypeId=1);", "", "Meals"},
    {"SELECT CurrencySymbol FROM tblCurrency WHERE (CurrencyId=1);", "", "$"},
    {"SELECT tblClient.ClientName AS Name, tblClient.ClientCode AS Code, tblClient.*, "
     "tblClient.ClientId AS "
     "EntryId FROM tblClient WHERE ((tblClient.ClientName LIKE [strLike]) AND "
     "((tblClient.Private)=No)) ORDER BY "
     "tblClient.ClientName;",
     "col:Name,Code,EntryId",
     "beta|BE|3",
     {{"strlike", "[0-9b]*"}}},
    // Conduit
    {"UPDATE tblUser SET tblUser.LastSync=Now() WHERE (tblUser.UserId=1);",
     "SELECT LastSync > 45000 FROM tblUser WHERE UserId = 1", "1"},
    {"SELECT tblSync.HpcId FROM tblSync WHERE (((tblSync.TableId)=27) AND "
     "((tblSync.Deleted)=Yes) AND "
     "((tblSync.UserId)=1));",
     "", "21"},
    {"SELECT tblSync.HpcId FROM tblSync WHERE (((tblSync.TableId)=8) AND "
     "((tblSync.Deleted)=Yes));",
     "", "0"},
    {"UPDATE tblSync SET tblSync.TableId=5, tblSync.HpcId=99, tblSync.DirtyBits=0, "
     "tblSync.Deleted=No WHERE "
     "(((tblSync.SyncId)=2));",
     "SELECT TableId, HpcId, DirtyBits, Deleted FROM tblSync WHERE SyncId = 2", "5|99|0|0"},
    {"SELECT * FROM tblSync WHERE (((tblSync.HpcId=11) AND (tblSync.TableId=5)));", "col:SyncId",
     "1"},
    {"SELECT * FROM tblTime INNER JOIN tblSync ON tblTime.SyncId = tblSync.SyncId WHERE "
     "(((tblSync.Deleted)=Yes));",
     "col:TimeId,HpcId,tblTime.SyncId,tblSync.SyncId,tblTime.UserId", "1|21|2|2|1"},
    {"SELECT * FROM tblExpense INNER JOIN tblSync ON tblExpense.SyncId = tblSync.SyncId WHERE "
     "(((tblSync.Deleted)=Yes) AND ((tblExpense.UserId)=1));",
     "", ""},
    {"DELETE * FROM tblTimeAux WHERE (TimeAuxId=1);", "SELECT COUNT(*) FROM tblTimeAux", "0"},
    {"DELETE * FROM tblExpenseAux WHERE (ExpenseAuxId=1);", "SELECT COUNT(*) FROM tblExpenseAux",
     "0"},
    {"UPDATE tblTime SET tblTime.SyncId=NULL WHERE (tblTime.SyncId=2);",
     "SELECT COUNT(*) FROM tblTime WHERE SyncId IS NULL", "3"},
    {"DELETE tblSync.* FROM tblSync INNER JOIN tblTable ON tblSync.TableId = tblTable.TableId "
     "WHERE "
     "(((tblSync.Deleted)=Yes) AND ((tblTable.TableName)='tblTime'));",
     "SELECT group_concat(SyncId) FROM (SELECT SyncId FROM tblSync ORDER BY SyncId)",
     "1,3,4,5,6,7"},
    {"DELETE tblSync.* FROM tblSync INNER JOIN tblTable ON tblSync.TableId = tblTable.TableId "
     "WHERE "
     "(((tblSync.Deleted)=Yes) AND ((tblTable.TableName)='tblCurrency') AND "
     "((tblSync.UserId)=1));",
     "SELECT COUNT(*) FROM tblSync", "7"},
    {"SELECT tblCategory.CategoryId FROM tblCategory INNER JOIN tblSync ON tblCategory.SyncId "
     "= tblSync.SyncId "
     "WHERE (((tblSync.HpcId)=41) AND ((tblSync.TableId)=37));",
     "", "1"},
    {"DELETE tblCategory.* FROM tblCategory INNER JOIN tblSync ON tblCategory.SyncId = "
     "tblSync.SyncId WHERE "
     "(((tblSync.Deleted)=Yes) AND ((tblCategory.CategoryCode)=\"E\"));",
     "SELECT group_concat(CategoryId) FROM tblCategory",
     "1,3",
     {},
     "UPDATE tblExpense SET CategoryId = NULL"},
    {"DELETE tblSync.* FROM tblSync WHERE (((tblSync.Deleted)=Yes) AND "
     "((tblSync.TableId)=38));",
     "SELECT group_concat(SyncId) FROM (SELECT SyncId FROM tblSync ORDER BY SyncId)", "1,2,4,5,6"},
    {"SELECT tblSync.HpcId FROM tblSync WHERE (((tblSync.TableId)=38) AND "
     "((tblSync.Deleted)=Yes));",
     "", "NULL,51"},
    {"SELECT tblSync.HpcId FROM tblSync WHERE (((tblSync.TableId)=37) AND "
     "((tblSync.Deleted)=Yes));",
     "", ""},
    {"DELETE * FROM tblSync WHERE ((TableId=38) AND (Deleted=Yes));",
     "SELECT COUNT(*) FROM tblSync", "5"},
    {"DELETE tblSync.* FROM tblSync WHERE (((tblSync.TableId)=37) AND "
     "((tblSync.Deleted)=Yes));",
     "SELECT COUNT(*) FROM tblSync", "7"},
    {"SELECT tblClient.ClientName AS Name, tblClient.ClientCode AS Code, tblSync.HpcId, "
     "tblSync.DirtyBits, "
     "tblClient.Private, tblClient.ClientId, tblClient.Rate FROM tblSync INNER JOIN tblClient "
     "ON tblSync.SyncId "
     "= tblClient.SyncId",
     "", "Acme|AC|11|0|0|1|80.0"},
    {"SELECT tblSync.HpcId, tblSync.DirtyBits, tblTime.Private, tblTime.StartTime, "
     "tblTime.EndTime, "
     "tblTime.TimerOn, tblTime.Reference, tblTime.Notes, tblClient.ClientName, "
     "tblActivity.ActivityName, "
     "tblProject.ProjectName, tblTime.TimeId AS EntryId, tblTimeAux.NoTimeSpan, "
     "tblTimeAux.FlatFee, "
     "tblTime.ChargeCode, qryGetAllSyncableTimeCats.HpcId AS CategoryId FROM tblSync INNER "
     "JOIN (tblProject "
     "RIGHT JOIN (tblActivity RIGHT JOIN (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = "
     "tblClient.ClientId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = tblTimeAux.TimeAuxId) "
     "LEFT JOIN "
     "qryGetAllSyncableTimeCats ON tblTime.CategoryId = qryGetAllSyncableTimeCats.CategoryId) "
     "ON "
     "tblActivity.ActivityId = tblTime.ActivityId) ON tblProject.ProjectId = "
     "tblTime.ProjectId) ON "
     "tblSync.SyncId = tblTime.SyncId WHERE (((tblTime.UserId)=1) AND "
     "((tblSync.Archived)=No));",
     "col:EntryId,HpcId,Private,ClientName,NoTimeSpan,FlatFee,CategoryId", "1|21|0|Acme|1|50|41"},
    {"SELECT tblExpense.Private, tblExpense.IsReimburseable, tblExpense.IsReceipt, "
     "tblExpense.BusinessPurpose, "
     "tblExpense.Notes, tblExpense.ExchangeRate, tblExpense.ExpenseTime, "
     "tblExpense.ExpenseAmount, "
     "tblExpense.ReceiptNo, tblSync.HpcId, tblSync.DirtyBits, tblCity.CityName, "
     "tblProject.ProjectName, "
     "tblClient.ClientName, tblExpenseType.ExpenseTypeName, tblPaidBy.PaidByName, "
     "tblExpense.ExpenseId, "
     "tblExpenseAux.BeginOdometer, tblExpenseAux.EndOdometer, tblVendor.VendorName, "
     "qryGetAllSyncableCurrencies.HpcId AS CurrencyId, qryGetAllSyncableExpenseCats.HpcId AS "
     "CategoryId FROM "
     "tblSync INNER JOIN ((tblCity RIGHT JOIN tblExpenseAux ON tblCity.CityId = "
     "tblExpenseAux.CityId) RIGHT "
     "JOIN (tblVendor RIGHT JOIN ((((((tblExpense LEFT JOIN tblClient ON tblExpense.ClientId = "
     "tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = tblProject.ProjectId) "
     "LEFT JOIN "
     "tblExpenseType ON tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN "
     "tblPaidBy ON "
     "tblExpense.PaidById = tblPaidBy.PaidById) LEFT JOIN qryGetAllSyncableExpenseCats ON "
     "tblExpense.CategoryId "
     "= qryGetAllSyncableExpenseCats.CategoryId) LEFT JOIN qryGetAllSyncableCurrencies ON "
     "tblExpense.CurrencyId "
     "= qryGetAllSyncableCurrencies.CurrencyId) ON tblVendor.VendorId = tblExpense.VendorId) "
     "ON "
     "tblExpenseAux.ExpenseAuxId = tblExpense.ExpenseAuxId) ON tblSync.SyncId = "
     "tblExpense.SyncId WHERE "
     "(((tblExpense.UserId)=1) AND ((tblSync.Archived)=No));",
     "col:ExpenseId,HpcId,Notes,BeginOdometer,VendorName,CurrencyId,CategoryId",
     "1|31|lunch|100.0|Cafe|0|51"},
    {"UPDATE tblTimeAux SET tblTimeAux.FlatFee = 12.500000, tblTimeAux.NoTimeSpan = False "
     "WHERE "
     "(((tblTimeAux.TimeAuxId)=1));",
     "SELECT FlatFee, NoTimeSpan FROM tblTimeAux", "12.5|0"},
    {"UPDATE tblTimeAux SET tblTimeAux.FlatFee = NULL, tblTimeAux.NoTimeSpan = True WHERE "
     "(((tblTimeAux.TimeAuxId)=1));",
     "SELECT FlatFee, NoTimeSpan FROM tblTimeAux", "NULL|1"},
};

// Tests are numbered by their place in the table, so a row added in the middle shifts the numbers
// after it; append when numbers are used in filters. Some results hold rows the statement did not
// touch. The purge UPDATE expects "2|1|2|1,7|1|NULL|1": row 2 was marked through the entry for
// Acme, while row 7 already had DirtyBits 1 and shows up with its UserId still null. The DELETE
// over joins expects "2,3|1|3": entry 1 is gone, but the joined tblTimeAux and tblClient keep
// their rows.
INSTANTIATE_TEST_SUITE_P(ProgramTexts, JetTexts, ::testing::ValuesIn(kProgramTexts));

// The rewrites one by one, each on a statement where leaving it out would give another result.
const Case kRewrites[] = {
    // Yes/No and their synonyms
    {"SELECT COUNT(*) FROM tblSync WHERE Deleted = Yes", "", "4"},
    {"SELECT COUNT(*) FROM tblSync WHERE Deleted = True", "", "4"},
    {"SELECT COUNT(*) FROM tblSync WHERE Deleted = On", "", "4"},
    {"SELECT COUNT(*) FROM tblSync WHERE Deleted = no", "", "3"},
    {"SELECT COUNT(*) FROM tblSync WHERE Deleted = FALSE", "", "3"},
    {"SELECT COUNT(*) FROM tblSync WHERE Deleted = Off", "", "3"},
    // dates: month first, the swap, two-digit years, times, the far ends
    {"SELECT TimeId FROM tblTime WHERE StartTime > #1/15/2024# AND StartTime < #1/15/2024 "
     "10:00#",
     "", "1"},
    {"SELECT TimeId FROM tblTime WHERE StartTime = #01/15/2024 9:00:00 AM#", "", "1"},
    {"SELECT TimeId FROM tblTime WHERE StartTime = #1/15/24 09:00#", "", "1"},
    {"SELECT TimeId FROM tblTime WHERE StartTime = #2024-01-15 9:00#", "", "1"},
    {"SELECT TimeId FROM tblTime WHERE StartTime Between #15/1/2024# And #16/1/2024#", "", "1"},
    {"SELECT TimeId FROM tblTime WHERE EndTime = #12/31/2023 12:00 PM#", "", "3"},
    {"SELECT #1/1/100#, #12/31/9999#, #12/30/1899#, #12/29/1899 6:00#", "",
     "-657434.0|2958465.0|0.0|-1.25"},
    {"SELECT #1/1/30# - #1/1/29#", "", "-36160.0"},
    // IsNull, Is [Not] Null
    {"SELECT COUNT(*) FROM tblSync WHERE IsNull(HpcId) OR IsNull(UserId) = False", "", "4"},
    {"SELECT COUNT(*) FROM tblTime WHERE tblTime.ClientId Is Not Null", "", "2"},
    // & with NULLs, / with integers, \\, Mod
    {"SELECT UserName & ' (' & FullName & ')' FROM tblUser ORDER BY UserId", "",
     "alice (Alice A),bob ()"},
    {"SELECT FullName & UserHHDevice FROM tblUser ORDER BY UserId", "", "Alice APalm A,NULL"},
    {"SELECT 7 / 2, 7 \\ 2, 7 Mod 2, 2 ^ 3, -3 + 4 * 2", "", "3.5|3|1|8.0|5"},
    {"SELECT 1 & 2", "", "12"},
    // Now(), Date(), Time()
    {"SELECT Now() > #1/1/2020#, Date() <= Now(), Now() - Date() < 1, Time() < 1", "", "1|1|1|1"},
    // IIf and Nz
    {"SELECT IIf(Private = Yes, 'private', 'open') FROM tblClient ORDER BY ClientId", "",
     "open,private,open"},
    {"SELECT Nz(FullName, 'n/a'), Nz(UserPrefId) FROM tblUser ORDER BY UserId", "",
     "Alice A|1,n/a|"},
    // Like with Jet's wildcards; letter case ignored beyond ASCII
    {"SELECT ClientName FROM tblClient WHERE ClientName Like 'a*' ORDER BY ClientId", "", "Acme"},
    {"SELECT ClientName FROM tblClient WHERE ClientName Like 'ä*'", "", "Ärger GmbH"},
    {"SELECT ClientName FROM tblClient WHERE ClientName Like '[!a]*' ORDER BY ClientId", "",
     "Ärger GmbH,beta"},
    {"SELECT ClientName FROM tblClient WHERE ClientName Like '?c?e'", "", "Acme"},
    {"SELECT ClientName FROM tblClient WHERE ClientName Like '%'", "", ""},
    {"SELECT ClientName FROM tblClient WHERE ClientName Not Like '*c*' ORDER BY ClientId", "",
     "Ärger GmbH,beta"},
    // "strings" are strings, even where a column of that name exists
    {"SELECT COUNT(*) FROM tblCategory WHERE CategoryCode = \"CategoryCode\"", "", "0"},
    {"SELECT \"say \"\"hi\"\"\" & ' it''s'", "", "say \"hi\" it's"},
    // aliases with reserved words, bracketed names with blanks
    {"SELECT COUNT(*) AS Exists, MAX(ClientId) AS [Order], MIN([ClientName]) AS [Select From] "
     "FROM [tblClient]",
     "col:Exists,Order,Select From", "3|3|Acme"},
    // parameters: declared, bracketed or not, letter case ignored; unknown names are parameters
    {"PARAMETERS [p Id] Long; SELECT ClientName FROM tblClient WHERE ClientId = [P ID]",
     "",
     "beta",
     {{"p id", "3"}}},
    {"SELECT ClientName FROM tblClient WHERE ClientId = pId", "", "Acme", {{"pid", "1"}}},
    {"SELECT ClientName FROM tblClient WHERE ClientId = tblClient.NoSuchColumn",
     "",
     "Acme",
     {{"tblclient.nosuchcolumn", "1"}}},
    // texts written for SQLite name their parameters ":name"
    {"SELECT tblProject.ProjectName AS Name, tblProject.ProjectCode AS Code, tblProject.*, "
     "tblClient.ClientName, "
     "tblClient.ClientCode, tblProject.ProjectId AS EntryId FROM tblProject LEFT JOIN "
     "tblClient ON "
     "tblProject.ClientId = tblClient.ClientId WHERE ((tblProject.ProjectName LIKE :strLike) "
     "AND "
     "(((tblProject.ClientId) IS NULL) OR (tblProject.ClientId=1))) ORDER BY "
     "tblProject.ProjectName;",
     "col:Name,ClientName,EntryId",
     "Proj X|Acme|1",
     {{"strlike", "p*"}}},
    {"SELECT c.ClientName AS Name, s.HpcId, c.ClientId AS EntryId FROM tblClient c LEFT JOIN "
     "tblSync s ON "
     "c.SyncId = s.SyncId WHERE c.ClientName = :strName COLLATE NOCASE ORDER BY c.ClientId;",
     "",
     "Acme|11|1",
     {{"strname", "ACME"}}},
    {"UPDATE tblSync SET Deleted = 1 WHERE SyncId = (SELECT SyncId FROM tblClient WHERE "
     "ClientId = :EntryId);",
     "SELECT Deleted FROM tblSync WHERE SyncId = 1",
     "1",
     {{"entryid", "1"}}},
    // qualified SET, UPDATE over a join, DELETE forms
    {"UPDATE tblClient SET tblClient.Rate = tblClient.Rate * 2 WHERE tblClient.ClientId = 1",
     "SELECT Rate FROM tblClient WHERE ClientId = 1", "160.0"},
    {"UPDATE tblSync INNER JOIN tblClient ON tblSync.SyncId = tblClient.SyncId SET "
     "tblSync.Deleted = Yes "
     "WHERE (tblClient.ClientId=1);",
     "SELECT SyncId FROM tblSync WHERE Deleted = 1 ORDER BY SyncId", "1,2,3,5,7"},
    {"UPDATE tblSync INNER JOIN tblCurrency ON tblSync.SyncId = tblCurrency.SyncId SET "
     "tblSync.Deleted = No;",
     "SELECT SyncId FROM tblSync WHERE Deleted = 1 ORDER BY SyncId", "2,3,7"},
    {"UPDATE (tblTime INNER JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) INNER "
     "JOIN tblSync ON "
     "tblClient.SyncId = tblSync.SyncId SET tblTime.Reference = tblClient.ClientName & '/' & "
     "tblSync.HpcId",
     "SELECT group_concat(Reference, ';') FROM tblTime", "Acme/11;Build-out"},
    {"DELETE FROM tblSync WHERE SyncId > 5", "SELECT COUNT(*) FROM tblSync", "5"},
    {"DELETE * FROM tblClient INNER JOIN tblClientInfo ON tblClient.ClientId = "
     "tblClientInfo.ClientId",
     "SELECT (SELECT COUNT(*) FROM tblClientInfo), (SELECT COUNT(*) FROM tblClient)", "0|3"},
    // INSERT: VALUES, and SELECT s.* matched by name
    {"INSERT INTO tblCity (CityName) VALUES (\"Paris\")", "SELECT CityName FROM tblCity", "Paris"},
    {"INSERT INTO tblContact SELECT tblClient.ClientId, tblClient.ClientName AS ContactName "
     "FROM tblClient "
     "WHERE ClientId = 3",
     "SELECT ContactId, ClientId, ContactName FROM tblContact", "1|3|beta"},
    // TOP n, DISTINCT, GROUP BY with HAVING
    {"SELECT TOP 2 ClientName FROM tblClient ORDER BY ClientName DESC", "", "Ärger GmbH,beta"},
    {"SELECT DISTINCTROW CategoryCode FROM tblCategory ORDER BY CategoryCode", "", "E,T"},
    {"SELECT TableId, COUNT(*) FROM tblSync GROUP BY TableId HAVING COUNT(*) > 1", "", "38|2"},
    // subqueries: IN, EXISTS, scalar, correlated
    {"SELECT ClientName FROM tblClient WHERE EXISTS (SELECT * FROM tblTime WHERE "
     "tblTime.ClientId = "
     "tblClient.ClientId) ORDER BY ClientName",
     "", "Acme,beta"},
    {"SELECT (SELECT COUNT(*) FROM tblTime WHERE tblTime.UserId = tblUser.UserId) AS Entries "
     "FROM tblUser "
     "ORDER BY UserId",
     "", "2,1"},
    {"SELECT ClientName FROM tblClient WHERE ClientId NOT IN (1, 2)", "", "beta"},
    // aliased tables
    {"SELECT p.ProjectName, c.ClientName FROM tblProject AS p LEFT JOIN tblClient c ON "
     "p.ClientId = c.ClientId "
     "ORDER BY p.ProjectId",
     "", "Proj X|Acme,Global|NULL"},
};

// Dates are days from 12/30/1899, with the time counted away from zero: 6:00 on the day before is
// -1.25, not -0.75. #1/1/30# - #1/1/29# is -36160 because 30 is read as 1930 and 29 as 2029.
// #15/1/2024# can have no month 15, so it is read as 15 January. With &, a null beside a text
// counts as empty, giving "bob ()", but two nulls give NULL. Like '%' finds nothing, since the
// wildcard is * and % stands for itself.
INSTANTIATE_TEST_SUITE_P(Rewrites, JetTexts, ::testing::ValuesIn(kRewrites));

// Every stored query of the shipped database translates and runs; the parameterless SELECTs
// also work as views, as the database generator creates them.
TEST(JetStoredQueries, EveryTextTranslatesAndRuns)
{
    // The loop creates a view under each suitable query's own name without IF NOT EXISTS, so those
    // names must still be free. A default Fixture would not do: the program texts read
    // qryGetAllSyncableTimeCats from one without creating it first.
    Fixture f(false);
    // Without this an empty list would skip the loop and leave the texts untested. ASSERT ends the
    // test here, where EXPECT would carry on.
    ASSERT_FALSE(jettest::storedQueries().empty());
    // One Fixture serves the whole loop, unlike in the table tests. A view made for one query is
    // there for the queries after it, and so are the changes made by action queries, so the order
    // of the list can matter.
    for (const auto &q : jettest::storedQueries()) {
        // Adds the query's name to any failure reported in this pass. The trace ends with the loop
        // body, so names do not pile up.
        SCOPED_TRACE(q.name.toStdString());
        // The try block sits inside the loop, and its handlers use ADD_FAILURE, which does not
        // return as FAIL would. One text that cannot be translated is reported and the rest are
        // still run.
        try {
            // Made anew in each pass, so the kind and parameters tested below belong to this query
            // and not to the one before.
            hvdb::jet::Translation t;
            // The same set of values goes to each query, so a text is also handed names it does
            // not use. A stored query with a new parameter name needs an entry here, keyed in
            // lower case. The pattern * lets a Like condition accept any text that is not null.
            f.jet(q.text,
                  {{"entryid", "1"},
                   {"hhid", "11"},
                   {"strlike", "*"},
                   {"strcode", "*"},
                   {"strname", "Acme"},
                   {"strshort", "ty"},
                   {"filterid", "1"}},
                  {}, &t);
            // SQLite allows only a SELECT as the body of a view and refuses bound parameters in
            // it, so both conditions are needed. The test relies on the translation just filled by
            // the call above, and t.sql, not the Jet text, goes into the view.
            if (t.kind == hvdb::jet::StatementKind::Select && t.params.empty())
                f.exec(QStringLiteral("CREATE VIEW %1 AS %2").arg(q.name, t.sql).toUtf8());
        } catch (const hvdb::CDaoException &e) {
            ADD_FAILURE() << e.code() << ": " << e.description().toStdString();
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Reads one of the views made in the loop with plain SQLite. This shows that the translated
    // body works without the translator at hand and that its columns can be addressed as Name and
    // HpcId.
    EXPECT_EQ(render(f.query("SELECT Name, HpcId FROM qryGetAllSyncableTimeCats")).toStdString(),
              "Meetings|41");
}

// A few stored queries of the shipped database whose rows the callers depend on.
struct StoredCase {
    // Takes the place of the Jet text in Case and is resolved when the test runs, so a change to
    // the stored query is picked up without touching the table.
    const char *name;
    const char *check; // as Case::check
    // Rendered in the same form as Case::expected, since the comparison goes through runCase.
    const char *expected;
    // Keyed in lower case as in Case; which names are needed depends on the stored text, not on
    // anything visible in the table.
    Params params = {};
    // Needed where the data already holds the expected value. Sync row 2 starts out deleted, so
    // without the reset to 0 the marking query could do nothing and still show 1.
    const char *setup = nullptr;
};

// Separate from the overload for Case because the query's name says more in a failure report than
// its whole text would.
void PrintTo(const StoredCase &c, std::ostream *os)
{
    *os << c.name;
}

// A suite of its own is needed because TestWithParam is bound to one parameter type, and these
// rows carry a name where JetTexts expects a statement.
class JetStoredQueryRows : public ::testing::TestWithParam<StoredCase>
{};

// Looks up the text, wraps it in a Case and leaves the rest to runCase, so check, params and setup
// mean the same here as in the tables above.
TEST_P(JetStoredQueryRows, GiveTheCallersRows)
{
    const StoredCase &c = GetParam();
    // Has to be a named variable. Case stores a bare pointer, and one taken from a temporary
    // QByteArray would dangle before runCase reads it. UTF-8 is used because runCase decodes the
    // text as UTF-8.
    const QByteArray jet = jettest::storedQuery(QString::fromUtf8(c.name)).toUtf8();
    // Stops a misspelled or removed query name here with a clear message, before an empty
    // statement is handed to the translator.
    ASSERT_FALSE(jet.isEmpty()) << "no stored query " << c.name;
    Fixture f;
    try {
        // The temporary Case lives until the whole comparison is done, which is long enough
        // because runCase returns its result as a QString of its own. The braces fill Case by
        // position, so a change to the order of its members has to be followed here.
        EXPECT_EQ(
            runCase(f, {jet.constData(), c.check, c.expected, c.params, c.setup}).toStdString(),
            c.expected);
    } catch (const hvdb::CDaoException &e) {
        FAIL() << e.code() << ": " << e.description().toStdString();
    } catch (const std::exception &e) {
        FAIL() << e.what();
    }
}

const StoredCase kStoredQueryRows[] = {
    {"qryGetClientIdByName", "col:Name,HpcId,EntryId", "Acme|11|1", {{"strname", "ACME"}}},
    {"qryGetClientByIds", "col:Name", "Acme", {{"entryid", "1246576928"}, {"hhid", "11"}}},
    {"qryGetProjectPopup", "col:Name", "Global", {{"strlike", "*"}, {"filterid", "3"}}},
    {"qryGetExpenseCategoryById",
     "col:CategoryId,CategoryName",
     "2|Trip Paris,3|Trip Rome",
     {{"entryid", "51"}, {"strname", "trip rome"}}},
    // The marker starts undeleted, so the row shows the update's work.
    {"qryMarkTimeEntryAsDeleted",
     "SELECT Deleted FROM tblSync WHERE SyncId = 2",
     "1",
     {{"entryid", "1"}},
     "UPDATE tblSync SET Deleted = 0 WHERE SyncId = 2"},
    {"qryMarkAllTimeCategoriesAsDeleted", "SELECT Deleted FROM tblSync WHERE SyncId = 4", "1"},
    {"qryDeleteSync", "SELECT COUNT(*) FROM tblSync", "6", {{"entryid", "7"}}},
};

// Some results show which condition let a row in. qryGetExpenseCategoryById returns two rows
// because 51 finds Trip Paris by its HpcId and "trip rome" finds the other by name, ignoring
// letter case. qryGetProjectPopup with filter 3 leaves out Proj X, which belongs to client 1, but
// keeps Global, which has no client. qryDeleteSync leaves 6 of the 7 rows in tblSync.
INSTANTIATE_TEST_SUITE_P(StoredQueries, JetStoredQueryRows, ::testing::ValuesIn(kStoredQueryRows));

// Translations stored as views still run with the file's schema untrusted: every function they
// call is innocuous.
TEST(JetViews, TranslatedTextsWorkAsViews)
{
    // One Fixture is shared by both texts, so the view from the first pass is still there in the
    // second.
    Fixture f;
    // The order matters: v is replaced in each pass, and the check after the loop reads the view
    // of the last text. A new text belongs before the Like statement, or that check has to change
    // with it.
    for (const char *jet :
         {"SELECT Now() AS T, Date() AS D, Nz(FullName, 'x') & '!' AS N FROM tblUser",
          "SELECT ClientName FROM tblClient WHERE ClientName Like '[ab]*'"}) {
        SCOPED_TRACE(jet);
        // Only translates; the statement is first run when the view is read.
        const auto t = f.translate(QString::fromUtf8(jet));
        // Dropping first lets both passes use the name v, and IF EXISTS covers the first pass,
        // when there is none. Both statements go through a single exec.
        f.exec(QStringLiteral("DROP VIEW IF EXISTS v; CREATE VIEW v AS %1").arg(t.sql).toUtf8());
        // Reading is the real test. CREATE VIEW stores the text without calling its functions, and
        // SQLite refuses a function not marked innocuous only when a view that uses it is put to
        // work under an untrusted schema.
        EXPECT_FALSE(f.query("SELECT * FROM v").empty());
    }
    // Sorting by position 1 fixes the row order, which a view does not promise. Ärger GmbH is
    // absent because [ab] takes in a and b in either letter case, but not Ä.
    EXPECT_EQ(render(f.query("SELECT * FROM v ORDER BY 1")).toStdString(), "Acme,beta");
}

// Now(), Date() and Time() read the engine's clock, in local time with whole seconds.
TEST(JetClock, NowDateAndTimeReadOneClock)
{
    Fixture f;
    // A fixed value makes the result exact: day 45306 is 15 January 2024 and .5 is noon. The
    // lambda captures nothing, so it depends on no local state.
    hvdb::jet::setNowFunction([] { return 45306.5; });
    // All three functions are read in one statement to show how they split one value: Now() gives
    // 45306.5, Date() its whole days as 45306.0 and Time() the rest as 0.5.
    const auto rows = f.jet(QStringLiteral("SELECT Now(), Date(), Time()"));
    // Null brings back the real clock. This must happen before currentOleNow is called below, and
    // later tests in the same process would otherwise also see the fixed noon.
    hvdb::jet::setNowFunction(nullptr);
    EXPECT_EQ(render(rows).toStdString(), "45306.5|45306.0|0.5");

    // Read directly from the engine and just before Qt's clock, so the two readings lie only
    // moments apart.
    const double now = hvdb::jet::currentOleNow();
    const QDateTime local = QDateTime::currentDateTime();
    // Builds the same kind of value independently: whole days since 30 December 1899 plus the
    // milliseconds since midnight as a fraction of 86400000. Noon on 15 January 2024 gives 45306 +
    // 43200000 / 86400000 = 45306.5.
    const double expected =
        QDate(1899, 12, 30).daysTo(local.date()) + local.time().msecsSinceStartOfDay() / 86400000.0;
    // Two seconds, written in days. The engine's value has no part of a second while Qt's has
    // milliseconds, which can account for almost one second, and the rest allows for the time
    // between the two readings.
    EXPECT_NEAR(now, expected, 2.0 / 86400);
    // Converted to seconds, the value has to lie next to a whole number. An exact comparison would
    // not hold, because most seconds have no exact binary form as a fraction of a day; a
    // thousandth of a second is far above that rounding and far below a real fraction.
    EXPECT_NEAR(now * 86400, std::round(now * 86400), 1e-3); // whole seconds
}
} // namespace
