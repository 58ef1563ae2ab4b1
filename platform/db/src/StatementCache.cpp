/*
 * Looks statements up by key in a short list and prepares those it lacks. The cache owns what it
 * returns: a pointer holds until its entry is evicted or the cache is cleared.
 */
#include "StatementCache.h"

#include <algorithm>

namespace hvdb {

sqlite3_stmt *StatementCache::get(sqlite3 *db, const QString &sql, int *rc)
{
    return get(
        db, sql, [&] { return sql; }, rc);
}

sqlite3_stmt *StatementCache::get(sqlite3 *db, const QString &key,
                                  const std::function<QString()> &sql, int *rc)
{
    *rc = SQLITE_OK;
    ++m_clock;
    for (Entry &e : m_entries) {
        if (e.key == key) {
            e.used = m_clock;
            sqlite3_reset(e.stmt.get());
            sqlite3_clear_bindings(e.stmt.get());
            return e.stmt.get();
        }
    }
    Statement st;
    *rc = st.prepare(db, sql(), SQLITE_PREPARE_PERSISTENT);
    // Text with nothing but blanks or comments prepares without error to no statement: the result
    // is null while *rc stays SQLITE_OK.
    if (*rc != SQLITE_OK || !st)
        return nullptr;
    // Evicting only after a successful prepare keeps a failed one from costing an entry.
    if (m_entries.size() >= kCapacity) {
        const auto oldest =
            std::min_element(m_entries.begin(), m_entries.end(),
                             [](const Entry &a, const Entry &b) { return a.used < b.used; });
        m_entries.erase(oldest);
    }
    m_entries.push_back({key, std::move(st), m_clock});
    return m_entries.back().stmt.get();
}

} // namespace hvdb
