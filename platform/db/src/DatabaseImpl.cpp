/*
 * Runs the SQLite connection behind a DAO database: it opens and checks the file, translates Jet
 * text, keeps prepared statements, stores properties and named queries, and nests transactions as
 * savepoints. Text to execute is looked up in a translation cache, which is emptied when the
 * schema version moves, and ends in runTranslatedWrite, a linked master or executeAlter.
 * Recordsets and query definitions register here, so that writes can suspend readers and closing
 * can close both. The pointer m_db doubles as the open flag; links, catalog and cached statements
 * depend on that connection and are released before it.
 */
#include "DatabaseImpl.h"

#include "Errors.h"
#include "RecordsetImpl.h"
#include "SqlValue.h"
#include "jet/LiteralShape.h"
#include "link/ConnectString.h"
#include "link/LinkedMasters.h"

#include "hvdb/DaoQueryDef.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>

namespace hvdb {

namespace {

// How long SQLite keeps retrying on a lock held by another connection before the call fails as
// busy.
constexpr int kBusyTimeoutMs = 5000;

// DAO's numbers for query types, as stored in the Type column of MSysHvQueryDefs. A statement that
// is not one of the four data statements counts as data definition.
int queryTypeOf(jet::StatementKind kind)
{
    switch (kind) {
    case jet::StatementKind::Select:
        return 0;
    case jet::StatementKind::Delete:
        return 32;
    case jet::StatementKind::Update:
        return 48;
    case jet::StatementKind::Insert:
        return 64;
    default:
        return 96; // data definition
    }
}

// SQLite's header: a file shorter than the page count it declares was cut off.
bool looksTruncated(const QString &path)
{
    // A file that cannot be read, is too short for a header or is not SQLite's is not called
    // truncated; the later steps of opening report it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray h = f.read(100);
    if (h.size() < 100 || !h.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    // The header's integers are big-endian. Each byte goes through quint8 first, because a plain
    // char above 127 could be sign-extended and spoil the higher bits. The bytes 00 00 01 02 give
    // 258.
    auto u32 = [&](int at) {
        return (quint32(quint8(h[at])) << 24) | (quint32(quint8(h[at + 1])) << 16)
            | (quint32(quint8(h[at + 2])) << 8) | quint32(quint8(h[at + 3]));
    };
    // The page size is a two-byte field, 10 00 meaning 4096. The largest size, 65536, does not fit
    // and is stored as 1.
    quint32 pageSize = (quint32(quint8(h[16])) << 8) | quint32(quint8(h[17]));
    if (pageSize == 1)
        pageSize = 65536;
    // Offset 28 holds the page count, offset 24 the change counter, and offset 92 the counter's
    // value when the page count was written.
    const quint32 pages = u32(28);
    // The page count is valid only when written by a version that kept it up to date.
    if (pages == 0 || u32(92) != u32(24))
        return false;
    // The product is taken in 64 bits, since 65536 pages of 65536 bytes would overflow 32. With
    // 1000 pages of 4096 bytes, a file below 4096000 bytes was cut off; a longer one passes.
    return qint64(pages) * pageSize > f.size();
}

// The header's file format numbers: 2 for a database in WAL mode.
bool inWalMode(const QString &path)
{
    QFile f(path);
    // Bytes 18 and 19 are the write and read versions. An unreadable file gives an empty array and
    // therefore false.
    const QByteArray h = f.open(QIODevice::ReadOnly) ? f.read(20) : QByteArray();
    return h.size() == 20 && h[18] == 2 && h[19] == 2;
}

bool folderWritable(const QString &path)
{
    // The folder is tested, not the file, because SQLite creates the -wal and -shm files beside
    // the database.
    return ::access(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK) == 0;
}

} // namespace

bool onNetworkFileSystem(const QString &path)
{
    struct statfs st {};
    // If the file system cannot be determined, the path counts as local and WAL is tried.
    if (statfs(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x65735546UL: // FUSE (sshfs and the like)
    case 0x01021997UL: // 9P
        return true;
    default:
        return false;
    }
}

QString quoteIdentifier(const QString &name)
{
    // Each part between dots is quoted by itself, and quotes inside it are doubled: main.a"b
    // becomes "main"."a""b". A dot in the name thus always separates a schema from an object.
    QStringList parts;
    for (QString part : name.split(QLatin1Char('.'))) {
        part.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        parts << QLatin1Char('"') + part + QLatin1Char('"');
    }
    return parts.join(QLatin1Char('.'));
}

DatabaseImpl::DatabaseImpl(CDaoDatabase *owner) : m_owner(owner) {}

DatabaseImpl::~DatabaseImpl()
{
    close();
}

void throwNotOpen()
{
    throwDaoError(errObjectInvalid);
}

void DatabaseImpl::requireOpen() const
{
    if (!m_db)
        throwNotOpen();
}

void DatabaseImpl::open(const QString &path)
{
    // The previous connection goes first, so after a failed open the object is closed, not back on
    // its old file.
    close();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.absoluteDir().exists())
        throwDaoError(errInvalidPath, path);
    // SQLite reports a missing file like an unreadable one; Jet tells them apart.
    if (!info.exists())
        throwDaoError(errFileNotFound, path);
    if (info.isDir())
        throwDaoError(errCannotOpen, path);
    if (looksTruncated(path))
        throwDaoError(errCorrupt, path);

    // In a folder it cannot write, SQLite cannot make the files through which a WAL database is
    // read: such a file opens for reading, through the writing program's files when they are
    // there, else (no log holds changes the file lacks) as it stands on disk. Its first write
    // fails with 3027.
    for (Access access = Access::ReadWrite;; access = Access(int(access) + 1)) {
        // The loop ends by returning or by rethrowing. It steps through the Access values by
        // number, so their order matters: Immutable must be the last one tried, as a failure there
        // is always rethrown.
        try {
            connect(path, access);
            return;
        } catch (const CDaoException &e) {
            // Extended result codes carry the primary code in the low byte:
            // SQLITE_READONLY_DIRECTORY is 1544, and 1544 & 0xff is 8, SQLITE_READONLY.
            const int primary = e.sqliteCode() & 0xff;
            // An immutable open ignores the log, so a log with content rules that step out:
            // changes committed to it would silently be missing.
            const QFileInfo log(path + QStringLiteral("-wal"));
            if (access == Access::Immutable || !inWalMode(path) || folderWritable(path)
                || (primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN)
                || (access == Access::ReadOnly && log.exists() && log.size() > 0))
                throw;
        }
    }
}

void DatabaseImpl::connect(const QString &path, Access access)
{
    QByteArray name = QFile::encodeName(path);
    // URI names let the links attach master files read-only.
    int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_URI;
    if (access != Access::ReadWrite) {
        // Encoding the path as a URL keeps a '?' or '#' in a file name from being read as the
        // start of the URI's options.
        name = QUrl::fromLocalFile(path).toEncoded()
            + (access == Access::ReadOnly ? "?mode=ro" : "?mode=ro&immutable=1");
        flags =
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    }
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed.
        // Closing a null handle does nothing.
        sqlite3_close_v2(db);
        throwDaoError(errCannotOpen, path);
    }
    // The member is set before the setup is complete because configure, checkOurs, exec and
    // makeCatalog work on it. The handler below undoes it.
    m_db = db;
    m_path = path;
    try {
        configure();
        // This must come before setJournalMode, which can write to the file: a foreign database is
        // refused unchanged. It follows configure so that the busy timeout already applies to this
        // first read.
        checkOurs();
        exec("PRAGMA foreign_keys=ON");
        exec("PRAGMA trusted_schema=OFF");
        jet::registerFunctions(m_db);
        // Changing the journal mode is a write, so the read-only modes leave it as it is.
        if (access == Access::ReadWrite)
            setJournalMode();
        makeCatalog();
    } catch (...) {
        // Whatever was built on the connection is released before the connection itself, in the
        // same order as in close().
        m_links.reset();
        m_catalog.reset();
        m_schemaVersionStmt.reset(nullptr);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        m_path.clear();
        throw;
    }
}

void DatabaseImpl::makeCatalog()
{
    // Catalog and links need each other. The catalog is made first and looks at m_links on each
    // lookup, so it answers "no link" until the links exist.
    m_catalog = jet::makeConnectionCatalog(m_db, [this](const QString &name) {
        return m_links ? m_links->target(name) : std::nullopt;
    });
    m_links = std::make_unique<link::LinkedMasters>(m_db, m_path, *m_catalog);
    const int rc = link::registerOdbcModule(m_db, m_links.get());
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString());
}

