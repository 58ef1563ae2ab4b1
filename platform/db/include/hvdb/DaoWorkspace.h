#pragma once

#include <QString>

#include <vector>

namespace hvdb {

class CDaoDatabase;

// Transactions over the databases of the workspace, and file-level services.
class CDaoWorkspace
{
public:
    CDaoWorkspace() = default;
    ~CDaoWorkspace();
    CDaoWorkspace(const CDaoWorkspace &) = delete;
    CDaoWorkspace &operator=(const CDaoWorkspace &) = delete;

    // The process's default workspace (DBEngine.Workspaces(0)).
    static CDaoWorkspace &defaultWorkspace();

    void BeginTrans();
    void CommitTrans(); // 3034 without a transaction
    void Rollback();    // 3034 without a transaction
    bool InTransaction() const { return m_depth > 0; }

    // Compacts a closed file into a new one: 3024 source missing, 3204 target exists.
    // The locale string (";LANGID=0x0409;CP=1252;COUNTRY=0") is accepted and ignored.
    static void CompactDatabase(const QString &src, const QString &dst,
                                const QString &locale = QString(), int options = 0);
    // Checks a closed file and rebuilds what can be rebuilt: 3024 missing, 3049 beyond repair.
    static void RepairDatabase(const QString &path);
    // Replaces the content of `to` by that of `from` through the engine's locking (never a
    // byte copy), so that other connections on `to` see the new content.
    static void ReplaceDatabaseFile(const QString &from, const QString &to);

    // Called by CDaoDatabase.
    void attach(CDaoDatabase *db);
    void detach(CDaoDatabase *db);

private:
    std::vector<CDaoDatabase *> m_databases;
    int m_depth = 0;
};

// Begins a transaction; rolls it back on destruction unless committed.
class TransactionGuard
{
public:
    explicit TransactionGuard(CDaoWorkspace &ws) : m_ws(ws) { m_ws.BeginTrans(); }
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;
    void commit();
    void rollback();

private:
    CDaoWorkspace &m_ws;
    bool m_open = true;
};

} // namespace hvdb
