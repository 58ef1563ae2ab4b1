#pragma once

// Writes the changed fields of one dynaset row back to its base tables, as Jet's multi-table
// dynasets do: an update per table whose row is present, missing joined rows inserted parents
// first with their new keys filled into the children's join columns. One writer serves one
// recordset and keeps its statements prepared. Internal.

#include "StatementCache.h"
#include "jet/JetTranslator.h"

#include "hvdb/Value.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace hvdb {

class DatabaseImpl;
enum class SqlContext;

// A value a stored query gives a column of a row that an AddNew through it creates.
struct InsertDefault {
    QString table;
    QString column;
    Value value;
};

class RowWriter
{
public:
    using Keys = std::vector<std::int64_t>; // one per base table; Keyset::kNullKey = absent
    using Changes = std::vector<std::pair<int, Value>>; // output column, new value
    // Called inside the write's transaction before anything is written, with the tables whose
    // present row is to be updated; throws to write nothing.
    using Check = std::function<void(const std::vector<bool> &updating)>;

    RowWriter(DatabaseImpl &db, const jet::Translation &t);

    // Writes the changes; `keys` are the row's keys (all absent for a new row). Returns the
    // keys of the row after the write. 3167 when a present row is gone, 3218 when another
    // program keeps the write lock past the busy timeout; nothing is written on failure.
    // A write of one statement runs alone; several run in one transaction (a savepoint inside
    // the workspace's), as does a write with a check.
    Keys write(Keys keys, const Changes &changes, bool adding,
               const std::vector<InsertDefault> &defaults = {}, const Check &check = {});
    // Deletes the row of `table`; 3167 when it is gone already.
    void deleteRow(int table, std::int64_t key);
    // Binds the statement's parameters to a statement over its FROM clause.
    using BindParams = std::function<void(sqlite3_stmt *)>;
    // The keys of the joined rows that belong to the row of `anchor`, read from the tables
    // along the join links, or through the whole FROM clause when the joins have conditions
    // beyond their links (`bind` then binds its parameters); nullopt when that row no longer
    // exists. Tables no link reaches keep their key of `fallback` (absent without one).
    std::optional<Keys> deriveKeys(int anchor, std::int64_t key, const Keys *fallback = nullptr,
                                   const BindParams &bind = {});
    // Whether every base table is reached from `anchor` through joins on keys.
    bool reachesAll(int anchor) const;

private:
    struct Relation {
        int parent;     // the table whose key the link names
        int child;      // the table holding the reference
        QString column; // the child's column
    };
    struct TableWrite {
        std::vector<QString> columns;
        std::vector<Value> values;
        void set(const QString &column, const Value &value);
        const Value *find(const QString &column) const;
        bool anyNonNull() const;
    };

    std::vector<int> parentsFirst() const;
    Keys writeTables(Keys keys, std::vector<TableWrite> &writes, const std::vector<bool> &inserting,
                     const std::vector<InsertDefault> &defaults);
    std::int64_t insert(int table, const TableWrite &w);
    void update(int table, std::int64_t key, const TableWrite &w);
    std::optional<std::int64_t> readKey(const QString &sql, std::int64_t arg);
    std::vector<bool> linkedTo(int anchor) const;
    std::optional<Keys> keysThroughFrom(int anchor, std::int64_t key, const Keys *fallback,
                                        const BindParams &bind);
    sqlite3_stmt *statement(const QString &sql, SqlContext context, const QString &table);
    sqlite3_stmt *statement(const QString &key, const std::function<QString()> &sql,
                            SqlContext context, const QString &table);
    const QString &writeKey(char kind, int table, const TableWrite &w);

    DatabaseImpl &m_db;
    const jet::Translation &m_t;
    std::vector<Relation> m_relations;
    std::vector<int> m_parentsFirst;
    // The joins hold conditions the links do not tell (see Translation::joinConditions), or
    // links between columns that are no key.
    bool m_joinConditions = false;
    std::vector<int> m_columnTypes; // DAO type of each output column's source
    StatementCache m_statements;
    QString m_key; // scratch for writeKey
};

} // namespace hvdb
