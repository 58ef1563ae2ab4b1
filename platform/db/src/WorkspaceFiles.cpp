// File-level services of the workspace: compaction, repair and replacement of a database file.
#include "hvdb/DaoWorkspace.h"

#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <vector>

namespace hvdb {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// A connection of its own for one file operation.
class FileConnection
{
public:
    FileConnection(const QString &path, int flags)
    {
        const QByteArray p = QFile::encodeName(path);
        const int rc = sqlite3_open_v2(p.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // Closes the handle before the exception leaves, keeping its message.
            const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> guard(m_db, sqlite3_close_v2);
            m_db = nullptr;
            throwSqliteError(guard.get(), rc, QString());
        }
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }
    ~FileConnection() { sqlite3_close_v2(m_db); }
    FileConnection(const FileConnection &) = delete;
    FileConnection &operator=(const FileConnection &) = delete;

    sqlite3 *get() const { return m_db; }

    void exec(const char *sql)
    {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc, QString::fromUtf8(sql));
    }

    void vacuumInto(const QString &dst)
    {
        static const char sql[] = "VACUUM INTO ?";
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray d = QFile::encodeName(dst);
            sqlite3_bind_text(stmt, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_OK)
            throwSqliteError(m_db, rc, QString::fromLatin1(sql));
    }

    // PRAGMA integrity_check: true when the file is sound. Errors reading the file throw.
    bool integrityOk()
    {
        sqlite3_stmt *stmt = nullptr;
        static const char sql[] = "PRAGMA integrity_check(1)";
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        bool ok = false;
        if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
            ok = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW)
            throwSqliteError(m_db, rc, QString::fromLatin1(sql));
        return ok;
    }

private:
    sqlite3 *m_db = nullptr;
};

void requireExisting(const QString &path)
{
    const QFileInfo fi(path);
    if (!fi.exists() || fi.isDir())
        throwDaoError(errFileNotFound, path);
}

void requireFolder(const QString &path)
{
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throwDaoError(errInvalidPath, path);
}

