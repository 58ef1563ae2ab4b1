#pragma once

// The linked master tables of one local connection ("FMtblTime" → the master's tblTime), and
// the masters they reach: database files (FileMaster) and ODBC data sources (OdbcMaster, through
// the "hv_odbc" virtual table). Links live in memory for the connection's length: nothing of
// them, and so no password, is ever written into the local file. Internal.

#include "link/FileMaster.h"
#include "link/OdbcMaster.h"
#include "link/OdbcTable.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

namespace hvdb::link {

class LinkedMasters : public OdbcTableSource
{
public:
    // `local` is the connection the links belong to, `localPath` its file (empty for one in
    // memory) and `catalog` its catalog.
    LinkedMasters(sqlite3 *local, const QString &localPath, const jet::SchemaCatalog &catalog);
    ~LinkedMasters() override;
    LinkedMasters(const LinkedMasters &) = delete;
    LinkedMasters &operator=(const LinkedMasters &) = delete;

    bool empty() const { return m_links.empty(); }

    // Links `name` to `sourceTable` of the master `connect` names, opening that master unless a
    // link already reaches it. 3012 a link or local table of that name exists, 3170 a connect
    // string of neither form, 3024 a master file that is missing, 3151 an ODBC data source that
    // cannot be reached, 3011 a master without that table; a master file is first linked
    // outside a transaction (3000 otherwise).
    void create(const QString &name, const QString &sourceTable, const QString &connect);
    // 3265 when `name` is no link. The master closes with its last link.
    void remove(const QString &name);
    // Links every table of an ODBC data source under its own name (a database opened on it).
    void linkAllTables(const QString &connect);
    // Removes every link and closes the masters (before the local connection closes).
    void clear();

    // The SQLite name of a link's table on the local connection; nullopt for no link.
    std::optional<QString> target(const QString &name) const;
    // The file master a link reaches; nullptr for no link or an ODBC one.
    FileMaster *fileMasterOf(const QString &name) const;
    bool hasFileMasters() const { return !m_files.empty(); }

    // The levels of the local connection's transaction, mirrored on the file masters (ODBC
    // masters follow SQLite's calls of their tables). Masters commit before the local file.
    void begin(int depth);
    void release(int depth);
    void rollback(int depth);
    // Raises 3151 when an ODBC master lost its connection: the cause of whatever a statement or
    // a level of the local connection then reports. Nothing otherwise.
    void raiseIfBroken() const;
    // Closes masters left without links once no transaction needs them.
    void settle();

    // OdbcTableSource.
    OdbcMaster *odbcMaster(int id) override;
    std::vector<jet::SchemaColumn> localColumns(const QString &table) override;

private:
    struct Link {
        QString name;
        QString source;
        QString target;
        FileMaster *file = nullptr;
        int odbcId = 0;
    };
    struct FileEntry {
        QString connect;
        QString alias;
        std::unique_ptr<FileMaster> master;
        int links = 0;
    };
    struct OdbcEntry {
        QString connect;
        int id = 0;
        std::unique_ptr<OdbcMaster> master;
        int links = 0;
    };

    FileEntry &fileEntry(const QString &connect, const QString &path);
    OdbcEntry &odbcEntry(const QString &connect, const ConnectString &parsed);
    void createFileLink(Link &link, const QString &connect, const QString &path);
    void createOdbcLink(Link &link, const QString &connect, const ConnectString &parsed);
    void exec(const QString &sql);

    sqlite3 *m_local;
    QString m_localPath;
    const jet::SchemaCatalog &m_catalog;
    std::map<QString, Link> m_links; // by lower-case name
    std::vector<FileEntry> m_files;
    std::vector<OdbcEntry> m_odbc;
    int m_nextId = 1;
};

} // namespace hvdb::link
