#include "link/FileMaster.h"

#include "DatabaseImpl.h"
#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace hvdb::link {

namespace {

constexpr int kBusyTimeoutMs = 5000;

QString quoted(const QString &schema, const QString &table)
{
    QString t = table;
    t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + schema + QStringLiteral("\".\"") + t + QLatin1Char('"');
}

} // namespace

// The master connection's view of names: a link names the master's own table, any other name
// the local file's table of that name.
class FileMaster::Catalog : public jet::SchemaCatalog
{
public:
    Catalog(sqlite3 *db, const jet::SchemaCatalog &local, const std::map<QString, QString> &links)
        : m_inner(jet::makeConnectionCatalog(db)), m_local(local), m_links(links)
    {}

    std::optional<QString> resolveTable(const QString &, bool *) const override
    {
        return std::nullopt;
    }
    std::vector<jet::SchemaColumn> columns(const QString &table) const override
    {
        return m_inner->columns(table);
    }
    std::vector<jet::SchemaForeignKey> foreignKeys(const QString &table) const override
    {
        return m_inner->foreignKeys(table);
    }
    std::optional<QString> linkTarget(const QString &name) const override
    {
        const auto it = m_links.find(name.toLower());
        if (it != m_links.end())
            return quoted(QStringLiteral("main"), it->second);
        bool isView = false;
        if (const auto local = m_local.resolveTable(name, &isView))
            return quoted(QStringLiteral("hvlocal"), *local);
        return std::nullopt;
    }
    qint64 schemaVersion() const override
    {
        return m_inner->schemaVersion() ^ (m_local.schemaVersion() << 1);
    }

private:
    std::unique_ptr<jet::SchemaCatalog> m_inner;
    const jet::SchemaCatalog &m_local;
    const std::map<QString, QString> &m_links;
};

FileMaster::FileMaster(const QString &path, const QString &localPath,
                       const jet::SchemaCatalog &local)
    : m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        throwDaoError(errFileNotFound, path);
    const QByteArray uri = QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded() + "?mode=rw";
    int rc = sqlite3_open_v2(uri.constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
                                 | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    try {
        if (rc != SQLITE_OK)
            throwDaoError(errCannotOpen, path);
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        // Reading the schema now makes a file that is no database fail here.
        exec("SELECT count(*) FROM sqlite_master");
        exec("PRAGMA foreign_keys=ON");
        jet::registerFunctions(m_db);
        if (!readOnly())
            sqlite3_exec(m_db,
                         onNetworkFileSystem(path) ? "PRAGMA journal_mode=DELETE"
                                                   : "PRAGMA journal_mode=WAL",
                         nullptr, nullptr, nullptr);
        if (!localPath.isEmpty()) {
            const QByteArray local =
                QUrl::fromLocalFile(QFileInfo(localPath).absoluteFilePath()).toEncoded()
                + "?mode=ro";
            sqlite3_stmt *st = nullptr;
            rc = sqlite3_prepare_v2(m_db, "ATTACH ? AS hvlocal", -1, &st, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_bind_text(st, 1, local.constData(), int(local.size()), SQLITE_TRANSIENT);
                rc = sqlite3_step(st);
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                throwSqliteError(m_db, rc, QStringLiteral("ATTACH"));
        }
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
    m_catalog = std::make_unique<Catalog>(m_db, local, m_links);
}

FileMaster::~FileMaster()
{
    m_cache.clear();
    m_catalog.reset();
    sqlite3_close_v2(m_db);
}

void FileMaster::exec(const char *sql)
{
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString::fromUtf8(sql));
}

bool FileMaster::readOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}

std::optional<QString> FileMaster::tableName(const QString &name) const
{
    sqlite3_stmt *st = nullptr;
    std::optional<QString> found;
    if (sqlite3_prepare_v2(m_db,
                           "SELECT name FROM main.sqlite_master WHERE type IN ('table', 'view') "
                           "AND name = ?1 COLLATE NOCASE",
                           -1, &st, nullptr)
        == SQLITE_OK) {
        const QByteArray n = name.toUtf8();
        sqlite3_bind_text(st, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return found;
}

void FileMaster::addLink(const QString &name, const QString &sourceTable)
{
    m_links[name.toLower()] = sourceTable;
    m_cache.clear();
}

void FileMaster::removeLink(const QString &name)
{
    m_links.erase(name.toLower());
    m_cache.clear();
}

long FileMaster::execute(const QString &jetSql, int options, const ParamMap &params)
{
    // Jet refuses a write into a read-only master even when no row would change.
    if (readOnly())
        throwDaoError(errNotUpdatableQuery, QString(), QString(), jetSql);
    const bool failOnError = (options & 128) != 0;
    const qint64 version = m_catalog->schemaVersion();
    if (version != m_cacheVersion) {
        m_cache.clear();
        m_cacheVersion = version;
    }
    jet::TranslateOptions opts;
    opts.orIgnore = !failOnError;
    const QString key = jetSql + QLatin1Char('\x1f') + QLatin1Char(failOnError ? '-' : 'i');
    PreparedQuery pq = translateAndPrepareOn(m_db, *m_catalog, m_cache, key, jetSql, opts);
    if (!pq.stmt)
        throwDaoError(errNotSupported);
    const auto link = m_links.find(pq.translation->targetTable.toLower());
    return runTranslatedWrite(m_db, pq.stmt.get(), *pq.translation, failOnError, params, jetSql,
                              link == m_links.end() ? QString() : link->second);
}

void FileMaster::begin(int depth)
{
    if (m_outerDepth == 0) {
        exec(readOnly() ? "BEGIN" : "BEGIN IMMEDIATE");
        m_outerDepth = depth;
    } else {
        exec(QStringLiteral("SAVEPOINT hv_tx%1").arg(depth).toUtf8().constData());
    }
    m_depth = depth;
}

void FileMaster::release(int depth)
{
    if (m_depth < depth)
        return;
    if (depth == m_outerDepth) {
        exec("COMMIT");
        m_outerDepth = 0;
    } else {
        exec(QStringLiteral("RELEASE hv_tx%1").arg(depth).toUtf8().constData());
    }
    m_depth = depth - 1;
}

void FileMaster::rollback(int depth)
{
    if (m_depth < depth)
        return;
    m_depth = depth - 1;
    if (depth == m_outerDepth) {
        m_outerDepth = 0;
        if (!sqlite3_get_autocommit(m_db))
            exec("ROLLBACK");
        return;
    }
    exec(QStringLiteral("ROLLBACK TO hv_tx%1").arg(depth).toUtf8().constData());
    exec(QStringLiteral("RELEASE hv_tx%1").arg(depth).toUtf8().constData());
}

} // namespace hvdb::link
