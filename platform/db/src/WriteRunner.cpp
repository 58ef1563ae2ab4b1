// Translating and running Jet statements on one connection (see WriteRunner.h).
#include "WriteRunner.h"

#include "Errors.h"
#include "SqlValue.h"

#include "hvdb/DaoQueryDef.h"

#include <vector>

namespace hvdb {

namespace {

// Turns a Jet statement into a prepared SQLite statement, binds its parameters and runs it as a
// write. translateAndPrepareOn comes first: it takes a translation from the cache or makes one,
// and tries again when SQLite meets an unknown name. Its result goes to runTranslatedWrite, which
// binds through bindTranslationParams and steps to the end. Only an INSERT refused for a foreign
// key, with fail-on-error off, takes the slower path through insertRowByRow. Both sides depend on
// the same Translation, whose parameter order gives the placeholder names.
constexpr int kMaxImplicitParams = 32;

SqlContext contextOf(jet::StatementKind kind)
{
    switch (kind) {
    case jet::StatementKind::Select:
        return SqlContext::Read;
    case jet::StatementKind::Insert:
        return SqlContext::Insert;
    case jet::StatementKind::Update:
        return SqlContext::Update;
    case jet::StatementKind::Delete:
        return SqlContext::Delete;
    default:
        return SqlContext::Other;
    }
}

void execOn(sqlite3 *db, const char *sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, QString::fromUtf8(sql));
}

// Declared early because runTranslatedWrite calls it; the body follows in the second unnamed
// namespace, which is the same one within a source file.
long insertRowByRow(sqlite3 *db, const jet::Translation &t, const ParamMap &params,
                    const QString &jetSql);

} // namespace

PreparedQuery translateAndPrepareOn(sqlite3 *db, const jet::SchemaCatalog &catalog,
                                    TranslationCache &cache, const QString &key,
                                    const QString &jetSql, jet::TranslateOptions &opts)
{
    TranslationCache::Entry *cached = cache.find(key);
    // Starting from the names found last time lets a cached text prepare on the first pass; the
    // caller's own set is replaced.
    if (cached && cached->translation)
        opts.implicitParams = cached->implicitParams;
    // Each pass prepares once. For "WHERE a = foo" with no column foo, the first prepare fails,
    // foo joins implicitParams, and the second pass translates again because the cached set no
    // longer matches.
    for (int attempt = 0;; ++attempt) {
        PreparedQuery pq;
        if (cached && cached->translation && cached->implicitParams == opts.implicitParams) {
            pq.translation = cached->translation;
        } else {
            pq.translation =
                std::make_shared<const jet::Translation>(jet::translate(jetSql, catalog, opts));
            cached = &cache.insert(key, {pq.translation, opts.implicitParams, {}, {}});
        }
        const jet::StatementKind kind = pq.translation->kind;
        // These kinds return with an empty stmt, so a caller must look at the kind before
        // stepping.
        if (kind == jet::StatementKind::AlterAddColumn
            || kind == jet::StatementKind::AlterAddConstraint
            || kind == jet::StatementKind::CreateIndex || kind == jet::StatementKind::DropIndex)
            return pq;
        const int rc = pq.stmt.prepare(db, pq.translation->sql, SQLITE_PREPARE_PERSISTENT);
        if (rc == SQLITE_OK && pq.stmt) {
            cached->prepares = true;
            return pq;
        }
        // Jet takes a name it cannot resolve for a parameter.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        static const QLatin1String noColumn("no such column: ");
        // The attempt limit allows 32 retries, so the 33rd failed prepare is reported as an error.
        if (rc == SQLITE_ERROR && message.startsWith(noColumn) && attempt < kMaxImplicitParams) {
            const QString name = CDaoQueryDef::normalizeParamName(message.mid(noColumn.size()));
            // A name already in the set means that making it a parameter did not help; falling
            // through to the error keeps the loop from repeating the same pass.
            if (opts.implicitParams.insert(name).second)
                continue;
        }
        if (rc == SQLITE_OK) // nothing but blanks or a comment
            throwDaoError(errSyntax, jetSql);
        throwSqliteError(db, rc, jetSql, contextOf(kind));
    }
}

// Placeholders are numbered by position in t.params: the third entry binds to :hvp2. Missing
// implicit parameters are counted through the whole loop before the throw, so with b and c unset
// the error says 2 and names b.
void bindTranslationParams(sqlite3_stmt *stmt, const jet::Translation &t, const ParamMap &params)
{
    int missing = 0;
    QString firstMissing;
    for (size_t i = 0; i < t.params.size(); ++i) {
        const jet::ParamRef &p = t.params[i];
        const QByteArray name = ":hvp" + QByteArray::number(qulonglong(i));
        const int index = sqlite3_bind_parameter_index(stmt, name.constData());
        const auto it = params.find(p.name);
        if (it != params.end()) {
            bindValue(stmt, index, it->second);
        } else if (p.implicitName) {
            if (missing++ == 0)
                firstMissing = p.displayName;
        } else if (index > 0) {
            // An index of 0 means the SQL holds no placeholder of that name, so there is nothing
            // to bind.
            sqlite3_bind_null(stmt, index);
        }
    }
    if (missing > 0)
        throw CDaoException(errTooFewParameters,
                            daoErrorDescription(errTooFewParameters, QString::number(missing))
                                + QStringLiteral(" (no such column: ") + firstMissing
                                + QLatin1Char(')'));
}

