#pragma once

#include <QString>

#include <vector>

namespace hvdb {

class CDaoDatabase;

// Transactions over the databases of the workspace, and file-level services.
//
// A transaction takes each database's write lock when it begins, so that it waits for another
// program's writer (up to the busy timeout, then 3218) instead of failing later when it first
// writes. Over several database files it is atomic per file only: CommitTrans commits the files
// one after another, and a crash or kill between two of those commits leaves the earlier files
// committed and the later ones not. SetCommitLast names the file that must never get ahead of
// the others.
class CDaoWorkspace
{
public:
    CDaoWorkspace() = default;
    ~CDaoWorkspace();
    CDaoWorkspace(const CDaoWorkspace &) = delete;
    CDaoWorkspace &operator=(const CDaoWorkspace &) = delete;

    // The process's default workspace (DBEngine.Workspaces(0)).
    static CDaoWorkspace &defaultWorkspace();

    // Begins a transaction on every open database of the workspace; 3218 when another program
    // keeps a file's write lock past the busy timeout (nothing is then begun anywhere).
    void BeginTrans();
    // Commits the databases in the order they joined the workspace, the one given to
    // SetCommitLast after all others. 3034 without a transaction; a failed commit leaves that
    // database and those after it in the transaction (Rollback then undoes what remains).
    void CommitTrans();
    void Rollback(); // 3034 without a transaction
    bool InTransaction() const { return m_depth > 0; }
    // The database whose commit must not get ahead of the others' (for example the local file
    // whose rows may leave it only once another file holds them); nullptr for none. Kept until
    // changed or until that database leaves the workspace.
    void SetCommitLast(CDaoDatabase *db) { m_commitLast = db; }
    CDaoDatabase *GetCommitLast() const { return m_commitLast; }

    // Compacts a closed file into a new one: 3024 source missing, 3204 target exists.
    // The locale string (";LANGID=0x0409;CP=1252;COUNTRY=0") is accepted and ignored.
    // The copy holds what was committed when it began: do not put it back over a file that
    // other programs may write (use CompactDatabaseInPlace), since their later commits would
    // be lost.
    static void CompactDatabase(const QString &src, const QString &dst,
                                const QString &locale = QString(), int options = 0);
    // Compacts the file at `path` in place, copy and replacement under one write lock of the
    // file, so that another program's commit lands either before the copy or after the
    // replacement. Other programs' connections may stay open: their readers then see the
    // compacted content, and their writers wait (the busy timeout) while it runs. 3024 missing;
    // 3218 when another program keeps the write lock past the busy timeout, or one of this
    // program's connections holds a transaction on it; 3343 not a database. On failure the
    // file is left as it was. The locale string is accepted and ignored.
    static void CompactDatabaseInPlace(const QString &path, const QString &locale = QString(),
                                       int options = 0);
    // Checks a closed file and rebuilds what can be rebuilt: 3024 missing, 3049 beyond repair.
    static void RepairDatabase(const QString &path);
    // Replaces the content of `to` by that of `from` through the engine's locking (never a
    // byte copy), so that other connections on `to` see the new content. What other programs
    // committed to `to` before is replaced too.
    static void ReplaceDatabaseFile(const QString &from, const QString &to);

    // Called by CDaoDatabase.
    void attach(CDaoDatabase *db);
    void detach(CDaoDatabase *db);

private:
    std::vector<CDaoDatabase *> m_databases;
    CDaoDatabase *m_commitLast = nullptr;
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
