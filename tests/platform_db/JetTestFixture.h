/*
 * Builds a private in-memory database for each Fixture from a file generated once per process,
 * then translates Jet statements and runs them on it. A statement goes through jet() to
 * translate(), which consults the catalog, and from there to executeAlter() or to run(), whose
 * rows render() turns into one comparable string. The catalog's callback reads the Fixture's link
 * map on each lookup, so links added by attachMaster() count for later translations. Failures in
 * SQLite surface as std::runtime_error carrying the SQL text.
 */
#pragma once

// The desktop database as its generator makes it, loaded into memory for the translator's tests,
// with a handful of rows. The generator's views of the parameterless stored SELECTs are what
// other statements join as tables.

#include "../../platform/db/src/jet/JetTranslator.h"
#include "DesktopDatabase.h"
#include "TestSupport.h"
#include "hvdb/DaoException.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace jettest {

// A fresh desktop database without seed rows, made once per test process.
inline const QString &generatedDatabase()
{
    // Both are static so that the directory object lives as long as the path into it; a plain
    // local would be destroyed on return while later fixtures still need the file.
    static const hvtest::TempDir dir;
    static const QString path = hvtest::makeDatabase(dir, QStringLiteral("jettest.mdb"),
                                                     hvmkdb::SchemaLevel::Current, false);
    return path;
}

// The stored queries of the shipped database, as its generator reads them.
inline const std::vector<hvmkdb::StoredQuery> &storedQueries()
{
    // Read once and kept until the process ends, so the returned reference stays valid for every
    // caller.
    static const std::vector<hvmkdb::StoredQuery> queries = hvmkdb::storedQueries();
    return queries;
}

// The Jet text of one stored query; empty when there is none of that name.
inline QString storedQuery(const QString &name)
{
    // Names are compared without regard to case, and the first match wins.
    for (const auto &q : storedQueries()) {
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return q.text;
    }
    return {};
}

// Rows of the fixture (tblTable's rows come with the schema).
inline const char *const kRows = R"SQL(
INSERT INTO tblUserPref (UserPrefId, LockAfterSync, RoundTime) VALUES (1, 0, 15);
INSERT INTO tblUser (UserId, UserName, UserCode, FullName, UserHHDevice, UserPrefId) VALUES
  (1,'alice','AL','Alice A','Palm A',1), (2,'bob','BO',NULL,NULL,NULL);
INSERT INTO tblSync (SyncId, TableId, HpcId, DirtyBits, Deleted, ModTime, Archived, UserId) VALUES
  (1, 5, 11, 0, 0, NULL, 0, 1),
  (2, 27, 21, 0, 1, NULL, 0, 1),
  (3, 38, NULL, 0, 1, NULL, 0, NULL),
  (4, 37, 41, 0, 0, NULL, 0, NULL),
  (5, 8, 0, 0, 1, NULL, 0, NULL),
  (6, 10, 31, 0, 0, NULL, 0, 1),
  (7, 38, 51, 1, 1, NULL, 0, NULL);
INSERT INTO tblClient (ClientId, ClientName, ClientCode, Rate, Private, Inactive, SyncId) VALUES
  (1,'Acme','AC',80.0,0,0,1), (2,'Ärger GmbH','AG',NULL,1,0,NULL), (3,'beta','BE',NULL,0,0,NULL);
INSERT INTO tblClientInfo (ClientId, Address, CityName) VALUES (1, '1 Main St', 'Springfield');
INSERT INTO tblProject (ProjectId, ProjectName, ProjectCode, ClientId) VALUES
  (1,'Proj X','PX',1), (2,'Global','GL',NULL);
INSERT INTO tblActivity (ActivityId, ActivityName, ActivityCode) VALUES (1,'Design','DE'), (2,'Build','BU');
INSERT INTO tblCategory (CategoryId, CategoryName, CategoryCode, SyncId) VALUES
  (1,'Meetings','T',4), (2,'Trip Paris','E',7), (3,'Trip Rome','E',NULL);