QString quoteIdent(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Rebuilds the database at src into the new file dst from its schema and table rows. Unlike
// VACUUM, which copies indexes entry by entry, this reads only the tables, so broken indexes
// are rebuilt instead of read.
void rebuildInto(const QString &src, const QString &dst)
{
    FileConnection c(dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    {
        const QByteArray uri = QUrl::fromLocalFile(src).toEncoded() + "?mode=ro";
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(c.get(), "ATTACH ? AS hv_src", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throwSqliteError(c.get(), rc, QStringLiteral("ATTACH"));
    }
    struct Object {
        QString type, name, sql;
    };
    std::vector<Object> objects;
    {
        static const char sql[] =
            "SELECT type, name, sql FROM hv_src.sqlite_schema WHERE sql IS NOT NULL "
            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY "
            "CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 WHEN 'view' THEN 2 ELSE 3 END,"
            " rowid";
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(c.get(), sql, -1, &stmt, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            auto text = [&](int i) {
                return QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
            };
            objects.push_back({text(0), text(1), text(2)});
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throwSqliteError(c.get(), rc, QString::fromLatin1(sql));
    }
    c.exec("BEGIN");
    for (const Object &o : objects) {
        if (o.type != QLatin1String("table"))
            continue;
        c.exec(o.sql.toUtf8().constData());
        // "WHERE 1" keeps SQLite from copying b-trees (and their indexes) wholesale.
        const QString copy = QStringLiteral("INSERT INTO main.%1 SELECT * FROM hv_src.%1 WHERE 1")
                                 .arg(quoteIdent(o.name));
        c.exec(copy.toUtf8().constData());
    }
    // AutoNumber keys continue where they were, never reusing an id.
    if (sqlite3_exec(c.get(), "SELECT 1 FROM hv_src.sqlite_sequence", nullptr, nullptr, nullptr)
        == SQLITE_OK)
        c.exec("DELETE FROM main.sqlite_sequence; "
               "INSERT INTO main.sqlite_sequence SELECT * FROM hv_src.sqlite_sequence");
    // Indexes are built afresh from the copied rows; then views and triggers.
    for (const Object &o : objects)
        if (o.type != QLatin1String("table"))
            c.exec(o.sql.toUtf8().constData());
    c.exec("COMMIT");
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(c.get(), "PRAGMA hv_src.user_version", -1, &stmt, nullptr)
                == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW) {
            const QByteArray set =
                "PRAGMA main.user_version = " + QByteArray::number(sqlite3_column_int(stmt, 0));
            sqlite3_finalize(stmt);
            c.exec(set.constData());
        } else {
            sqlite3_finalize(stmt);
        }
    }
    c.exec("DETACH hv_src");
}

// The integrity check of a file, where a file that cannot even be read counts as unsound.
bool soundFile(const QString &path)
{
    try {
        FileConnection c(path, SQLITE_OPEN_READONLY);
        return c.integrityOk();
    } catch (const CDaoException &) {
        return false;
    }
}

} // namespace

void CDaoWorkspace::CompactDatabase(const QString &src, const QString &dst, const QString &locale,
                                    int options)
{
    // Collation is declared per column and there is nothing to encrypt or convert.
    Q_UNUSED(locale);
    Q_UNUSED(options);
    requireExisting(src);
    if (QFileInfo::exists(dst))
        throwDaoError(errDatabaseExists);
    requireFolder(dst);
    try {
        FileConnection c(src, SQLITE_OPEN_READONLY);
        c.vacuumInto(dst);
    } catch (const CDaoException &) {
        // A half-written copy must not pass for a compacted database.
        QFile::remove(dst);
        throw;
    }
}

void CDaoWorkspace::CompactDatabaseInPlace(const QString &path, const QString &locale, int options)
{
    Q_UNUSED(locale);
    Q_UNUSED(options);
    requireExisting(path);
    FileConnection c(path, SQLITE_OPEN_READWRITE);
    // VACUUM copies the content into a temporary database and writes it back over the file
    // inside one write transaction: no other program can commit between the copy and the
    // replacement, so nothing committed meanwhile is overwritten by an older copy. Readers in
    // other programs keep their snapshot and then read the compacted file.
    c.exec("VACUUM");
    // The compacted pages sit in the log of a WAL file: move them into the file now, so that
    // it shrinks. A reader of another program may keep this from finishing; it then happens at
    // a later checkpoint.
    sqlite3_wal_checkpoint_v2(c.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void CDaoWorkspace::RepairDatabase(const QString &path)
{
    requireExisting(path);
    {
        FileConnection c(path, SQLITE_OPEN_READWRITE);
        try {
            if (c.integrityOk())
                return;
        } catch (const CDaoException &e) {
            // Damage the check cannot get past is left to the rebuild below.
            if (e.code() != errCorrupt)
                throw;
        }
        // Broken indexes are rebuilt from their tables.
        if (sqlite3_exec(c.get(), "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK) {
            try {
                if (c.integrityOk())
                    return;
            } catch (const CDaoException &) {}
        }
    }
    // Otherwise a copy rebuilt from what can still be read replaces the file.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        throwDaoError(errCorrupt, path);
    const QString rebuilt = tmp.filePath(QStringLiteral("repair.db"));
    try {
        rebuildInto(path, rebuilt);
    } catch (const CDaoException &) {
        throwDaoError(errCorrupt, path);
    }
    if (!soundFile(rebuilt))
        throwDaoError(errCorrupt, path);
    ReplaceDatabaseFile(rebuilt, path);
    if (!soundFile(path))
        throwDaoError(errCorrupt, path);
}

void CDaoWorkspace::ReplaceDatabaseFile(const QString &from, const QString &to)
{
    requireExisting(from);
    requireFolder(to);
    FileConnection source(from, SQLITE_OPEN_READONLY);
    FileConnection target(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The backup goes through the target's locks and pager, so readers of `to` in this or
    // another process move to the new content (WAL included) instead of reading torn pages.
    sqlite3_backup *backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup)
        throwSqliteError(target.get(), sqlite3_errcode(target.get()), QString());
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    int rc;
    while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (std::chrono::steady_clock::now() > deadline)
            break;
        QThread::msleep(20);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throwSqliteError(target.get(), rc, QString());
}

} // namespace hvdb