// Uses an in-memory database that has no tables of its own and is filled with links to the
// source's tables. There is no file, so the format check and the journal mode do not apply.
void DatabaseImpl::openOdbc(const QString &connect)
{
    close();
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(
        ":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        throwDaoError(errCannotOpen, QString());
    }
    m_db = db;
    try {
        configure();
        exec("PRAGMA foreign_keys=ON");
        exec("PRAGMA trusted_schema=OFF");
        jet::registerFunctions(m_db);
        makeCatalog();
        m_links->linkAllTables(connect);
    } catch (...) {
        // Linking may have failed halfway; close() removes the links made so far along with the
        // connection.
        close();
        throw;
    }
}

void DatabaseImpl::createLink(const QString &name, const QString &sourceTable,
                              const QString &connect)
{
    requireOpen();
    suspendReaders();
    m_links->create(name, sourceTable, connect);
    // Cached translations may have resolved names against the old set of links, so none of them is
    // kept.
    m_cache.clear();
}

void DatabaseImpl::deleteLink(const QString &name)
{
    requireOpen();
    suspendReaders();
    m_links->remove(name);
    m_cache.clear();
}

void DatabaseImpl::configure()
{
    // Results now carry extended codes, which is why comparisons with a primary code elsewhere
    // mask with 0xff.
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // A Jet "string" left untranslated must fail instead of becoming an identifier.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

// SQLite opens lazily: read the schema now, so that a file that is not a database (or not
// one of ours) fails here, before anything is written to it.
void DatabaseImpl::checkOurs()
{
    Statement st;
    int rc = st.prepare(m_db,
                        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                       "AND name IN ('MSysHvProperties', 'MSysHvQueryDefs')"));
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st.get());
    // A damaged file and one that is not a database at all get the same DAO error. Other failures,
    // such as a lock, keep their own.
    if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT)
        throwDaoError(errUnrecognizedFormat, m_path);
    if (rc != SQLITE_ROW)
        throwSqliteError(m_db, rc, QString(), SqlContext::Read);
    // Both system tables must be there. A sound SQLite file with one or none of them is refused as
    // an unknown format.
    if (sqlite3_column_int(st.get(), 0) != 2)
        throwDaoError(errUnrecognizedFormat, m_path);
}

