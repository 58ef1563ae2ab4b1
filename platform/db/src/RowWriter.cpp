/*
 * Turns an edit of one joined row into INSERT and UPDATE statements on its base tables, and finds
 * the keys of the joined rows from the key of one of them. The constructor reduces the join links
 * to parent and child relations, which the other steps share: they set the write order, carry new
 * parent keys into child columns and guide the walk in deriveKeys. write groups the changes by
 * table, chooses between insert and update by whether the table's key is known, runs the optional
 * check and hands over to writeTables. Statements come from one cache per writer, so each use has
 * to leave its statement reset.
 */
#include "RowWriter.h"

#include "DatabaseImpl.h"
#include "Errors.h"
#include "Keyset.h"
#include "SqlValue.h"

#include <QStringList>

#include <algorithm>

namespace hvdb {

namespace {

// SQLite ignores ASCII case in table and column names, so ID and id have to count as the same name
// here.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The transaction a write runs in: none for a single statement (it is atomic by itself);
// otherwise BEGIN IMMEDIATE outside the workspace's transaction, so that a check and the writes
// after it see one state and wait for another program's writer, or a savepoint inside it.
// Reports a failed step of a cached statement, leaving the statement reset for its next use.
[[noreturn]] void stepFailed(sqlite3 *db, int rc, const QString &sql, SqlContext context,
                             const QString &table, sqlite3_stmt *st)
{
    try {
        throwSqliteError(db, rc, sql, context, table, st);
    } catch (...) {
        // The reset waits until the error has been raised, so that throwSqliteError is given the
        // statement in its failed state.
        sqlite3_reset(st);
        throw;
    }
}

// Leaving the scope without commit, as an exception does, undoes what was written in it. When no
// scope was needed, both commit and the destructor do nothing.
class WriteScope
{
public:
    WriteScope(DatabaseImpl &db, bool needed) : m_db(db)
    {
        if (!needed)
            return;
        // Autocommit is on exactly when no transaction is open, so m_outer means that this scope
        // owns the whole transaction and not just a savepoint within it.
        m_outer = sqlite3_get_autocommit(db.db()) != 0;
        db.exec(m_outer ? "BEGIN IMMEDIATE" : "SAVEPOINT hv_write");
        m_open = true;
    }
    ~WriteScope()
    {
        // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so it has to be
        // released as well. The plain sqlite3_exec ignores failure, since a destructor running
        // during an exception must not throw another.
        if (m_open)
            sqlite3_exec(m_db.db(), m_outer ? "ROLLBACK" : "ROLLBACK TO hv_write; RELEASE hv_write",
                         nullptr, nullptr, nullptr);
    }
    WriteScope(const WriteScope &) = delete;
    WriteScope &operator=(const WriteScope &) = delete;
    void commit()
    {
        if (!m_open)
            return;
        m_db.exec(m_outer ? "COMMIT" : "RELEASE hv_write");
        // Cleared only after the statement succeeded: if exec throws, the destructor still rolls
        // back.
        m_open = false;
    }

private:
    DatabaseImpl &m_db;
    bool m_outer = false;
    bool m_open = false;
};

} // namespace

// Keeps columns and values parallel and each column name once, ignoring case. Setting ID to 1 and
// then id to 2 leaves one column, ID, with the value 2, so the generated SQL does not name a
// column twice.
void RowWriter::TableWrite::set(const QString &column, const Value &value)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (sameName(columns[i], column)) {
            values[i] = value;
            return;
        }
    }
    columns.push_back(column);
    values.push_back(value);
}

// A null pointer means the column was not written at all, which differs from a pointer to a null
// Value. The pointer goes into values, so a later set that adds a column can invalidate it.
const Value *RowWriter::TableWrite::find(const QString &column) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i], column))
            return &values[i];
    return nullptr;
}

bool RowWriter::TableWrite::anyNonNull() const
{
    for (const Value &v : values)
        if (!v.isNull())
            return true;
    return false;
}

