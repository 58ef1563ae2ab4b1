// A workspace transaction over two database files commits them one after the other: the file
// the caller names with SetCommitLast commits after the others, so that a kill between the two
// commits never leaves it ahead of them.

#include "ChildProcess.h"
#include "EngineFixture.h"

#include <chrono>
#include <csignal>

using namespace hvdb;
using namespace enginetest;

namespace {

struct Files {
    hvtest::TempDir dir;
    QString local = dir.file(QStringLiteral("local.mdb"));
    QString master = dir.file(QStringLiteral("master.mdb"));
    Files()
    {
        rawExec(local, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
        rawExec(master, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
    }
};

const QString kBatch = QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('batch')");
const QString kBatchCount =
    QStringLiteral("SELECT count(*) FROM tblClient WHERE ClientName = 'batch'");

int appendName(void *names, const char *name)
{
    static_cast<QStringList *>(names)->append(QString::fromUtf8(name));
    return 0;
}

} // namespace

TEST(TwoFileTransactions, CommitTransCommitsTheCommitLastDatabaseAfterTheOthers)
{
    Files files;
    CDaoWorkspace ws;
    CDaoDatabase local(&ws), master(&ws);
    local.Open(files.local);
    master.Open(files.master);
    struct Case {
        CDaoDatabase *last;
        QStringList order;
    };
    const Case cases[] = {
        {nullptr, {QStringLiteral("local"), QStringLiteral("master")}}, // as they joined
        {&local, {QStringLiteral("master"), QStringLiteral("local")}},
        {&master, {QStringLiteral("local"), QStringLiteral("master")}},
    };
    for (const Case &c : cases) {
        QStringList order;
        sqlite3_commit_hook(
            local.handle(), [](void *o) { return appendName(o, "local"); }, &order);
        sqlite3_commit_hook(
            master.handle(), [](void *o) { return appendName(o, "master"); }, &order);
        ws.SetCommitLast(c.last);
        ws.BeginTrans();
        local.Execute(kBatch, dbFailOnError);
        master.Execute(kBatch, dbFailOnError);
        ws.CommitTrans();
        EXPECT_EQ(order, c.order);
        sqlite3_commit_hook(local.handle(), nullptr, nullptr);
        sqlite3_commit_hook(master.handle(), nullptr, nullptr);
    }
    EXPECT_EQ(rawCount(files.local, kBatchCount), 3);
    EXPECT_EQ(rawCount(files.master, kBatchCount), 3);
    // A database that leaves the workspace is no longer the one to commit last.
    ws.SetCommitLast(&master);
    master.Close();
    {
        CDaoDatabase gone(&ws);
        ws.SetCommitLast(&gone);
    }
    EXPECT_EQ(ws.GetCommitLast(), nullptr);
}

// The program is killed while the second file commits, the worst moment: the file committed
// first holds the batch, the other does not.
TEST(TwoFileTransactions, AKillBetweenTheCommitsNeverLeavesTheCommitLastFileAhead)
{
    for (const bool localLast : {true, false}) {
        SCOPED_TRACE(localLast ? "local commits last" : "in the order they joined");
        Files files;
        ChildProcess program([&] {
            CDaoWorkspace ws;
            CDaoDatabase local(&ws), master(&ws);
            local.Open(files.local);
            master.Open(files.master);
            if (localLast)
                ws.SetCommitLast(&local);
            sqlite3 *second = localLast ? local.handle() : master.handle();
            sqlite3_commit_hook(
                second,
                [](void *) {
                    raise(SIGKILL);
                    return 0;
                },
                nullptr);
            ws.BeginTrans();
            local.Execute(kBatch, dbFailOnError);
            master.Execute(kBatch, dbFailOnError);
            ws.CommitTrans();
            return 0;
        });
        EXPECT_EQ(program.wait(), -SIGKILL);
        EXPECT_EQ(rawCount(files.local, kBatchCount), localLast ? 0 : 1);
        EXPECT_EQ(rawCount(files.master, kBatchCount), localLast ? 1 : 0);
    }
}

// Two connections of one workspace to the same file: the first takes the write lock, the
// second begins without it instead of waiting for its own workspace.
TEST(TwoFileTransactions, TwoConnectionsToOneFileBeginAtOnce)
{
    Files files;
    CDaoWorkspace ws;
    CDaoDatabase first(&ws), second(&ws);
    first.Open(files.local);
    second.Open(files.local);
    const auto started = std::chrono::steady_clock::now();
    ws.BeginTrans();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    first.Execute(kBatch, dbFailOnError);
    EXPECT_EQ(errorOf([&] {
                  CDaoRecordset rs(&second);
                  rs.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM tblClient"));
              }),
              0);
    ws.CommitTrans();
    EXPECT_EQ(rawCount(files.local, kBatchCount), 1);
}