void DatabaseImpl::setJournalMode()
{
    // WAL needs shared memory on one host; network file systems keep the rollback journal.
    const char *sql =
        onNetworkFileSystem(m_path) ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL";
    // Another connection holding the file keeps its mode; that is not an error.
    sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

void DatabaseImpl::close()
{
    // Closing twice is harmless; open, openOdbc and the destructor count on that.
    if (!m_db)
        return;
    for (RecordsetImpl *rs : std::vector<RecordsetImpl *>(m_recordsets))
        rs->closeFromDatabase();
    // The loop walks a copy, because Close() calls detachQueryDef, which erases from m_queryDefs
    // and would invalidate the iterators.
    for (CDaoQueryDef *qd : std::vector<CDaoQueryDef *>(m_queryDefs))
        qd->Close();
    m_recordsets.clear();
    m_queryDefs.clear();
    // The cache holds prepared statements of this connection, and the version -1 makes the next
    // connection start with an empty cache.
    m_cache.clear();
    m_cacheSchemaVersion = -1;
    m_txDepth = 0;
    m_outerTxDepth = 0;
    m_schemaVersionStmt.reset(nullptr);
    // The links' tables and masters go before the connection they belong to.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_links.reset();
    m_catalog.reset();
    // sqlite3_close_v2 puts off the real closing if a statement is still alive somewhere, instead
    // of failing as busy.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
}

void DatabaseImpl::exec(const char *sql)
{
    requireOpen();
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString::fromUtf8(sql));
}

