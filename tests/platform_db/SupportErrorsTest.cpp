// Mapping of SQLite failures to the engine's error codes, provoked on a raw sqlite3 connection.
#include "../../platform/db/src/Errors.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sqlite3.h>

#include <optional>
#include <string>

using namespace hvdb;
using hvtest::capture;

namespace {

// The open result is not checked here, since SQLite normally hands back a handle even for a failed
// open, and that handle carries the error. The caller owns it and must close it. SQLITE_OPEN_URI
// is added to whatever flags are passed, because the ATTACH with 'file:...?mode=ro' in
// FileFailures is read as a URI just on connections opened with it.
sqlite3 *openDb(const QString &path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, flags | SQLITE_OPEN_URI, nullptr);
    return db;
}

// For setup statements that must succeed. ASSERT_EQ needs a function returning void, and on
// failure it leaves this helper alone: the calling test goes on, with the failure recorded.
void execOk(sqlite3 *db, const char *sql)
{
    char *err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << sql;
}

// Runs one statement and, when it fails, raises the engine error as the engine's classes do.
void run(sqlite3 *db, const QString &sql, SqlContext ctx = SqlContext::Other,
         bool passStatement = false, std::optional<qint64> param = std::nullopt)
{
    // Stays null when the prepare fails, and finalizing a null statement does nothing, so the
    // error path below can finalize without a check.
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // throwSqliteError leaves by exception, so anything owned here has to be released before
        // the call.
        sqlite3_finalize(stmt);
        throwSqliteError(db, rc, sql, ctx);
    }
    // Binds the first placeholder and no other, so a test statement may hold at most one '?' that
    // matters.
    if (param)
        sqlite3_bind_int64(stmt, 1, *param);
    // Rows are read and dropped until the statement ends, because some failures, such as a corrupt
    // page, may turn up after the first step.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) {
        // Here the statement cannot be finalized first as in the prepare branch: it may be handed
        // to throwSqliteError, which can use it and its bound value to find the related table. It
        // is released on the way out, and the same exception goes on to the caller.
        try {
            throwSqliteError(db, rc, sql, ctx, QString(), passStatement ? stmt : nullptr);
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
    }
    sqlite3_finalize(stmt);
}

// Gives each test its own database file in a temporary folder, with a small parent and child
// schema and a raw connection to it. Tests may break the file or the connection, since nothing is
// shared between them.
class SupportErrors : public ::testing::Test
{
protected:
    // The settings come before the schema, so they are in force for each statement the tests run
    // through this connection. The rows are chosen so that each foreign key failure points to one
    // table: client 1 has a contact row, client 2 a time entry, client 3 a contact row, and
    // activity 1 is used by the time entry of client 2.
    void SetUp() override
    {
        path = dir.file(QStringLiteral("fixture.db"));
        db = openDb(path);
        ASSERT_NE(db, nullptr);
        // No waiting for locks: a conflict comes back at once as SQLITE_BUSY, which
        // LockingFailures counts on.
        sqlite3_busy_timeout(db, 0);
        // As the engine's own connections are set up.
        sqlite3_extended_result_codes(db, 1);
        // With this off, a double-quoted name that matches no column is an error instead of
        // quietly becoming a text literal.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        execOk(db, R"(
            PRAGMA foreign_keys = ON;
            CREATE TABLE tblClient (ClientId INTEGER PRIMARY KEY AUTOINCREMENT,
                ClientName VARCHAR(64) COLLATE NOCASE CHECK (length(ClientName) <= 64),
                Private BOOLEAN NOT NULL DEFAULT 0 CHECK (Private IN (0,1)));
            CREATE TABLE tblActivity (ActivityId INTEGER PRIMARY KEY AUTOINCREMENT,
                ActivityName VARCHAR(64), Code VARCHAR(10) UNIQUE);
            CREATE TABLE tblClientInfo (ClientInfoId INTEGER PRIMARY KEY AUTOINCREMENT,
                ClientId INTEGER NOT NULL UNIQUE REFERENCES tblClient (ClientId));
            CREATE TABLE tblTime (TimeId INTEGER PRIMARY KEY AUTOINCREMENT,
                ClientId INTEGER REFERENCES tblClient (ClientId),
                ActivityId INTEGER REFERENCES tblActivity (ActivityId),
                ChargeCode TINYINT CHECK (ChargeCode BETWEEN 0 AND 255));
            INSERT INTO tblClient (ClientId, ClientName)
                VALUES (1, 'Acme'), (2, 'Bolt'), (3, 'Cord');
            INSERT INTO tblActivity (ActivityId, ActivityName, Code) VALUES (1, 'Design', 'D');
            -- client 2 has a time entry only, client 3 a contact row only
            INSERT INTO tblClientInfo (ClientId) VALUES (1), (3);
            INSERT INTO tblTime (ClientId, ActivityId) VALUES (2, 1);
        )");
    }
    // Closes whichever connection db holds at the end, which in CorruptFile is the second one. The
    // temporary folder is a member and goes away after this, once the file is closed.
    void TearDown() override { sqlite3_close_v2(db); }

    hvtest::TempDir dir;
    QString path;
    sqlite3 *db = nullptr;
};