INSERT INTO tblCurrency (CurrencyId, CurrencyName, CurrencySymbol, ExchangeRate, SyncId) VALUES
  (1,'US Dollar','$',1.0,5), (3,'Mileage','mi',NULL,NULL);
INSERT INTO tblExpenseType (ExpenseTypeId, ExpenseTypeName, ExpenseTypeCode) VALUES (1,'Meals','ME');
INSERT INTO tblPaidBy (PaidById, PaidByName, PaidByCode) VALUES (1,'Cash','CA');
INSERT INTO tblVendor (VendorId, VendorName, VendorCode) VALUES (1,'Cafe','CF');
INSERT INTO tblTimeAux (TimeAuxId, NoTimeSpan, FlatFee) VALUES (1, 1, 50.0);
-- 45306 = 2024-01-15, 45323 = 2024-02-01, 45291 = 2023-12-31
INSERT INTO tblTime (TimeId, UserId, StartTime, EndTime, Reference, Notes, ClientId, ProjectId,
                     ActivityId, CategoryId, Private, SyncId, TimeAuxId) VALUES
  (1, 1, 45306.375, 45306.416666666664, 'Kickoff', 'first', 1, 1, 1, 1, 0, 2, 1),
  (2, 1, 45323.5, 45323.625, 'Build-out', NULL, 3, NULL, 2, NULL, 0, NULL, NULL),
  (3, 2, 45291.25, 45291.5, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL);
INSERT INTO tblExpenseAux (ExpenseAuxId, BeginOdometer, EndOdometer) VALUES (1, 100.0, 150.0);
-- 45311 = 2024-01-20, 45352 = 2024-03-01
INSERT INTO tblExpense (ExpenseId, UserId, ExpenseTime, ExpenseAmount, CurrencyId, ExpenseTypeId,
                        PaidById, VendorId, ClientId, CategoryId, Notes, Private, SyncId, ExpenseAuxId)
  VALUES (1, 1, 45311.0, 12.5, 1, 1, 1, 1, 1, 2, 'lunch', 0, 6, 1),
         (2, 2, 45352.0, 7.0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL);
INSERT INTO tblQuickBooks (TableId, EntryId, LongName) VALUES (5, 1, 'Acme Corp');
INSERT INTO tblShortcutPhrase (Text, Shortcut) VALUES ('Thank you', 'ty');
)SQL";

using Params = std::map<QString, QString>; // normalised name -> value (integers stay integers)
using Rows = std::vector<QStringList>;

// Renders rows as "a|b,c|d" (NULL as "NULL"), the form the case tables expect.
inline QString render(const Rows &rows)
{
    // Nothing is escaped: two rows (1, a) and (2, NULL) give "1|a,2|NULL", a text 'NULL' looks the
    // same as a real NULL, and no rows at all give the same empty string as one row with a single
    // empty value.
    QStringList out;
    for (const auto &r : rows)
        out << r.join(u'|');
    return out.join(u',');
}

// Owns the connection. It cannot be copied, since a copy would close the same handle twice and the
// catalog's callback holds this object's address.
class Fixture
{
public:
    // Without views, the file's views are dropped (createViews makes them again).
    explicit Fixture(bool withViews = true)
    {
        sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // Must come before anything else is written, because the backup replaces the whole main
        // database.
        load(generatedDatabase());
        // With double-quoted strings switched off, a quoted name that matches no column is an
        // error. Otherwise SQLite would take it as a text literal and a wrong translation could
        // pass unnoticed.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        // SQL functions belong to the connection and are not stored in the file, so each Fixture
        // has to register them again.
        hvdb::jet::registerFunctions(m_db);
        exec("PRAGMA foreign_keys=ON");
        // Views and other schema objects may now call application-defined functions only if these
        // were registered as SQLITE_INNOCUOUS.
        exec("PRAGMA trusted_schema=OFF");
        if (!withViews) {
            // query() has fetched all names and finalized its statement before the first DROP, so
            // sqlite_master is not being read while it changes.
            for (const auto &row : query("SELECT name FROM sqlite_master WHERE type = 'view'"))
                exec(QStringLiteral("DROP VIEW \"%1\"").arg(row[0]).toUtf8());
        }
        // Foreign keys are already on, so a row that breaks a declared key makes the constructor
        // throw. Add new rows after the ones they refer to.
        exec(kRows);
        m_catalog = hvdb::jet::makeConnectionCatalog(
            m_db, [this](const QString &name) -> std::optional<QString> {
                // The map is keyed in lower case, so "FMtblSync" and "fmTBLsync" find the same
                // link. A name that is no link gives nullopt.
                const auto it = m_links.find(name.toLower());
                if (it == m_links.end())
                    return std::nullopt;
                return it->second;
            });
    }
    // sqlite3_close_v2 also accepts a connection that still has open statements and releases it
    // once the last one is finalized.
    ~Fixture() { sqlite3_close_v2(m_db); }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    sqlite3 *db() const { return m_db; }
    const hvdb::jet::SchemaCatalog &catalog() const { return *m_catalog; }

