// Compacting a database file while another program keeps writing into it: every row the other
// program committed is in the compacted file.

#include "ChildProcess.h"
#include "EngineFixture.h"

#include <QThread>

#include <chrono>

using namespace hvdb;
using namespace enginetest;

namespace {

// Clients, a quarter of them deleted, so that a compaction has work to do and
// takes long enough for the writer to commit during it.
void fillWithFreePages(const QString &path)
{
    rawExec(path,
            QString::fromUtf8(kSchema)
                + QStringLiteral("PRAGMA journal_mode = WAL;"
                                 "WITH RECURSIVE n(i) AS"
                                 "  (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                                 "  INSERT INTO tblClient (ClientName, ClientCode)"
                                 "  SELECT printf('Filler %05d', i), printf('%016d', i) FROM n;"
                                 "DELETE FROM tblClient WHERE ClientId > 15000;"),
            true);
}

// The other program: commits the rows "Writer 1", "Writer 2", ... one statement each, with a
// short pause after each, until `stop` exists, retrying a row that met the lock. Writes how
// many it committed to `done`.
int writer(const QString &path, const QString &stop, const QString &done)
{
    CDaoWorkspace ws;
    CDaoDatabase db(&ws);
    db.Open(path);
    int committed = 0;
    while (!QFile::exists(stop)) {
        try {
            db.Execute(QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('Writer %1')")
                           .arg(committed + 1),
                       dbFailOnError);
            ++committed;
        } catch (const CDaoException &e) {
            if (e.code() != errLocked)
                return 1;
        }
        QThread::msleep(2);
    }
    return hvtest::writeFile(done, QByteArray::number(committed)) ? 0 : 2;
}

// Creates the file that stops the writer when the test leaves, by failure too.
struct StopFile {
    QString path;
    ~StopFile() { hvtest::writeFile(path, "stop"); }
};

} // namespace

TEST(CompactWhileWriting, EveryRowAnotherProgramCommitsIsKept)
{
    hvtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("horavant.mdb"));
    const QString stop = dir.file(QStringLiteral("stop"));
    const QString done = dir.file(QStringLiteral("done"));
    fillWithFreePages(path);
    const long pagesBefore = rawCount(path, QStringLiteral("PRAGMA page_count"));
    const QString writerRows =
        QStringLiteral("SELECT count(*) FROM tblClient WHERE ClientName LIKE 'Writer %'");

    ChildProcess child([&] { return writer(path, stop, done); });
    const StopFile stopOnExit{stop};
    ASSERT_TRUE(child.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rawCount(path, writerRows) < 5 && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(5);

    // Each compaction reads the file for a while; the writer goes on committing meanwhile.
    for (int i = 0; i < 5; ++i)
        CDaoWorkspace::CompactDatabaseInPlace(path);
    const long writtenWhileCompacting = rawCount(path, writerRows);
    ASSERT_TRUE(hvtest::writeFile(stop, "stop"));
    ASSERT_EQ(child.wait(), 0);

    const long committed = fileBytes(done).toLong();
    EXPECT_GT(committed, 5);
    EXPECT_GE(committed, writtenWhileCompacting);
    // Exactly the rows it committed, none missing in between.
    EXPECT_EQ(rawCount(path, writerRows), committed);
    EXPECT_EQ(rawValue(path,
                       QStringLiteral("SELECT max(CAST(substr(ClientName, 8) AS INTEGER)) "
                                      "FROM tblClient WHERE ClientName LIKE 'Writer %'")),
              QString::number(committed));
    EXPECT_EQ(rawCount(path,
                       QStringLiteral("SELECT count(*) FROM tblClient WHERE ClientName "
                                      "LIKE 'Filler %'")),
              15000);
    EXPECT_EQ(rawValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_LT(rawCount(path, QStringLiteral("PRAGMA page_count")), pagesBefore * 9 / 10);
}

TEST(CompactWhileWriting, InPlaceFailuresLeaveTheFileAsItWas)
{
    hvtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("horavant.mdb"));
    fillWithFreePages(path);
    const QString clients = QStringLiteral("SELECT count(*) FROM tblClient");

    EXPECT_EQ(errorOf([&] {
                  CDaoWorkspace::CompactDatabaseInPlace(dir.file(QStringLiteral("gone.mdb")));
              }),
              errFileNotFound);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("gone.mdb"))));

    const QString notADatabase = dir.file(QStringLiteral("notes.mdb"));
    ASSERT_TRUE(hvtest::writeFile(notADatabase, QByteArray(4096, 'x')));
    EXPECT_EQ(errorOf([&] { CDaoWorkspace::CompactDatabaseInPlace(notADatabase); }),
              errUnrecognizedFormat);
    EXPECT_EQ(fileBytes(notADatabase), QByteArray(4096, 'x'));

    // Another program in the middle of a write: the compaction waits for it, then gives up.
    {
        hvtest::RawDb other(path);
        ASSERT_EQ(other.tryExec("BEGIN IMMEDIATE; INSERT INTO tblClient (ClientName) "
                                "VALUES ('Pending')"),
                  SQLITE_OK);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(errorOf([&] { CDaoWorkspace::CompactDatabaseInPlace(path); }), errLocked);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
        ASSERT_EQ(other.tryExec("COMMIT"), SQLITE_OK);
    }
    EXPECT_EQ(rawCount(path, clients), 15001);
    EXPECT_GT(rawCount(path, QStringLiteral("PRAGMA freelist_count")), 0);
    CDaoWorkspace::CompactDatabaseInPlace(path);
    EXPECT_EQ(rawCount(path, clients), 15001);
    EXPECT_EQ(rawCount(path, QStringLiteral("PRAGMA freelist_count")), 0);
}
