#pragma once

// A master that is a database file of this program. The local connection attaches it read-only
// for the statements that read it (lists brought down, joins); the statements that write into
// its linked tables run on the master's own connection, which attaches the local file
// read-only in turn. So a transaction writes each file from one connection, and the two commit
// in an order of our choosing: the master first, then the local file. Internal.

#include "TranslationCache.h"
#include "WriteRunner.h"
#include "jet/JetTranslator.h"

#include <QString>

#include <map>
#include <memory>

struct sqlite3;

namespace hvdb::link {

class FileMaster
{
public:
    // Opens the master for writing where the file allows it, else for reading only, with the
    // local file (unless `localPath` is empty) attached read-only as "hvlocal". `local` is the
    // local connection's catalog, through which the master's statements find the local tables.
    // 3024 missing, 3343 not a database, 3051 cannot be opened.
    FileMaster(const QString &path, const QString &localPath, const jet::SchemaCatalog &local);
    ~FileMaster();
    FileMaster(const FileMaster &) = delete;
    FileMaster &operator=(const FileMaster &) = delete;

    sqlite3 *db() const { return m_db; }
    const QString &path() const { return m_path; }
    bool readOnly() const;
    // The master's own spelling of a table's name; nullopt when it has no such table.
    std::optional<QString> tableName(const QString &name) const;

    void addLink(const QString &name, const QString &sourceTable);
    void removeLink(const QString &name);

    // Runs a Jet statement that writes one of the master's linked tables (the local tables it
    // names are read as the local file last committed them); returns the rows it changed.
    // 3073 when the master is read-only, before anything is run; else the statement's error.
    long execute(const QString &jetSql, int options, const ParamMap &params);

    // The levels of the local connection's transaction, mirrored here. The outermost begins
    // with the master's write lock (unless read-only); commit and rollback end it.
    void begin(int depth);
    void release(int depth);
    void rollback(int depth);
    bool inTransaction() const { return m_outerDepth > 0; }

private:
    class Catalog;

    void exec(const char *sql);

    sqlite3 *m_db = nullptr;
    QString m_path;
    std::map<QString, QString> m_links; // link name (lower case) → source table
    std::unique_ptr<Catalog> m_catalog;
    TranslationCache m_cache;
    qint64 m_cacheVersion = -1;
    int m_depth = 0;
    int m_outerDepth = 0;
};

} // namespace hvdb::link