    // Views of the parameterless stored SELECTs, made from their translations as the generator
    // makes them.
    void createViews()
    {
        // Call this only on a Fixture made without views: CREATE VIEW fails on a name that already
        // exists, and exec() then throws.
        for (const auto &q : storedQueries()) {
            const auto t = translate(q.text);
            // SQLite does not allow bound parameters in a view, so queries that have them are left
            // out. Name and SQL go into a single arg() call, which keeps a "%1" inside either text
            // from being replaced.
            if (t.kind == hvdb::jet::StatementKind::Select && t.params.empty())
                exec(QStringLiteral("CREATE VIEW \"%1\" AS %2").arg(q.name, t.sql).toUtf8());
        }
    }

    // A file master attached as hvlink1 (its DDL names the schema: "CREATE TABLE hvlink1.t");
    // the link FM<t> names hvlink1.<t>.
    void attachMaster(const char *schemaSql, const QStringList &tables)
    {
        // The schema must be attached before the DDL that names it runs. A second call on the same
        // Fixture throws, because hvlink1 is then in use.
        exec("ATTACH DATABASE ':memory:' AS hvlink1");
        exec(schemaSql);
        // For "tblSync" this stores the key "fmtblsync" with the value "hvlink1.tblSync"; the key
        // has to be lower case to match the catalog's lookup.
        for (const auto &t : tables)
            m_links[QStringLiteral("fm") + t.toLower()] = QStringLiteral("hvlink1.") + t;
    }

