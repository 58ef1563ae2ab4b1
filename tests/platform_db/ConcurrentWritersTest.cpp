// Two programs writing one database: optimistic locking at Update (3197), transactions that
// wait for the other writer, 3218 only after the busy timeout.

#include "ChildProcess.h"
#include "EngineFixture.h"

#include <chrono>

using namespace hvdb;
using namespace enginetest;

using ConcurrentWriters = EngineTest;

namespace {

const QString kCounterRow =
    QStringLiteral("SELECT SyncId, DirtyBits FROM tblSync WHERE SyncId = 1");

// Adds one to the counter through a dynaset; false when Update met another program's change.
bool increment(CDaoRecordset &rs)
{
    rs.Move(0); // the row as it is now
    rs.Edit();
    rs.SetFieldValue(
        QStringLiteral("DirtyBits"),
        Value(std::int32_t(rs.GetFieldValue(QStringLiteral("DirtyBits")).toLong() + 1)));
    try {
        rs.Update();
        return true;
    } catch (const CDaoException &e) {
        if (e.code() != errWriteConflict)
            throw;
        return false;
    }
}

// A program that adds `times` to the counter, each Edit/Update alone or in a transaction of
// its own. Exits with 0, or 1 when a write failed otherwise than by a conflict.
int incrementer(const QString &path, int times, bool inTransactions)
{
    CDaoWorkspace ws;
    CDaoDatabase db(&ws);
    db.Open(path);
    if (!inTransactions) {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, kCounterRow);
        for (int done = 0; done < times;)
            done += increment(rs) ? 1 : 0;
        return 0;
    }
    // The reading before the writing inside the transaction is what used to fail at once.
    for (int i = 0; i < times; ++i) {
        // BeginTrans waits for the other writer; on a heavily loaded machine the busy timeout
        // can still run out while the other program keeps the lock busy, which is no lost
        // update: try again (BeginTransWaitsForAnotherWriter tests the wait itself).
        for (;;) {
            try {
                ws.BeginTrans();
                break;
            } catch (const CDaoException &e) {
                if (e.code() != errLocked)
                    throw;
            }
        }
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, kCounterRow);
        if (!increment(rs))
            return 1; // the write lock is held from BeginTrans: nobody can come between
        rs.Close();
        ws.CommitTrans();
    }
    return 0;
}

} // namespace

TEST_F(ConcurrentWriters, TwoProgramsIncrementingOneFieldLoseNoUpdate)
{
    constexpr int kTimes = 400;
    for (const bool inTransactions : {false, true}) {
        SCOPED_TRACE(inTransactions ? "each in a transaction" : "each alone");
        rawExec(path, QStringLiteral("UPDATE tblSync SET DirtyBits = 0 WHERE SyncId = 1"));
        ChildProcess a([&] { return incrementer(path, kTimes, inTransactions); });
        ChildProcess b([&] { return incrementer(path, kTimes, inTransactions); });
        ASSERT_TRUE(a.started() && b.started());
        EXPECT_EQ(a.wait(), 0);
        EXPECT_EQ(b.wait(), 0);
        EXPECT_EQ(count("SELECT DirtyBits FROM tblSync WHERE SyncId = 1"), 2 * kTimes);
    }
}

