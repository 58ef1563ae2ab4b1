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

// One connection to a database file (plus, later, its linked master tables).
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

    // Linked master tables (";DATABASE=path" or "ODBC;..."), kept for the connection's length.
    void CreateLinkedTable(const QString &name, const QString &sourceTable, const QString &connect);
    void DeleteTableDef(const QString &name); // links only; 3265 for anything else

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
