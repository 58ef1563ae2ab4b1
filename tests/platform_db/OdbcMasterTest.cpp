// Linked tables of a PostgreSQL master through ODBC, against a throw-away cluster: the same Jet
// statements as against a master file, values that cross over unchanged, the errors of refused
// rows, transactions that commit the master first, and a server that goes away.

#include "ChildProcess.h"
#include "MasterFixture.h"

#include <csignal>

using namespace hvdb;
using namespace enginetest;
using namespace mastertest;

namespace {

// Each test gets its own temporary folder, its own cluster and a freshly filled local file, so
// rows written by one test never show up in another. A test links the master tables it needs
// itself.
class OdbcMaster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The macro returns from SetUp on a skip or a failed start, leaving local unopened.
        // GoogleTest then doesn't run the test body, so the tests needn't check for a running
        // master.
        HV_START_PG_MASTER(pg);
        localPath = makeLocal(dir);
        local.Open(localPath);
    }
    // Attaches a master table under its own name with FM in front, so tblTime becomes FMtblTime
    // and one statement can name the local and the master table side by side.
    void link(const QString &table, const QString &connect = PgMaster::connect())
    {
        local.CreateLinkedTable(QStringLiteral("FM") + table, table, connect);
    }
    // Reads the local file by its path instead of through local, so the answer doesn't depend on
    // the database object under test.
    QString here(const QString &sql) const { return rawValue(localPath, sql); }

    // Members are destroyed in reverse order: local goes before the workspace it points to, and
    // the folder goes last, after everything that uses files in it.
    hvtest::TempDir dir;
    PgMaster pg;
    QString localPath;
    CDaoWorkspace ws;
    CDaoDatabase local{&ws};
};

const QString kCopySync = QStringLiteral(
    "INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE (tblSync.SyncId = 1);");
const QString kCopyAux = QStringLiteral("INSERT INTO FMtblTimeAux SELECT tblTimeAux.* FROM "
                                        "tblTimeAux WHERE (tblTimeAux.TimeAuxId = 1);");
const QString kCopyTime = QStringLiteral(
    "INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE (tblTime.TimeId = 1);");
// Run after kCopyTime, this turns the copy into a move: entry 1 then exists only in the master,
// provided both statements are committed.
const QString kDeleteTime =
    QStringLiteral("DELETE tblTime.* FROM tblTime WHERE (tblTime.TimeId = 1);");

// Every field of the first row of two sets, side by side, where they differ.
QStringList differences(CDaoRecordset &a, CDaoRecordset &b)
{
    // Fields are matched by name, so the two sets may order their columns differently. The loop
    // follows the fields of a, so an extra field in b goes unnoticed. Both sets must stand on a
    // row.
    QStringList out;
    for (int i = 0; i < a.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        a.GetFieldInfo(i, info);
        const Value x = a.GetFieldValue(i);
        const Value y = b.GetFieldValue(info.m_strName);
        if (!(x == y))
            out << info.m_strName + QStringLiteral(": ") + x.toString() + QStringLiteral(" / ")
                    + y.toString();
    }
    return out;
}

} // namespace

