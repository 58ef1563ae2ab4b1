// Statements of the upload against FM links to an attached master whose tables list their
// columns in another order than the desktop's.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

using jettest::Fixture;
using jettest::render;

namespace {

// Client 1 is on both sides with different values (local 'Acme' at 80.0, here 'Acme Inc' at 95.0),
// while client 10 is only here. Each table name carries the hvlink1 prefix, because an unqualified
// CREATE TABLE would land in the desktop database.
const char *const kMaster = R"SQL(
CREATE TABLE hvlink1.tblSync (SyncId INTEGER PRIMARY KEY, TableId INTEGER, HpcId INTEGER, DirtyBits INTEGER,
  Deleted BOOLEAN NOT NULL DEFAULT 0, ModTime DATETIME, UserId INTEGER, Archived BOOLEAN NOT NULL DEFAULT 0);
CREATE TABLE hvlink1.tblClient (ClientId INTEGER PRIMARY KEY, SyncId INTEGER, Inactive BOOLEAN NOT NULL DEFAULT 0,
  Private BOOLEAN NOT NULL DEFAULT 0, Rate FLOAT, ClientCode VARCHAR(16) COLLATE NOCASE,
  ClientName VARCHAR(64) COLLATE NOCASE);
CREATE TABLE hvlink1.tblUser (UserId INTEGER PRIMARY KEY, UserName VARCHAR(80) COLLATE NOCASE,
  UserCode VARCHAR(16), FullName VARCHAR(80), UserHHDevice VARCHAR(80), UserPrefId INTEGER, LastSync DATETIME);
INSERT INTO hvlink1.tblClient (ClientId, ClientName, ClientCode, Rate) VALUES (1, 'Acme Inc', 'ACI', 95.0),
  (10, 'Master Only', 'MO', NULL);
INSERT INTO hvlink1.tblUser (UserId, UserName) VALUES (2, 'bob');
)SQL";

// Every test gets its own Fixture and so its own pair of memory databases; rows changed or deleted
// in one test are not seen by the next.
class JetLinks : public ::testing::Test
{
protected:
    // After this the names FMtblSync, FMtblClient and FMtblUser stand for the hvlink1 tables,
    // while the same names without FM still mean the desktop's.
    void SetUp() override { f.attachMaster(kMaster, {"tblSync", "tblClient", "tblUser"}); }
    Fixture f;
};

// The row must arrive by column name: here UserId comes before Archived, and a copy by position
// could put each value in the wrong column without an SQL error.
TEST_F(JetLinks, InsertSelectStarMatchesColumnsByName)
{
    // Archived and UserId get different values that are not the defaults, so a swap shows: the
    // expected tail is "2|1", and exchanged columns would give "1|2".
    f.exec("UPDATE tblSync SET Archived = 1, UserId = 2 WHERE SyncId = 2");
    f.jet(QStringLiteral(
        "INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE (tblSync.SyncId = 2);"));
    EXPECT_EQ(
        render(f.query("SELECT SyncId, TableId, HpcId, UserId, Archived FROM hvlink1.tblSync"))
            .toStdString(),
        "2|27|21|2|1");
}

TEST_F(JetLinks, CopiesInBothDirections)
{
    // The fixture enforces foreign keys, so the tables whose rows carry a ClientId are emptied
    // before tblClient. The local clients have to go as well, since the master also has a ClientId
    // 1 and the check expects exactly the master's two rows.
    f.exec("DELETE FROM tblTime; DELETE FROM tblExpense; DELETE FROM tblClientInfo; DELETE FROM "
           "tblProject; DELETE FROM tblClient");
    // The link is now the source and the local table the target. Client 10 has no Rate, which
    // checks that a NULL arrives as NULL rather than as 0.
    f.jet(QStringLiteral("INSERT INTO tblClient SELECT FMtblClient.* FROM FMtblClient;"));
    EXPECT_EQ(render(f.query("SELECT ClientId, ClientName, ClientCode, Rate FROM tblClient ORDER "
                             "BY ClientId"))
                  .toStdString(),
              "1|Acme Inc|ACI|95.0,10|Master Only|MO|NULL");
}