// The side of a link that is joined on its primary key becomes the parent, and the other side's
// column is the reference. Orders.CustomerID = Customers.ID makes Customers the parent, Orders the
// child and CustomerID the column. If both sides are primary keys, the right table is the parent
// because it is tested first.
RowWriter::RowWriter(DatabaseImpl &db, const jet::Translation &t) : m_db(db), m_t(t)
{
    const int n = int(t.tables.size());
    for (const jet::JoinLink &l : t.links) {
        // Links with an index outside the table list, or from a table entry to itself, give no
        // relation.
        if (l.leftTable < 0 || l.rightTable < 0 || l.leftTable >= n || l.rightTable >= n
            || l.leftTable == l.rightTable)
            continue;
        const jet::BaseTable &left = t.tables[size_t(l.leftTable)];
        const jet::BaseTable &right = t.tables[size_t(l.rightTable)];
        if (!right.pkColumn.isEmpty() && sameName(l.rightColumn, right.pkColumn))
            m_relations.push_back({l.rightTable, l.leftTable, l.leftColumn});
        else if (!left.pkColumn.isEmpty() && sameName(l.leftColumn, left.pkColumn))
            m_relations.push_back({l.leftTable, l.rightTable, l.rightColumn});
        else
            m_joinConditions = true;
    }
    // A link on two non-key columns cannot be followed by key, so deriveKeys has to run the real
    // FROM clause instead; that is possible only when its text is there.
    m_joinConditions = (m_joinConditions || t.joinConditions) && !t.fromSql.isEmpty();
    // Has to follow the loop above, because parentsFirst reads m_relations.
    m_parentsFirst = parentsFirst();
    // Stays parallel to t.columns, since write looks up both with the same index.
    for (const jet::OutputColumn &c : t.columns)
        m_columnTypes.push_back(daoTypeFromDecl(c.declType));
}

sqlite3_stmt *RowWriter::statement(const QString &sql, SqlContext context, const QString &table)
{
    return statement(
        sql, [&] { return sql; }, context, table);
}

// The key stands for the SQL text, so equal keys must always produce equal text. One cache holds
// several kinds of key: whole statements starting with SELECT or DELETE, and short keys starting
// with i, u or f; the first character keeps them apart.
sqlite3_stmt *RowWriter::statement(const QString &key, const std::function<QString()> &sql,
                                   SqlContext context, const QString &table)
{
    int rc = SQLITE_OK;
    sqlite3_stmt *st = m_statements.get(m_db.db(), key, sql, &rc);
    if (!st)
        throwSqliteError(m_db.db(), rc, sql(), context, table);
    return st;
}

// Places a table once all its parents are placed, in repeated passes. If table 0 refers to 1 and 1
// refers to 2, the first pass places 2, the second 1 and the third 0.
std::vector<int> RowWriter::parentsFirst() const
{
    const int n = int(m_t.tables.size());
    std::vector<int> order;
    std::vector<bool> placed(size_t(n), false);
    while (int(order.size()) < n) {
        bool progress = false;
        for (int t = 0; t < n; ++t) {
            if (placed[size_t(t)])
                continue;
            bool ready = true;
            for (const Relation &r : m_relations)
                if (r.child == t && !placed[size_t(r.parent)])
                    ready = false;
            if (ready) {
                placed[size_t(t)] = true;
                order.push_back(t);
                progress = true;
            }
        }
        if (!progress) { // a cycle of links: keep the order of FROM for the rest
            for (int t = 0; t < n; ++t)
                if (!placed[size_t(t)]) {
                    placed[size_t(t)] = true;
                    order.push_back(t);
                }
        }
    }
    return order;
}

// A key that stands for the text of a write: its kind, table and columns.
const QString &RowWriter::writeKey(char kind, int table, const TableWrite &w)
{
    m_key.truncate(0); // keeps the buffer for the next write
    m_key += QLatin1Char(kind);
    m_key += QChar(ushort(table));
    // The separator keeps the columns "ab", "c" distinct from "a", "bc". Column order is part of
    // the key too, because the values are bound by position.
    for (const QString &c : w.columns) {
        m_key += c;
        m_key += QLatin1Char('\x1f');
    }
    return m_key;
}