long runTranslatedWrite(sqlite3 *db, sqlite3_stmt *stmt, const jet::Translation &t,
                        bool failOnError, const ParamMap &params, const QString &jetSql,
                        const QString &table)
{
    // A statement kept for the next text of its shape must be left reset.
    struct Reset {
        sqlite3_stmt *stmt;
        // Runs on return and on throw alike, after the change count or the error message has been
        // read.
        ~Reset() { sqlite3_reset(stmt); }
    } reset{stmt};
    bindTranslationParams(stmt, t, params);
    int rc;
    // Rows a write may return are dropped; stepping on to SQLITE_DONE is what completes it.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    if (rc == SQLITE_DONE)
        return long(sqlite3_changes64(db));
    // OR IGNORE does not skip rows that break a foreign key: without fail-on-error Jet skips
    // them too, so the rows go in one by one.
    if (!failOnError && rc == SQLITE_CONSTRAINT_FOREIGNKEY
        && t.kind == jet::StatementKind::Insert) {
        sqlite3_reset(stmt);
        // Without a source SELECT there are no rows to try singly: the refused INSERT counts as 0
        // rows and raises no error.
        return t.insertSelectSql.isEmpty() ? 0 : insertRowByRow(db, t, params, jetSql);
    }
    throwSqliteError(db, rc, jetSql, contextOf(t.kind), table.isEmpty() ? t.targetTable : table,
                     stmt);
}

namespace {

long insertRowByRow(sqlite3 *db, const jet::Translation &t, const ParamMap &params,
                    const QString &jetSql)
{
    Statement select;
    int rc = select.prepare(db, t.insertSelectSql);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, jetSql, SqlContext::Read);
    bindTranslationParams(select.get(), t, params);

    // Read the source first: the target may be among the tables it reads.
    std::vector<sqlite3_value *> cells;
    const int width = sqlite3_column_count(select.get());
    // The vector holds bare pointers, so clearing it would not release the values; they need
    // sqlite3_value_free.
    auto freeCells = [&] {
        for (sqlite3_value *v : cells)
            sqlite3_value_free(v);
    };
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        // A column value is valid only until the next step, hence the duplicate, which also keeps
        // the storage type.
        for (int c = 0; c < width; ++c)
            cells.push_back(sqlite3_value_dup(sqlite3_column_value(select.get(), c)));
    }
    if (rc != SQLITE_DONE) {
        freeCells();
        throwSqliteError(db, rc, jetSql, SqlContext::Read);
    }
    select.reset(nullptr);

    QString placeholders;
    for (int c = 0; c < width; ++c)
        placeholders += c == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    Statement insert;
    rc = insert.prepare(db,
                        QStringLiteral("INSERT OR IGNORE INTO ") + t.targetSql + QLatin1Char(' ')
                            + t.insertColumnsSql + QStringLiteral(" VALUES (") + placeholders
                            + QLatin1Char(')'));
    if (rc != SQLITE_OK) {
        freeCells();
        throwSqliteError(db, rc, jetSql, SqlContext::Insert);
    }
    // Holds the rows together: a hard error takes back those already added. Outside a transaction
    // the savepoint opens one, and its release commits.
    execOn(db, "SAVEPOINT hv_rows");
    long added = 0;
    // The width test comes first because it guards the division.
    for (size_t row = 0; width > 0 && row < cells.size() / size_t(width); ++row) {
        for (int c = 0; c < width; ++c)
            sqlite3_bind_value(insert.get(), c + 1, cells[row * size_t(width) + size_t(c)]);
        // The result of the step is kept in rc, since the reset must come before the next row can
        // be bound.
        rc = sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
        if (rc == SQLITE_DONE) {
            // A row that OR IGNORE drops, such as a duplicate key, also ends in SQLITE_DONE but
            // adds 0 here.
            added += long(sqlite3_changes64(db));
        } else if (rc != SQLITE_CONSTRAINT_FOREIGNKEY) {
            freeCells();
            // ROLLBACK TO undoes the rows but leaves the savepoint open, so it needs the RELEASE
            // as well.
            sqlite3_exec(db, "ROLLBACK TO hv_rows; RELEASE hv_rows", nullptr, nullptr, nullptr);
            throwSqliteError(db, rc, jetSql, SqlContext::Insert, t.targetTable);
        }
    }
    freeCells();
    execOn(db, "RELEASE hv_rows");
    return added;
}

} // namespace

} // namespace hvdb