int DatabaseImpl::schemaVersion() const
{
    // Prepared on first use and kept, because the version is asked for before each cached lookup.
    if (!m_schemaVersionStmt)
        m_schemaVersionStmt.prepare(m_db, QStringLiteral("PRAGMA schema_version"),
                                    SQLITE_PREPARE_PERSISTENT);
    sqlite3_stmt *st = m_schemaVersionStmt.get();
    int version = -1;
    if (st && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    // Without the reset the statement could hold a read open on the file. If the step did not give
    // a row, the result stays -1.
    sqlite3_reset(st);
    return version;
}

void DatabaseImpl::checkCacheSchema()
{
    // SQLite raises schema_version on schema changes, including those of other connections, so
    // translations made against older tables are not used again.
    const int version = schemaVersion();
    if (version != m_cacheSchemaVersion) {
        m_cache.clear();
        m_cacheSchemaVersion = version;
    }
}

PreparedQuery DatabaseImpl::translateAndPrepare(const QString &key, const QString &jetSql,
                                                jet::TranslateOptions &opts)
{
    return translateAndPrepareOn(m_db, *m_catalog, m_cache, key, jetSql, opts);
}

// The translation cache's key of a text prepared with these options.
static QString preparedKey(const QString &jetSql, bool hiddenKeys, bool orIgnore)
{
    // The options are part of the key because they change the translated text. "SELECT 1" with
    // hidden keys and without orIgnore becomes "SELECT 1", the separator 0x1f and "k-".
    return jetSql + QLatin1Char('\x1f') + QLatin1Char(hiddenKeys ? 'k' : '-')
        + QLatin1Char(orIgnore ? 'i' : '-');
}

PreparedQuery DatabaseImpl::prepare(const QString &jetSql, bool hiddenKeys, bool orIgnore)
{
    requireOpen();
    checkCacheSchema();
    jet::TranslateOptions opts;
    opts.hiddenKeys = hiddenKeys;
    opts.orIgnore = orIgnore;
    return translateAndPrepare(preparedKey(jetSql, hiddenKeys, orIgnore), jetSql, opts);
}

// Lets texts that differ in their literals share one prepared statement: the shape's key finds it,
// and the literals are bound as parameters. A result of false means that nothing was run and the
// caller must take the plain path.
bool DatabaseImpl::executeShaped(const QString &jetSql, bool failOnError, const ParamMap &params)
{
    const auto shape = jet::LiteralShape::of(jetSql);
    if (!shape)
        return false;
    checkCacheSchema();
    // The letter L keeps these keys apart from those of preparedKey, where 'k' or '-' follows the
    // separator.
    const QString key = shape->key + QStringLiteral("\x1fL") + QLatin1Char(failOnError ? '-' : 'i');
    TranslationCache::Entry *entry = m_cache.find(key);
    // An entry has three states: with a statement it is ready; with a translation but no statement
    // it still has to be prepared and checked; without a translation the shape is known to be
    // unusable.
    if (!entry || (entry->translation && !entry->stmt)) {
        jet::TranslateOptions opts;
        opts.orIgnore = !failOnError;
        opts.literalParams = true;
        PreparedQuery pq = translateAndPrepare(key, jetSql, opts);
        // Translating may have added the entry, so the pointer from before cannot be relied on.
        entry = m_cache.find(key);
        std::vector<int> indexes;
        for (size_t i = 0; pq.stmt && i < shape->literals.size(); ++i) {
            // The translator names the literals :hvl0, :hvl1 and so on. SQLite answers index 0 for
            // a name the statement does not contain, which makes the shape unusable below.
            const QByteArray name = ":hvl" + QByteArray::number(qulonglong(i));
            indexes.push_back(sqlite3_bind_parameter_index(pq.stmt.get(), name.constData()));
        }
        const bool usable = pq.stmt && pq.translation->literalCount == int(shape->literals.size())
            && std::find(indexes.begin(), indexes.end(), 0) == indexes.end();
        if (!usable) {
            // Not every literal became a parameter (a TOP in a subquery, ...): texts of this
            // shape translate one by one.
            entry->translation.reset();
            return false;
        }
        entry->stmt = std::move(pq.stmt);
        entry->literalIndexes = std::move(indexes);
    }
    // An earlier call found this shape unusable, so it is not translated again.
    if (!entry->translation)
        return false;
    // A reference of its own keeps the translation alive should the cache let go of the entry
    // during the run.
    const std::shared_ptr<const jet::Translation> t = entry->translation;
    sqlite3_stmt *stmt = entry->stmt.get();
    // The literals are bound here, the query's named parameters later by runTranslatedWrite.
    const int rc = shape->bind(stmt, entry->literalIndexes);
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, jetSql, SqlContext::Insert);
    m_affected = runTranslatedWrite(m_db, stmt, *t, failOnError, params, jetSql);
    return true;
}

void DatabaseImpl::bindParams(sqlite3_stmt *stmt, const jet::Translation &t,
                              const ParamMap &params) const
{
    bindTranslationParams(stmt, t, params);
}