    // Runs a script of several statements and stops at the first that fails; those before it stay
    // in effect unless the script opened a transaction.
    void exec(const char *sql)
    {
        char *err = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : "?");
            // SQLite allocated the message, so it is released with sqlite3_free, and only after
            // msg has taken its copy. The SQL is cut to 300 characters because scripts such as
            // kRows are long.
            sqlite3_free(err);
            throw std::runtime_error(
                ("fixture SQL failed: " + msg + "\n" + QString::fromUtf8(sql).left(300))
                    .toStdString());
        }
    }
    void exec(const QByteArray &sql) { exec(sql.constData()); }

    // Only translates and runs nothing. Statements it refuses come out as hvdb::CDaoException,
    // unlike the std::runtime_error of run() and exec().
    hvdb::jet::Translation translate(const QString &jet,
                                     const hvdb::jet::TranslateOptions &opts = {}) const
    {
        return hvdb::jet::translate(jet, *m_catalog, opts);
    }

    // Raw SQLite query, rows rendered as text.
    Rows query(const QString &sql) const { return run(sql, {}, {}); }

    // Translates and runs a Jet statement; returns its rows (SELECT) or nothing. ALTER and index
    // forms go through executeAlter.
    Rows jet(const QString &jetSql, const Params &params = {},
             const hvdb::jet::TranslateOptions &opts = {}, hvdb::jet::Translation *out = nullptr)
    {
        const auto t = translate(jetSql, opts);
        // Handed out before the statement runs, so the caller can inspect the translation even
        // when execution throws.
        if (out)
            *out = t;
        // These four kinds need the whole translation rather than one SQL string. They return no
        // rows, and values in params are not used for them.
        if (t.kind == hvdb::jet::StatementKind::AlterAddColumn
            || t.kind == hvdb::jet::StatementKind::AlterAddConstraint
            || t.kind == hvdb::jet::StatementKind::CreateIndex
            || t.kind == hvdb::jet::StatementKind::DropIndex) {
            hvdb::jet::executeAlter(m_db, t);
            return {};
        }
        return run(t.sql, t.params, params);
    }

    // Refs and placeholders are tied by position: refs[0] belongs to :hvp0, refs[1] to :hvp1.
    // Values are then looked up by the ref's name, which must equal the key in params exactly.
    Rows run(const QString &sql, const std::vector<hvdb::jet::ParamRef> &refs,
             const Params &params) const
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), 0, &st, nullptr)
            != SQLITE_OK)
            throw std::runtime_error(
                ("prepare failed: " + QString::fromUtf8(sqlite3_errmsg(m_db)) + "\n" + sql)
                    .toStdString());
        for (size_t i = 0; i < refs.size(); ++i) {
            const int index = sqlite3_bind_parameter_index(
                st, QStringLiteral(":hvp%1").arg(i).toUtf8().constData());
            // SQL that is only a part of a translation may lack some of its placeholders; SQLite
            // reports index 0 for these and they are skipped.
            if (index == 0)
                continue;
            const auto it = params.find(refs[i].name);
            // A parameter without a value is bound as NULL rather than treated as an error.
            if (it == params.end()) {
                sqlite3_bind_null(st, index);
                continue;
            }
            // Text that reads wholly as a 64-bit integer is bound as one: "15" becomes 15, while
            // "15.5" and "abc" stay text. The type matters, since SQLite can compare an integer
            // and a text as different.
            bool isInt = false;
            const qint64 v = it->second.toLongLong(&isInt);
            if (isInt) {
                sqlite3_bind_int64(st, index, v);
            } else {
                const QByteArray text = it->second.toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy; the byte array is gone before
                // the statement is stepped.
                sqlite3_bind_text(st, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        Rows rows;
        int rc;
        // A statement without result rows reaches SQLITE_DONE at once and gives an empty list.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // The type is asked before sqlite3_column_text, which may convert the value. Reals
                // keep their decimal point as text, so 95 in a FLOAT column reads "95.0".
                if (sqlite3_column_type(st, c) == SQLITE_NULL)
                    row << QStringLiteral("NULL");
                else
                    row << QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            }
            rows.push_back(row);
        }
        // Message and code are taken before the statement is finalized, since later calls on the
        // connection can overwrite them.
        const QString err = QString::fromUtf8(sqlite3_errmsg(m_db));
        const int ext = sqlite3_extended_errcode(m_db);
        sqlite3_finalize(st);
        // Rows already read are dropped when a later step fails; the caller gets either the full
        // result or an exception.
        if (rc != SQLITE_DONE)
            throw std::runtime_error(
                ("step failed (" + QString::number(ext) + "): " + err + "\n" + sql).toStdString());
        return rows;
    }

private:
    // Copies the database file into this connection's memory database.
    void load(const QString &path)
    {
        sqlite3 *file = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &file, SQLITE_OPEN_READONLY,
                                 nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_backup *copy = sqlite3_backup_init(m_db, "main", file, "main");
            // The -1 copies all pages in one step, which reports SQLITE_DONE on success. If the
            // backup could not start, the reason is stored on the destination connection, so it is
            // read from m_db.
            rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(m_db);
            if (copy)
                sqlite3_backup_finish(copy);
        }
        // Also runs when opening failed, since SQLite usually hands out a handle even then;
        // closing a null one does nothing.
        sqlite3_close_v2(file);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("cannot load " + path.toStdString() + ": "
                                     + sqlite3_errstr(rc));
    }

    sqlite3 *m_db = nullptr;
    // Empty until the constructor's last step, so translate(), jet() and catalog() must not be
    // used before that.
    std::unique_ptr<hvdb::jet::SchemaCatalog> m_catalog;
    std::map<QString, QString> m_links;
};

} // namespace jettest
