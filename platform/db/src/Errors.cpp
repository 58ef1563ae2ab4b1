/*
 * Turns failures into CDaoException, choosing a DAO error number and filling its message text from
 * one table. An error raised by the program itself goes through throwDaoError. A failed SQLite
 * call goes through throwSqliteError, which maps result codes, and for SQLITE_ERROR the message
 * wording, to DAO numbers. SQLite does not say which table a foreign key failure concerns, so the
 * statement text is scanned for its target and the write is run again inside a savepoint, with the
 * declared keys as fallback. That probing uses the caller's connection, so SQLite's error state
 * has to be read before it starts.
 */
#include "Errors.h"

#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <vector>

namespace hvdb {

namespace {

// Message templates by DAO error number, where %s and %d are filled by substitute(). The entry for
// errReserved must stay, because daoErrorDescription falls back to it through at(), which throws
// when the key is missing.
const std::map<int, const char *> &descriptions()
{
    // Built once, on first use. The map sorts by key, so the order of the entries here has no
    // effect.
    static const std::map<int, const char *> table = {
        {3001, "Invalid argument."},
        {3011,
         "The database engine could not find the object '%s'. Make sure the object exists "
         "and that you spell its name and the path name correctly."},
        {3012, "Object '%s' already exists."},
        {3020, "Update or CancelUpdate without AddNew or Edit."},
        {3021, "No current record."},
        {3022,
         "The changes you requested to the table were not successful because they would "
         "create duplicate values in the index, primary key, or relationship."},
        {3024, "Could not find file '%s'."},
        {3026, "Not enough space on disk."},
        {3027, "Cannot update. Database or object is read-only."},
        {3034,
         "You tried to commit or rollback a transaction without first beginning a "
         "transaction."},
        {3043, "Disk or network error."},
        {3044, "'%s' is not a valid path."},
        {3049,
         "Cannot open database '%s'. It may not be a database that your application "
         "recognizes, or the file may be corrupt."},
        {3051,
         "The database engine cannot open the file '%s'. It is already opened exclusively "
         "by another user, or you need permission to view its data."},
        {3061, "Too few parameters. Expected %d."},
        {3065, "Cannot execute a select query."},
        {3073, "Operation must use an updatable query."},
        {3075, "Syntax error in query expression '%s'."},
        {3078, "The database engine cannot find the input table or query '%s'."},
        {3079,
         "The specified field '%s' could refer to more than one table listed in the FROM "
         "clause of your SQL statement."},
        {3085, "Undefined function '%s' in expression."},
        {3107, "Record(s) can't be added; no insert permission on '%s'."},
        {3108, "Record(s) can't be edited; no update permission on '%s'."},
        {3109, "Record(s) can't be deleted; no delete permission on '%s'."},
        {3111, "Couldn't create; no modify design permission for table or query '%s'."},
        {3122,
         "You tried to execute a query that does not include the specified expression '%s' "
         "as part of an aggregate function."},
        {3127, "The INSERT INTO statement contains the following unknown field name: '%s'."},
        {3142, "Characters found after end of SQL statement."},
        {3146, "ODBC--call failed."},
        {3151, "ODBC--connection to '%s' failed."},
        {3159, "Not a valid bookmark."},
        {3170, "Could not find installable ISAM."},
        {3163, "The field is too small to accept the amount of data you attempted to add."},
        {3164, "Field cannot be updated."},
        {3167, "Record is deleted."},
        {3197,
         "The database engine stopped the process because you and another user are "
         "attempting to change the same data at the same time."},
        {3200,
         "The record cannot be deleted or changed because table '%s' includes related "
         "records."},
        {3201,
         "You cannot add or change a record because a related record is required in table "
         "'%s'."},
        {3204, "Database already exists."},
        {3218, "Could not update; currently locked."},
        {3219, "Invalid operation."},
        {3251, "Operation is not supported for this type of object."},
        {3265, "Item not found in this collection."},
        {3270, "Property not found."},
        {3306,
         "You have written a subquery that can return more than one field without using the "
         "EXISTS reserved word in the main query's FROM clause. Revise the SELECT statement of "
         "the subquery to request only one field."},
        {3314,
         "The field '%s' cannot contain a Null value because the Required property for "
         "this field is set to True."},
        {3343, "Unrecognized database format '%s'."},
        {3349, "Numeric field overflow."},
        {3367, "Cannot append. An object with that name already exists in the collection."},
        {3375, "Table '%s' already has an index named '%s'."},
        {3380, "Field '%s' already exists in table '%s'."},
        {3420, "Object invalid or no longer set."},
        {3000, "Reserved error (%d); there is no message for this error."},
    };
    return table;
}

// Fills %s / %d in one pass, so that an argument holding "%s" stays as it is.
QString substitute(const char *text, const QStringList &args)
{
    // Both placeholders take the next string in order; a number has to arrive already converted.
    // For 3375 with "Orders" and "idx" the result is "Table 'Orders' already has an index named
    // 'idx'."
    QString out;
    int next = 0;
    for (const char *p = text; *p; ++p) {
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd')) {
            if (next < args.size())
                out += args.at(next);
            // Counts even when no argument is left, so a surplus placeholder disappears from the
            // text and is not printed as "%s".
            ++next;
            // Steps over the letter after '%'; the loop's own increment then moves on to the
            // following character.
            ++p;
        } else {
            // Takes the template byte by byte as Latin-1, so the texts in the table have to stay
            // plain ASCII.
            out += QLatin1Char(*p);
        }
    }
    return out;
}

// Table and column names cannot be bound as parameters, so they are put into the SQL quoted. An
// inner quote is doubled: a"b becomes "a""b".
QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// ---- the statement's kind and target table, read cheaply from its text ----

struct Target {
    // Stays Other for statements parseTarget does not classify, such as CREATE TABLE.
    SqlContext context = SqlContext::Other;
    // Without qualifier or quotes; empty when no name was found, in which case resolveForeignKey
    // answers with a code alone.
    QString table;
    bool dml = false; // DELETE, UPDATE, INSERT or REPLACE
};

// A forward-only reader over SQL text. It holds a reference to the string, so the string must
// outlive the scanner. Each token() call before the end consumes at least one character, which is
// what ends the loops in parseTarget.
class Scanner
{
public:
    explicit Scanner(const QString &s) : m_s(s) {}