TEST_F(OdbcMaster, OpensTheDataSourceWithAPasswordHoldingSemicolonAndBrace)
{
    CDaoDatabase master(&ws);
    master.Open(QString(), false, false, PgMaster::connect());
    CDaoRecordset rs(&master);
    // No row has TimeId 0, so an empty result without an error shows that the login worked and the
    // table can be queried.
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM tblTime WHERE (tblTime.TimeId=0);"));
    EXPECT_TRUE(rs.IsEOF());
    rs.Close();
    // Closed here so that the IsOpen checks below tell whether a failed Open left the object open.
    master.Close();

    struct Case {
        const char *what;
        QString connect;
    };
    // The first password differs from the right one only after the brace. In the second case the
    // semicolon inside the password acts as a separator, so PWD=p;w}x gives a password of just
    // "p".
    const Case failures[] = {
        {"a wrong password", PgMaster::connect(QStringLiteral("p;w}y"))},
        {"the parts put together unquoted",
         QStringLiteral("ODBC;DSN=%1;UID=sa;PWD=%2").arg(kDataSource, kPassword)},
        {"an unknown data source",
         MakeOdbcConnect(QStringLiteral("nosuchdsn"), QStringLiteral("sa"), kPassword)},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.what);
        const auto e = hvtest::capture([&] { master.Open(QString(), false, false, c.connect); });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->code(), errOdbcConnectFailed) << e->what();
        EXPECT_TRUE(e->description().startsWith(QStringLiteral("ODBC--connection to '")))
            << e->what();
        // The right and the wrong password share the start "p;w}", so one search covers both. The
        // search for "w}" also catches the tail left over when the unquoted string is split at the
        // semicolon.
        EXPECT_FALSE(e->description().contains(QLatin1String("p;w}"))) << e->what();
        EXPECT_FALSE(QString::fromUtf8(e->what()).contains(QLatin1String("w}")));
        EXPECT_FALSE(master.IsOpen());
    }
}

TEST_F(OdbcMaster, AnEntryCrossesOverWithEveryValueUnchanged)
{
    for (const char *t : {"tblSync", "tblTime", "tblTimeAux", "tblExpense", "tblExpenseAux"})
        link(QString::fromLatin1(t));
    // Sync row 2 already has a null ModTime; now it takes a null UserId to the master as well.
    rawExec(localPath, QStringLiteral("UPDATE tblSync SET UserId = NULL WHERE SyncId = 2;"));
    for (const QString &sql :
         {kCopySync, kCopyAux, kCopyTime,
          QStringLiteral("INSERT INTO FMtblSync SELECT tblSync.* FROM tblSync WHERE SyncId = 2;"),
          QStringLiteral("INSERT INTO FMtblExpenseAux SELECT tblExpenseAux.* FROM tblExpenseAux;"),
          QStringLiteral("INSERT INTO FMtblExpense SELECT tblExpense.* FROM tblExpense;")})
        local.Execute(sql, dbFailOnError);
    // The master's own view, in its types.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT timeid, userid, starttime, endtime, timeron, "
                                    "reference, notes, chargecode, private FROM tbltime")),
              QStringLiteral("1|1|2024-01-15 09:00:00|2024-01-15 10:00:00|f|Kickoff|Ärger "
                             "„quoted\" ; {x}|2|f"));
    // The local value 45306.4375 has the day fraction 0.4375, which is 10.5 hours, hence 10:30.
    // The fee keeps all four decimals.
    EXPECT_EQ(
        pg.sql(QStringLiteral("SELECT notimespan, timerlaststoppedat, flatfee FROM tbltimeaux")),
        QStringLiteral("t|2024-01-15 10:30:00|50.1234"));
    // The two tables are joined without a condition, which still gives one row because there is
    // one expense and the filter picks one sync row. The local 1 in IsReceipt and Deleted arrives
    // as true.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT expenseamount, exchangerate, isreceipt, deleted FROM "
                                    "tblexpense, tblsync WHERE tblsync.syncid = 2")),
              QStringLiteral("12.3500|1.1|t|t"));
    // Read back through the links, each field is the local one.
    const char *const pairs[][2] = {
        {"SELECT * FROM tblTime WHERE TimeId = 1", "SELECT * FROM FMtblTime WHERE TimeId = 1"},
        {"SELECT * FROM tblTimeAux", "SELECT * FROM FMtblTimeAux"},
        {"SELECT * FROM tblSync WHERE SyncId = 1", "SELECT * FROM FMtblSync WHERE SyncId = 1"},
        {"SELECT * FROM tblExpense", "SELECT * FROM FMtblExpense"},
        {"SELECT * FROM tblExpenseAux", "SELECT * FROM FMtblExpenseAux"},
    };
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair[1]);
        CDaoRecordset mine(&local), theirs(&local);
        mine.Open(dbOpenSnapshot, QString::fromLatin1(pair[0]));
        theirs.Open(dbOpenSnapshot, QString::fromLatin1(pair[1]));
        // differences reads the current row, so an empty linked set has to stop the test here.
        ASSERT_FALSE(theirs.IsEOF());
        EXPECT_EQ(differences(mine, theirs), QStringList());
    }
}

