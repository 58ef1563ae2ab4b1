#pragma once

// The state of one open connection behind CDaoDatabase. Internal.

#include "Statement.h"
#include "TranslationCache.h"
#include "WriteRunner.h"
#include "jet/JetTranslator.h"

#include "hvdb/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace hvdb {

class CDaoDatabase;
class CDaoQueryDef;
class RecordsetImpl;

namespace link {
class LinkedMasters;
}

struct StoredQuery {
    QString name;
    QString sql;
    int type = 0;
    QString options;
};

class DatabaseImpl
{
public:
    explicit DatabaseImpl(CDaoDatabase *owner);
    ~DatabaseImpl();

    void open(const QString &path);
    // A database whose tables are those of an ODBC data source ("ODBC;DSN=...").
    void openOdbc(const QString &connect);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3 *db() const { return m_db; }
    const QString &path() const { return m_path; }

    // Translates (cached per text, options and schema version, a few hundred texts) and
    // prepares, turning names SQLite does not know into implicit parameters as Jet does.
    PreparedQuery prepare(const QString &jetSql, bool hiddenKeys, bool orIgnore);
    // Binds the translation's parameters: unset declared ones bind NULL, unset implicit
    // ones raise 3061.
    void bindParams(sqlite3_stmt *stmt, const jet::Translation &t, const ParamMap &params) const;
    // Parameter names of a text (declared and implicit), as written.
    QStringList parameterNames(const QString &jetSql);

    void execute(const QString &jetSql, int options, const ParamMap &params);
    long recordsAffected() const { return m_affected; }

    // Runs SQLite text of our own (no values in it).
    void exec(const char *sql);

    // Database properties.
    Value property(const QString &name) const;
    void createProperty(const QString &name, int daoType, const Value &value);
    void setProperty(const QString &name, const Value &value);

    // Linked master tables (link/LinkedMasters.h).
    void createLink(const QString &name, const QString &sourceTable, const QString &connect);
    void deleteLink(const QString &name);

    // Stored queries.
    std::optional<StoredQuery> findQuery(const QString &name) const;
    void storeQuery(const QString &name, const QString &jetSql);
    void deleteQuery(const QString &name);
    QStringList queryNames() const;
    bool hasTable(const QString &name) const;
    // The Jet text (and a stored query's options) for a recordset source: SQL, "[qry]", "qry"
    // or a table name (3078).
    StoredQuery resolveSource(const QString &source) const;

    // Transactions of the workspace; the outermost takes the file's write lock when asked.
    void beginSavepoint(int depth, bool takeWriteLock = true);
    void releaseSavepoint(int depth);
    void rollbackSavepoint(int depth);

    // Recordsets and query definitions of the connection: readers pending on the connection
    // are set aside before writes and transaction boundaries, all are closed with it.
    void attachRecordset(RecordsetImpl *rs);
    void detachRecordset(RecordsetImpl *rs);
    void attachQueryDef(CDaoQueryDef *qd);
    void detachQueryDef(CDaoQueryDef *qd);
    void suspendReaders();
    // Changes when this connection wrote or rolled back: rows cached before are stale.
    std::int64_t changeStamp() const;

    void requireOpen() const;
    const jet::SchemaCatalog &catalog() const { return *m_catalog; }
    const TranslationCache &translations() const { return m_cache; }

private:
    int schemaVersion() const;
    // Empties the translation cache when the schema changed since it was filled.
    void checkCacheSchema();
    // The translation under `key` (made anew when missing or made with other implicit
    // parameters), prepared; adds the names SQLite does not know to opts.implicitParams.
    PreparedQuery translateAndPrepare(const QString &key, const QString &jetSql,
                                      jet::TranslateOptions &opts);
    // Execute of an INSERT ... VALUES text through the statement its literal shape shares;
    // false when the text has no usable shape (it then runs as any other).
    bool executeShaped(const QString &jetSql, bool failOnError, const ParamMap &params);
    enum class Access { ReadWrite, ReadOnly, Immutable };
    void connect(const QString &path, Access access);
    void configure();
    void makeCatalog();
    void checkOurs();
    void setJournalMode();

    CDaoDatabase *m_owner;
    sqlite3 *m_db = nullptr;
    QString m_path;
    std::unique_ptr<jet::SchemaCatalog> m_catalog;
    std::unique_ptr<link::LinkedMasters> m_links;
    mutable Statement m_schemaVersionStmt;
    TranslationCache m_cache;
    int m_cacheSchemaVersion = -1;
    long m_affected = 0;
    std::int64_t m_rollbacks = 0;
    int m_txDepth = 0;
    int m_outerTxDepth = 0; // the level that began the SQLite transaction, 0 for none
    std::vector<RecordsetImpl *> m_recordsets;
    std::vector<CDaoQueryDef *> m_queryDefs;
};

// A use of an object that is not open (or no longer).
[[noreturn]] void throwNotOpen();

// True for a file on a network file system, where WAL cannot be used.
bool onNetworkFileSystem(const QString &path);

// Quotes an identifier for SQLite ("a.b" stays one name).
QString quoteIdentifier(const QString &name);

} // namespace hvdb
