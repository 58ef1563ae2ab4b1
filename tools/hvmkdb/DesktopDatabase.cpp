/*
 * Builds a database file in three passes, with each connection closed before the next one opens. A
 * raw SQLite pass creates the tables and optional seed rows in one transaction, an engine pass
 * stores the queries and the version property, and a second raw pass resets the journal mode and
 * compacts the file. createDesktopDatabase claims the file name before the first pass and deletes
 * what was written if any pass throws. The schema and the queries are embedded text, filtered or
 * split into blocks line by line, and the helpers here report their own failures as CDaoException.
 */
#include "DesktopDatabase.h"

#include "resources/Resources.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/Value.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <vector>

namespace hvmkdb {

namespace {

const char kSchemaResource[] = ":/schema/desktop-schema.sql";
const char kQueriesResource[] = ":/schema/desktop-queries.jetsql";
// Lines of the schema that the 2020 schema step adds to an old database.
const char kSchemaStepMarker[] = "-- schema 2020";

[[noreturn]] void fail(int code, const QString &description)
{
    throw hvdb::CDaoException(code, description);
}

// An empty result counts as missing, so a resource that is embedded but has no content fails here
// too.
QString resourceText(const char *path)
{
    const QByteArray bytes = hvres::resource(QString::fromLatin1(path));
    if (bytes.isEmpty())
        fail(hvdb::errReserved,
             QStringLiteral("Missing embedded resource '%1'.").arg(QLatin1String(path)));
    return QString::fromUtf8(bytes);
}

// Marked lines are dropped whole for Pre2020, so the SQL around each of them must stay valid
// without it, commas included. For Current only the marker is cut: "LongName TEXT, -- schema 2020"
// becomes "  LongName TEXT,".
QString schemaSql(SchemaLevel level)
{
    const QLatin1String marker(kSchemaStepMarker);
    QStringList kept;
    for (QString line : resourceText(kSchemaResource).split(QLatin1Char('\n'))) {
        if (!line.trimmed().endsWith(marker)) {
            kept << line;
        } else if (level == SchemaLevel::Current) {
            // The marker would otherwise stay in the table's stored definition.
            line.truncate(line.lastIndexOf(marker));
            kept << line.trimmed().prepend(QLatin1String("  "));
        }
    }
    return kept.join(QLatin1Char('\n'));
}

// A raw connection for the steps below the engine: creating the file, the DDL and the final
// compaction.
class RawConnection
{
public:
    RawConnection(const QString &path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK)
            raise(rc, QStringLiteral("open"));
    }
    // sqlite3_close refuses to close while a statement is still open, which is why run() finalizes
    // its statement before it can raise an error.
    ~RawConnection() { sqlite3_close(m_db); }
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    void exec(const QString &sql)
    {
        // sqlite3_exec runs every statement in the text and stops at the first error, so the whole
        // schema script can go through one call. The message quotes only the first 200 characters
        // because that script would otherwise be repeated in full.
        const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            raise(rc, sql.left(200));
    }

    // One statement with bound values (text or double or integer).
    void run(const char *sql, const std::vector<hvdb::Value> &values)
    {
        sqlite3_stmt *stmt = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK)
            raise(rc, QString::fromUtf8(sql));
        // SQLite numbers bound parameters from 1, not 0.
        int index = 1;
        for (const hvdb::Value &v : values) {
            // Null is tested before the types. Text is bound with SQLITE_TRANSIENT because the
            // UTF-8 buffer is a temporary that dies at the end of the bind call, well before
            // sqlite3_step reads it. Whatever is neither text nor a 32-bit integer is bound as a
            // double.
            if (v.isNull())
                sqlite3_bind_null(stmt, index);
            else if (v.holds<QString>())
                sqlite3_bind_text(stmt, index, v.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else if (v.holds<std::int32_t>())
                sqlite3_bind_int64(stmt, index, v.toLong());
            else
                sqlite3_bind_double(stmt, index, v.toDouble());
            ++index;
        }
        rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        // Only SQLITE_DONE counts as success, so a statement that returns a row would be reported
        // as an error; this method is for INSERT and the like.
        if (rc != SQLITE_DONE)
            raise(rc, QString::fromUtf8(sql));
    }

private:
    [[noreturn]] void raise(int rc, const QString &what)
    {
        // The handle is null when SQLite could not even allocate a connection; the text then comes
        // from the result code alone.
        const QString msg =
            m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
        // Passing both values to one arg() call fills the places in a single step, so a "%2"
        // inside the quoted SQL is not replaced.
        fail(hvdb::errReserved, QStringLiteral("%1 (%2)").arg(what, msg));
    }

