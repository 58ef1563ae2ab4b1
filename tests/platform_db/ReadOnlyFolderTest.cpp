// A database in WAL mode in a folder the user cannot write: it opens for reading, and the first
// write fails with 3027. The checks run as a user without write access to the folder (a child
// that gives up root's rights first, since root may write anywhere).

#include "ChildProcess.h"
#include "EngineFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>

using namespace hvdb;
using namespace enginetest;

namespace {

constexpr uid_t kNobody = 65534;

// What the reading program found, as an exit code: 0 all as expected, else the first step
// that went wrong.
int readWithoutWriteAccess(const QString &path, long clients)
{
    if (geteuid() == 0
        && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 10;
    CDaoWorkspace ws;
    CDaoDatabase db(&ws);
    if (errorOf([&] { db.Open(path); }) != 0)
        return 11;
    CDaoRecordset rs(&db);
    rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM tblClient ORDER BY ClientId"));
    rs.MoveLast();
    if (rs.GetRecordCount() != clients)
        return 12;
    if (db.GetProperty(QStringLiteral("SchemaVersion")).toLong() != 2020)
        return 13;
    if (errorOf([&] { db.Execute(QStringLiteral("DELETE FROM tblTime"), dbFailOnError); })
        != errReadOnly)
        return 14;
    rs.MoveFirst();
    if (errorOf([&] {
            rs.Edit();
            rs.SetFieldValue(QStringLiteral("ClientName"), Value("x"));
            rs.Update();
        })
        != errReadOnly)
        return 15;
    // A transaction that only reads is fine.
    ws.BeginTrans();
    ws.CommitTrans();
    return 0;
}

} // namespace

TEST(ReadOnlyFolder, AWalDatabaseOpensForReadingAndFailsAtTheFirstWrite)
{
    // Alone on the file (writable, but its folder is not), and beside a program that has it
    // open with its -wal and -shm files and has written to it (the file then read-only).
    for (const bool writerOpen : {false, true}) {
        SCOPED_TRACE(writerOpen ? "beside a writer" : "alone");
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/hvro-XXXXXX"));
        const QString path = dir.filePath(QStringLiteral("data.mdb"));
        rawExec(path, QString::fromUtf8(kSchema) + QString::fromUtf8(kRows), true);
        {
            CDaoDatabase db;
            db.Open(path); // switches the file to WAL
        }
        ASSERT_EQ(fileBytes(path).at(18), 2); // the header's WAL mark
        ASSERT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
        const QByteArray file = QFile::encodeName(path);
        chmod(file.constData(), 0666);
        std::unique_ptr<hvtest::RawDb> writer;
        long clients = 2;
        if (writerOpen) {
            writer = std::make_unique<hvtest::RawDb>(path);
            writer->exec(QStringLiteral("INSERT INTO tblClient (ClientName) VALUES ('Gamma')"));
            clients = 3;
            chmod(file.constData(), 0444);
        }
        chmod(QFile::encodeName(dir.path()).constData(), 0555);
        ChildProcess reader([&] { return readWithoutWriteAccess(path, clients); });
        EXPECT_EQ(reader.wait(), 0);
        chmod(QFile::encodeName(dir.path()).constData(), 0755);
        EXPECT_EQ(rawCount(path, QStringLiteral("SELECT count(*) FROM tblTime")), 4);
    }
}
