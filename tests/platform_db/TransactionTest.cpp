// Workspace transactions, and recordsets that meet them or another connection's writes.

#include "EngineFixture.h"

using namespace hvdb;
using namespace enginetest;

using Transactions = EngineTest;

// Goes through the ways a transaction can end: an explicit rollback, a guard that is left without
// commit, and a guard that is committed. Entry 4 is deleted each time, and the count goes from 4
// to 3 after the last one alone.
TEST_F(Transactions, RollbackRestoresAndCommitKeeps)
{
    CDaoWorkspace &ws = *db.workspace();
    EXPECT_EQ(&ws, &CDaoWorkspace::defaultWorkspace());
    // Ending a transaction that was never begun raises 3034 rather than passing unnoticed.
    EXPECT_EQ(errorOf([&] { ws.CommitTrans(); }), 3034);
    EXPECT_EQ(errorOf([&] { ws.Rollback(); }), 3034);

    ws.BeginTrans();
    db.Execute(QStringLiteral("DELETE FROM tblTime WHERE TimeId = 4"), dbFailOnError);
    // Opened inside the transaction, so the direct DELETE and the row added through the recordset
    // must both be undone by the one rollback.
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient"));
    rs.AddNew();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Gamma"));
    rs.Update();
    EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 2); // not visible to other connections
    ws.Rollback();
    EXPECT_FALSE(ws.InTransaction());
    EXPECT_EQ(count("SELECT count(*) FROM tblTime"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM tblClient"), 2);
    // The row added inside the rolled-back transaction is gone for the recordset too.
    rs.SetBookmark(rs.GetLastModifiedBookmark());
    // Moving to the bookmark is allowed; reading a field is what reports the row as deleted.
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(QStringLiteral("ClientName")); }), 3167);

    {
        TransactionGuard guard(ws);
        db.Execute(QStringLiteral("DELETE FROM tblTime WHERE TimeId = 4"), dbFailOnError);
    } // not committed: rolled back
    EXPECT_EQ(count("SELECT count(*) FROM tblTime"), 4);
    {
        TransactionGuard guard(ws);
        db.Execute(QStringLiteral("DELETE FROM tblTime WHERE TimeId = 4"), dbFailOnError);
        // Once committed, the guard has nothing left to undo when the block ends.
        guard.commit();
    }
    EXPECT_EQ(count("SELECT count(*) FROM tblTime"), 3);
    EXPECT_FALSE(ws.InTransaction());
}

