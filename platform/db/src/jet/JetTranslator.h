#pragma once

// Jet SQL → SQLite translation: a lexer, a parser of the statement forms the programs write,
// and the rewrites that keep Jet's meaning on SQLite. Internal to the engine.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

struct sqlite3;

namespace hvdb::jet {

enum class StatementKind {
    Select,
    Insert,
    Update,
    Delete,
    AlterAddColumn,
    AlterAddConstraint,
    CreateIndex,
    DropIndex
};

struct SchemaColumn {
    QString name;
    QString declType; // as declared ("INTEGER", "VARCHAR(64)", "BOOLEAN", ...)
    bool primaryKey = false;
    bool notNull = false;
    QString defaultSql; // SQLite text of the DEFAULT clause, empty when none
};

struct SchemaForeignKey {
    QString fromColumn;
    QString toTable;
    QString toColumn;
};

// What the translator needs to know of the file; implemented over a connection.
class SchemaCatalog
{
public:
    virtual ~SchemaCatalog() = default;
    // Canonical name of a table or view (letter case of the schema), or nullopt.
    virtual std::optional<QString> resolveTable(const QString &name, bool *isView) const = 0;
    virtual std::vector<SchemaColumn> columns(const QString &table) const = 0;
    virtual std::vector<SchemaForeignKey> foreignKeys(const QString &table) const = 0;
    // For a linked master table ("FMtblX"): the SQLite name to use in FROM positions
    // ("hvlink1.tblX") and as a write target; nullopt when the name is no link.
    // columns() is also asked for such a target ("hvlink1.tblX").
    virtual std::optional<QString> linkTarget(const QString &name) const = 0;
    // Changes whenever the schema does (part of a translation cache key); 0 when unknown.
    virtual qint64 schemaVersion() const { return 0; }
};

// Catalog over a live connection (PRAGMA table_info / foreign_key_list), cached per schema cookie.
std::unique_ptr<SchemaCatalog> makeConnectionCatalog(sqlite3 *db);
// The same, with the connection's links to master tables: name -> target ("hvlink1.tblX").
using LinkResolver = std::function<std::optional<QString>(const QString &name)>;
std::unique_ptr<SchemaCatalog> makeConnectionCatalog(sqlite3 *db, LinkResolver links);

struct ParamRef {
    QString name;              // normalised: brackets stripped, lower case
    QString displayName;       // as written
    int declaredType = 0;      // DaoType from PARAMETERS, 0 when undeclared
    bool implicitName = false; // not declared: an unresolved name or a ":name"
};

struct BaseTable {
    QString table;            // canonical table name
    QString ref;              // how the statement refers to it (alias or name)
    QString pkColumn;         // INTEGER PRIMARY KEY column; empty when the table has none
    int hiddenKeyColumn = -1; // result column holding its key (a field or a hidden key), else -1
};

struct JoinLink { // an equi-join "a.x = b.y" between two base tables
    int leftTable;
    QString leftColumn;
    int rightTable;
    QString rightColumn;
};

struct OutputColumn {
    QString name;         // Jet's field name
    int baseTable = -1;   // index into tables, -1 for computed or view columns
    QString sourceColumn; // column of that table
    QString declType;     // declared type of the source, or a hint for computed columns
    bool updatable = false;
};

struct Translation {
    StatementKind kind = StatementKind::Select;
    // SQLite text. Parameters appear as ":hvp<i>" for params[i].
    QString sql;
    std::vector<ParamRef> params;

    // SELECT: the fieldCount visible columns first, then the hidden keys (dynaset) of the
    // tables whose key is not among them.
    std::vector<OutputColumn> columns;
    size_t fieldCount = 0;
    std::vector<BaseTable> tables;
    std::vector<JoinLink> links;
    int manySideTable = -1; // the table a Delete through the set removes
    bool readOnly = false;  // DISTINCT, GROUP BY, aggregates
    // The same select list and FROM with the WHERE replaced by "t<i>.pk IS :hvk<i>" for every
    // base table with a key (ORDER BY dropped): re-reads one row of a dynaset by its keys.
    QString keyedSql;
    // The same with the key of the many side alone, "t<m>.pk IS :hvk<m>": when the other tables
    // hang off that row by their keys, one key finds the whole row.
    QString manyKeyedSql;
    // An ON clause holds more than its key links ("AND l.ListId = 5"): the joined rows of a row
    // are then found again through fromSql, the translated FROM clause, with each base table's
    // key as keyExprs names it (empty for a table without one).
    bool joinConditions = false;
    QString fromSql;
    std::vector<QString> keyExprs;

