// Compaction, repair and replacement of database files, with other connections open on them.
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"

#include "RawDb.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

using namespace hvdb;
using hvtest::capture;
using hvtest::RawDb;

namespace {

// A file with AutoNumber keys, an index, free pages left by a delete, and WAL on.
void fillDatabase(const QString &path)
{
    RawDb c(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_EQ(c.tryExec("PRAGMA journal_mode = WAL;"
                        "CREATE TABLE tblClient (ClientId INTEGER PRIMARY KEY AUTOINCREMENT,"
                        "  ClientName VARCHAR(64) COLLATE NOCASE, Notes TEXT);"
                        "CREATE INDEX ixClientName ON tblClient (ClientName);"
                        "WITH RECURSIVE n(i) AS"
                        "  (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                        "  INSERT INTO tblClient (ClientName, Notes)"
                        "  SELECT printf('Client %05d', i), printf('%0200d', i) FROM n;"
                        "DELETE FROM tblClient WHERE ClientId > 1000;"),
              SQLITE_OK)
        << sqlite3_errmsg(c.handle());
}

} // namespace

TEST(SupportCompact, CompactAndReplaceUnderASecondConnection)
{
    hvtest::TempDir dir;
    const QString db = dir.file(QStringLiteral("horavant.mdb"));
    fillDatabase(db);

    // The document (or the conduit in another process) keeps its connection open throughout.
    RawDb other(db);
    ASSERT_EQ(other.text("SELECT count(*) FROM tblClient"), QStringLiteral("1000"));
    ASSERT_NE(other.text("PRAGMA freelist_count"), QStringLiteral("0"));

    const QString tmp = dir.file(QStringLiteral("HorvtrakTMP.mdb"));
    CDaoWorkspace::CompactDatabase(db, tmp, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0"));
    {
        RawDb compacted(tmp);
        EXPECT_EQ(compacted.text("SELECT count(*) FROM tblClient"), QStringLiteral("1000"));
        EXPECT_EQ(compacted.text("PRAGMA freelist_count"), QStringLiteral("0"));
        // AutoNumber keys are never handed out twice, compacted or not.
        EXPECT_EQ(compacted.text("SELECT seq FROM sqlite_sequence WHERE name = 'tblClient'"),
                  QStringLiteral("3000"));
        EXPECT_EQ(compacted.text("PRAGMA integrity_check"), QStringLiteral("ok"));
        // Something the old file does not hold, to see which content a reader gets.
        ASSERT_EQ(compacted.tryExec("INSERT INTO tblClient (ClientName) VALUES ('Marker')"),
                  SQLITE_OK);
    }

    // A reader in the middle of a transaction keeps its snapshot, then sees the new content.
    ASSERT_EQ(other.tryExec("BEGIN"), SQLITE_OK);
    ASSERT_EQ(other.text("SELECT count(*) FROM tblClient"), QStringLiteral("1000"));
    CDaoWorkspace::ReplaceDatabaseFile(tmp, db);
    EXPECT_EQ(other.text("SELECT count(*) FROM tblClient"), QStringLiteral("1000"));
    ASSERT_EQ(other.tryExec("COMMIT"), SQLITE_OK);

    EXPECT_EQ(other.text("SELECT ClientId FROM tblClient WHERE ClientName = 'marker'"),
              QStringLiteral("3001"));
    EXPECT_EQ(other.text("PRAGMA integrity_check"), QStringLiteral("ok"));
    EXPECT_EQ(other.text("PRAGMA freelist_count"), QStringLiteral("0"));
    EXPECT_EQ(other.text("PRAGMA journal_mode"), QStringLiteral("wal"));
    // The second connection goes on writing into the replaced file.
    EXPECT_EQ(other.tryExec("INSERT INTO tblClient (ClientName) VALUES ('After')"), SQLITE_OK);
    EXPECT_EQ(other.text("SELECT max(ClientId) FROM tblClient"), QStringLiteral("3002"));

    // A fresh connection agrees.
    RawDb fresh(db);
    EXPECT_EQ(fresh.text("SELECT count(*) FROM tblClient"), QStringLiteral("1002"));
    EXPECT_EQ(fresh.text("PRAGMA integrity_check"), QStringLiteral("ok"));
}

TEST(SupportCompact, FileErrors)
{
    hvtest::TempDir dir;
    const QString db = dir.file(QStringLiteral("horavant.mdb"));
    const QString missing = dir.file(QStringLiteral("missing.mdb"));
    fillDatabase(db);

    auto e = capture(
        [&] { CDaoWorkspace::CompactDatabase(missing, dir.file(QStringLiteral("x.mdb"))); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3024);
    EXPECT_EQ(e->description(), QStringLiteral("Could not find file '%1'.").arg(missing));

    // An existing target is left as it is.
    const QString existing = dir.file(QStringLiteral("existing.mdb"));
    ASSERT_TRUE(hvtest::writeFile(existing, "keep"));
    e = capture([&] { CDaoWorkspace::CompactDatabase(db, existing); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3204);
    EXPECT_EQ(QFileInfo(existing).size(), 4);

    // A source that is no database leaves no half-written target behind.
    const QString target = dir.file(QStringLiteral("target.mdb"));
    e = capture([&] { CDaoWorkspace::CompactDatabase(existing, target); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3343) << e->what();
    EXPECT_FALSE(QFileInfo::exists(target));

    e = capture([&] { CDaoWorkspace::RepairDatabase(missing); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3024);
    e = capture([&] { CDaoWorkspace::ReplaceDatabaseFile(missing, db); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3024);
    EXPECT_EQ(RawDb(db).text("SELECT count(*) FROM tblClient"), QStringLiteral("1000"));
}

namespace {

// Overwrites `bytes` bytes at the start of each of the pages of a b-tree (table or index).
void damagePages(const QString &path, const QString &object, int offset, const QByteArray &bytes)
{
    QList<qint64> pages;
    {
        RawDb c(path);
        c.exec("PRAGMA journal_mode = DELETE");
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(c.handle(),
                                     "SELECT pageno FROM dbstat WHERE name = ? ORDER BY pageno", -1,
                                     &st, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(c.handle());
        const QByteArray name = object.toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW)
            pages << sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    ASSERT_FALSE(pages.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    for (qint64 page : pages) {
        f.seek((page - 1) * 4096 + offset);
        f.write(bytes);
    }
}

} // namespace

TEST(SupportCompact, RepairRebuildsABrokenIndex)
{
    hvtest::TempDir dir;
    const struct {
        const char *name;
        QByteArray garbage; // written over the start of every page of the index
    } cases[] = {
        {"cell pointers scribbled", QByteArray(8, '\0') + QByteArray(24, '\x7f')},
        {"page type destroyed", QByteArray(32, '\x55')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString db = dir.file(QString::fromLatin1(c.name) + QStringLiteral(".mdb"));
        fillDatabase(db);
        damagePages(db, QStringLiteral("ixClientName"), 0, c.garbage);
        ASSERT_NE(RawDb(db).text("PRAGMA integrity_check"), QStringLiteral("ok"));

        CDaoWorkspace::RepairDatabase(db);

        RawDb after(db);
        EXPECT_EQ(after.text("PRAGMA integrity_check"), QStringLiteral("ok"));
        EXPECT_EQ(after.text("SELECT count(*) FROM tblClient"), QStringLiteral("1000"));
        EXPECT_EQ(after.text("SELECT ClientId FROM tblClient INDEXED BY ixClientName "
                             "WHERE ClientName = 'client 00777'"),
                  QStringLiteral("777"));
        EXPECT_EQ(after.text("SELECT seq FROM sqlite_sequence WHERE name = 'tblClient'"),
                  QStringLiteral("3000"));
    }

    // A sound file is left alone.
    const QString sound = dir.file(QStringLiteral("sound.mdb"));
    fillDatabase(sound);
    const QDateTime before = QFileInfo(sound).lastModified();
    CDaoWorkspace::RepairDatabase(sound);
    EXPECT_EQ(QFileInfo(sound).lastModified(), before);
}

TEST(SupportCompact, RepairGivesUpOnUnreadableTables)
{
    hvtest::TempDir dir;
    const QString db = dir.file(QStringLiteral("horavant.mdb"));
    fillDatabase(db);
    damagePages(db, QStringLiteral("tblClient"), 0, QByteArray(64, '\x55'));

    const auto e = capture([&] { CDaoWorkspace::RepairDatabase(db); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 3049) << e->what();
    EXPECT_TRUE(e->description().startsWith(QStringLiteral("Cannot open database '%1'.").arg(db)));
}
