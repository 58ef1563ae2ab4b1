// How sets hold and reach their rows: snapshot and forward-only values held compactly, keys
// read ahead before writes, jumps over the keys alone, write statements kept per set.

#include "EngineFixture.h"

using namespace hvdb;
using namespace enginetest;

using RecordsetStorage = EngineTest;

namespace {

// Every type the engine reads, with the values that take its less common paths.
const char kTypes[] = R"SQL(
CREATE TABLE tblTypes (Id INTEGER PRIMARY KEY AUTOINCREMENT, B BOOLEAN, Y TINYINT, L INTEGER,
  S FLOAT, D DOUBLE, C CURRENCY, T DATETIME, X VARCHAR(50), M TEXT, Z BLOB);
INSERT INTO tblTypes (B, Y, L, S, D, C, T, X, M, Z) VALUES
  (1, 255, -2147483648, 1.5, -0.000001, 12.3456, 45306.75, 'Zoë ☃', 'line
two	tab', x'00ff10'),
  (0, 0, 0, 0, 0, 0, 0, '', '', x''),
  (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (1, 7, 9000000000, 3.4e38, 1e300, -922337203685.4775, -1.25, 'x', 'y', 'text in a blob'),
  (0, 1, 2.6, 'n/a', 'n/a', 'n/a', 'not a date', 42, 4.5, 17);
)SQL";

std::vector<std::vector<Value>> readAll(CDaoDatabase &db, int type, bool writeMidway)
{
    CDaoRecordset rs(&db);
    rs.Open(type, QStringLiteral("SELECT * FROM tblTypes ORDER BY Id"));
    std::vector<std::vector<Value>> rows;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::vector<Value> row;
        for (int i = 0; i < rs.GetFieldCount(); ++i)
            row.push_back(rs.GetFieldValue(i));
        rows.push_back(row);
        // A write of the same connection sets the reader aside: the rest is read ahead.
        if (writeMidway && rows.size() == 1)
            db.Execute(QStringLiteral("UPDATE tblSync SET DirtyBits = 1"), dbFailOnError);
    }
    return rows;
}

// Statement runs on a connection whose text holds `marker`.
struct RunCounter {
    QByteArray marker;
    int runs = 0;
    void attach(sqlite3 *db)
    {
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void *self, void *stmt, void *) {
                auto *counter = static_cast<RunCounter *>(self);
                if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt *>(stmt)))
                        .contains(counter->marker))
                    ++counter->runs;
                return 0;
            },
            this);
    }
};

} // namespace

TEST_F(RecordsetStorage, SnapshotsAndForwardOnlySetsGiveTheValuesADynasetReads)
{
    rawExec(path, QString::fromUtf8(kTypes));
    const auto expected = readAll(db, dbOpenDynaset, false);
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_TRUE(expected[2][1].isNull());
    EXPECT_EQ(expected[0][8], Value(QStringLiteral("Zoë ☃")));
    for (const int type : {int(dbOpenSnapshot), int(dbOpenForwardOnly)}) {
        for (const bool writeMidway : {false, true}) {
            SCOPED_TRACE(testing::Message() << type << (writeMidway ? " read ahead" : ""));
            const auto rows = readAll(db, type, writeMidway);
            ASSERT_EQ(rows.size(), expected.size());
            for (size_t r = 0; r < rows.size(); ++r)
                for (size_t c = 0; c < rows[r].size(); ++c)
                    EXPECT_TRUE(rows[r][c] == expected[r][c]) << "row " << r << " field " << c;
        }
    }
    // A snapshot reads back what it holds, in any order.
    CDaoRecordset snap(&db);
    snap.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM tblTypes ORDER BY Id"));
    snap.MoveLast();
    for (int r = 4; r >= 0; --r, snap.MovePrev())
        for (int c = 10; c >= 0; --c)
            EXPECT_TRUE(snap.GetFieldValue(c) == expected[size_t(r)][size_t(c)]);
}