QStringList DatabaseImpl::parameterNames(const QString &jetSql)
{
    QStringList names;
    // A text that has been prepared answers from its translation (SetParamValue asks for each
    // parameter of a query that may run row after row).
    requireOpen();
    checkCacheSchema();
    // The key uses the same two options as the prepare call below, otherwise the lookup would miss
    // what that call stored.
    const TranslationCache::Entry *cached = m_cache.find(preparedKey(jetSql, false, false));
    const std::shared_ptr<const jet::Translation> translation =
        cached && cached->prepares && cached->translation
        ? cached->translation
        : prepare(jetSql, false, false).translation;
    for (const jet::ParamRef &p : translation->params)
        names << p.displayName;
    return names;
}

void DatabaseImpl::execute(const QString &jetSql, int options, const ParamMap &params)
{
    requireOpen();
    suspendReaders();
    // 128 is DAO's dbFailOnError. Without it the text is translated with orIgnore.
    const bool failOnError = (options & 128) != 0;
    // Reset first, so that a run that fails does not report the count of the one before.
    m_affected = 0;
    // With file masters a write may belong on another connection, which only the translation's
    // target table tells. Both shortcuts below are therefore skipped.
    const bool fileMasters = m_links && m_links->hasFileMasters();
    // A write run before keeps its statement in its cache entry (a query run row after row).
    // Only a text without a usable literal shape gets there: its shape is not looked for again.
    checkCacheSchema();
    const QString key = preparedKey(jetSql, false, !failOnError);
    if (TranslationCache::Entry *kept = m_cache.find(key);
        !fileMasters && kept && kept->prepares && kept->translation && kept->stmt) {
        const std::shared_ptr<const jet::Translation> t = kept->translation;
        m_affected = runTranslatedWrite(m_db, kept->stmt.get(), *t, failOnError, params, jetSql);
        return;
    }
    if (!fileMasters && executeShaped(jetSql, failOnError, params))
        return;
    PreparedQuery pq = prepare(jetSql, false, !failOnError);
    const jet::Translation &t = *pq.translation;
    // A write into a master file's linked table runs on the master's own connection.
    if (fileMasters && t.kind != jet::StatementKind::Select) {
        // The master gets the Jet text, not the translation, and its own count of affected rows is
        // taken over.
        if (link::FileMaster *master = m_links->fileMasterOf(t.targetTable)) {
            m_affected = master->execute(jetSql, options, params);
            return;
        }
    }
    if (t.kind == jet::StatementKind::Select)
        throwDaoError(errSelectNotExecutable, QString(), QString(), jetSql);
    // A translation without a statement is an ALTER that executeAlter carries out. Its row count
    // is the difference of two totals: 10 changes before and 14 after give 4.
    if (!pq.stmt) {
        const int before = sqlite3_total_changes(m_db);
        jet::executeAlter(m_db, t);
        m_affected = sqlite3_total_changes(m_db) - before;
        return;
    }
    m_affected = runTranslatedWrite(m_db, pq.stmt.get(), t, failOnError, params, jetSql);
    // The entry is looked up again after the run, and it gets the statement only if it still holds
    // the same translation and has none yet.
    if (TranslationCache::Entry *entry = m_cache.find(key);
        entry && entry->translation == pq.translation && !entry->stmt)
        entry->stmt = std::move(pq.stmt);
}

// ---- properties ----

Value DatabaseImpl::property(const QString &name) const
{
    requireOpen();
    Statement st;
    int rc = st.prepare(
        m_db,
        QStringLiteral("SELECT Type, Value FROM MSysHvProperties WHERE Name = ?1 COLLATE NOCASE"));
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString(), SqlContext::Read);
    bindValue(st.get(), 1, Value(name));
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_DONE)
        throwDaoError(errPropertyNotFound, name);
    if (rc != SQLITE_ROW)
        throwSqliteError(m_db, rc, QString(), SqlContext::Read);
    // The stored Type decides how the Value column is converted back.
    return columnValue(st.get(), 1, sqlite3_column_int(st.get(), 0));
}

// Test and insert are one statement, so no other connection can add the same name between them.
// Names are compared without regard to ASCII case.
void DatabaseImpl::createProperty(const QString &name, int daoType, const Value &value)
{
    requireOpen();
    suspendReaders();
    Statement st;
    int rc = st.prepare(
        m_db,
        QStringLiteral("INSERT INTO MSysHvProperties (Name, Type, Value) "
                       "SELECT ?1, ?2, ?3 WHERE NOT EXISTS "
                       "(SELECT 1 FROM MSysHvProperties WHERE Name = ?1 COLLATE NOCASE)"));
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString(), SqlContext::Insert);
    bindValue(st.get(), 1, Value(name));
    sqlite3_bind_int(st.get(), 2, daoType);
    // Converted to the declared type before storing, so that property() can read it back by that
    // type.
    bindValue(st.get(), 3, valueForColumn(value, daoType));
    rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE)
        throwSqliteError(m_db, rc, QString(), SqlContext::Insert);
    // No row inserted means that the name was already taken.
    if (sqlite3_changes(m_db) == 0)
        throwDaoError(errCannotAppend);
}