    sqlite3 *m_db = nullptr;
};

// The rows a new user's defaults point to: default currency 1, the odometer currency 3 whose
// exchange rate is the per-mile reimbursement, and the odometer expense type.
void insertSeedRows(RawConnection &raw)
{
    // Singles are stored rounded to float, as the engine writes them.
    const double perMile = double(0.655f);
    raw.run("INSERT INTO tblCurrency (CurrencyId, CurrencyName, CurrencySymbol, ExchangeRate) "
            "VALUES (?, ?, ?, ?)",
            {std::int32_t(1), QStringLiteral("US Dollar"), QStringLiteral("$"), 1.0});
    // 0.655 has no exact float form, so the value stored here is about 0.65499997.
    raw.run("INSERT INTO tblCurrency (CurrencyId, CurrencyName, CurrencySymbol, ExchangeRate) "
            "VALUES (?, ?, ?, ?)",
            {std::int32_t(3), QStringLiteral("Mileage"), QStringLiteral("mi"), perMile});
    raw.run("INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName) VALUES (?, ?)",
            {std::int32_t(163571228), QStringLiteral("Mileage")});
}

void storeQueries(hvdb::CDaoDatabase &db)
{
    for (const StoredQuery &q : storedQueries()) {
        try {
            hvdb::CDaoQueryDef def(&db);
            def.Create(q.name, q.text);
            def.Close();
        } catch (const hvdb::CDaoException &e) {
            // The rethrown error keeps its code, SQLite code and SQL, and gains the query name,
            // which tells which block of the resource to look at.
            throw hvdb::CDaoException(e.code(),
                                      QStringLiteral("%1: %2").arg(q.name, e.description()),
                                      e.sqliteCode(), e.sql());
        }
        if (q.options.isEmpty())
            continue;
        // The catalog row exists now; its layer hints are written beside the text.
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db.handle(), "UPDATE MSysHvQueryDefs SET Options = ? WHERE Name = ?",
                               -1, &stmt, nullptr)
            != SQLITE_OK)
            fail(hvdb::errReserved, QString::fromUtf8(sqlite3_errmsg(db.handle())));
        const QByteArray options = q.options.toUtf8();
        const QByteArray name = q.name.toUtf8();
        sqlite3_bind_text(stmt, 1, options.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, name.constData(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            fail(hvdb::errReserved, QString::fromUtf8(sqlite3_errmsg(db.handle())));
    }
}

// The inner scopes matter: each one closes its connection before the next pass opens the file, and
// the last pass needs the file to itself.
void build(const QString &path, SchemaLevel level, bool seed)
{
    {
        RawConnection raw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        // The page size has to be set while the database is still empty; once pages exist, it
        // would take effect only at a later VACUUM.
        raw.exec(QStringLiteral("PRAGMA page_size = 4096"));
        // If a statement fails before COMMIT, the exception closes the connection and SQLite rolls
        // the open transaction back.
        raw.exec(QStringLiteral("BEGIN"));
        raw.exec(schemaSql(level));
        if (seed)
            insertSeedRows(raw);
        raw.exec(QStringLiteral("COMMIT"));
    }
    {
        hvdb::CDaoDatabase db;
        db.Open(path);
        storeQueries(db);
        if (level == SchemaLevel::Current)
            db.CreateProperty(QStringLiteral("SchemaVersion"), hvdb::dbLong,
                              hvdb::Value(std::int32_t(2020)));
        db.Close();
    }
    {
        // The shipped file leaves the journal mode to each connection and carries no free pages.
        RawConnection raw(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        // WAL mode is recorded in the file itself, so it is switched back here. VACUUM cannot run
        // inside a transaction, hence no BEGIN in this pass.
        raw.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        raw.exec(QStringLiteral("VACUUM"));
    }
}

void removeDatabaseFiles(const QString &path)
{
    // The empty suffix stands for the database itself, the others for SQLite's side files.
    // Removing a file that does not exist merely returns false, which is ignored.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

// Blocks of "-- query: <name>", optional "-- options: <hints>", then the Jet text; all other
// comment lines are commentary.
std::vector<StoredQuery> storedQueries()
{
    std::vector<StoredQuery> queries;
    QStringList text;
    // Collected lines belong to the newest block, so this runs before a new block is added and
    // once more after the last line. Before the first block there is nothing to assign to.
    auto finish = [&] {
        if (!queries.empty())
            queries.back().text = text.join(QLatin1Char('\n')).trimmed();
        text.clear();
    };
    for (const QString &line : resourceText(kQueriesResource).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("-- query:"))) {
            finish();
            // 9 is the length of "-- query:", and 11 below that of "-- options:"; "-- query: qryA"
            // yields "qryA".
            queries.push_back({t.mid(9).trimmed(), QString(), QString()});
        } else if (t.startsWith(QLatin1String("-- options:"))) {
            if (!queries.empty())
                queries.back().options = t.mid(11).trimmed();
        } else if (t.startsWith(QLatin1String("--"))) {
            // This test has to follow the two above, since their lines start with "--" as well.
            // Comments inside a block are therefore not part of the stored text.
            continue;
        } else if (!queries.empty()) {
            // The untrimmed line is kept, so the indentation of the Jet text survives.
            text << line;
        }
    }
    finish();
    for (const StoredQuery &q : queries) {
        if (q.name.isEmpty() || q.text.isEmpty())
            fail(hvdb::errSyntax, QStringLiteral("Stored query block '%1' is empty.").arg(q.name));
    }
    return queries;
}

void createDesktopDatabase(const QString &path, SchemaLevel level, bool seed)
{
    // Claiming the name with an exclusive create makes "the file exists" race-free; SQLite takes
    // an empty file as an empty database.
    QFile claim(path);
    if (QFileInfo::exists(path) || !claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // The second check tells a file that exists, perhaps created a moment ago by another
        // process, from a path that cannot be created.
        if (QFileInfo::exists(path))
            fail(hvdb::errDatabaseExists,
                 QStringLiteral("Database '%1' already exists.").arg(path));
        fail(hvdb::errInvalidPath,
             QStringLiteral("'%1' is not a valid path. (%2)").arg(path, claim.errorString()));
    }
    claim.close();
    try {
        build(path, level, seed);
    } catch (...) {
        // Deleting is right only because the claim above succeeded, so the file is this call's
        // own; the claim must stay outside the try block.
        removeDatabaseFiles(path);
        throw;
    }
}

} // namespace hvmkdb