// Writing every row of a large set, row after row, re-runs the reading statement a few times,
// not once a row; the set still lists every row once and counts what was reached.
TEST_F(RecordsetStorage, ALoopWritingEveryRowReRunsItsStatementOnlyAFewTimes)
{
    constexpr int kRows = 2500;
    for (const bool byExecute : {false, true}) {
        SCOPED_TRACE(byExecute ? "Execute per row" : "Edit/Update per row");
        rawExec(path,
                QStringLiteral("DELETE FROM tblSync; WITH RECURSIVE n(i) AS (SELECT 1 "
                               "UNION ALL SELECT i + 1 FROM n WHERE i < %1) INSERT INTO "
                               "tblSync (SyncId, TableId, DirtyBits) SELECT i, 5, 0 FROM n;")
                    .arg(kRows));
        RunCounter counter{"ORDER BY \"tblSync\".\"SyncId\""};
        counter.attach(db.handle());
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblSync ORDER BY tblSync.SyncId"));
        long visited = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++visited) {
            EXPECT_EQ(rs.GetRecordCount(), visited + 1);
            if (byExecute) {
                db.Execute(QStringLiteral("UPDATE tblSync SET DirtyBits = 1 WHERE SyncId = %1")
                               .arg(rs.GetFieldValue(QStringLiteral("SyncId")).toLong()),
                           dbFailOnError);
            } else {
                rs.Edit();
                rs.SetFieldValue(QStringLiteral("DirtyBits"), Value(std::int32_t(1)));
                rs.Update();
            }
        }
        sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        EXPECT_EQ(visited, kRows);
        EXPECT_EQ(count("SELECT count(*) FROM tblSync WHERE DirtyBits = 1"), kRows);
        EXPECT_LT(counter.runs, 30);
    }
}

// Jumps and MoveLast read the keys alone: positions, counts and values stay those of the
// full statement, with outer-join rows that lack the many side and with ties in the order.
TEST_F(RecordsetStorage, JumpsAndMoveLastKeepPositionsCountsAndValues)
{
    rawExec(path,
            QStringLiteral("DELETE FROM tblTime; DELETE FROM tblClient; WITH RECURSIVE n(i) AS "
                           "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT INTO "
                           "tblClient (ClientId, ClientName) SELECT i, 'Client ' || i FROM n;"
                           "INSERT INTO tblClientInfo (ClientId, CityName) SELECT ClientId, 'City' "
                           "FROM tblClient WHERE ClientId % 3 = 0;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 600) INSERT INTO tblTime (TimeId, ClientId, Reference) SELECT i, "
                           "1 + i % 7, 'Entry ' || i FROM n;"));
    const QString clients =
        QStringLiteral("SELECT tblClient.ClientName, tblClientInfo.CityName FROM tblClient LEFT "
                       "JOIN tblClientInfo ON tblClientInfo.ClientId = tblClient.ClientId ORDER "
                       "BY tblClient.ClientId");
    for (const long first : {150L, 299L, 0L}) {
        SCOPED_TRACE(first);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, clients);
        rs.SetAbsolutePosition(first);
        EXPECT_EQ(rs.GetFieldValue(0).toString(), QStringLiteral("Client %1").arg(first + 1));
        EXPECT_EQ(rs.GetRecordCount(), first + 1);
        rs.MoveLast();
        EXPECT_EQ(rs.GetRecordCount(), 300);
        EXPECT_EQ(rs.GetFieldValue(1).toString(), QStringLiteral("City"));
        for (const long k : {7L, 8L, 200L, 0L}) {
            rs.SetAbsolutePosition(k);
            EXPECT_EQ(rs.GetFieldValue(0).toString(), QStringLiteral("Client %1").arg(k + 1));
            EXPECT_EQ(rs.GetFieldValue(1).isNull(), (k + 1) % 3 != 0);
        }
    }

    // Ties in the order: after a jump every row is still met once, in the order asked for.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT TimeId, ClientId FROM tblTime ORDER BY ClientId"));
    rs.SetAbsolutePosition(300);
    std::set<long> ids;
    long lastClient = 0;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        ids.insert(rs.GetFieldValue(0).toLong());
        EXPECT_GE(rs.GetFieldValue(1).toLong(), lastClient);
        lastClient = rs.GetFieldValue(1).toLong();
    }
    EXPECT_EQ(ids.size(), 600u);
    EXPECT_EQ(rs.GetRecordCount(), 600);
}

