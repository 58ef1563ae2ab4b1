// ALTER TABLE, CREATE INDEX and DROP INDEX for the schema step. SQLite can add a column but not a
// constraint, so a new foreign key rebuilds the table around its rows, keeping its AUTOINCREMENT
// sequence.

#include "Errors.h"
#include "JetTranslator.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace hvdb::jet {

namespace {

// Doubles each embedded double quote, so a"b comes out as "a""b" and stays one identifier. Table
// and column names take this route because SQL parameters can stand for values but not for names.
QString quote(const QString &s)
{
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

void exec(sqlite3 *db, const QString &sql, SqlContext context = SqlContext::Other)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(db, utf8.constData(), nullptr, nullptr, nullptr);
    // The extended code is read straight after the failure, before another call on the connection
    // can replace it.
    if (rc != SQLITE_OK)
        throwSqliteError(db, sqlite3_extended_errcode(db), sql, context);
}

// Runs a query and returns its rows as texts (NULL as a null QString).
std::vector<QStringList> rows(sqlite3 *db, const QString &sql, const QStringList &args = {})
{
    sqlite3_stmt *st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &st, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, sql);
    for (int i = 0; i < int(args.size()); ++i) {
        const QByteArray a = args[i].toUtf8();
        // Parameters count from 1, so args[0] fills ?1. SQLITE_TRANSIENT makes SQLite copy the
        // bytes, which it must, because the array a is gone at the end of this loop pass.
        sqlite3_bind_text(st, i + 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    }
    std::vector<QStringList> out;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            row << (p ? QString::fromUtf8(p, sqlite3_column_bytes(st, c)) : QString());
        }
        out.push_back(row);
    }
    // Finalizing before the throw keeps a failed query from leaking its statement. It matters on
    // success too: a SELECT left open would make the DROP TABLE in addConstraint fail as locked.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throwSqliteError(db, rc, sql);
    return out;
}