    // INSERT ... VALUES translated with TranslateOptions::literalParams: how many literals of the
    // VALUES list appear as ":hvl<i>" (the i-th literal token after VALUES), to be bound.
    int literalCount = 0;

    // INSERT/UPDATE/DELETE: the target table (canonical) and, for INSERT ... SELECT, the
    // SELECT part alone (for the row-by-row retry of Execute without dbFailOnError).
    QString targetTable;
    QString targetSql;        // how an INSERT names its target in SQLite ("tblX", "hvlink1.tblX")
    QString insertColumnsSql; // "(c1, c2, ...)" of an INSERT, as emitted
    QString insertSelectSql;

    // ALTER TABLE: table, column and its SQLite declaration, or the constraint.
    QString alterTable;
    QString alterColumn;
    QString alterColumnDecl;
    QString constraintName;
    QString constraintSql; // "CONSTRAINT n FOREIGN KEY (c) REFERENCES p (k)"
    // CREATE INDEX / DROP INDEX: the index (as written; the table is alterTable).
    QString indexName;
};

struct TranslateOptions {
    bool hiddenKeys = false;          // dynaset: append the base tables' keys
    bool orIgnore = false;            // Execute without dbFailOnError: INSERT/UPDATE OR IGNORE
    bool literalParams = false;       // INSERT ... VALUES: literals as ":hvl<i>" (see LiteralShape)
    std::set<QString> implicitParams; // names (normalised) to treat as parameters
};

// Translates one Jet statement. Pure: the result depends only on the text, the options and the
// catalog's schema, so it may be cached under (text, options, schemaVersion()).
// SELECT: "*" and "t.*" are expanded; every item carries Jet's field name as its alias.
// ALTER TABLE: `sql` holds the ADD COLUMN statement (empty for ADD CONSTRAINT); run either form
// through executeAlter(), as CREATE INDEX and DROP INDEX (without WITH options).
// Throws CDaoException: 3000 a statement kind the engine does not run (TRANSFORM, CREATE TABLE,
// UNION,
// UPDATE over an outer join ...) or expressions nested deeper than SQLite parses ("Query
// expression too complex"), 3075 a syntax error (naming the token), 3142 anything after the
// first statement, 3078 an unknown table or query, 3127 an INSERT field the target lacks, 3073 an
// UPDATE of several tables or a write into a view, 3265 an unknown SET, constraint or index column,
// 3380 ADD COLUMN of an existing column; 3107, 3108, 3109 and 3111 (no insert, update, delete,
// design permission) for writes into the engine's own tables ("MSys...", "sqlite_..."), which
// a SELECT reads as a read-only set.
Translation translate(const QString &jetSql, const SchemaCatalog &catalog,
                      const TranslateOptions &options);

// Strips a leading PARAMETERS clause; returns name → DaoType.
std::vector<ParamRef> parametersClause(const QString &jetSql, QString *rest);

// The SQL functions the translations call, registered innocuous on every connection:
// like(pattern, text) with Jet's patterns (NULL gives NULL); hv_now(), hv_date(), hv_time() (the
// translations pass julianday('now'), so that one step reads one time); hv_nz(a[, b]);
// hv_cat(a, b, ...), Jet's "&".
void registerFunctions(sqlite3 *db);

// Jet's Like: * ? # [ab] [a-z] [!ab], letter case ignored (full Unicode case folding).
bool jetLike(const QString &text, const QString &pattern);

// The clock behind hv_now()/hv_date()/hv_time(): local time as an OLE date. Tests may replace
// it; nullptr restores the system clock.
using NowFunction = double (*)();
void setNowFunction(NowFunction now);
double currentOleNow(); // whole seconds

// Executes ALTER TABLE translations (3380 existing column, 3012 existing constraint,
// 3201 rows that violate the new constraint, the table then unchanged) and the index ones
// (3375 an index name in use, 3265 DROP INDEX of an index the table does not have). Best run
// outside a transaction: the rebuild for a constraint switches foreign keys off, which SQLite
// allows only there; inside one it runs under a savepoint with the connection's setting.
void executeAlter(sqlite3 *db, const Translation &t);

} // namespace hvdb::jet
