// The schema step's ALTER TABLE statements on an old (pre-2020) database.

#include "JetTestFixture.h"

#include <gtest/gtest.h>

using jettest::Fixture;
using jettest::render;

namespace {

// tblSync and tblQuickBooks as they were before 2020, with an index, a comment on the last
// column line, rows, a deleted highest key, and views that depend on tblSync.
void makeOld(Fixture &f)
{
    f.exec(R"SQL(
DROP TABLE tblSync;
CREATE TABLE tblSync (
  SyncId    INTEGER PRIMARY KEY AUTOINCREMENT,
  TableId   INTEGER,
  HpcId     INTEGER,
  DirtyBits INTEGER,
  Deleted   BOOLEAN NOT NULL DEFAULT 0 CHECK (Deleted IN (0,1)),
  ModTime   DATETIME,
  Archived  BOOLEAN NOT NULL DEFAULT 0 CHECK (Archived IN (0,1))   -- read by the conduit
);
CREATE INDEX ixSyncTable ON tblSync(TableId, HpcId);
INSERT INTO tblSync (SyncId, TableId, HpcId, DirtyBits, Deleted) VALUES
  (1, 5, 11, 0, 0), (2, 27, 21, 0, 1), (3, 38, 51, 1, 1), (4, 37, 41, 0, 0), (9, 1, 1, 0, 0);
DELETE FROM tblSync WHERE SyncId = 9;
DROP TABLE tblQuickBooks;
CREATE TABLE tblQuickBooks (QuickBooksId INTEGER PRIMARY KEY AUTOINCREMENT, TableId INTEGER, EntryId INTEGER,
  Refnum VARCHAR(64) COLLATE NOCASE, Timestamp VARCHAR(64) COLLATE NOCASE);
INSERT INTO tblQuickBooks (TableId, EntryId) VALUES (5, 1);
)SQL");
    f.createViews();
}

const char *const kAddUserId = "ALTER TABLE tblSync ADD COLUMN UserId LONG;";
const char *const kAddRelationship = "ALTER TABLE tblSync ADD CONSTRAINT UserRelationship FOREIGN "
                                     "KEY (UserId) REFERENCES tblUser (UserId);";
const char *const kAddLongName = "ALTER TABLE tblQuickBooks ADD COLUMN LongName TEXT(255);";

int errorCode(Fixture &f, const char *jet)
{
    try {
        f.jet(QString::fromUtf8(jet));
    } catch (const hvdb::CDaoException &e) {
        return e.code();
    }
    return 0;
}

TEST(JetAlter, SchemaStepOnAnOldDatabase)
{
    Fixture f(false);
    makeOld(f);
    f.jet(QString::fromUtf8(kAddUserId));
    f.jet(QString::fromUtf8(kAddRelationship));
    f.jet(QString::fromUtf8(kAddLongName));

    EXPECT_EQ(render(f.query("SELECT type FROM pragma_table_info('tblSync') WHERE name = 'UserId'"))
                  .toStdString(),
              "INTEGER");
    EXPECT_EQ(render(f.query("SELECT \"table\", \"from\", \"to\" FROM "
                             "pragma_foreign_key_list('tblSync')"))
                  .toStdString(),
              "tblUser|UserId|UserId");
    EXPECT_EQ(render(f.query("SELECT type FROM pragma_table_info('tblQuickBooks') WHERE name = "
                             "'LongName'"))
                  .toStdString(),
              "VARCHAR(255)");
    // Rows, index, views and the connection's settings survive the rebuild.
    EXPECT_EQ(render(f.query("SELECT group_concat(SyncId) FROM (SELECT SyncId FROM tblSync ORDER "
                             "BY SyncId)"))
                  .toStdString(),
              "1,2,3,4");
    EXPECT_EQ(render(f.query("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = "
                             "'tblSync'"))
                  .toStdString(),
              "ixSyncTable");
    EXPECT_EQ(render(f.query("SELECT Name, HpcId FROM qryGetAllSyncableTimeCats")).toStdString(),
              "Meetings|41");
    EXPECT_EQ(render(f.query("PRAGMA foreign_keys")).toStdString(), "1");
    EXPECT_EQ(render(f.query("PRAGMA legacy_alter_table")).toStdString(), "0");
    EXPECT_EQ(render(f.query("PRAGMA integrity_check")).toStdString(), "ok");
    // The sequence is kept: the deleted key 9 is not handed out again.
    f.exec("INSERT INTO tblSync (TableId) VALUES (8)");
    EXPECT_EQ(render(f.query("SELECT MAX(SyncId) FROM tblSync")).toStdString(), "10");
    // The relationship is enforced.
    EXPECT_THROW(f.exec("INSERT INTO tblSync (TableId, UserId) VALUES (8, 99)"),
                 std::runtime_error);
    f.exec("INSERT INTO tblSync (TableId, UserId) VALUES (8, 2)");
    // The new text column compares without letter case.
    f.exec("UPDATE tblQuickBooks SET LongName = 'Acme Corp'");
    EXPECT_EQ(render(f.query("SELECT COUNT(*) FROM tblQuickBooks WHERE LongName = 'ACME CORP'"))
                  .toStdString(),
              "1");

    // Run again: each statement meets what it made.
    EXPECT_EQ(errorCode(f, kAddUserId), 3380);
    EXPECT_EQ(errorCode(f, kAddRelationship), 3012);
    EXPECT_EQ(errorCode(f, kAddLongName), 3380);
}

// A translation made before the column existed (as a cache would keep it) still meets 3380.
TEST(JetAlter, ExistingColumnIsCheckedAtExecution)
{
    Fixture f(false);
    makeOld(f);
    const auto t = f.translate(QString::fromUtf8(kAddUserId));
    hvdb::jet::executeAlter(f.db(), t);
    try {
        hvdb::jet::executeAlter(f.db(), t);
        FAIL() << "no error";
    } catch (const hvdb::CDaoException &e) {
        EXPECT_EQ(e.code(), 3380);
        EXPECT_EQ(e.description().toStdString(),
                  "Field 'UserId' already exists in table 'tblSync'.");
    }
}

// Rows that break the new relationship: 3201, and the table stays as it was.
TEST(JetAlter, ViolatingRowsLeaveTheTableUnchanged)
{
    Fixture f(false);
    makeOld(f);
    f.jet(QString::fromUtf8(kAddUserId));
    f.exec("UPDATE tblSync SET UserId = 99 WHERE SyncId = 2");
    EXPECT_EQ(errorCode(f, kAddRelationship), 3201);
    EXPECT_EQ(
        render(f.query("SELECT COUNT(*) FROM pragma_foreign_key_list('tblSync')")).toStdString(),
        "0");
    EXPECT_EQ(render(f.query("SELECT UserId FROM tblSync WHERE SyncId = 2")).toStdString(), "99");
    EXPECT_EQ(render(f.query("SELECT COUNT(*) FROM sqlite_master WHERE name GLOB 'hv_new_*'"))
                  .toStdString(),
              "0");
    EXPECT_EQ(render(f.query("PRAGMA foreign_keys")).toStdString(), "1");
}

// Inside an open transaction the rebuild runs under a savepoint and commits with it.
TEST(JetAlter, ConstraintInsideATransaction)
{
    Fixture f(false);
    makeOld(f);
    f.jet(QString::fromUtf8(kAddUserId));
    f.exec("BEGIN");
    f.jet(QString::fromUtf8(kAddRelationship));
    f.exec("COMMIT");
    EXPECT_EQ(
        render(f.query("SELECT COUNT(*) FROM pragma_foreign_key_list('tblSync')")).toStdString(),
        "1");
    EXPECT_EQ(render(f.query("SELECT COUNT(*) FROM tblSync")).toStdString(), "4");
    EXPECT_EQ(render(f.query("PRAGMA foreign_key_check")).toStdString(), "");
}

// CREATE INDEX and DROP INDEX: the index as written, names in use and missing ones refused.
TEST(JetAlter, IndexesAreCreatedAndDropped)
{
    Fixture f(false);
    makeOld(f);
    f.jet(QStringLiteral("CREATE INDEX ixSyncHpc ON tblSync (HpcId DESC, [TableId]);"));
    EXPECT_EQ(render(f.query("SELECT group_concat(name || ':' || \"desc\", ' ') FROM "
                             "pragma_index_xinfo('ixSyncHpc') WHERE key"))
                  .toStdString(),
              "HpcId:1 TableId:0");
    EXPECT_EQ(render(f.query("EXPLAIN QUERY PLAN SELECT SyncId FROM tblSync WHERE HpcId = 21"))
                  .contains(QLatin1String("ixSyncHpc")),
              true);
    try {
        f.jet(QStringLiteral("CREATE INDEX IXSYNCHPC ON tblQuickBooks (EntryId)"));
        FAIL() << "no error";
    } catch (const hvdb::CDaoException &e) {
        EXPECT_EQ(e.code(), hvdb::errIndexExists);
        EXPECT_EQ(e.description().toStdString(),
                  "Table 'tblSync' already has an index named 'IXSYNCHPC'.");
    }
    const struct {
        const char *jet;
        int code;
    } refused[] = {
        {"CREATE INDEX ixNone ON tblSync (NoSuchColumn)", 3265},
        {"CREATE INDEX ixNone ON tblNoSuchTable (Id)", 3078},
        {"CREATE INDEX ixNone ON MSysHvProperties (Name)", 3111},
        {"CREATE INDEX ixNone ON tblSync (HpcId) WITH PRIMARY", 3000},
        {"CREATE TABLE tblNone (Id LONG)", 3000},
        {"CREATE UNIQUE INDEX ixNone ON tblSync (Deleted)", 3022}, // two rows of each
        {"DROP INDEX ixSyncHpc ON tblQuickBooks", 3265},           // another table's
        {"DROP INDEX ixNone ON tblSync", 3265},
        {"DROP TABLE tblSync", 3000},
    };
    for (const auto &c : refused)
        EXPECT_EQ(errorCode(f, c.jet), c.code) << c.jet;
    EXPECT_EQ(
        render(f.query("SELECT count(*) FROM sqlite_master WHERE name = 'ixNone'")).toStdString(),
        "0");

    f.jet(QStringLiteral("CREATE UNIQUE INDEX ixSyncKey ON tblSync (TableId, HpcId)"));
    f.jet(QStringLiteral("DROP INDEX ixsynchpc ON TBLSYNC;"));
    EXPECT_EQ(render(f.query("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                             "WHERE type = 'index' AND tbl_name = 'tblSync' ORDER BY name)"))
                  .toStdString(),
              "ixSyncKey ixSyncTable");
    EXPECT_EQ(errorCode(f, "DROP INDEX ixSyncHpc ON tblSync"), 3265);
    // The automatic index of a UNIQUE column is none of the table's own.
    f.exec("CREATE TABLE tblPair (PairId INTEGER PRIMARY KEY, Code TEXT UNIQUE)");
    EXPECT_EQ(errorCode(f, "DROP INDEX sqlite_autoindex_tblPair_1 ON tblPair"), 3265);
    EXPECT_EQ(errorCode(f, "DROP INDEX ixSyncTable ON MSysHvProperties"), 3111);
}

// Jet's column types, as the engine maps them.
TEST(JetAlter, ColumnTypesMapToTheStorageTypes)
{
    Fixture f(false);
    const char *const cases[][2] = {
        {"LONG", "INTEGER"},      {"TEXT", "VARCHAR(255)"}, {"TEXT(20)", "VARCHAR(20)"},
        {"MEMO", "TEXT"},         {"YESNO", "BOOLEAN"},     {"BIT", "BOOLEAN"},
        {"DATETIME", "DATETIME"}, {"CURRENCY", "CURRENCY"}, {"SINGLE", "FLOAT"},
        {"DOUBLE", "DOUBLE"},     {"BYTE", "TINYINT"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        const QString col = QStringLiteral("C%1").arg(n++);
        f.jet(QStringLiteral("ALTER TABLE tblCity ADD COLUMN %1 %2")
                  .arg(col, QLatin1String(c[1 - 1])));
        EXPECT_EQ(render(f.query(QStringLiteral("SELECT type FROM pragma_table_info('tblCity') "
                                                "WHERE name = '%1'")
                                     .arg(col)))
                      .toStdString(),
                  c[1]);
    }
    f.exec("INSERT INTO tblCity (CityName) VALUES ('x')");
    EXPECT_EQ(render(f.query("SELECT C4, C5 FROM tblCity")).toStdString(),
              "0|0");                                                         // Yes/No default No
    EXPECT_THROW(f.exec("UPDATE tblCity SET C10 = 256"), std::runtime_error); // a byte
}

} // namespace
