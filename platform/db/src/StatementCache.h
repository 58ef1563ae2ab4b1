#pragma once

// Prepared statements of one owner (a recordset's writer) by their SQLite text, so that a write
// repeated row after row is prepared once. Small and bounded: the least recently used statement
// gives way when it is full. Internal.

#include "Statement.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace hvdb {

class StatementCache
{
public:
    static constexpr size_t kCapacity = 24;

    // The statement for `sql`, reset and with its bindings cleared; prepared on first use.
    // Returns SQLite's result code of a failed prepare in *rc (the result is then null).
    sqlite3_stmt *get(sqlite3 *db, const QString &sql, int *rc);
    // The same, found by a key that stands for the text, made by `sql` only when needed.
    sqlite3_stmt *get(sqlite3 *db, const QString &key, const std::function<QString()> &sql,
                      int *rc);
    void clear() { m_entries.clear(); }

private:
    struct Entry {
        QString key;
        Statement stmt;
        std::uint64_t used = 0;
    };
    std::vector<Entry> m_entries;
    std::uint64_t m_clock = 0;
};

} // namespace hvdb