TEST_F(JetLinks, UpdateFromTheMasterOverAJoin)
{
    // Only ClientId 1 is in both tables, so one row changes: 'Acme' becomes 'Acme Inc', AC becomes
    // ACI and 80.0 becomes 95.0. Clients 2 and 3 keep their values, and the master's client 10 is
    // not added.
    f.jet(QStringLiteral(
        "UPDATE tblClient INNER JOIN FMtblClient ON tblClient.ClientId = FMtblClient.ClientId "
        "SET "
        "tblClient.ClientName = FMtblClient.ClientName, tblClient.Rate = FMtblClient.Rate, "
        "tblClient.ClientCode = FMtblClient.ClientCode;"));
    EXPECT_EQ(render(f.query("SELECT ClientId, ClientName, ClientCode, Rate FROM tblClient ORDER "
                             "BY ClientId"))
                  .toStdString(),
              "1|Acme Inc|ACI|95.0,2|Ärger GmbH|AG|NULL,3|beta|BE|NULL");
}

TEST_F(JetLinks, WritesIntoTheMaster)
{
    // "% d" formats a blank before the number: harmless.
    f.jet(QStringLiteral("UPDATE FMtblUser SET UserId = 7 WHERE (UserId = % d);")
              .replace(QLatin1String("% d"), QLatin1String(" 2")));
    // The key moved from 2 to 7 in the master and the name stayed, so the row was updated in
    // place.
    EXPECT_EQ(render(f.query("SELECT UserId, UserName FROM hvlink1.tblUser")).toStdString(),
              "7|bob");
    // Jet allows "DELETE *", which SQLite's grammar does not, so the statement passes only if the
    // translation drops the star.
    f.jet(QStringLiteral("DELETE * FROM FMtblClient WHERE (FMtblClient.ClientId = 10);"));
    EXPECT_EQ(render(f.query("SELECT group_concat(ClientId) FROM hvlink1.tblClient")).toStdString(),
              "1");
    EXPECT_EQ(render(f.query("SELECT COUNT(*) FROM tblClient")).toStdString(),
              "3"); // the local table is untouched
    // The two clients share ClientId 1 but differ in name, so "Acme Inc|Acme" proves that each
    // qualifier reads its own table even though the tables have the same base name.
    EXPECT_EQ(render(f.jet(QStringLiteral(
                         "SELECT FMtblClient.ClientName, tblClient.ClientName FROM FMtblClient "
                         "INNER JOIN tblClient ON FMtblClient.ClientId = tblClient.ClientId")))
                  .toStdString(),
              "Acme Inc|Acme");
}

// Without fail-on-error, rows that cannot be added are skipped.
TEST_F(JetLinks, OrIgnoreSkipsDuplicates)
{
    // The first run copies the seven seeded rows. The second meets the same SyncId values again
    // and, without orIgnore, has to fail on the primary key.
    const QString copy = QStringLiteral("INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync;");
    f.jet(copy);
    EXPECT_THROW(f.jet(copy), std::runtime_error);
    hvdb::jet::TranslateOptions opts;
    opts.orIgnore = true;
    // One new row makes skipping distinguishable from giving up: seven duplicates are passed over
    // and SyncId 8 is still added, which gives 8 rows in the master.
    f.exec("INSERT INTO tblSync (SyncId, TableId) VALUES (8, 1)");
    f.jet(copy, {}, opts);
    EXPECT_EQ(render(f.query("SELECT COUNT(*) FROM hvlink1.tblSync")).toStdString(), "8");
    // The option covers UPDATE too. SyncId 1 is taken, so the change is dropped without an error
    // and the row is still found under 8.
    f.jet(QStringLiteral("UPDATE FMtblSync SET SyncId = 1 WHERE SyncId = 8"), {}, opts);
    EXPECT_EQ(
        render(f.query("SELECT COUNT(*) FROM hvlink1.tblSync WHERE SyncId = 8")).toStdString(),
        "1");
}

TEST_F(JetLinks, TranslationNamesTheTarget)
{
    // Nothing is written here: the statement is only translated, and its pieces are then looked at
    // one by one.
    const auto t = f.translate(
        QStringLiteral("INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE SyncId = 1"));
    // The target is reported under the link's name as the statement wrote it, not as
    // hvlink1.tblSync.
    EXPECT_EQ(t.targetTable.toStdString(), "FMtblSync");
    // Archived does not occur in the Jet text, so finding it here shows that "tblSync.*" was
    // expanded into an explicit column list.
    EXPECT_TRUE(t.insertColumnsSql.contains(QLatin1String("\"Archived\"")));
    EXPECT_TRUE(t.insertSelectSql.startsWith(QLatin1String("SELECT")));
    // The SELECT part alone runs and gives the one row.
    EXPECT_EQ(f.run(t.insertSelectSql, t.params, {}).size(), 1u);
}