TEST_F(Transactions, SpanEveryDatabaseOfTheWorkspace)
{
    // A workspace of its own, apart from the default one that db uses. It is declared before the
    // databases and so outlives them.
    CDaoWorkspace ws;
    CDaoDatabase first(&ws), second(&ws);
    first.Open(path);
    const QString other = dir.file(QStringLiteral("other.mdb"));
    rawExec(other, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
    second.Open(other);
    // Called once on the workspace, after both databases are open, and it must cover the two files
    // alike: each loses its 4 entries and has them back after the single rollback.
    ws.BeginTrans();
    first.Execute(QStringLiteral("DELETE FROM tblTime"), dbFailOnError);
    second.Execute(QStringLiteral("DELETE FROM tblTime"), dbFailOnError);
    ws.Rollback();
    EXPECT_EQ(count("SELECT count(*) FROM tblTime"), 4);
    EXPECT_EQ(rawCount(other, QStringLiteral("SELECT count(*) FROM tblTime")), 4);
    // The default workspace holds no transaction of this one.
    EXPECT_FALSE(CDaoWorkspace::defaultWorkspace().InTransaction());
}

TEST_F(Transactions, ARecordsetBeingReadSurvivesTransactions)
{
    rawExec(path,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 200) INSERT INTO tblSync (TableId, HpcId) "
                           "SELECT 5, i FROM n;"));
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblSync ORDER BY SyncId"));
    // Starts on row 1, so ten moves lead to row 11.
    for (int i = 0; i < 10; ++i)
        rs.MoveNext();
    CDaoWorkspace &ws = *db.workspace();
    ws.BeginTrans();
    // Changes the current row through the recordset, and then row 100 by a direct statement. The
    // recordset thus has to go on reading across its own write, a foreign one, and the rollback of
    // both.
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("DirtyBits"), Value(std::int32_t(1)));
    rs.Update();
    db.Execute(QStringLiteral("UPDATE tblSync SET DirtyBits = 7 WHERE SyncId = 100"),
               dbFailOnError);
    rs.MoveNext();
    ws.Rollback();
    rs.MoveNext();
    // Row 11 before the transaction, 12 by the move inside it, 13 by the move after the rollback:
    // no row is skipped or read twice.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("SyncId")).toLong(), 13);
    ws.BeginTrans();
    db.Execute(QStringLiteral("UPDATE tblSync SET DirtyBits = 9 WHERE SyncId = 150"),
               dbFailOnError);
    ws.CommitTrans();
    // Counts the current row and those before it. The loop adds the 189 rows that follow, which
    // makes 202: the 200 inserted above and the 2 that were there already.
    long rows = 13;
    while (true) {
        rs.MoveNext();
        if (rs.IsEOF())
            break;
        ++rows;
        if (rs.GetFieldValue(QStringLiteral("SyncId")).toLong() == 150) {
            // Row 150 had not been reached when it was changed, so the recordset must show the
            // committed 9 and not the value from when it was opened.
            EXPECT_EQ(rs.GetFieldValue(QStringLiteral("DirtyBits")).toLong(), 9);
        }
    }
    EXPECT_EQ(rows, 202);
    // 1 and 7 were written inside the transaction that was rolled back.
    EXPECT_EQ(count("SELECT count(*) FROM tblSync WHERE DirtyBits IN (1, 7)"), 0);
}

TEST_F(Transactions, RowDeletedByAnotherConnectionIsReportedDeleted)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblTime.*, tblClient.ClientName FROM tblTime LEFT JOIN "
                           "tblClient ON tblTime.ClientId = tblClient.ClientId ORDER BY TimeId"));
    // Moves over entries 1 and 2, so the recordset has already read them, and entry 3, when they
    // change.
    rs.MoveNext();
    rs.MoveNext(); // on TimeId 3
    // Another program (the conduit) deletes entries 2 and 3 and renames client 1.
    CDaoDatabase other;
    other.Open(path);
    other.Execute(QStringLiteral("DELETE FROM tblTime WHERE TimeId IN (2, 3)"), dbFailOnError);
    other.Execute(QStringLiteral("UPDATE tblClient SET ClientName = 'Acme Ltd' WHERE ClientId = 1"),
                  dbFailOnError);

    rs.MovePrev(); // TimeId 2: the move succeeds, the row reads as deleted
    // Positions count from 0, and the deleted entry keeps its place: TimeId 2 is still position 1.
    EXPECT_EQ(rs.GetAbsolutePosition(), 1);
    EXPECT_EQ(errorOf([&] { rs.GetFieldValue(QStringLiteral("Reference")); }), 3167);
    rs.MovePrev();
    // Entry 1 had been read before, yet shows the new client name, so moving back reads the row
    // afresh, joined table included.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("ClientName")).toString(),
              QStringLiteral("Acme Ltd"));
    rs.SetAbsolutePosition(2);
    // Position 2 is the deleted entry 3. Edit refuses it at once, without waiting for Update.
    EXPECT_EQ(errorOf([&] { rs.Edit(); }), 3167);
    rs.MoveNext(); // TimeId 4 was never reached: it is read now
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("TimeId")).toLong(), 4);

    // An update of a row deleted after it was read.
    rs.MoveFirst();
    // The row still exists when Edit is called and is deleted before Update, so it is Update that
    // must notice that there is nothing left to change.
    rs.Edit();
    other.Execute(QStringLiteral("DELETE FROM tblTime WHERE TimeId = 1"), dbFailOnError);
    rs.SetFieldValue(QStringLiteral("Reference"), Value("late"));
    EXPECT_EQ(errorOf([&] { rs.Update(); }), 3167);
    EXPECT_EQ(errorOf([&] { rs.Delete(); }), 3167);
}