TEST_F(OdbcMaster, ListsComeDownAndTakeTheMastersNames)
{
    // Client 1 now differs from the local row in name, code and rate, and client 5 exists only in
    // the master. The local client 2 has no counterpart there.
    pg.sql(QStringLiteral("UPDATE tblclient SET clientname = 'Acme Corp', clientcode = 'ACC', "
                          "rate = 99.5 WHERE clientid = 1;"
                          "INSERT INTO tblclient (clientid, clientname, private) VALUES "
                          "(5, 'Master Only', true);"));
    link(QStringLiteral("tblClient"));
    local.Execute(QStringLiteral("INSERT INTO tblClient SELECT FMtblClient.* FROM FMtblClient;"),
                  dbInconsistent);
    // Client 1 is already present locally and is skipped for its duplicate key, so only client 5
    // counts.
    EXPECT_EQ(local.GetRecordsAffected(), 1);
    // The insert left the existing client 1 as it was, so this join brings its values up to date.
    // Client 2 has no match in the master and keeps its own.
    local.Execute(QStringLiteral("UPDATE tblClient INNER JOIN FMtblClient ON tblClient.ClientId = "
                                 "FMtblClient.ClientId SET tblClient.ClientName = "
                                 "FMtblClient.ClientName, tblClient.Rate = FMtblClient.Rate, "
                                 "tblClient.ClientCode = FMtblClient.ClientCode;"),
                  dbFailOnError);
    // A null operand would make the whole concatenation null and group_concat would drop the row,
    // so a missing rate is shown as "-".
    EXPECT_EQ(here(QStringLiteral("SELECT group_concat(ClientId || ':' || ClientName || ':' || "
                                  "ifnull(Rate, '-') || ':' || Private, ',') FROM (SELECT * FROM "
                                  "tblClient ORDER BY ClientId)")),
              QStringLiteral("1:Acme Corp:99.5:0,2:Beta:-:0,5:Master Only:-:1"));
    // Text comparisons ignore letter case, as Jet's do, though the server's would not.
    CDaoQueryDef q(&local);
    q.Create(QString(),
             QStringLiteral("PARAMETERS pName Text; SELECT FMtblClient.ClientId FROM "
                            "FMtblClient WHERE FMtblClient.ClientName = pName;"));
    q.SetParamValue(QStringLiteral("pName"), Value(QStringLiteral("MASTER ONLY")));
    CDaoRecordset rs(&local);
    rs.Open(&q, dbOpenSnapshot);
    ASSERT_FALSE(rs.IsEOF());
    EXPECT_EQ(rs.GetFieldValue(0).toLong(), 5);
}