// One failing statement and the error expected for it. The text is a std::string and not a literal
// because the nesting case builds its statement from 300 brackets on each side.
struct ErrorCase {
    const char *name;
    std::string sql;
    SqlContext ctx;
    int code;
    const char *inDescription; // a part the description must contain
};

} // namespace

// Runs failing statements one after another on the same connection. Since none of them may leave a
// change behind, a case can rely on the fixture rows whatever ran before it, and the counts at the
// end confirm this.
TEST_F(SupportErrors, ConstraintAndStatementFailures)
{
    // Each value breaks one rule. printf('%070d', 1) makes 70 characters where 64 are allowed; a
    // failed length CHECK gives 3163, while a failed CHECK on a number, such as 300 against 0 to
    // 255, gives 3349. Foreign keys split by side: a parent still in use gives 3200 and names the
    // child table, a missing parent gives 3201 and names the parent. In "fk insert" client 1
    // exists and activity 77 does not, so tblActivity is the one to name.
    const ErrorCase cases[] = {
        {"primary key", "INSERT INTO tblClient (ClientId, ClientName) VALUES (1, 'x')",
         SqlContext::Insert, 3022, "(UNIQUE constraint failed: tblClient.ClientId)"},
        {"unique", "INSERT INTO tblActivity (ActivityName, Code) VALUES ('x', 'D')",
         SqlContext::Insert, 3022, "duplicate values"},
        {"length check", "UPDATE tblClient SET ClientName = printf('%070d', 1) WHERE ClientId = 1",
         SqlContext::Update, 3163, "too small"},
        {"yes/no range", "UPDATE tblClient SET Private = 2", SqlContext::Update, 3349,
         "Numeric field overflow."},
        {"byte range", "INSERT INTO tblTime (ChargeCode) VALUES (300)", SqlContext::Insert, 3349,
         "overflow"},
        {"not null", "INSERT INTO tblClientInfo (ClientId) VALUES (NULL)", SqlContext::Insert, 3314,
         "The field 'tblClientInfo.ClientId' cannot contain a Null value"},
        // The related table is found even when another child (tblClientInfo) also has rows.
        {"fk delete", "DELETE FROM tblClient WHERE ClientId = 2", SqlContext::Delete, 3200,
         "because table 'tblTime' includes related records. (FOREIGN KEY constraint failed)"},
        {"fk drop of a parent", "DROP TABLE tblActivity", SqlContext::Other, 3200,
         "table 'tblTime'"},
        {"fk parent key update", "UPDATE tblActivity SET ActivityId = 9", SqlContext::Update, 3200,
         "table 'tblTime'"},
        // The parent that is missing, out of the two the child refers to.
        {"fk insert", "INSERT INTO tblTime (ClientId, ActivityId) VALUES (1, 77)",
         SqlContext::Insert, 3201, "a related record is required in table 'tblActivity'"},
        {"fk child update", "UPDATE tblTime SET ClientId = 99", SqlContext::Other, 3201,
         "required in table 'tblClient'"},
        {"syntax", "SELEC 1", SqlContext::Read, 3075,
         "Syntax error in query expression 'SELEC 1'. (near \"SELEC\": syntax error)"},
        {"unrecognized token", "SELECT 'abc", SqlContext::Read, 3075, "unrecognized token"},
        {"no such table", "SELECT * FROM tblNothing", SqlContext::Read, 3078,
         "cannot find the input table or query 'tblNothing'. (no such table: tblNothing)"},
        {"unknown function", "SELECT nosuchfunction(1)", SqlContext::Read, 3085,
         "Undefined function 'nosuchfunction' in expression. (no such function: "
         "nosuchfunction)"},
        {"ambiguous field", "SELECT ClientId FROM tblClient, tblTime", SqlContext::Read, 3079,
         "The specified field 'ClientId' could refer to more than one table listed in the FROM "
         "clause of your SQL statement. (ambiguous column name: ClientId)"},
        {"sub-select of two fields",
         "SELECT ClientName FROM tblClient WHERE ClientId IN (SELECT ClientId, ActivityId FROM "
         "tblTime)",
         SqlContext::Read, 3306,
         "subquery that can return more than one field without using the EXISTS reserved word"},
        {"HAVING without aggregate", "SELECT ClientName FROM tblClient HAVING ClientId > 1",
         SqlContext::Read, 3122,
         "does not include the specified expression 'ClientId > 1' as part of an aggregate "
         "function. (HAVING clause on a non-aggregate query)"},
        {"nesting too deep for the parser",
         "SELECT " + std::string(300, '(') + "1" + std::string(300, ')'), SqlContext::Read, 3000,
         "Query expression too complex. (parser stack overflow)"},
        {"other", "SELECT 'a' = 'b' COLLATE nosuchcollation", SqlContext::Read, 3000,
         "Reserved error (257); there is no message for this error. (no such collation sequence: "
         "nosuchcollation)"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The context is passed along with the text, as it is part of what the mapping gets to
        // work with. The statement goes without the prepared handle, so the related table must be
        // found from the text and the connection.
        const auto e = capture([&] { run(db, QString::fromStdString(c.sql), c.ctx); });
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->code(), c.code) << e->what();
        EXPECT_TRUE(e->description().contains(QString::fromUtf8(c.inDescription))) << e->what();
        // Fixes the layout of what(): the code, a colon and a space, then the description, as in
        // "3022: ...".
        EXPECT_EQ(QString::fromUtf8(e->what()),
                  QString::number(c.code) + QStringLiteral(": ") + e->description());
    }
    // Nothing of the probing re-runs stays behind.
    EXPECT_TRUE(sqlite3_get_autocommit(db));
    // Reads back what the failing cases tried to change: three clients despite the DELETE, one
    // time entry despite the INSERTs, and a highest ActivityId of 1 despite the DROP and the
    // update to 9.
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT count(*) FROM tblClient), (SELECT count(*) FROM tblTime),"
                       " (SELECT max(ActivityId) FROM tblActivity)",
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 3);
    EXPECT_EQ(sqlite3_column_int(st, 1), 1);
    EXPECT_EQ(sqlite3_column_int(st, 2), 1);
    sqlite3_finalize(st);
}