    void skipSpace()
    {
        while (m_i < m_s.size()) {
            if (m_s.at(m_i).isSpace()) {
                ++m_i;
            } else if (m_s.mid(m_i, 2) == QLatin1String("--")) {
                // Stops at the newline itself, which the whitespace branch takes on the next
                // round.
                while (m_i < m_s.size() && m_s.at(m_i) != QLatin1Char('\n'))
                    ++m_i;
            } else if (m_s.mid(m_i, 2) == QLatin1String("/*")) {
                const int end = m_s.indexOf(QLatin1String("*/"), m_i + 2);
                m_i = end < 0 ? m_s.size() : end + 2;
            } else {
                break;
            }
        }
    }

    // Also moves past spaces and comments, so after a false result m_i stands on a real character
    // that may be read directly.
    bool atEnd()
    {
        skipSpace();
        return m_i >= m_s.size();
    }

    // One token: a bare word, a quoted or bracketed name (unquoted), or one other character.
    // `quoted` tells names apart from keywords.
    QString token(bool *quoted = nullptr)
    {
        skipSpace();
        if (quoted)
            *quoted = false;
        // The end yields a null string, but an empty quoted name yields an empty one too; loops
        // should therefore test atEnd().
        if (m_i >= m_s.size())
            return QString();
        const QChar c = m_s.at(m_i);
        const auto closing = [](QChar open) {
            return open == QLatin1Char('[') ? QLatin1Char(']') : open;
        };
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')
            || c == QLatin1Char('\'')) {
            const QChar close = closing(c);
            QString out;
            ++m_i;
            while (m_i < m_s.size()) {
                if (m_s.at(m_i) == close) {
                    // A doubled closing quote stands for one quote inside the name, so "a""b"
                    // reads as a"b. Brackets have no such escape: the first ']' ends the name.
                    if (close != QLatin1Char(']') && m_i + 1 < m_s.size()
                        && m_s.at(m_i + 1) == close) {
                        out += close;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                out += m_s.at(m_i++);
            }
            if (quoted)
                *quoted = c != QLatin1Char('\'');
            return out;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            // Digits may lead, so a number such as 12 comes back as one token as well.
            const int start = m_i;
            while (m_i < m_s.size()
                   && (m_s.at(m_i).isLetterOrNumber() || m_s.at(m_i) == QLatin1Char('_')
                       || m_s.at(m_i) == QLatin1Char('$')))
                ++m_i;
            return m_s.mid(start, m_i - start);
        }
        ++m_i;
        return QString(c);
    }

    // A possibly qualified name; the last part is the table.
    QString tableName()
    {
        // Each dot replaces the name with the part after it: main.Orders gives Orders. An unquoted
        // star ends the name and keeps what came before, so t.* gives t.
        QString name = token();
        // atEnd() comes first for two reasons: it skips blanks before the dot, as in "main .
        // Orders", and it keeps at() within the string.
        while (!atEnd() && m_s.at(m_i) == QLatin1Char('.')) {
            ++m_i;
            bool quoted = false;
            const QString part = token(&quoted);
            if (part == QLatin1String("*") && !quoted)
                break;
            name = part;
        }
        return name;
    }

private:
    const QString &m_s;
    int m_i = 0;
};

// Compares the text only. A table named [From] matches "FROM" too, which is why callers look at
// the quoted flag where a name could stand in the keyword's place.
bool isWord(const QString &tok, const char *word)
{
    return tok.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The first word picks the branch, and the table is read only as far as needed. "INSERT OR REPLACE
// INTO main.Orders ..." gives Insert, table Orders and dml true; a SELECT gives Read with no
// table.
Target parseTarget(const QString &sql)
{
    Target t;
    Scanner sc(sql);
    const QString first = sc.token();
    t.dml = isWord(first, "DELETE") || isWord(first, "UPDATE") || isWord(first, "INSERT")
        || isWord(first, "REPLACE");
    if (isWord(first, "DELETE")) {
        t.context = SqlContext::Delete;
        // Also Jet's "DELETE t.* FROM t ..." and "DELETE * FROM t".
        while (!sc.atEnd()) {
            bool quoted = false;
            if (isWord(sc.token(&quoted), "FROM") && !quoted) {
                t.table = sc.tableName();
                break;
            }
        }
    } else if (isWord(first, "UPDATE")) {
        t.context = SqlContext::Update;
        QString name = sc.tableName();
        // For "UPDATE OR IGNORE Orders" the first name read is OR; the conflict word is then
        // skipped and the real table read.
        if (isWord(name, "OR")) {
            sc.token();
            name = sc.tableName();
        }
        t.table = name;
    } else if (isWord(first, "INSERT") || isWord(first, "REPLACE")) {
        t.context = SqlContext::Insert;
        // Passes over anything between the verb and INTO, such as "OR IGNORE".
        while (!sc.atEnd()) {
            bool quoted = false;
            if (isWord(sc.token(&quoted), "INTO") && !quoted) {
                t.table = sc.tableName();
                break;
            }
        }
    } else if (isWord(first, "DROP")) {
        // Dropping a table deletes its rows first, so children may refuse it.
        bool quoted = false;
        // dml stays false here, so resolveForeignKey will not prepare and run a DROP again.
        if (isWord(sc.token(&quoted), "TABLE") && !quoted) {
            t.context = SqlContext::Delete;
            QString name = sc.tableName();
            // In "DROP TABLE IF EXISTS Orders" the word IF is read as the name; EXISTS is then
            // skipped and Orders read.
            if (isWord(name, "IF")) {
                sc.token();
                name = sc.tableName();
            }
            t.table = name;
        }
    } else if (isWord(first, "SELECT") || isWord(first, "WITH")) {
        t.context = SqlContext::Read;
    }
    return t;
}

// ---- foreign keys of the main schema ----

struct ForeignKey {
    QString child;
    QString parent;
    // Pairs with `to` by index: from[i] refers to to[i].
    QStringList from; // child columns
    QStringList to;   // parent columns
};

// A small read-only helper statement, finalized with the object. When the SQL does not prepare,
// next() returns false at once, so a failed probe looks like one without rows. The column readers
// may be called only after next() returned true.
class ProbeQuery
{
public:
    ProbeQuery(sqlite3 *db, const QString &sql)
    {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
        }
    }
    ~ProbeQuery() { sqlite3_finalize(m_stmt); }
    // Copying is ruled out because two owners would finalize the same statement twice.
    ProbeQuery(const ProbeQuery &) = delete;
    ProbeQuery &operator=(const ProbeQuery &) = delete;

    bool ok() const { return m_stmt != nullptr; }
    void bind(int i, const QString &s)
    {
        const QByteArray u = s.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, since `u` is destroyed on return while
        // the statement is stepped later.
        sqlite3_bind_text(m_stmt, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    }
    // An error while stepping ends the rows just as SQLITE_DONE does.
    bool next() { return m_stmt && sqlite3_step(m_stmt) == SQLITE_ROW; }
    QString text(int col) const
    {
        // SQL NULL comes back as an empty string; use isNull() where the two must be told apart.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col)));
    }
    int integer(int col) const { return sqlite3_column_int(m_stmt, col); }
    sqlite3_int64 int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

QStringList primaryKey(sqlite3 *db, const QString &table)
{
    QStringList cols;
    // The pk column holds the 1-based place within the key and 0 for other columns. Ordering by it
    // gives key order, not column order: PRIMARY KEY (b, a) yields b, a.
    ProbeQuery st(db,
                  QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 "
                                 "ORDER BY pk"));
    st.bind(1, table);
    while (st.next())
        cols << st.text(0);
    return cols;
}

// In declaration order (SQLite numbers them backwards).
std::vector<ForeignKey> foreignKeys(sqlite3 *db)
{
    std::vector<ForeignKey> keys;
    QStringList tables;
    {
        ProbeQuery st(db,
                      QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                     "ORDER BY name"));
        while (st.next())
            tables << st.text(0);
    }
    for (const QString &table : tables) {
        ProbeQuery st(db,
                      QStringLiteral("SELECT id, \"table\", \"from\", \"to\" FROM "
                                     "pragma_foreign_key_list(?) ORDER BY id DESC, seq"));
        st.bind(1, table);
        // SQLite's key ids start at 0, so the first row always opens a new key.
        int current = -1;
        while (st.next()) {
            if (st.integer(0) != current) {
                current = st.integer(0);
                keys.push_back(ForeignKey{table, st.text(1), {}, {}});
            }
            keys.back().from << st.text(2);
            // The parent column is NULL when the declaration says only "REFERENCES parent". The
            // empty string marks it for the loop below.
            keys.back().to << (st.isNull(3) ? QString() : st.text(3));
        }
    }
    for (ForeignKey &fk : keys) {
        // A reference without columns means the parent's primary key.
        if (std::any_of(fk.to.begin(), fk.to.end(), [](const QString &c) { return c.isEmpty(); })) {
            const QStringList pk = primaryKey(db, fk.parent);
            // Taken over only when the counts agree, because the columns are paired by index;
            // otherwise the empty names stay.
            if (pk.size() == fk.from.size())
                fk.to = pk;
        }
    }
    return keys;
}

// SELECT yielding a row when some child row of fk (optionally only those matching `filter`) has
// no parent row, or with `orphansOnly` false, when some child row does have one.
QString childRowQuery(const ForeignKey &fk, bool orphansOnly, const QString &filter = QString())
{
    QStringList notNull;
    QStringList match;
    for (int i = 0; i < fk.from.size(); ++i) {
        // SQLite does not enforce a key that has a NULL in any of its child columns, so such a row
        // must not count as an orphan.
        notNull << QStringLiteral("c.%1 IS NOT NULL").arg(quoteIdent(fk.from.at(i)));
        // Parent column first: its collation decides, as in the engine's own check.
        match << QStringLiteral("p.%1 = c.%2")
                     .arg(quoteIdent(fk.to.value(i)), quoteIdent(fk.from.at(i)));
    }
    // For Lines.OrderID referring to Orders.ID, the orphan form has c."OrderID" IS NOT NULL AND
    // NOT EXISTS (a row p with p."ID" = c."OrderID"). All five texts go into one arg() call, so a
    // name that itself contains "%2" is not expanded.
    QString sql = QStringLiteral("SELECT 1 FROM main.%1 AS c WHERE %2 AND %3EXISTS (SELECT 1 FROM "
                                 "main.%4 AS p WHERE %5)")
                      .arg(quoteIdent(fk.child), notNull.join(QLatin1String(" AND ")),
                           orphansOnly ? QStringLiteral("NOT ") : QString(), quoteIdent(fk.parent),
                           match.join(QLatin1String(" AND ")));
    if (!filter.isEmpty())
        sql += QLatin1String(" AND ") + filter;
    // Only the existence of a row matters, so the search may stop at the first one.
    return sql + QLatin1String(" LIMIT 1");
}

// False also when the query does not prepare, for instance because the parent table does not
// exist.
bool hasRow(sqlite3 *db, const QString &sql)
{
    ProbeQuery st(db, sql);
    return st.next();
}

// Code 0 means no answer yet. With errRelatedRecords the table is the child that holds the rows;
// with errRelatedRequired it is the parent, or the target itself when no key of it is known. The
// name is empty when the target is unknown.
struct FkAnswer {
    int code = 0;
    QString table;
};

// Re-runs the failed write with deferred foreign keys inside a savepoint and looks for the rows
// it would orphan; everything is rolled back. Returns code 0 when it cannot tell.
FkAnswer probeByRerun(sqlite3 *db, sqlite3_stmt *stmt, const Target &target,
                      const std::vector<ForeignKey> &keys)
{
    FkAnswer answer;
    // The connection's present setting, kept so that it can be put back after the probe.
    int deferred = 0;
    {
        ProbeQuery st(db, QStringLiteral("PRAGMA defer_foreign_keys"));
        if (!st.next())
            return answer;
        deferred = st.integer(0);
    }
    if (!exec(db, "SAVEPOINT hv_fk_probe"))
        return answer;
    // The repeated INSERT would change what the application sees as its last inserted rowid, and a
    // rollback does not undo that, so it is saved here and restored below.
    const sqlite3_int64 lastRowid = sqlite3_last_insert_rowid(db);
    // Deferred keys let the statement finish despite the violation. Only then are the orphaned
    // rows there to be found.
    exec(db, "PRAGMA defer_foreign_keys = ON");

    QString newRowFilter;
    if (target.context == SqlContext::Insert) {
        ProbeQuery st(
            db, QStringLiteral("SELECT max(rowid) FROM main.%1").arg(quoteIdent(target.table)));
        // Read before the rerun. With a highest rowid of 41 the filter is "c.rowid > 41"; an empty
        // table gives NULL and so "c.rowid > 0". Where the query fails, as for a table without
        // rowid, the filter stays empty.
        if (st.next())
            newRowFilter = QStringLiteral("c.rowid > %1").arg(st.isNull(0) ? 0 : st.int64(0));
    }

    // A reset keeps the bound values, so the rerun writes the same data as the attempt that
    // failed.
    sqlite3_reset(stmt);
    int rc;
    // Rows the statement may return are discarded; only the final code counts.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    sqlite3_reset(stmt);
    // Any other ending, such as a lock or a different constraint, proves nothing about the keys.
    // The code stays 0 and the caller turns to the declarations.
    if (rc == SQLITE_DONE) {
        if (target.context != SqlContext::Insert) {
            for (const ForeignKey &fk : keys)
                if (fk.parent.compare(target.table, Qt::CaseInsensitive) == 0
                    && hasRow(db, childRowQuery(fk, true))) {
                    answer = {errRelatedRecords, fk.child};
                    break;
                }
        }
        // The other direction: rows of the target table that now point at a missing parent. Tried
        // only when no child of the target was found orphaned.
        if (answer.code == 0) {
            for (const ForeignKey &fk : keys)
                if (fk.child.compare(target.table, Qt::CaseInsensitive) == 0
                    && ((!newRowFilter.isEmpty()
                         && hasRow(db, childRowQuery(fk, true, newRowFilter)))
                        || hasRow(db, childRowQuery(fk, true)))) {
                    answer = {errRelatedRequired, fk.parent};
                    break;
                }
        }
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes it. Both
    // are needed, or the connection would stay inside the probe's savepoint.
    exec(db, "ROLLBACK TO hv_fk_probe");
    exec(db, "RELEASE hv_fk_probe");
    if (!deferred)
        exec(db, "PRAGMA defer_foreign_keys = OFF");
    sqlite3_set_last_insert_rowid(db, lastRowid);
    return answer;
}

// Without a statement to re-run: the tables' declarations and their current rows.
FkAnswer probeByDeclaration(sqlite3 *db, const Target &target, const std::vector<ForeignKey> &keys)
{
    // A table that refers to itself ends up in both lists.
    std::vector<const ForeignKey *> asParent;
    std::vector<const ForeignKey *> asChild;
    for (const ForeignKey &fk : keys) {
        if (fk.parent.compare(target.table, Qt::CaseInsensitive) == 0)
            asParent.push_back(&fk);
        if (fk.child.compare(target.table, Qt::CaseInsensitive) == 0)
            asChild.push_back(&fk);
    }
    // An UPDATE of a table that is itself a child most likely changed a reference: keys of
    // parents are AutoNumbers that nobody rewrites.
    const bool childSide = target.context == SqlContext::Insert
        || (target.context == SqlContext::Update && !asChild.empty()) || asParent.empty();
    // childSide is also true when nothing refers to the table, so past this branch asParent has at
    // least one entry and front() below is valid.
    if (childSide) {
        if (asChild.empty())
            return {errRelatedRequired, target.table};
        // With several parents this is a guess: the first key in the order foreignKeys() returns.
        return {errRelatedRequired, asChild.front()->parent};
    }
    // Prefer a child table that holds rows related to the target table's rows.
    for (const ForeignKey *fk : asParent)
        if (hasRow(db, childRowQuery(*fk, false)))
            return {errRelatedRecords, fk->child};
    return {errRelatedRecords, asParent.front()->child};
}

// Goes from the strongest evidence to the weakest: rerun the caller's statement with its bindings,
// else prepare the text and run that, else judge by declarations. The last step always gives a
// code, so the result is never 0.
FkAnswer resolveForeignKey(sqlite3 *db, const QString &sql, Target target, sqlite3_stmt *stmt)
{
    if (target.table.isEmpty())
        return {target.context == SqlContext::Delete ? errRelatedRecords : errRelatedRequired,
                QString()};
    const std::vector<ForeignKey> keys = foreignKeys(db);
    FkAnswer answer;
    if (stmt) {
        answer = probeByRerun(db, stmt, target, keys);
    } else if (parseTarget(sql).dml) {
        // Only data statements are run again, never DDL.
        sqlite3_stmt *own = nullptr;
        // Text with parameters is left out because their values are not known here. A null
        // statement, as from text holding only a comment, and one that writes nothing are left out
        // too.
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &own, nullptr) == SQLITE_OK
            && own && sqlite3_bind_parameter_count(own) == 0 && !sqlite3_stmt_readonly(own))
            answer = probeByRerun(db, own, target, keys);
        sqlite3_finalize(own);
    }
    if (answer.code == 0)
        answer = probeByDeclaration(db, target, keys);
    return answer;
}

// sqlite3_db_readonly gives 1 for read-only, 0 for writable and -1 for an unknown name, hence the
// exact comparison. main and temp are not attached databases and are skipped.
bool anyAttachedReadOnly(sqlite3 *db)
{
    ProbeQuery st(db, QStringLiteral("SELECT name FROM pragma_database_list"));
    while (st.next()) {
        const QString name = st.text(0);
        if (name != QLatin1String("main") && name != QLatin1String("temp")
            && sqlite3_db_readonly(db, name.toUtf8().constData()) == 1)
            return true;
    }
    return false;
}

// Empty without a connection or a file name, as for an in-memory database; the message then shows
// empty quotes.
QString mainPath(sqlite3 *db)
{
    const char *f = db ? sqlite3_db_filename(db, "main") : nullptr;
    return f ? QString::fromUtf8(f) : QString();
}

// SQLite reports many different mistakes with the same SQLITE_ERROR, so only the wording of its
// message tells them apart. A change in that wording would send these errors to another code.
bool isSyntaxMessage(const QString &msg)
{
    return msg.startsWith(QLatin1String("near \"")) || msg.contains(QLatin1String("syntax error"))
        || msg.startsWith(QLatin1String("unrecognized token"))
        || msg == QLatin1String("incomplete input");
}

// The HAVING condition of a statement, for 3122; the whole statement when none is found.
QString havingClause(const QString &sql)
{
    // The lazy capture stops at ORDER BY, a semicolon or the end: "... GROUP BY a HAVING b > 2
    // ORDER BY a" gives "b > 2".
    static const QRegularExpression having(
        QStringLiteral("\\bHAVING\\b(.*?)(\\bORDER\\s+BY\\b|;|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = having.match(sql);
    return m.hasMatch() && !m.captured(1).trimmed().isEmpty() ? m.captured(1).trimmed()
                                                              : sql.trimmed();
}

// A statement SQLite refused to prepare: Jet's code for what its message says. Nesting too deep
// for SQLite's parser leaves the code at 3000 and sets *tooComplex.
void statementError(const QString &message, const QString &sql, int *code, QString *arg,
                    bool *tooComplex)
{
    // Cuts by length alone, so the prefix must have been matched before the call.
    const auto after = [&](const char *prefix) {
        return message.mid(int(qstrlen(prefix))).trimmed();
    };
    if (isSyntaxMessage(message)) {
        *code = errSyntax;
        *arg = sql.trimmed();
    } else if (message.startsWith(QLatin1String("no such table: "))) {
        *code = errNoSuchTable;
        *arg = after("no such table: ");
        // "no such table: main.Orders" is reported as Orders, the name without the schema.
        if (arg->startsWith(QLatin1String("main.")))
            *arg = arg->mid(5);
    } else if (message.startsWith(QLatin1String("no such function: "))) {
        *code = errUndefinedFunction;
        *arg = after("no such function: ");
    } else if (message.startsWith(QLatin1String("ambiguous column name: "))) {
        *code = errAmbiguousField;
        *arg = after("ambiguous column name: ");
    } else if (message.startsWith(QLatin1String("sub-select returns "))
               || message == QLatin1String("row value misused")) { // "x = (SELECT a, b)"
        *code = errSubqueryFields;
    } else if (message.contains(QLatin1String("HAVING"))) {
        // "HAVING clause on a non-aggregate query", "a GROUP BY clause is required before HAVING"
        *code = errNotInAggregate;
        *arg = havingClause(sql);
    } else if (message == QLatin1String("parser stack overflow")
               || message.startsWith(QLatin1String("Expression tree is too large"))) {
        *tooComplex = true;
    }
}

} // namespace

// Replaces the value and keeps the keyword: "PWD={a;b};UID=x" becomes "PWD=***;UID=x". An unbraced
// value ends at the next semicolon, and a brace that is never closed hides everything up to the
// end.
QString scrubSecrets(QString text)
{
    // A braced value may hold ";" and "}}" (an escaped brace).
    static const QRegularExpression pwd(
        QStringLiteral("\\b(PWD|PASSWORD)\\s*=\\s*(\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    return text.replace(pwd, QStringLiteral("\\1=***"));
}

// Packs a DAO code into message text so that it survives the way through SQLite, for example
// "hvdb:3146:ODBC--call failed.". throwSqliteError takes it apart with the linkError pattern, so
// the two must change together.
QString linkErrorMessage(int code, const QString &description)
{
    return QStringLiteral("hvdb:%1:").arg(code) + description;
}

QString tooComplexDescription(const QString &expression)
{
    return expression.isEmpty()
        ? QStringLiteral("Query expression too complex.")
        : QStringLiteral("Query expression too complex: '%1'.").arg(expression);
}

// Uses the reserved code with its own wording, since the table has no entry for this case.
void throwTooComplex(const QString &expression)
{
    throw CDaoException(errReserved, tooComplexDescription(expression));
}

QString daoErrorDescription(int code, const QString &arg, const QString &arg2)
{
    const auto &table = descriptions();
    // An unlisted code gets the reserved text with its number, so 9999 reads "Reserved error
    // (9999); there is no message for this error." Only the text falls back; the caller's code is
    // unchanged.
    const auto it = table.find(code);
    if (it == table.end())
        return substitute(table.at(errReserved), {QString::number(code)});
    return substitute(it->second, {arg, arg2});
}

void throwDaoError(int code, const QString &arg, const QString &arg2, const QString &sql)
{
    // The 0 stands where throwSqliteError passes SQLite's extended result code; no SQLite call
    // failed here.
    throw CDaoException(code, daoErrorDescription(code, arg, arg2), 0, sql);
}

// Always ends in a throw. `stmt`, when given, may be stepped again to explain a foreign key
// failure and is left reset with its bindings. A `table` or write `context` from the caller takes
// precedence over what the text suggests.
void throwSqliteError(sqlite3 *db, int rc, const QString &sql, SqlContext context,
                      const QString &table, sqlite3_stmt *stmt)
{
    // Read everything SQLite says now: the probes below run statements of their own.
    int ext = rc;
    // Refines a plain code only when the connection's last error has the same low byte. With rc 19
    // and an extended code of 787 (3 * 256 + 19) the result is 787; if the connection has since
    // recorded another error, rc stands.
    if (db && (rc & 0xff) == rc && (sqlite3_extended_errcode(db) & 0xff) == rc)
        ext = sqlite3_extended_errcode(db);
    const int primary = ext & 0xff;
    QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The connection may have no error on record although rc reports one; the general text for the
    // code is used then.
    if (message.isEmpty() || message == QLatin1String("not an error"))
        message = QString::fromUtf8(sqlite3_errstr(ext));
    message = scrubSecrets(message);
    // For the exception and the message arguments only. Parsing and rerunning need the original
    // `sql`, because the masked text would be a different statement.
    const QString cleanSql = scrubSecrets(sql);
    // A linked master table reports the engine's own error through SQLite (linkErrorMessage).
    static const QRegularExpression linkError(QStringLiteral("^hvdb:(\\d+):(.*)$"),
                                              QRegularExpression::DotMatchesEverythingOption);
    // Comes before the switch because the code SQLite adds to such an error says nothing about its
    // real cause.
    if (const auto m = linkError.match(message); m.hasMatch())
        throw CDaoException(m.captured(1).toInt(), m.captured(2), ext, cleanSql);

    int code = errReserved;
    QString arg;
    bool tooComplex = false;
    switch (primary) {
    case SQLITE_CONSTRAINT:
        // The message prefixes serve the case where only the plain constraint code is known.
        // Constraint kinds that match no branch keep errReserved.
        if (ext == SQLITE_CONSTRAINT_PRIMARYKEY || ext == SQLITE_CONSTRAINT_UNIQUE
            || ext == SQLITE_CONSTRAINT_ROWID || message.startsWith(QLatin1String("UNIQUE"))) {
            code = errDuplicate;
        } else if (ext == SQLITE_CONSTRAINT_NOTNULL
                   || message.startsWith(QLatin1String("NOT NULL"))) {
            code = errRequired;
            // Takes what follows the first ": ", so "NOT NULL constraint failed: Orders.Customer"
            // names Orders.Customer.
            arg = message.section(QLatin1String(": "), 1);
        } else if (ext == SQLITE_CONSTRAINT_CHECK || message.startsWith(QLatin1String("CHECK"))) {
            // The message quotes the failed check, so a condition such as length(Name) <= 50 means
            // the text was too long. Any other check is reported as an overflow.
            const bool length = message.contains(QLatin1String("length("), Qt::CaseInsensitive);
            code = length ? errFieldTooSmall : errOverflow;
        } else if (ext == SQLITE_CONSTRAINT_FOREIGNKEY
                   || message.startsWith(QLatin1String("FOREIGN KEY"))) {
            Target target = parseTarget(sql);
            // Read and Other say nothing about the direction of the violation, so the kind found
            // in the text is kept for them.
            if (context == SqlContext::Insert || context == SqlContext::Update
                || context == SqlContext::Delete)
                target.context = context;
            if (!table.isEmpty())
                target.table = table;
            if (db) {
                const FkAnswer answer = resolveForeignKey(db, sql, target, stmt);
                code = answer.code;
                arg = answer.table;
            } else {
                // Without a connection nothing can be probed, so the kind of statement decides and
                // the target table itself is named.
                code =
                    target.context == SqlContext::Delete ? errRelatedRecords : errRelatedRequired;
                arg = target.table;
            }
        }
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        code = errLocked;
        break;
    case SQLITE_FULL:
        code = 3026;
        break;
    case SQLITE_IOERR:
        code = 3043;
        break;
    case SQLITE_CORRUPT:
        code = errCorrupt;
        arg = mainPath(db);
        break;
    case SQLITE_NOTADB:
        code = errUnrecognizedFormat;
        arg = mainPath(db);
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        code = errCannotOpen;
        arg = mainPath(db);
        break;
    case SQLITE_READONLY:
        // When main is writable but an attached database is not, the refused write is put down to
        // the attached one and the query is reported as not updatable. In the other cases the
        // read-only error stands.
        code = (db && sqlite3_db_readonly(db, "main") != 1 && anyAttachedReadOnly(db))
            ? errNotUpdatableQuery
            : errReadOnly;
        break;
    case SQLITE_ERROR:
        // Gets the masked text because the whole statement can end up in the error message.
        statementError(message, cleanSql, &code, &arg, &tooComplex);
        break;
    default:
        break;
    }

    QString description;
    // Must be tested before errReserved: a statement that is too complex still carries that code
    // and would otherwise get the generic text.
    if (tooComplex)
        description = tooComplexDescription(QString());
    else if (code == errReserved)
        description = daoErrorDescription(code, QString::number(ext));
    else
        description = daoErrorDescription(code, arg);
    // SQLite's own wording, already masked, follows in brackets, since several different causes
    // share one DAO text.
    if (!message.isEmpty())
        description += QStringLiteral(" (") + message + QLatin1Char(')');
    throw CDaoException(code, description, ext, cleanSql);
}

} // namespace hvdb