TEST_F(OdbcMaster, RowsTheMasterRefusesRaiseWithFailOnErrorAndAreSkippedWithout)
{
    for (const char *t : {"tblSync", "tblTime", "tblUser"})
        link(QString::fromLatin1(t));
    local.Execute(kCopySync, dbFailOnError);
    // The same sync row goes in a second time and meets its own key.
    EXPECT_EQ(errorOf([&] { local.Execute(kCopySync, dbFailOnError); }), errDuplicate);
    // Entry 2's client (Beta) is not in the master.
    const auto e = hvtest::capture([&] {
        local.Execute(QStringLiteral("INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE "
                                     "(tblTime.TimeId = 2);"),
                      dbFailOnError);
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), errRelatedRequired) << e->what();
    // PostgreSQL folds unquoted names to lower case, hence tblclient and not tblClient.
    EXPECT_TRUE(e->description().contains(QLatin1String("tblclient"))) << e->what();
    // Without fail-on-error the refused rows are skipped and the others go in.
    local.Execute(QStringLiteral("INSERT INTO FMtblTime SELECT tblTime.* FROM tblTime WHERE "
                                 "tblTime.UserId = 1;"),
                  dbInconsistent);
    local.Execute(QStringLiteral("INSERT INTO FMtblUser SELECT tblUser.* FROM tblUser;"),
                  dbInconsistent);
    // Alice was refused as a duplicate of user 1 while bob still went in.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT string_agg(userid || username, ',' ORDER BY userid) "
                                    "FROM tbluser")),
              QStringLiteral("1alice,2bob"));
    // User 1 has entries 1 and 2; entry 2 is refused again for its client, which leaves entry 1.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT string_agg(timeid::text, ',') FROM tbltime")),
              QStringLiteral("1"));
    // A missing master table is reported when the link is created, not at its first use.
    EXPECT_EQ(errorOf([&] { link(QStringLiteral("tblNone")); }), errObjectNotFound);

    // A role that may only read: writes are refused as into a read-only database.
    pg.sql(QStringLiteral("CREATE ROLE reader LOGIN PASSWORD 'r'; GRANT SELECT ON ALL TABLES IN "
                          "SCHEMA public TO reader;"));
    // This second link to tblUser needs a name of its own, since FMtblUser already exists with the
    // rights of sa.
    local.CreateLinkedTable(
        QStringLiteral("FMtblUserRO"), QStringLiteral("tblUser"),
        MakeOdbcConnect(kDataSource, QStringLiteral("reader"), QStringLiteral("r")));
    EXPECT_EQ(errorOf([&] {
                  local.Execute(QStringLiteral("UPDATE FMtblUserRO SET UserName = 'x';"),
                                dbFailOnError);
              }),
              errNotUpdatableQuery);
}

TEST_F(OdbcMaster, ATransactionSpansBothAndASavepointUndoesOneEntry)
{
    for (const char *t : {"tblSync", "tblTime", "tblTimeAux"})
        link(QString::fromLatin1(t));
    ws.BeginTrans();
    local.Execute(kCopyTime, dbFailOnError);
    local.Execute(kDeleteTime, dbFailOnError);
    // Must undo the insert in the master and the delete in the local file together; undoing only
    // one would duplicate or lose the entry.
    ws.Rollback();
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT count(*) FROM tbltime")), QStringLiteral("0"));
    EXPECT_EQ(here(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("1"));

    // The outer level is the whole batch and each inner level is one entry.
    ws.BeginTrans();
    ws.BeginTrans();
    local.Execute(kCopyTime, dbFailOnError);
    local.Execute(kDeleteTime, dbFailOnError);
    // Ends only the inner level. The move of entry 1 becomes permanent with the outer commit
    // below.
    ws.CommitTrans();
    ws.BeginTrans();
    local.Execute(kCopySync, dbFailOnError);
    local.Execute(QStringLiteral("DELETE * FROM tblTime WHERE TimeId = 2"), dbFailOnError);
    // A refused row inside the entry's level leaves the rest of the batch usable.
    EXPECT_EQ(errorOf([&] { local.Execute(kCopySync, dbFailOnError); }), errDuplicate);
    // Takes back the sync row in the master and the local delete of entry 2, but not the entry
    // moved before. PostgreSQL refuses further statements after an error until a rollback, so the
    // outer commit also depends on this level being undone properly.
    ws.Rollback();
    ws.CommitTrans();
    // Entry 1 arrived and the sync row did not. The entry still refers to sync row 1, which the
    // master accepts without such a row.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT (SELECT string_agg(timeid::text, ',') FROM tbltime) "
                                    "|| '/' || (SELECT count(*) FROM tblsync)")),
              QStringLiteral("1/0"));
    EXPECT_EQ(here(QStringLiteral("SELECT group_concat(TimeId) FROM tblTime")),
              QStringLiteral("2,3"));
}