// Finding the related table may mean running statements again, so this test surrounds the failures
// with state that such runs could damage: an open transaction with uncommitted work and a
// half-read result set. Both are checked after the last failure.
TEST_F(SupportErrors, ForeignKeyWithBoundParametersAndInsideATransaction)
{
    execOk(db, "BEGIN; INSERT INTO tblActivity (ActivityId, ActivityName) VALUES (2, 'Kept');");
    // A lazily read result set stays open across the probes.
    sqlite3_stmt *reading = nullptr;
    sqlite3_prepare_v2(db, "SELECT ClientId FROM tblClient ORDER BY ClientId", -1, &reading,
                       nullptr);
    // Stops on client 1, leaving 2 and 3 to be read after the probes.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    // The statement is re-run with its parameters; without it the tables are probed.
    auto e = capture([&] {
        // Client 2 is bound as the parameter and has a time entry but no contact row, so tblTime
        // is the one right answer. The text alone, with its '?', does not tell which client was
        // meant.
        run(db, QStringLiteral("DELETE FROM tblClient WHERE ClientId = ?"), SqlContext::Delete,
            true, 2);
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3200);
    EXPECT_TRUE(e->description().contains(QLatin1String("'tblTime'"))) << e->what();

    e = capture([&] {
        // Activity 1 exists and client 42 does not, so the missing parent is tblClient.
        run(db, QStringLiteral("INSERT INTO tblTime (ClientId, ActivityId) VALUES (?, 1)"),
            SqlContext::Insert, true, 42);
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3201);
    EXPECT_TRUE(e->description().contains(QLatin1String("'tblClient'"))) << e->what();

    e = capture([&] {
        // The same DELETE for client 3, but the statement is held back, so the value behind '?' is
        // not available. The code must still be 3200; no table name is checked.
        run(db, QStringLiteral("DELETE FROM tblClient WHERE ClientId = ?"), SqlContext::Delete,
            false, 3);
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3200);

    // A Jet text that SQLite cannot run again: the target is read from it and the tables probed.
    ASSERT_NE(
        sqlite3_exec(db, "DELETE FROM tblClient WHERE ClientId = 3", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // The DELETE just above was run to fail, so that the connection's last error is a foreign key
    // failure when the Jet wording is handed over with it.
    e = capture([&] {
        throwSqliteError(db, SQLITE_CONSTRAINT,
                         QStringLiteral("DELETE tblClient.* FROM tblClient WHERE ClientId = 3"));
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3200);
    // The call passed the plain SQLITE_CONSTRAINT, yet the exception must hold the extended code,
    // which tells a foreign key failure from a UNIQUE or CHECK one.
    EXPECT_EQ(e->sqliteCode(), SQLITE_CONSTRAINT_FOREIGNKEY);
    EXPECT_TRUE(e->description().contains(QLatin1String("'tblClientInfo'"))) << e->what();

    // The reader goes on where it stopped, with clients 2 and 3 and then the end. A probe that had
    // reset it would show as client 1 again or as an error.
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(reading, 0), 2);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(reading, 0), 3);
    EXPECT_EQ(sqlite3_step(reading), SQLITE_DONE);
    sqlite3_finalize(reading);

    // The caller's transaction and its work survive the probes.
    EXPECT_FALSE(sqlite3_get_autocommit(db));
    // The commit must work and keep the row inserted before the failures. Had a probe rolled back
    // the whole transaction, there would be nothing to commit and 'Kept' would be missing.
    execOk(db, "COMMIT");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM tblActivity WHERE ActivityName = 'Kept'", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
}

// Three different lock conflicts that all end in 3218: a lock held by another connection, a
// conflict within one connection, and an outdated WAL snapshot.
TEST_F(SupportErrors, LockingFailures)
{
    // Another connection holds the write lock.
    sqlite3 *other = openDb(path);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until the first
    // statement that needs it, and the INSERT below would succeed.
    execOk(other, "BEGIN IMMEDIATE");
    auto e = capture([&] {
        run(db,
            QStringLiteral("INSERT INTO tblActivity (ActivityName)"
                           " VALUES ('x')"));
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3218);
    EXPECT_EQ(e->description(),
              QStringLiteral("Could not update; currently locked. (database is locked)"));
    // Gives the lock back before the next part, which writes through db.
    execOk(other, "ROLLBACK");

    // A table dropped under a pending read of the same connection.
    execOk(db, "CREATE TABLE scratch (x); INSERT INTO scratch VALUES (1);");
    sqlite3_stmt *reading = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM tblClient", -1, &reading, nullptr);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);
    e = capture([&] { run(db, QStringLiteral("DROP TABLE scratch")); });
    // Finalized before the assertions, so the pending read is gone in either case. SQLite also
    // refuses the switch to WAL below while another statement on the connection is active.
    sqlite3_finalize(reading);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3218) << e->what();

    // WAL: a reader that later writes after another connection committed.
    execOk(db, "PRAGMA journal_mode = WAL");
    // BEGIN alone fixes no snapshot; the SELECT does. It must come before the other connection's
    // INSERT, or db would start from the newer state and could write without a conflict.
    execOk(db, "BEGIN; SELECT count(*) FROM tblClient;");
    execOk(other, "INSERT INTO tblActivity (ActivityName) VALUES ('y')");
    // The snapshot of db is now older than the last commit, and SQLite does not let a writer build
    // on an old one. Waiting cannot help here; the transaction has to end and start again.
    e = capture([&] {
        run(db,
            QStringLiteral("INSERT INTO tblActivity (ActivityName)"
                           " VALUES ('z')"));
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3218);
    EXPECT_EQ(e->sqliteCode(), SQLITE_BUSY_SNAPSHOT);
    execOk(db, "ROLLBACK");
    sqlite3_close_v2(other);
}

TEST_F(SupportErrors, FileFailures)
{
    // Disk full: the file may not grow.
    execOk(db, "CREATE TABLE big (b BLOB); PRAGMA max_page_count = 12;");
    // With pages of 4096 bytes the limit of 12 allows 49152 bytes, and the blob alone needs
    // 100000, so the insert reports SQLITE_FULL without filling a real disk.
    auto e = capture([&] { run(db, QStringLiteral("INSERT INTO big VALUES (zeroblob(100000))")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3026);
    EXPECT_TRUE(e->description().startsWith(QLatin1String("Not enough space on disk. (")));

    // Read-only main file, and a read-only attached master.
    sqlite3 *ro = openDb(path, SQLITE_OPEN_READONLY);
    // The write fails on the main file and gives 3027. The attached case below also fails for
    // being read-only, but gives 3073.
    e = capture([&] { run(ro, QStringLiteral("DELETE FROM tblTime")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3027);
    sqlite3_close_v2(ro);

    const QString master = dir.file(QStringLiteral("master.db"));
    sqlite3 *m = openDb(master);
    execOk(m, "CREATE TABLE tblMaster (x INTEGER)");
    sqlite3_close_v2(m);
    // mode=ro makes the attached file read-only while the main one stays writable, so the two
    // cases can be told apart.
    const QString attach = QStringLiteral("ATTACH 'file:%1?mode=ro' AS fm").arg(master);
    execOk(db, attach.toUtf8().constData());
    e = capture([&] { run(db, QStringLiteral("INSERT INTO fm.tblMaster VALUES (1)")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3073) << e->what();
    execOk(db, "DETACH fm");

    // Not a database at all.
    const QString text = dir.file(QStringLiteral("notes.mdb"));
    ASSERT_TRUE(hvtest::writeFile(text, QByteArray(4096, 'x')));
    // Opening succeeds, because SQLite does not read the header until the first statement needs
    // the file. The failure therefore comes from run and not from openDb.
    sqlite3 *bad = openDb(text, SQLITE_OPEN_READWRITE);
    e = capture([&] { run(bad, QStringLiteral("SELECT * FROM sqlite_master")); });
    sqlite3_close_v2(bad);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3343);
    EXPECT_TRUE(
        e->description().startsWith(QStringLiteral("Unrecognized database format '%1'.").arg(text)))
        << e->what();

    // A folder cannot be opened as a file.
    sqlite3 *folder = nullptr;
    // Unlike the text file, a folder is refused by the open call itself. There is no statement to
    // blame, so the code goes straight to throwSqliteError with an empty text. The handle is still
    // needed for the message and is closed afterwards.
    const int rc =
        sqlite3_open_v2(dir.path().toUtf8().constData(), &folder, SQLITE_OPEN_READWRITE, nullptr);
    e = capture([&] { throwSqliteError(folder, rc, QString()); });
    sqlite3_close_v2(folder);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3051) << e->what();
}

TEST_F(SupportErrors, CorruptFile)
{
    // 2000 rows of 100 characters make about 200 KB, enough for the table to spread over many
    // pages beyond the ones left whole below.
    execOk(db,
           "CREATE TABLE filler (t TEXT); "
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
           "INSERT INTO filler SELECT printf('%0100d', i) FROM n;");
    // Closed before the file is overwritten, so that the next read comes from the damaged file and
    // not from pages cached by this connection.
    sqlite3_close_v2(db);
    {
        // The block ends the life of the QFile, which flushes and closes it before SQLite opens
        // the file again.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        // Pages count from 0 here, so the loop starts at byte 8192 and leaves the first two alone.
        // The file header stays intact and the file is still recognized as a database, which gives
        // 3049 and not the 3343 of a foreign format. The 64 bytes cover the start of each page,
        // where a b-tree page keeps its type, and 0xff is no valid type.
        for (qint64 page = 2; page * pageSize < f.size(); ++page) {
            f.seek(page * pageSize);
            f.write(QByteArray(64, '\xff'));
        }
    }
    db = openDb(path);
    const auto e = capture([&] { run(db, QStringLiteral("SELECT count(*), max(t) FROM filler")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3049) << e->what();
    EXPECT_TRUE(
        e->description().startsWith(QStringLiteral("Cannot open database '%1'.").arg(path)));
}

// Without a connection there is no last error to ask, so the code and the text must come from the
// result code alone. Extended codes map like their primary ones: SQLITE_IOERR_READ and
// SQLITE_IOERR_FSYNC both give 3043. SQLITE_NOMEM and SQLITE_MISUSE fall to the general 3000.
TEST(SupportErrorCodes, CodesWithoutAConnection)
{
    const struct {
        int rc;
        int code;
    } cases[] = {
        {SQLITE_IOERR_READ, 3043},
        {SQLITE_IOERR_FSYNC, 3043},
        {SQLITE_BUSY, 3218},
        {SQLITE_BUSY_SNAPSHOT, 3218},
        {SQLITE_LOCKED_SHAREDCACHE, 3218},
        {SQLITE_FULL, 3026},
        {SQLITE_CORRUPT, 3049},
        {SQLITE_NOTADB, 3343},
        {SQLITE_CANTOPEN, 3051},
        {SQLITE_READONLY, 3027},
        {SQLITE_NOMEM, 3000},
        {SQLITE_MISUSE, 3000},
    };
    for (const auto &c : cases) {
        const auto e =
            capture([&] { throwSqliteError(nullptr, c.rc, QStringLiteral("SELECT 1")); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), c.code) << c.rc;
        // The SQLite code is kept as passed in, with its extended part, even where several codes
        // share one engine code.
        EXPECT_EQ(e->sqliteCode(), c.rc);
        // The closing bracket shows that a detail text is added even when no connection can supply
        // one.
        EXPECT_TRUE(e->description().endsWith(QLatin1Char(')'))) << e->what();
    }
}

TEST(SupportErrorCodes, Descriptions)
{
    EXPECT_EQ(daoErrorDescription(3024, QStringLiteral("/x/a.mdb")),
              QStringLiteral("Could not find file '/x/a.mdb'."));
    EXPECT_EQ(daoErrorDescription(3380, QStringLiteral("UserId"), QStringLiteral("tblSync")),
              QStringLiteral("Field 'UserId' already exists in table 'tblSync'."));
    EXPECT_EQ(daoErrorDescription(3061, QStringLiteral("2")),
              QStringLiteral("Too few parameters. Expected 2."));
    EXPECT_EQ(daoErrorDescription(3270), QStringLiteral("Property not found."));
    EXPECT_EQ(daoErrorDescription(3167), QStringLiteral("Record is deleted."));
    // An argument is put in as it is, placeholders and all.
    EXPECT_EQ(daoErrorDescription(3012, QStringLiteral("%s%d")),
              QStringLiteral("Object '%s%d' already exists."));
    EXPECT_EQ(daoErrorDescription(1234),
              QStringLiteral("Reserved error (1234); there is no message for this error."));

    try {
        throwDaoError(3078, QStringLiteral("qryÜbersicht"));
        // Reached when nothing was thrown; without it the test would pass in silence.
        FAIL();
    } catch (const CDaoException &e) {
        EXPECT_EQ(e.code(), 3078);
        // what() is UTF-8, so the Ü is spelled as its two bytes. The literal is cut after \x9c
        // because 'b' and 'e' are hex digits and would otherwise be taken into the escape.
        EXPECT_STREQ(e.what(),
                     "3078: The database engine cannot find the input table or query "
                     "'qry\xc3\x9c"
                     "bersicht'.");
    }
}

// A connect string used as a table name comes back in SQLite's own "no such table" message, so it
// could leak through the description as well as through the stored statement. Both are checked for
// the password.
TEST_F(SupportErrors, PasswordsNeverShown)
{
    const QString sql = QStringLiteral("SELECT * FROM \"ODBC;DSN=m;UID=u;PWD=secret\"");
    const auto e = capture([&] { run(db, sql, SqlContext::Read); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3078);
    EXPECT_FALSE(e->description().contains(QLatin1String("secret"))) << e->what();
    EXPECT_FALSE(e->sql().contains(QLatin1String("secret")));
}