// A set keeps its write statements by the columns written: rows added with ever other columns
// (more kinds than it keeps at once) each get exactly their values.
TEST_F(RecordsetStorage, RowsAddedWithChangingColumnsGetTheirOwnValues)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient WHERE ClientId = 0"));
    const QStringList optional = {QStringLiteral("ClientCode"), QStringLiteral("Rate"),
                                  QStringLiteral("SyncId"), QStringLiteral("Private")};
    for (int round = 0; round < 3; ++round) {
        for (int mask = 0; mask < 32; ++mask) {
            rs.AddNew();
            rs.SetFieldValue(QStringLiteral("ClientName"),
                             Value(QStringLiteral("n%1-%2").arg(round).arg(mask)));
            if (mask & 1)
                rs.SetFieldValue(optional[0], Value(QStringLiteral("c%1").arg(mask)));
            if (mask & 2)
                rs.SetFieldValue(optional[1], Value(double(mask)));
            if (mask & 4)
                rs.SetFieldValue(optional[2], Value(std::int32_t(mask)));
            if (mask & 8)
                rs.SetFieldValue(optional[3], Value(true));
            if (mask & 16)
                rs.SetFieldValue(QStringLiteral("ClientId"),
                                 Value(std::int32_t(1000 + 100 * round + mask)));
            rs.Update();
        }
    }
    hvtest::RawDb raw(path);
    for (int mask = 0; mask < 32; ++mask) {
        SCOPED_TRACE(mask);
        const QString where =
            QStringLiteral(" FROM tblClient WHERE ClientName = 'n2-%1'").arg(mask);
        EXPECT_EQ(raw.text(QStringLiteral("SELECT ifnull(ClientCode, '-') || '/' || "
                                          "ifnull(Rate, '-') || '/' || ifnull(SyncId, '-') "
                                          "|| '/' || Private || '/' || (ClientId = %1)")
                               .arg(1200 + mask)
                           + where)
                      .value_or(QString()),
                  QStringLiteral("%1/%2/%3/%4/%5")
                      .arg(mask & 1 ? QStringLiteral("c%1").arg(mask) : QStringLiteral("-"))
                      .arg(mask & 2 ? QStringLiteral("%1.0").arg(mask) : QStringLiteral("-"))
                      .arg(mask & 4 ? QString::number(mask) : QStringLiteral("-"))
                      .arg(mask & 8 ? 1 : 0)
                      .arg(mask & 16 ? 1 : 0));
    }
}

// A single-table write runs without a savepoint of its own: a failed one inside a
// transaction undoes itself alone, and the transaction goes on.
TEST_F(RecordsetStorage, AFailedWriteInsideATransactionLeavesTheTransactionsOtherWrites)
{
    CDaoWorkspace &ws = *db.workspace();
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient"));
    ws.BeginTrans();
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Gamma"));
    rs.Update();
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value(QString(70, QLatin1Char('x'))));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), errFieldTooSmall);
    rs.MoveFirst();
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Acme Ltd"));
    rs.Update();
    ws.CommitTrans();
    EXPECT_EQ(value("SELECT group_concat(ClientName, ',') FROM (SELECT ClientName FROM "
                    "tblClient ORDER BY ClientId)"),
              QStringLiteral("Acme Ltd,Beta,Gamma"));
}