std::int64_t RowWriter::insert(int table, const TableWrite &w)
{
    const jet::BaseTable &bt = m_t.tables[size_t(table)];
    // Kept as a function so that the text can be built for a new statement or an error message;
    // the lookup itself goes by writeKey.
    const auto sql = [&] {
        QString text = QStringLiteral("INSERT INTO ") + quoteIdentifier(bt.table);
        // SQL has no form with an empty column list, and a row may be inserted with nothing set.
        if (w.columns.empty())
            return text + QStringLiteral(" DEFAULT VALUES");
        QString cols, marks;
        for (size_t i = 0; i < w.columns.size(); ++i) {
            cols += (i ? QStringLiteral(", ") : QString()) + quoteIdentifier(w.columns[i]);
            marks += (i ? QStringLiteral(", ?") : QStringLiteral("?")) + QString::number(i + 1);
        }
        return text + QStringLiteral(" (") + cols + QStringLiteral(") VALUES (") + marks
            + QLatin1Char(')');
    };
    sqlite3_stmt *st = statement(writeKey('i', table, w), sql, SqlContext::Insert, bt.table);
    for (size_t i = 0; i < w.values.size(); ++i)
        bindValue(st, int(i + 1), w.values[i]);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        stepFailed(m_db.db(), rc, sql(), SqlContext::Insert, bt.table, st);
    sqlite3_reset(st);
    // The rowid is returned as the row's key, which relies on pkColumn being the table's INTEGER
    // PRIMARY KEY. Children inserted later in the same write receive this number.
    return sqlite3_last_insert_rowid(m_db.db());
}

// Needs at least one column in w, since an empty SET list is not valid SQL; writeTables checks
// this before calling.
void RowWriter::update(int table, std::int64_t key, const TableWrite &w)
{
    const jet::BaseTable &bt = m_t.tables[size_t(table)];
    const auto sql = [&] {
        QString sets;
        for (size_t i = 0; i < w.columns.size(); ++i)
            sets += (i ? QStringLiteral(", ") : QString()) + quoteIdentifier(w.columns[i])
                + QStringLiteral(" = ?") + QString::number(i + 1);
        return QStringLiteral("UPDATE ") + quoteIdentifier(bt.table) + QStringLiteral(" SET ")
            + sets + QStringLiteral(" WHERE ") + quoteIdentifier(bt.pkColumn)
            + QStringLiteral(" = ?") + QString::number(w.columns.size() + 1);
    };
    sqlite3_stmt *st = statement(writeKey('u', table, w), sql, SqlContext::Update, bt.table);
    for (size_t i = 0; i < w.values.size(); ++i)
        bindValue(st, int(i + 1), w.values[i]);
    // The key takes the parameter after the values: with two columns set, they are ?1 and ?2 and
    // the key is ?3.
    sqlite3_bind_int64(st, int(w.columns.size() + 1), key);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        stepFailed(m_db.db(), rc, sql(), SqlContext::Update, bt.table, st);
    sqlite3_reset(st);
    // SQLite counts a matched row even if its values stay the same, so zero means that no row has
    // this key any more.
    if (sqlite3_changes(m_db.db()) == 0)
        throwDaoError(errRecordDeleted);
}

// A key equal to kNullKey means that the joined row has no row in that table. Writing a non-null
// value there creates one, while a known key leads to an update. The returned keys include those
// of inserted rows and primary keys changed by the edit.
RowWriter::Keys RowWriter::write(Keys keys, const Changes &changes, bool adding,
                                 const std::vector<InsertDefault> &defaults, const Check &check)
{
    const size_t n = m_t.tables.size();
    std::vector<TableWrite> writes(n);
    for (const auto &[index, value] : changes) {
        const jet::OutputColumn &c = m_t.columns[size_t(index)];
        // An output column without a base table, such as an expression, has nowhere to be stored.
        if (c.baseTable < 0 || size_t(c.baseTable) >= n)
            throwDaoError(errFieldNotUpdatable);
        writes[size_t(c.baseTable)].set(c.sourceColumn,
                                        valueForColumn(value, m_columnTypes[size_t(index)]));
    }

    // A missing row whose key the same edit already wrote into its child exists now (the
    // second extra of an entry written after the first created the extras row).
    for (const Relation &r : m_relations) {
        if (keys[size_t(r.parent)] != Keyset::kNullKey || writes[size_t(r.parent)].columns.empty())
            continue;
        const Value *fk = writes[size_t(r.child)].find(r.column);
        // With its key filled in, the parent is updated below instead of inserted a second time.
        // If no such row exists, update throws errRecordDeleted.
        if (fk && !fk->isNull())
            keys[size_t(r.parent)] = fk->toLong();
    }

    std::vector<bool> inserting(n, false), updating(n, false);
    bool anyInsert = false;
    for (size_t t = 0; t < n; ++t) {
        if (keys[t] != Keyset::kNullKey) {
            updating[t] = !writes[t].columns.empty();
            continue;
        }
        // Only NULLs written for a missing row: nothing to create.
        inserting[t] = writes[t].anyNonNull() && !m_t.tables[t].pkColumn.isEmpty();
        anyInsert = anyInsert || inserting[t];
        if (!inserting[t])
            writes[t] = {};
    }
    // A new record with no values at all still has to create a row, so one goes into the many-side
    // table, filled by references and defaults where there are some.
    if (adding && !anyInsert && m_t.manySideTable >= 0)
        inserting[size_t(m_t.manySideTable)] = true;

    const auto count = [](const std::vector<bool> &v) {
        return std::count(v.begin(), v.end(), true);
    };
    const long statements = count(inserting) + count(updating);
    if (statements == 0)
        return keys;
    // The check concerns stored rows, so a write that only inserts skips it.
    const bool checked = check && count(updating) > 0;
    // A single update with a check also needs a scope in autocommit mode, or another connection
    // could write between the two. Inside an open transaction that pair already sees one state and
    // needs no savepoint.
    WriteScope scope(m_db, statements > 1 || (checked && sqlite3_get_autocommit(m_db.db())));
    // Runs before the first write, so an exception from it leaves the tables unchanged.
    if (checked)
        check(updating);
    keys = writeTables(std::move(keys), writes, inserting, defaults);
    scope.commit();
    return keys;
}