TEST_F(OdbcMaster, AKillBetweenTheCommitsLeavesTheEntryInBoth)
{
    // The child opens its own connections; an open SQLite connection must not be carried over into
    // a forked process.
    local.Close();
    ChildProcess child([&] {
        CDaoWorkspace ws2;
        CDaoDatabase db(&ws2);
        db.Open(localPath);
        db.CreateLinkedTable(QStringLiteral("FMtblTime"), QStringLiteral("tblTime"),
                             PgMaster::connect());
        // SQLite calls the hook just before a commit takes effect. It is set after the link is
        // created, so that no commit made by that step can trigger it.
        sqlite3_commit_hook(
            db.handle(),
            [](void *) {
                // SIGKILL can't be caught, so no destructor or rollback runs in the child, as in a
                // real crash.
                raise(SIGKILL);
                return 0;
            },
            nullptr);
        ws2.BeginTrans();
        db.Execute(kCopyTime, dbFailOnError);
        db.Execute(kDeleteTime, dbFailOnError);
        // The master commits first, then the local commit starts and the hook kills the process.
        // The insert is permanent by then and the local delete is not.
        ws2.CommitTrans();
        return 0;
    });
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(), -SIGKILL);
    // The order of the commits decides what a crash leaves behind: an entry present twice, where
    // the reverse order would lose it from both sides.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT reference FROM tbltime WHERE timeid = 1")),
              QStringLiteral("Kickoff"));
    EXPECT_EQ(here(QStringLiteral("SELECT Reference FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("Kickoff"));
}

TEST_F(OdbcMaster, AServerThatStopsFailsTheTransactionAndLosesNothing)
{
    for (const char *t : {"tblSync", "tblTime"})
        link(QString::fromLatin1(t));
    ws.BeginTrans();
    local.Execute(kCopySync, dbFailOnError);
    // The sync row is still uncommitted at this point, so the server drops it when it stops.
    ASSERT_TRUE(pg.cluster().stop()) << pg.cluster().error().toStdString();
    // The first call after the stop finds the connection gone; so does every one after it.
    const auto e = hvtest::capture([&] {
        local.Execute(kCopyTime, dbFailOnError);
        local.Execute(kDeleteTime, dbFailOnError);
        ws.CommitTrans();
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), errOdbcConnectFailed) << e->what();
    // The failing call may already have ended the transaction, and Rollback is meant only for an
    // open one.
    if (ws.InTransaction())
        ws.Rollback();
    // Outside the transaction the old link still fails, with the same error code.
    EXPECT_EQ(errorOf([&] { local.Execute(kCopyTime, dbFailOnError); }), errOdbcConnectFailed);
    EXPECT_EQ(here(QStringLiteral("SELECT count(*) FROM tblTime WHERE TimeId = 1")),
              QStringLiteral("1"));

    // With the server back, new links reach it on a new connection.
    ASSERT_TRUE(pg.cluster().restart()) << pg.cluster().error().toStdString();
    // The old links have to go first because link uses the same names again.
    local.DeleteTableDef(QStringLiteral("FMtblSync"));
    local.DeleteTableDef(QStringLiteral("FMtblTime"));
    for (const char *t : {"tblSync", "tblTime"})
        link(QString::fromLatin1(t));
    // Confirms that the insert from the broken transaction did not survive the restart.
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT count(*) FROM tblsync")), QStringLiteral("0"));
    local.Execute(kCopyTime, dbFailOnError);
    EXPECT_EQ(pg.sql(QStringLiteral("SELECT count(*) FROM tbltime")), QStringLiteral("1"));
}