TEST_F(Transactions, AnotherConnectionSeesCommitsOnly)
{
    CDaoWorkspace ws;
    CDaoDatabase mine(&ws);
    mine.Open(path);
    ws.BeginTrans();
    mine.Execute(QStringLiteral("UPDATE tblClient SET ClientName = 'Acme Ltd' WHERE ClientId = 1"),
                 dbFailOnError);
    // Opened while the change is still uncommitted, so it must show the old name.
    CDaoRecordset other(&db);
    other.Open(dbOpenSnapshot,
               QStringLiteral("SELECT ClientName FROM tblClient WHERE ClientId = 1"));
    EXPECT_EQ(other.GetFieldValue(0).toString(), QStringLiteral("Acme"));
    ws.CommitTrans();
    // The recordset is a snapshot, so it is filled again before the committed name is looked for.
    other.Requery();
    EXPECT_EQ(other.GetFieldValue(0).toString(), QStringLiteral("Acme Ltd"));
}

// A loop that deletes each row it reads through the same connection: a snapshot or
// forward-only set set aside by the write must still visit every row it had to visit.
TEST_F(Transactions, ASnapshotReadWhileItsRowsAreDeletedVisitsEveryRow)
{
    for (const int type : {dbOpenSnapshot, dbOpenForwardOnly}) {
        SCOPED_TRACE(type);
        // Leaves the first two rows and adds 20, so both recordset types start from the same
        // number of rows to visit.
        rawExec(path,
                QStringLiteral("DELETE FROM tblSync WHERE SyncId > 2;"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                               "FROM n WHERE i < 20) INSERT INTO tblSync (TableId, HpcId) "
                               "SELECT 5, i FROM n;"));
        CDaoRecordset rs(&db);
        rs.Open(type,
                QStringLiteral("SELECT SyncId FROM tblSync WHERE SyncId > 2 ORDER BY SyncId"));
        int visited = 0;
        // The move to the next row comes after the current one has been deleted, so the recordset
        // cannot find its place by looking for that row in the table.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const long id = rs.GetFieldValue(0).toLong();
            db.Execute(QStringLiteral("DELETE FROM tblSync WHERE SyncId = %1").arg(id),
                       dbFailOnError);
            ++visited;
        }
        EXPECT_EQ(visited, 20);
        EXPECT_EQ(count("SELECT count(*) FROM tblSync WHERE SyncId > 2"), 0);
    }
}

// Rows without a row of the many side (an outer join) after the reader stepped aside for a
// write: each is still listed once.
TEST_F(Transactions, OuterJoinRowsAreNotListedTwiceAfterAWrite)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset,
            QStringLiteral("SELECT tblClient.ClientName, tblClientInfo.CityName FROM tblClient "
                           "LEFT JOIN tblClientInfo ON tblClientInfo.ClientId = tblClient.ClientId "
                           "ORDER BY tblClient.ClientId"));
    // The first row is already current at this point. The write goes to a table outside the join,
    // so the joined rows themselves do not change and any repeated name would come from the way
    // reading is taken up again.
    db.Execute(QStringLiteral("UPDATE tblSync SET DirtyBits = 1"), dbFailOnError);
    QStringList names;
    for (; !rs.IsEOF(); rs.MoveNext())
        names << rs.GetFieldValue(QStringLiteral("ClientName")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Acme"), QStringLiteral("Beta")}));
    // The count is checked after the walk to the end, where it must match the two names and hold
    // no row twice.
    EXPECT_EQ(rs.GetRecordCount(), 2);
}