// Going through m_parentsFirst means that a parent's new key is known when its child is reached.
// If a new customer gets key 7, the new order's CustomerID is set to 7 before the order is
// inserted.
RowWriter::Keys RowWriter::writeTables(Keys keys, std::vector<TableWrite> &writes,
                                       const std::vector<bool> &inserting,
                                       const std::vector<InsertDefault> &defaults)
{
    std::vector<bool> inserted(m_t.tables.size(), false);
    for (int t : m_parentsFirst) {
        TableWrite &w = writes[size_t(t)];
        const jet::BaseTable &bt = m_t.tables[size_t(t)];
        for (const Relation &r : m_relations) {
            if (r.child != t)
                continue;
            const std::int64_t parentKey = keys[size_t(r.parent)];
            // A parent created by this write replaces whatever reference the child had, and this
            // can give an existing child its only column to update. A parent that existed before
            // only fills the reference of a new child, and only if the edit did not set that
            // column itself.
            if (inserted[size_t(r.parent)])
                w.set(r.column, Value(std::int32_t(parentKey)));
            else if (inserting[size_t(t)] && parentKey != Keyset::kNullKey && !w.find(r.column))
                w.set(r.column, Value(std::int32_t(parentKey)));
        }
        if (inserting[size_t(t)]) {
            // Defaults come after the references, so a default on a reference column cannot
            // displace the parent's key. A column explicitly set to NULL counts as written and
            // keeps its NULL.
            for (const InsertDefault &d : defaults)
                if (sameName(d.table, bt.table) && !w.find(d.column))
                    w.set(d.column, d.value);
            keys[size_t(t)] = insert(t, w);
            inserted[size_t(t)] = true;
        } else if (keys[size_t(t)] != Keyset::kNullKey && !w.columns.empty()) {
            update(t, keys[size_t(t)], w);
            // An edit may change the primary key itself; the row is then found only under the new
            // value.
            if (const Value *pk = w.find(bt.pkColumn); pk && !pk->isNull())
                keys[size_t(t)] = pk->toLong();
        }
    }
    return keys;
}

void RowWriter::deleteRow(int table, std::int64_t key)
{
    const jet::BaseTable &bt = m_t.tables[size_t(table)];
    const QString sql = QStringLiteral("DELETE FROM ") + quoteIdentifier(bt.table)
        + QStringLiteral(" WHERE ") + quoteIdentifier(bt.pkColumn) + QStringLiteral(" = ?1");
    sqlite3_stmt *st = statement(sql, SqlContext::Delete, bt.table);
    sqlite3_bind_int64(st, 1, key);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE)
        stepFailed(m_db.db(), rc, sql, SqlContext::Delete, bt.table, st);
    sqlite3_reset(st);
    // Zero changes mean that the row was already gone, which is reported just as in update.
    if (sqlite3_changes(m_db.db()) == 0)
        throwDaoError(errRecordDeleted);
}