// Edit, another program changes the row, Update: nothing is written where the row changed.
TEST_F(ConcurrentWriters, UpdateAfterAnotherProgramsChangeFailsAndWritesNothing)
{
    const QString joined = QStringLiteral(
        "SELECT tblTime.TimeId, tblTime.Reference, tblTime.Notes, tblClient.ClientName, "
        "tblClient.ClientCode FROM tblTime INNER JOIN tblClient ON tblTime.ClientId = "
        "tblClient.ClientId WHERE tblTime.TimeId = 1");
    struct Case {
        const char *name;
        const char *otherWrite; // run by the other program between Edit and Update
        const char *field;      // what this program changes
        int code;
    };
    const Case cases[] = {
        {"same field", "UPDATE tblTime SET Reference = 'theirs' WHERE TimeId = 1", "Reference",
         errWriteConflict},
        {"other field of the row", "UPDATE tblTime SET Notes = 'theirs' WHERE TimeId = 1",
         "Reference", errWriteConflict},
        {"row deleted", "DELETE FROM tblTime WHERE TimeId = 1", "Reference", errRecordDeleted},
        // Only the rows written are compared: the joined client is not written.
        {"joined row not written", "UPDATE tblClient SET ClientName = 'theirs' WHERE ClientId = 1",
         "Reference", 0},
        {"joined row written", "UPDATE tblClient SET ClientCode = 'TH' WHERE ClientId = 1",
         "ClientName", errWriteConflict},
        {"nothing changed", "SELECT 1", "Reference", 0},
    };
    const QString state = QStringLiteral(
        "SELECT Reference || '|' || ifnull(Notes, '') || '|' || ClientName || '|' || ClientCode "
        "FROM tblTime JOIN tblClient USING (ClientId) WHERE TimeId = 1");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = dir.file(QStringLiteral("case%1.mdb").arg(++n));
        rawExec(file, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
        CDaoDatabase mine;
        mine.Open(file);
        CDaoRecordset rs(&mine);
        rs.Open(dbOpenDynaset, joined);
        rs.Edit();
        rs.SetFieldValue(QString::fromUtf8(c.field), Value("mine"));
        Signal wrote;
        ChildProcess other([&] {
            hvtest::RawDb(file).exec(QString::fromUtf8(c.otherWrite));
            wrote.raise();
            return 0;
        });
        wrote.await();
        EXPECT_EQ(other.wait(), 0);
        const QString theirs = rawValue(file, state);
        EXPECT_EQ(errorOf([&] { rs.Update(); }), c.code);
        if (c.code != 0) {
            EXPECT_EQ(rawValue(file, state), theirs);
            EXPECT_EQ(rs.GetEditMode(), dbEditNone);
        } else {
            EXPECT_EQ(rs.GetFieldValue(QString::fromUtf8(c.field)).toString(),
                      QStringLiteral("mine"));
        }
    }
}

TEST_F(ConcurrentWriters, TheConflictIsReportedWithJetsText)
{
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient WHERE ClientId = 1"));
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Acme Ltd"));
    rawExec(path, QStringLiteral("UPDATE tblClient SET Rate = 90 WHERE ClientId = 1"));
    const auto e = hvtest::capture([&] { rs.Update(); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3197);
    EXPECT_EQ(e->description(),
              QStringLiteral("The database engine stopped the process because you and another "
                             "user are attempting to change the same data at the same time."));
    // The set shows the other program's row; a new Edit and Update go through.
    EXPECT_EQ(rs.GetFieldValue(QStringLiteral("Rate")).toDouble(), 90.0);
    rs.Edit();
    rs.SetFieldValue(QStringLiteral("ClientName"), Value("Acme Ltd"));
    rs.Update();
    EXPECT_EQ(value("SELECT ClientName || '/' || Rate FROM tblClient WHERE ClientId = 1"),
              QStringLiteral("Acme Ltd/90.0"));
}

// Another program holds the write lock: BeginTrans waits for it, and gives up with 3218 only
// after the busy timeout.
TEST_F(ConcurrentWriters, BeginTransWaitsForAnotherWriter)
{
    struct Case {
        int holdMs; // 0: until this program has given up
        int code;
    };
    for (const Case c : {Case{1000, 0}, Case{0, errLocked}}) {
        SCOPED_TRACE(c.holdMs);
        Signal locked, release;
        ChildProcess holder([&] {
            hvtest::RawDb raw(path);
            raw.exec(QStringLiteral("BEGIN IMMEDIATE"));
            raw.exec(QStringLiteral("UPDATE tblSync SET DirtyBits = 5 WHERE SyncId = 1"));
            locked.raise();
            if (c.holdMs > 0)
                usleep(useconds_t(c.holdMs) * 1000);
            else
                release.await();
            raw.exec(QStringLiteral("COMMIT"));
            return 0;
        });
        locked.await();
        CDaoWorkspace &ws = *db.workspace();
        const auto started = std::chrono::steady_clock::now();
        const int code = errorOf([&] { ws.BeginTrans(); });
        const auto waited = std::chrono::steady_clock::now() - started;
        release.raise();
        EXPECT_EQ(holder.wait(), 0);
        EXPECT_EQ(code, c.code);
        if (c.code == 0) {
            EXPECT_GE(waited, std::chrono::milliseconds(800));
            // The transaction sees the other program's commit and writes after it.
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, kCounterRow);
            EXPECT_EQ(rs.GetFieldValue(QStringLiteral("DirtyBits")).toLong(), 5);
            rs.Edit();
            rs.SetFieldValue(QStringLiteral("DirtyBits"), Value(std::int32_t(6)));
            rs.Update();
            rs.Close();
            ws.CommitTrans();
            EXPECT_EQ(count("SELECT DirtyBits FROM tblSync WHERE SyncId = 1"), 6);
        } else {
            EXPECT_GE(waited, std::chrono::milliseconds(4500));
            EXPECT_FALSE(ws.InTransaction());
        }
    }
}