// The upload's statements against a master made with the desktop schema itself.
TEST(JetLinksFullMaster, UploadStatementsRun)
{
    // This test builds its own Fixture instead of using JetLinks, because attachMaster can attach
    // hvlink1 only once per connection.
    Fixture f;
    QString ddl;
    // Each stored CREATE TABLE text is redirected, for example "CREATE TABLE tblUser" to "CREATE
    // TABLE hvlink1.tblUser". sqlite_master keeps the text without a closing semicolon, so one is
    // added to let the whole string run as a script. Only the structure is copied; the master
    // starts without rows.
    for (const auto &row :
         f.query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name GLOB 'tbl*'"))
        ddl += QString(row[0]).replace(QLatin1String("CREATE TABLE "),
                                       QLatin1String("CREATE TABLE hvlink1."))
            + u';';
    const QStringList tables = {"tblClient",     "tblProject", "tblActivity", "tblExpenseType",
                                "tblPaidBy",     "tblVendor",  "tblCurrency", "tblCategory",
                                "tblSync",       "tblTime",    "tblTimeAux",  "tblExpense",
                                "tblExpenseAux", "tblUser"};
    f.attachMaster(ddl.toUtf8().constData(), tables);
    // Rows are copied table by table, and some arrive before the rows they point to: client 1
    // carries SyncId 1 while the master's tblSync is still empty. With enforcement off the order
    // does not matter.
    f.exec("PRAGMA foreign_keys=OFF");
    // The lists go down: master rows renamed, then copied over the local ones.
    for (const char *t : {"tblClient", "tblProject", "tblActivity", "tblExpenseType", "tblPaidBy",
                          "tblVendor", "tblCurrency", "tblCategory"}) {
        SCOPED_TRACE(t);
        // arg() fills every %1 at once, giving "INSERT INTO FMtblClient SELECT tblClient.* FROM
        // tblClient;" for the first name. Both sides must hold the same ids before the joins below
        // can match.
        f.jet(QStringLiteral("INSERT INTO FM%1 SELECT %1.* FROM %1;").arg(QLatin1String(t)));
    }
    // The master is made to differ from the desktop first; otherwise the updates would write back
    // equal values and the checks after them could not tell whether anything was copied.
    f.exec("UPDATE hvlink1.tblClient SET ClientName = ClientName || '*'; UPDATE "
           "hvlink1.tblCategory SET "
           "CategoryName = upper(CategoryName); UPDATE hvlink1.tblCurrency SET ExchangeRate = 2.0");
    const char *const downloads[] = {
        "UPDATE tblClient INNER JOIN FMtblClient ON tblClient.ClientId = FMtblClient.ClientId "
        "SET tblClient.ClientName "
        "= FMtblClient.ClientName, tblClient.Rate = FMtblClient.Rate, tblClient.ClientCode = "
        "FMtblClient.ClientCode;",
        "UPDATE tblProject INNER JOIN FMtblProject ON tblProject.ProjectId = "
        "FMtblProject.ProjectId SET "
        "tblProject.ProjectName = FMtblProject.ProjectName, tblProject.ClientId = "
        "FMtblProject.ClientId, "
        "tblProject.ProjectCode = FMtblProject.ProjectCode;",
        "UPDATE tblActivity INNER JOIN FMtblActivity ON tblActivity.ActivityId = "
        "FMtblActivity.ActivityId SET "
        "tblActivity.ActivityName = FMtblActivity.ActivityName, tblActivity.ActivityCode = "
        "FMtblActivity.ActivityCode;",
        "UPDATE tblExpenseType INNER JOIN FMtblExpenseType ON tblExpenseType.ExpenseTypeId = "
        "FMtblExpenseType.ExpenseTypeId SET tblExpenseType.ExpenseTypeName = "
        "FMtblExpenseType.ExpenseTypeName, "
        "tblExpenseType.ExpenseTypeCode = FMtblExpenseType.ExpenseTypeCode;",
        "UPDATE tblPaidBy INNER JOIN FMtblPaidBy ON tblPaidBy.PaidById = FMtblPaidBy.PaidById "
        "SET tblPaidBy.PaidByName "
        "= FMtblPaidBy.PaidByName, tblPaidBy.PaidByCode = FMtblPaidBy.PaidByCode;",
        "UPDATE tblVendor INNER JOIN FMtblVendor ON tblVendor.VendorId = FMtblVendor.VendorId "
        "SET tblVendor.VendorName "
        "= FMtblVendor.VendorName, tblVendor.VendorCode = FMtblVendor.VendorCode;",
        "UPDATE tblCurrency INNER JOIN FMtblCurrency ON tblCurrency.CurrencyId = "
        "FMtblCurrency.CurrencyId SET "
        "tblCurrency.CurrencyName = FMtblCurrency.CurrencyName, tblCurrency.CurrencySymbol = "
        "FMtblCurrency.CurrencySymbol, tblCurrency.ExchangeRate = FMtblCurrency.ExchangeRate, "
        "tblCurrency.RateAsOf = "
        "FMtblCurrency.RateAsOf;",
        "UPDATE tblCategory INNER JOIN FMtblCategory ON tblCategory.CategoryId = "
        "FMtblCategory.CategoryId SET "
        "tblCategory.CategoryName = FMtblCategory.CategoryName, tblCategory.CategoryCode = "
        "FMtblCategory.CategoryCode;",
    };
    for (const char *jet : downloads) {
        SCOPED_TRACE(jet);
        f.jet(QString::fromUtf8(jet));
    }
    // One name, one upper-cased name and one number are sampled: 'Acme' became 'Acme*', 'Trip
    // Paris' became 'TRIP PARIS' and the rate 1.0 became 2.0.
    EXPECT_EQ(render(f.query("SELECT ClientName FROM tblClient WHERE ClientId = 1")).toStdString(),
              "Acme*");
    EXPECT_EQ(
        render(f.query("SELECT CategoryName FROM tblCategory WHERE CategoryId = 2")).toStdString(),
        "TRIP PARIS");
    EXPECT_EQ(
        render(f.query("SELECT ExchangeRate FROM tblCurrency WHERE CurrencyId = 1")).toStdString(),
        "2.0");

    // The entries go up, each with its extras and its marker, then leave the desktop.
    const char *const uploads[] = {
        "SELECT tblTime.TimeId, tblTime.TimeAuxId, tblTime.SyncId FROM tblTime WHERE "
        "(((tblTime.StartTime) Between "
        "#01/01/2024# And #01/16/2024#) AND (tblTime.UserId=1));",
        "INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE (tblSync.SyncId = 2);",
        "INSERT INTO FMtblTimeAux SELECT tblTimeAux.* FROM tblTimeAux WHERE "
        "(tblTimeAux.TimeAuxId = 1);",
        "INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE (tblTime.TimeId = 1);",
        "DELETE tblTime.* FROM tblTime WHERE (tblTime.TimeId = 1);",
        "INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE (tblSync.SyncId = 6);",
        "INSERT INTO FMtblExpenseAux SELECT tblExpenseAux.* FROM tblExpenseAux WHERE "
        "(tblExpenseAux.ExpenseAuxId = 1);",
        "INSERT INTO FMtblExpense SELECT tblExpense.* FROM tblExpense WHERE "
        "(tblExpense.ExpenseId = 1);",
        "DELETE tblExpense.* FROM tblExpense WHERE (tblExpense.ExpenseId = 1);",
        "INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser WHERE UserId = 2;",
        "UPDATE FMtblUser SET UserId = 9 WHERE (UserId =  2);",
    };
    // The order of the list matters: an entry's INSERT into the link has to run before the DELETE
    // of the local entry, or there would be nothing left to copy. The leading SELECT only has to
    // run, as its rows are not looked at.
    for (const char *jet : uploads) {
        SCOPED_TRACE(jet);
        f.jet(QString::fromUtf8(jet));
    }
    // One time and one expense entry went up with sync rows 2 and 6, and user 2 became 9. The
    // desktop keeps two of its three time entries and one of its two expenses.
    EXPECT_EQ(render(f.query("SELECT (SELECT COUNT(*) FROM hvlink1.tblTime), (SELECT COUNT(*) FROM "
                             "hvlink1.tblExpense), "
                             "(SELECT COUNT(*) FROM hvlink1.tblSync), (SELECT group_concat(UserId) "
                             "FROM hvlink1.tblUser), "
                             "(SELECT COUNT(*) FROM tblTime), (SELECT COUNT(*) FROM tblExpense)"))
                  .toStdString(),
              "1|1|2|9|2|1");
    EXPECT_EQ(
        render(f.query("SELECT Reference, ClientId, TimeAuxId FROM hvlink1.tblTime")).toStdString(),
        "Kickoff|1|1");
}

} // namespace