void DatabaseImpl::setProperty(const QString &name, const Value &value)
{
    requireOpen();
    suspendReaders();
    Statement st;
    int rc = st.prepare(
        m_db,
        QStringLiteral("UPDATE MSysHvProperties SET Value = ?2 WHERE Name = ?1 COLLATE NOCASE"));
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString(), SqlContext::Update);
    bindValue(st.get(), 1, Value(name));
    bindValue(st.get(), 2, value);
    rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE)
        throwSqliteError(m_db, rc, QString(), SqlContext::Update);
    // SQLite counts matched rows even when the value is the same as before, so zero really means
    // that there is no such property.
    if (sqlite3_changes(m_db) == 0)
        throwDaoError(errPropertyNotFound, name);
}

// ---- stored queries ----

std::optional<StoredQuery> DatabaseImpl::findQuery(const QString &name) const
{
    requireOpen();
    Statement st;
    int rc = st.prepare(
        m_db,
        QStringLiteral(
            "SELECT Name, SQL, Type, Options FROM MSysHvQueryDefs WHERE Name = ?1 COLLATE NOCASE"));
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QString(), SqlContext::Read);
    bindValue(st.get(), 1, Value(name));
    rc = sqlite3_step(st.get());
    // A missing query is an ordinary answer here; callers decide whether it is an error.
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        throwSqliteError(m_db, rc, QString(), SqlContext::Read);
    StoredQuery q;
    // The name as stored, which may differ in case from the one asked for.
    q.name = columnValue(st.get(), 0, dbText).toString();
    q.sql = columnValue(st.get(), 1, dbMemo).toString();
    q.type = sqlite3_column_int(st.get(), 2);
    q.options = columnValue(st.get(), 3, dbMemo).toString();
    return q;
}

void DatabaseImpl::storeQuery(const QString &name, const QString &jetSql)
{
    requireOpen();
    if (findQuery(name))
        throwDaoError(errObjectExists, name);
    suspendReaders();
    // Translating and preparing checks the text before anything is stored.
    const PreparedQuery pq = prepare(jetSql, false, false);
    const jet::Translation &t = *pq.translation;
    // The row and its view are written together or not at all. A savepoint, unlike BEGIN, also
    // works inside a transaction that is already open.
    exec("SAVEPOINT hv_querydef");
    try {
        Statement st;
        int rc = st.prepare(
            m_db,
            QStringLiteral("INSERT INTO MSysHvQueryDefs (Name, Type, SQL) VALUES (?1, ?2, ?3)"));
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc, QString(), SqlContext::Insert);
        bindValue(st.get(), 1, Value(name));
        sqlite3_bind_int(st.get(), 2, queryTypeOf(t.kind));
        bindValue(st.get(), 3, Value(jetSql));
        rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE)
            throwSqliteError(m_db, rc, QString(), SqlContext::Insert);
        // Other statements join parameterless stored SELECTs as tables: keep a view of them.
        if (t.kind == jet::StatementKind::Select && t.params.empty()) {
            // Dropping first makes room if a view of this name was left behind; a table of that
            // name makes the statement fail and undoes the row as well.
            const QString view = quoteIdentifier(name);
            const QByteArray drop = ("DROP VIEW IF EXISTS " + view).toUtf8();
            exec(drop.constData());
            const QByteArray create = ("CREATE VIEW " + view + " AS " + t.sql).toUtf8();
            exec(create.constData());
        }
        exec("RELEASE hv_querydef");
    } catch (...) {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow.
        // The result is ignored in favour of the error being rethrown.
        sqlite3_exec(m_db, "ROLLBACK TO hv_querydef; RELEASE hv_querydef", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

void DatabaseImpl::deleteQuery(const QString &name)
{
    const auto q = findQuery(name);
    if (!q)
        throwDaoError(errItemNotFound, name);
    suspendReaders();
    exec("SAVEPOINT hv_querydef");
    try {
        Statement st;
        int rc = st.prepare(
            m_db, QStringLiteral("DELETE FROM MSysHvQueryDefs WHERE Name = ?1 COLLATE NOCASE"));
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc, QString(), SqlContext::Delete);
        bindValue(st.get(), 1, Value(q->name));
        rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE)
            throwSqliteError(m_db, rc, QString(), SqlContext::Delete);
        // Action queries and queries with parameters have no view, so its absence is normal.
        // Asking for type 'view' keeps a table of the same name out of reach.
        Statement isView;
        rc = isView.prepare(
            m_db,
            QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'view' AND name = ?1 COLLATE NOCASE"));
        if (rc == SQLITE_OK) {
            bindValue(isView.get(), 1, Value(q->name));
            if (sqlite3_step(isView.get()) == SQLITE_ROW) {
                const QString view = columnValue(isView.get(), 0, dbText).toString();
                // The name has been copied out, so the reader of sqlite_master can end before DROP
                // VIEW changes that table.
                isView.reset(nullptr);
                exec(("DROP VIEW " + quoteIdentifier(view)).toUtf8().constData());
            }
        }
        exec("RELEASE hv_querydef");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO hv_querydef; RELEASE hv_querydef", nullptr, nullptr,
                     nullptr);
        throw;
    }
}