QString pragmaValue(sqlite3 *db, const char *pragma)
{
    const auto r = rows(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
    return r.empty() || r.front().isEmpty() ? QString() : r.front().front();
}

void addColumn(sqlite3 *db, const Translation &t)
{
    for (const auto &row :
         rows(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {t.alterTable})) {
        if (row.front().compare(t.alterColumn, Qt::CaseInsensitive) == 0)
            throwDaoError(errFieldExists, t.alterColumn, t.alterTable);
    }
    exec(db, t.sql);
}

// The CREATE TABLE text with the constraint added and the table renamed.
QString rebuiltCreate(const QString &createSql, const QString &newName,
                      const QString &constraintSql)
{
    // The column list runs from the first "(" to the last ")". With "CREATE TABLE a (x INT, y
    // INT)" the result is the new name, "(x INT, y INT", the constraint, then ")" and whatever
    // followed it, so trailing table options survive.
    const int open = int(createSql.indexOf(u'('));
    const int close = int(createSql.lastIndexOf(u')'));
    if (open < 0 || close < open)
        throwDaoError(errReserved, createSql.left(40));
    // A newline first: the last column line may end in a "--" comment.
    return QStringLiteral("CREATE TABLE ") + quote(newName) + QStringLiteral(" ")
        + createSql.mid(open, close - open) + QStringLiteral("\n  , ") + constraintSql
        + QStringLiteral("\n") + createSql.mid(close);
}

void addConstraint(sqlite3 *db, const Translation &t)
{
    // Accepts the name bare or in any of SQLite's quoting styles. The closing class wants a space
    // or "(" next, so looking for FK1 does not stop at FK10. The search covers the SQL of every
    // schema entry, so the name must be new to the whole file, not just to this table.
    const QRegularExpression existing(QStringLiteral("CONSTRAINT\\s+[\"\\[`]?%1[\"\\]`]?[\\s(]")
                                          .arg(QRegularExpression::escape(t.constraintName)),
                                      QRegularExpression::CaseInsensitiveOption);
    for (const auto &row :
         rows(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"))) {
        if (existing.match(row.front()).hasMatch())
            throwDaoError(errObjectExists, t.constraintName);
    }
    // This comparison is case-sensitive, so alterTable must carry the spelling stored in the
    // schema.
    const auto create =
        rows(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"),
             {t.alterTable});
    if (create.empty())
        throwDaoError(errNoSuchTable, t.alterTable);

    const QString table = quote(t.alterTable);
    const QString newName = QStringLiteral("hv_new_") + t.alterTable;
    QStringList cols;
    for (const auto &row :
         rows(db, QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {t.alterTable}))
        cols << quote(row.front());
    const QString colList = cols.join(QStringLiteral(", "));
    // Must be read before DROP TABLE, which removes the table's indexes and triggers from the
    // schema. Entries with NULL sql are the automatic indexes of PRIMARY KEY and UNIQUE; the new
    // CREATE TABLE makes those again.
    const auto dependents =
        rows(db,
             QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ?1 "
                            "AND type IN ('index', 'trigger') AND sql IS NOT NULL"),
             {t.alterTable});
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table, and querying it before
    // then is an error.
    const bool hasSequence =
        !rows(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"))
             .empty();

    // foreign_keys cannot change inside a transaction; within one the rebuild runs under a
    // savepoint with the connection's setting as it is.
    const bool inTransaction = !sqlite3_get_autocommit(db);
    const QString foreignKeys = pragmaValue(db, "foreign_keys");
    const QString legacyAlter = pragmaValue(db, "legacy_alter_table");
    // Calls sqlite3_exec directly and ignores the result, so that it cannot throw over an
    // exception already on its way out.
    const auto restore = [&] {
        sqlite3_exec(
            db,
            QStringLiteral("PRAGMA legacy_alter_table=%1").arg(legacyAlter).toUtf8().constData(),
            nullptr, nullptr, nullptr);
        if (!inTransaction)
            sqlite3_exec(
                db, QStringLiteral("PRAGMA foreign_keys=%1").arg(foreignKeys).toUtf8().constData(),
                nullptr, nullptr, nullptr);
    };
    // With enforcement on, DROP TABLE first deletes the table's rows, which can cascade into or be
    // refused by tables that refer to it.
    if (!inTransaction)
        exec(db, QStringLiteral("PRAGMA foreign_keys=OFF"));
    // Without this, RENAME TO also checks views and triggers across the schema, and one that
    // mentions the table just dropped would make it fail.
    exec(db, QStringLiteral("PRAGMA legacy_alter_table=ON"));
    try {
        exec(db, QStringLiteral("SAVEPOINT hv_alter"));
        try {
            // Saved now because DROP TABLE also deletes the table's sqlite_sequence row.
            QString sequence;
            if (hasSequence) {
                const auto seq =
                    rows(db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?1"),
                         {t.alterTable});
                if (!seq.empty())
                    sequence = seq.front().front();
            }
            exec(db, rebuiltCreate(create.front().front(), newName, t.constraintSql));
            exec(db,
                 QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                     .arg(quote(newName), colList, table));
            exec(db, QStringLiteral("DROP TABLE ") + table);
            exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quote(newName), table));
            // The copy sets the counter only to the highest id still present. If the old value was
            // 50 and the last row left is 40, the next insert would reuse 41. Deleting before
            // inserting works whether or not the copy left a row.
            if (!sequence.isEmpty()) {
                exec(db,
                     QStringLiteral("DELETE FROM sqlite_sequence WHERE name = '%1'")
                         .arg(QString(t.alterTable).replace(u'\'', QStringLiteral("''"))));
                exec(db,
                     QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('%1', %2)")
                         .arg(QString(t.alterTable).replace(u'\'', QStringLiteral("''")))
                         .arg(sequence.toLongLong()));
            }
            // Runs after the rename because the saved SQL refers to the table by its original
            // name.
            for (const auto &row : dependents)
                exec(db, row.front());
            // Rows copied with enforcement off were not checked, so all foreign keys of the table
            // are checked here, while a rollback is still possible. Column 2 of the result is the
            // parent table.
            const auto violations =
                rows(db, QStringLiteral("PRAGMA foreign_key_check(%1)").arg(table));
            if (!violations.empty())
                throwDaoError(errRelatedRequired, violations.front().value(2));
            exec(db, QStringLiteral("RELEASE hv_alter"));
        } catch (...) {
            // ROLLBACK TO undoes the work but leaves the savepoint on the stack; RELEASE takes it
            // off. The result is ignored so that the first error is the one rethrown.
            sqlite3_exec(db, "ROLLBACK TO hv_alter; RELEASE hv_alter", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Index names are the file's, whatever table they belong to: 3375 when the name is taken.
void createIndex(sqlite3 *db, const Translation &t)
{
    const auto existing = rows(db,
                               QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = "
                                              "'index' AND name = ?1 COLLATE NOCASE"),
                               {t.indexName});
    if (!existing.empty())
        throwDaoError(errIndexExists, existing.front().front(), t.indexName);
    exec(db, t.sql);
}

// 3265 when the table has no such index of its own (the automatic ones of its keys are none).
void dropIndex(sqlite3 *db, const Translation &t)
{
    const auto existing =
        rows(db,
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?1 "
                            "COLLATE NOCASE AND tbl_name = ?2 COLLATE NOCASE AND sql IS NOT NULL"),
             {t.indexName, t.alterTable});
    if (existing.empty())
        throwDaoError(errItemNotFound, t.indexName);
    // DROP INDEX takes no table in SQLite, so the tbl_name condition above is what ties the index
    // to the table given.
    exec(db, QStringLiteral("DROP INDEX ") + quote(existing.front().front()));
}

} // namespace

// Added columns and new indexes run the translated SQL as it is, while constraints and dropped
// indexes are built here from the translation's fields. Other kinds are refused with an exception.
void executeAlter(sqlite3 *db, const Translation &t)
{
    switch (t.kind) {
    case StatementKind::AlterAddColumn:
        addColumn(db, t);
        break;
    case StatementKind::AlterAddConstraint:
        addConstraint(db, t);
        break;
    case StatementKind::CreateIndex:
        createIndex(db, t);
        break;
    case StatementKind::DropIndex:
        dropIndex(db, t);
        break;
    default:
        throwDaoError(errReserved, t.sql.left(40));
    }
}

} // namespace hvdb::jet
