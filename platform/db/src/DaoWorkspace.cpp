/*
 * Runs one nested transaction across the databases attached to a workspace. Each level becomes a
 * savepoint of the same depth in every open database, and m_depth counts the levels.
 * TransactionGuard ties a level to a scope and rolls it back unless it was committed or rolled
 * back before.
 */
#include "hvdb/DaoWorkspace.h"

#include "DatabaseImpl.h"
#include "Errors.h"

#include "hvdb/DaoDatabase.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace hvdb {

CDaoWorkspace::~CDaoWorkspace() = default;

CDaoWorkspace &CDaoWorkspace::defaultWorkspace()
{
    static CDaoWorkspace workspace;
    return workspace;
}

void CDaoWorkspace::attach(CDaoDatabase *db)
{
    if (std::find(m_databases.begin(), m_databases.end(), db) == m_databases.end())
        m_databases.push_back(db);
}

void CDaoWorkspace::detach(CDaoDatabase *db)
{
    m_databases.erase(std::remove(m_databases.begin(), m_databases.end(), db), m_databases.end());
    if (m_commitLast == db)
        m_commitLast = nullptr;
}

void CDaoWorkspace::BeginTrans()
{
    // The new depth is stored only after all databases have begun. If one fails, those already
    // begun are rolled back and m_depth stays as it was.
    const int depth = m_depth + 1;
    std::vector<CDaoDatabase *> begun;
    QStringList locked;
    try {
        for (CDaoDatabase *db : m_databases) {
            if (!db->IsOpen())
                continue;
            // A second connection to a file whose write lock the first one holds would wait
            // for it in vain: it begins without the lock.
            const QString file = QFileInfo(db->GetName()).canonicalFilePath();
            const bool lock = !locked.contains(file);
            db->impl()->beginSavepoint(depth, lock);
            if (lock)
                locked << file;
            begun.push_back(db);
        }
    } catch (...) {
        for (CDaoDatabase *db : begun) {
            try {
                db->impl()->rollbackSavepoint(depth);
            } catch (...) {}
        }
        throw;
    }
    m_depth = depth;
}

void CDaoWorkspace::CommitTrans()
{
    if (m_depth == 0)
        throwDaoError(errNoTransaction);
    // A failed commit (another program holds the file) leaves the transaction open.
    std::vector<CDaoDatabase *> order = m_databases;
    // Moves m_commitLast to the end and keeps the others in order: A, B, C with B last commits as
    // A, C, B.
    std::stable_partition(order.begin(), order.end(),
                          [&](CDaoDatabase *db) { return db != m_commitLast; });
    // Databases that already released this depth skip the call, so a commit can be repeated after
    // a failure.
    for (CDaoDatabase *db : order)
        db->impl()->releaseSavepoint(m_depth);
    --m_depth;
}

void CDaoWorkspace::Rollback()
{
    if (m_depth == 0)
        throwDaoError(errNoTransaction);
    // One failing database must not keep the others from rolling back: the first error is kept and
    // thrown after the level is left.
    std::exception_ptr first;
    for (CDaoDatabase *db : m_databases) {
        try {
            db->impl()->rollbackSavepoint(m_depth);
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    --m_depth;
    if (first)
        std::rethrow_exception(first);
}

TransactionGuard::~TransactionGuard()
{
    if (!m_open)
        return;
    try {
        m_ws.Rollback();
    } catch (...) {
        // Nothing sensible is left to do while unwinding.
    }
}

void TransactionGuard::commit()
{
    // The flag is cleared after success only, so a failed commit is rolled back by the destructor.
    m_ws.CommitTrans();
    m_open = false;
}

void TransactionGuard::rollback()
{
    // Cleared first, so that the destructor does not roll back a second level if Rollback throws.
    m_open = false;
    m_ws.Rollback();
}

} // namespace hvdb