// Tells whether following references from the anchor leads to all the tables, so that one anchor
// row fixes one row in each of them. With Orders referring to Customers, Orders as anchor gives
// true and Customers gives false.
bool RowWriter::reachesAll(int anchor) const
{
    std::vector<bool> reached(m_t.tables.size(), false);
    reached[size_t(anchor)] = true;
    for (bool progress = true; progress;) {
        progress = false;
        for (const Relation &r : m_relations) {
            // Only parents: a child table could join several rows to one of the anchor.
            if (reached[size_t(r.child)] && !reached[size_t(r.parent)])
                reached[size_t(r.parent)] = progress = true;
        }
    }
    return std::all_of(reached.begin(), reached.end(), [](bool b) { return b; });
}

// Runs a query with one ?1 argument and returns its first column. No row and a NULL in that column
// both give an empty result.
std::optional<std::int64_t> RowWriter::readKey(const QString &sql, std::int64_t arg)
{
    sqlite3_stmt *st = statement(sql, SqlContext::Read, QString());
    sqlite3_bind_int64(st, 1, arg);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        stepFailed(m_db.db(), rc, sql, SqlContext::Read, QString(), st);
    std::optional<std::int64_t> key;
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
        key = sqlite3_column_int64(st, 0);
    sqlite3_reset(st); // a read left on a row would hold the connection's snapshot
    return key;
}

// The tables the link walk below reaches from `anchor`.
std::vector<bool> RowWriter::linkedTo(int anchor) const
{
    std::vector<bool> linked(m_t.tables.size(), false);
    linked[size_t(anchor)] = true;
    for (bool progress = true; progress;) {
        progress = false;
        for (const Relation &r : m_relations) {
            // True when just one end is reached, so links are followed both ways here, unlike in
            // reachesAll, which goes only from child to parent.
            if (linked[size_t(r.parent)] != linked[size_t(r.child)])
                linked[size_t(r.parent)] = linked[size_t(r.child)] = progress = true;
        }
    }
    return linked;
}

// The joined rows as the statement's own FROM clause joins them to the anchor's row, the first
// by the other tables' keys when it joins several; a table no link reaches is held to its key
// of `fallback`. The anchor alone (and `fallback`) when the clause joins it to no row.
std::optional<RowWriter::Keys> RowWriter::keysThroughFrom(int anchor, std::int64_t key,
                                                          const Keys *fallback,
                                                          const BindParams &bind)
{
    const size_t n = m_t.tables.size();
    const std::vector<bool> linked = linkedTo(anchor);
    // For anchor 0 linked to table 1 this gives SELECT k0, k1 FROM ... WHERE k0 = :hvk0 ORDER BY
    // k1 LIMIT 1, where k0 and k1 are the key expressions.
    const auto sql = [&] {
        QStringList columns, where, order;
        for (size_t t = 0; t < n; ++t) {
            const QString &k = m_t.keyExprs[t];
            // The NULL holds the place of a table without a key, so that result column t always
            // belongs to table t.
            columns << (k.isEmpty() ? QStringLiteral("NULL") : k);
            if (k.isEmpty())
                continue;
            const QString param = QStringLiteral(":hvk%1").arg(t);
            // "=" for the anchor: SQLite may then start from its row, even inside an outer join.
            if (int(t) == anchor)
                where << k + QStringLiteral(" = ") + param;
            else if (!linked[t])
                where << k + QStringLiteral(" IS ") + param;
            else
                order << k;
        }
        return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ") + m_t.fromSql + QStringLiteral(" WHERE ")
            + where.join(QStringLiteral(" AND "))
            + (order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u','))
            + QStringLiteral(" LIMIT 1");
    };
    // The anchor is enough as a key, because the rest of the text depends only on the translation
    // this writer was built with.
    sqlite3_stmt *st =
        statement(QStringLiteral("f") + QChar(ushort(anchor)), sql, SqlContext::Read, QString());
    if (bind)
        bind(st);
    for (size_t t = 0; t < n; ++t) {
        const QByteArray name = ":hvk" + QByteArray::number(qulonglong(t));
        // The FROM clause may bring parameters of its own, so the position is looked up by name.
        // Linked tables and those without a key have no such parameter; they give index 0 and are
        // skipped.
        const int index = sqlite3_bind_parameter_index(st, name.constData());
        const std::int64_t k = int(t) == anchor ? key
            : fallback                          ? (*fallback)[t]
                                                : Keyset::kNullKey;
        if (index > 0 && k != Keyset::kNullKey)
            sqlite3_bind_int64(st, index, k);
    }
    Keys keys(n, Keyset::kNullKey);
    for (size_t t = 0; t < n; ++t)
        if (!linked[t] && fallback)
            keys[t] = (*fallback)[t];
    keys[size_t(anchor)] = key;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        // A NULL leaves the value preset above: kNullKey for a linked table, the fallback's key
        // for an unlinked one.
        for (size_t t = 0; t < n; ++t)
            if (sqlite3_column_type(st, int(t)) != SQLITE_NULL)
                keys[t] = sqlite3_column_int64(st, int(t));
    } else if (rc != SQLITE_DONE) {
        stepFailed(m_db.db(), rc, sql(), SqlContext::Read, QString(), st);
    }
    sqlite3_reset(st); // a read left on a row would hold the connection's snapshot
    return keys;
}