QStringList DatabaseImpl::queryNames() const
{
    requireOpen();
    QStringList names;
    Statement st;
    if (st.prepare(m_db, QStringLiteral("SELECT Name FROM MSysHvQueryDefs ORDER BY Name"))
        != SQLITE_OK)
        throwSqliteError(m_db, sqlite3_errcode(m_db), QString(), SqlContext::Read);
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        names << columnValue(st.get(), 0, dbText).toString();
    return names;
}

// Views count as well as tables, and case is ignored.
bool DatabaseImpl::hasTable(const QString &name) const
{
    requireOpen();
    Statement st;
    if (st.prepare(m_db,
                   QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') "
                                  "AND name = ?1 COLLATE NOCASE"))
        != SQLITE_OK)
        throwSqliteError(m_db, sqlite3_errcode(m_db), QString(), SqlContext::Read);
    bindValue(st.get(), 1, Value(name));
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

StoredQuery DatabaseImpl::resolveSource(const QString &source) const
{
    // Matches one bracketed or plain name and nothing else. "[My Query]" and "Orders" match, while
    // "SELECT * FROM T" has blanks outside brackets and is taken as SQL.
    static const QRegularExpression bare(
        QStringLiteral("^(\\[[^\\[\\]]+\\]|[A-Za-z_][A-Za-z0-9_]*)$"));
    const QString s = source.trimmed();
    StoredQuery text;
    if (!bare.match(s).hasMatch()) {
        text.sql = s;
        return text;
    }
    QString name = s;
    if (name.startsWith(QLatin1Char('[')))
        name = name.mid(1, name.size() - 2);
    // Stored queries come before tables and views. A query that has a view of its own therefore
    // yields its Jet text and options, not a SELECT on the view.
    if (const auto q = findQuery(name))
        return *q;
    if (hasTable(name)) {
        // A table called Orders becomes SELECT * FROM [Orders], Jet text that is still to be
        // translated.
        text.sql = QStringLiteral("SELECT * FROM [") + name + QLatin1Char(']');
        return text;
    }
    throwDaoError(errNoSuchTable, name);
}

// ---- transactions ----

