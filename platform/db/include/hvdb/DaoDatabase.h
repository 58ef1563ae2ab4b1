#pragma once

#include "hvdb/DaoException.h"
#include "hvdb/Value.h"

#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

namespace hvdb {

class CDaoWorkspace;
class DatabaseImpl;

// Execute and open options.
enum DaoOption : int {
    dbInconsistent = 16,
    dbFailOnError = 128,
};

// Connect strings of master databases, values quoted where the ODBC rules need it (a password
// may hold ";" or "}"). A file of this program: ";DATABASE=<path>".
QString MakeDatabaseConnect(const QString &path);
// An ODBC data source: "ODBC;DSN=<dsn>;UID=<uid>;PWD=<pwd>".
QString MakeOdbcConnect(const QString &dsn, const QString &uid, const QString &pwd);

// One connection to a database file, and the master tables linked into it.
//
// Linked master tables ("FMtblTime" → the master's tblTime) live in memory for the connection's
// length; nothing of them, and no password, is stored in the file. Statements read and write
// them as local tables:
//  - a master file (";DATABASE=") is attached read-only to this connection for reading, and
//    the statements that write into its links run on the master's own connection, which reads
//    the local tables as they were last committed;
//  - an ODBC master is reached through a virtual table over one ODBC connection per master.
// A workspace transaction spans the masters its statements write: they commit before the local
// file (an entry that leaves the local file is in the master first); a kill between the two
// commits leaves the master's rows committed and the local ones as they were.
class CDaoDatabase
{
public:
    // Databases join the process's default workspace unless one is given.
    explicit CDaoDatabase(CDaoWorkspace *workspace = nullptr);
    ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase &) = delete;
    CDaoDatabase &operator=(const CDaoDatabase &) = delete;

    // Opens an existing file made by our tools; never creates one.
    // 3024 missing, 3044 bad folder, 3051 cannot open, 3343 not one of ours.
    // With a connect string, the master it names instead of `path`: ";DATABASE=<file>" as
    // above, "ODBC;..." a database whose tables are the data source's (3151 when it cannot be
    // reached, with the driver's message; stored queries and properties are then not offered).
    // 3170 a connect string of neither form; 3251 exclusive or read-only.
    void Open(const QString &path, bool exclusive = false, bool readOnly = false,
              const QString &connect = QString());
    void Close();
    bool IsOpen() const;
    QString GetName() const; // the path
    CDaoWorkspace *workspace() const { return m_workspace; }

    // One Jet statement (no SELECT). Options: dbFailOnError, dbInconsistent.
    void Execute(const QString &jetSql, int options = 0);
    long GetRecordsAffected() const;

    // Database properties ("SchemaVersion"): 3270 when missing, 3367 when it exists.
    Value GetProperty(const QString &name) const;
    void CreateProperty(const QString &name, int daoType, const Value &value);
    void SetProperty(const QString &name, const Value &value);

    // Stored queries of the catalog.
    QStringList GetQueryDefNames() const;
    void DeleteQueryDef(const QString &name); // 3265 when missing

    // Links `name` to the table `sourceTable` of the master `connect` names (";DATABASE=path"
    // or "ODBC;..."), for the connection's length. 3012 the name is taken, 3024 the master
    // file is missing, 3151 the data source cannot be reached, 3011 the master has no such
    // table, 3170 a connect string of neither form.
    void CreateLinkedTable(const QString &name, const QString &sourceTable, const QString &connect);
    // Removes a link (the master closes with its last one); 3265 for anything else: a real
    // table is never dropped.
    void DeleteTableDef(const QString &name);

    // Tables and views of the file.
    bool HasTable(const QString &name) const;

    // The raw connection, for the engine's own classes and benchmarks.
    sqlite3 *handle() const;
    DatabaseImpl *impl() const { return m_impl.get(); }

private:
    CDaoWorkspace *m_workspace;
    std::unique_ptr<DatabaseImpl> m_impl;
};

} // namespace hvdb