// Starts from the anchor's key and resolves one neighbouring table per query until no link leads
// further. An empty result means that the anchor's own row no longer exists. A table without a
// matching row gets kNullKey.
std::optional<RowWriter::Keys> RowWriter::deriveKeys(int anchor, std::int64_t key,
                                                     const Keys *fallback, const BindParams &bind)
{
    const size_t n = m_t.tables.size();
    Keys keys(n, Keyset::kNullKey);
    std::vector<bool> known(n, false);
    auto table = [&](int t) { return quoteIdentifier(m_t.tables[size_t(t)].table); };
    auto pk = [&](int t) { return quoteIdentifier(m_t.tables[size_t(t)].pkColumn); };

    if (!readKey(QStringLiteral("SELECT ") + pk(anchor) + QStringLiteral(" FROM ") + table(anchor)
                     + QStringLiteral(" WHERE ") + pk(anchor) + QStringLiteral(" = ?1"),
                 key))
        return std::nullopt;
    if (m_joinConditions)
        return keysThroughFrom(anchor, key, fallback, bind);
    keys[size_t(anchor)] = key;
    known[size_t(anchor)] = true;

    for (bool progress = true; progress;) {
        progress = false;
        for (const Relation &r : m_relations) {
            const size_t p = size_t(r.parent), c = size_t(r.child);
            if (known[c] && !known[p]) {
                if (keys[c] != Keyset::kNullKey) {
                    // The parent's key is the child's reference, when that row exists.
                    const auto ref = readKey(
                        QStringLiteral("SELECT p.") + pk(r.parent) + QStringLiteral(" FROM ")
                            + table(r.child) + QStringLiteral(" c JOIN ") + table(r.parent)
                            + QStringLiteral(" p ON p.") + pk(r.parent) + QStringLiteral(" = c.")
                            + quoteIdentifier(r.column) + QStringLiteral(" WHERE c.") + pk(r.child)
                            + QStringLiteral(" = ?1"),
                        keys[c]);
                    keys[p] = ref.value_or(Keyset::kNullKey);
                }
                // Set even when no row was found: the missing row is then a settled answer, which
                // the fallback below does not replace, and the loop comes to an end.
                known[p] = progress = true;
            } else if (known[p] && !known[c]) {
                if (keys[p] != Keyset::kNullKey && !m_t.tables[c].pkColumn.isEmpty()) {
                    // Several children may refer to the same parent; the one with the lowest key
                    // is taken, so repeated calls on unchanged data agree.
                    const auto ref =
                        readKey(QStringLiteral("SELECT ") + pk(r.child) + QStringLiteral(" FROM ")
                                    + table(r.child) + QStringLiteral(" WHERE ")
                                    + quoteIdentifier(r.column) + QStringLiteral(" = ?1 ORDER BY ")
                                    + pk(r.child) + QStringLiteral(" LIMIT 1"),
                                keys[p]);
                    keys[c] = ref.value_or(Keyset::kNullKey);
                }
                known[c] = progress = true;
            }
        }
    }
    // Only tables that no chain of links connects to the anchor take their key from the fallback.
    for (size_t t = 0; fallback && t < n; ++t)
        if (!known[t])
            keys[t] = (*fallback)[t];
    return keys;
}

} // namespace hvdb