// The outermost level takes the write lock at once (BEGIN IMMEDIATE): a transaction that reads
// before it writes could not wait for another writer when it first writes, since its snapshot
// would be stale by then. A read-only file begins a plain read transaction.
void DatabaseImpl::beginSavepoint(int depth, bool takeWriteLock)
{
    requireOpen();
    suspendReaders();
    // Autocommit is on as long as this connection has no transaction. That can be so at a depth
    // above 1 if the database was opened late, so m_outerTxDepth records which level has to end
    // with COMMIT.
    const bool outer = sqlite3_get_autocommit(m_db);
    if (outer) {
        const bool lock = takeWriteLock && sqlite3_db_readonly(m_db, "main") != 1;
        if (lock && m_links->hasFileMasters()) {
            // BEGIN IMMEDIATE would begin on the attached masters as well, and a master on a
            // file system without WAL could then not commit: the write lock of the local file
            // alone is taken, by a write that changes nothing.
            exec("BEGIN");
            try {
                exec("DELETE FROM main.MSysHvProperties WHERE 0");
            } catch (...) {
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } else {
            exec(lock ? "BEGIN IMMEDIATE" : "BEGIN");
        }
        m_outerTxDepth = depth;
    } else {
        // Inner levels are named by depth, the second one being hv_tx2, so that release and
        // rollback can address them.
        exec(QStringLiteral("SAVEPOINT hv_tx%1").arg(depth).toUtf8().constData());
    }
    // Set before the links begin, because rollbackSavepoint below returns at once for a depth that
    // m_txDepth has not reached.
    m_txDepth = depth;
    try {
        m_links->begin(depth);
    } catch (...) {
        rollbackSavepoint(depth);
        throw;
    }
}

// A database opened after the transaction began holds no savepoint of it.
void DatabaseImpl::releaseSavepoint(int depth)
{
    if (!m_db || m_txDepth < depth)
        return;
    suspendReaders();
    // The masters first: an entry may leave the local file only once a master holds it.
    m_links->release(depth);
    try {
        if (depth == m_outerTxDepth) {
            exec("COMMIT");
            m_outerTxDepth = 0;
        } else {
            exec(QStringLiteral("RELEASE hv_tx%1").arg(depth).toUtf8().constData());
        }
    } catch (const CDaoException &) {
        // A broken link gets the first chance to report its own error; otherwise the local one is
        // passed on.
        m_links->raiseIfBroken();
        throw;
    }
    // Lowered only after the local commit succeeded, so that a failed level can be committed again
    // or rolled back.
    m_txDepth = depth - 1;
    m_links->settle();
}

void DatabaseImpl::rollbackSavepoint(int depth)
{
    if (!m_db || m_txDepth < depth)
        return;
    suspendReaders();
    // A rollback changes what readers see without adding to SQLite's change count; changeStamp()
    // makes up for that with this counter.
    ++m_rollbacks;
    std::exception_ptr masterError;
    try {
        // An error from a master is held back until the local file has been rolled back too.
        m_links->rollback(depth);
    } catch (...) {
        masterError = std::current_exception();
    }
    if (depth == m_outerTxDepth) {
        m_outerTxDepth = 0;
        m_txDepth = depth - 1;
        // The workspace leaves the transaction even when ROLLBACK fails; a failed COMMIT may
        // have ended it already.
        if (!sqlite3_get_autocommit(m_db))
            exec("ROLLBACK");
        m_links->settle();
    } else {
        // The first statement undoes the level's changes, the second removes the savepoint, which
        // would otherwise stay on the stack below the next one.
        exec(QStringLiteral("ROLLBACK TO hv_tx%1").arg(depth).toUtf8().constData());
        exec(QStringLiteral("RELEASE hv_tx%1").arg(depth).toUtf8().constData());
        m_txDepth = depth - 1;
    }
    if (masterError)
        std::rethrow_exception(masterError);
}

// ---- readers ----

void DatabaseImpl::attachRecordset(RecordsetImpl *rs)
{
    // Attaching twice keeps a single entry, so one detach is enough to remove it.
    if (std::find(m_recordsets.begin(), m_recordsets.end(), rs) == m_recordsets.end())
        m_recordsets.push_back(rs);
}

void DatabaseImpl::detachRecordset(RecordsetImpl *rs)
{
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), rs),
                       m_recordsets.end());
}

void DatabaseImpl::attachQueryDef(CDaoQueryDef *qd)
{
    if (std::find(m_queryDefs.begin(), m_queryDefs.end(), qd) == m_queryDefs.end())
        m_queryDefs.push_back(qd);
}

void DatabaseImpl::detachQueryDef(CDaoQueryDef *qd)
{
    m_queryDefs.erase(std::remove(m_queryDefs.begin(), m_queryDefs.end(), qd), m_queryDefs.end());
}

void DatabaseImpl::suspendReaders()
{
    // Called ahead of writes, schema changes and transaction steps, so that open recordsets are
    // not in the middle of reading.
    for (RecordsetImpl *rs : m_recordsets)
        rs->suspendFiller();
}

std::int64_t DatabaseImpl::changeStamp() const
{
    // Rollbacks count in steps of 2^40, above any usual number of changes, so the stamp moves on a
    // rollback too: 3 changes and 1 rollback give 1099511627779. A closed database gives 0.
    return m_db ? sqlite3_total_changes64(m_db) + (m_rollbacks << 40) : 0;
}

} // namespace hvdb
