/*
 * Serves tables of an ODBC data source to SQLite as the virtual table module hv_odbc. connectTable
 * asks the master for a table's columns, merges them with the local schema and declares the
 * result; bestIndex then picks the integer equalities the master can answer, and filter turns them
 * into a parameterised SELECT whose rows readRow decodes into the cursor. Prepared SELECTs are
 * parked in the table under their SQL text, so cursors can take them over. Transaction and
 * savepoint callbacks go to the master object, which tables on one connection share.
 * CDaoExceptions from the calls guarded here become SQLite error codes and messages.
 */
#include "link/OdbcTable.h"

#include "Errors.h"
#include "SqlValue.h"
#include "link/OdbcMaster.h"
#include "link/OdbcTableImpl.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <map>
#include <memory>

namespace hvdb::link {

Table *tableOf(sqlite3_vtab *v)
{
    return static_cast<Table *>(v);
}

// SQLite frees zErrMsg itself, so the text must come from its own allocator, and an earlier
// message is freed first to avoid a leak. The "%s" keeps percent signs in a driver's message from
// being read as formats.
int fail(sqlite3_vtab *v, const CDaoException &e, int rc)
{
    sqlite3_free(v->zErrMsg);
    v->zErrMsg =
        sqlite3_mprintf("%s", linkErrorMessage(e.code(), e.description()).toUtf8().constData());
    return rc;
}

// A value as a parameter for a column of the DAO type.
OdbcParam paramOf(sqlite3_value *v, const Column &c)
{
    OdbcParam p;
    // Set before the NULL test, because a Null parameter still has to tell the driver the column's
    // type.
    p.sqlType = c.sqlType;
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return p;
    switch (c.daoType) {
    case dbBoolean:
        p.kind = OdbcParam::Bit;
        // Any nonzero number counts as true: -1 and 1 are both sent as 1.
        p.integer = sqlite3_value_double(v) != 0.0 ? 1 : 0;
        break;
    case dbByte:
    case dbInteger:
    case dbLong:
        p.kind = OdbcParam::Integer;
        // A real is rounded, halves away from zero, not cut off: 2.6 becomes 3 and -2.5 becomes
        // -3. Other values take SQLite's own conversion to an integer.
        p.integer =
            type == SQLITE_FLOAT ? std::llround(sqlite3_value_double(v)) : sqlite3_value_int64(v);
        break;
    case dbCurrency:
        p.kind = OdbcParam::Decimal;
        // Currency travels as decimal text with exactly four places, so 12.34 is sent as
        // "12.3400".
        p.decimal = QByteArray::number(sqlite3_value_double(v), 'f', 4);
        break;
    case dbSingle:
    case dbDouble:
        p.kind = OdbcParam::Real;
        p.real = sqlite3_value_double(v);
        break;
    case dbDate:
        p.kind = OdbcParam::Timestamp;
        p.timestamp = timestampOfOle(sqlite3_value_double(v));
        break;
    default:
        p.kind = OdbcParam::Text;
        p.text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                   sqlite3_value_bytes(v));
    }
    return p;
}

namespace {

// One decoded value of the current row. The type is a SQLite type code and says which of the other
// fields holds the value; a NULL from the master just leaves the defaults.
struct Cell {
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0.0;
    QByteArray text;
};

struct Cursor : sqlite3_vtab_cursor {
    std::unique_ptr<OdbcStatement> stmt;
    // The text stmt was prepared from, and the key it is parked under; the two must change
    // together.
    QString sql;
    bool eof = true;
    std::vector<Cell> row;
    // The key's value when the row has an integer key, otherwise a running number that is valid
    // only within one scan.
    qint64 rowid = 0;
};

bool isIntegerType(int daoType)
{
    return daoType == dbLong || daoType == dbInteger || daoType == dbByte;
}

// The master's columns with the local table's names and types where it has them.
std::vector<Column> columnsOf(const std::vector<OdbcColumn> &master,
                              const std::vector<jet::SchemaColumn> &local, int *key)
{
    std::vector<Column> out;
    *key = -1;
    for (const OdbcColumn &m : master) {
        Column c;
        c.masterName = m.name;
        c.name = m.name;
        QString decl = declTypeOfSql(m);
        for (const jet::SchemaColumn &l : local) {
            // Names match without regard to case, since the data source may fold them. The local
            // spelling and type win for SQLite, while masterName keeps the spelling needed in SQL
            // sent to the master.
            if (l.name.compare(m.name, Qt::CaseInsensitive) == 0) {
                c.name = l.name;
                decl = l.declType;
                if (l.primaryKey)
                    *key = int(out.size());
            }
        }
        c.daoType = daoTypeFromDecl(decl);
        if (c.daoType == 0)
            c.daoType = dbText;
        c.sqlType = sqlTypeOfDao(c.daoType);
        out.push_back(c);
    }
    // Without the local table, a first integer column named like "<table>Id" is the key.
    for (size_t i = 0; *key < 0 && i < out.size(); ++i) {
        // Only the ending is tested, in any letter case, and the first match ends the loop. This
        // also runs when local columns exist but none of those matched is a primary key.
        if (isIntegerType(out[i].daoType)
            && out[i].name.endsWith(QLatin1String("id"), Qt::CaseInsensitive))
            *key = int(i);
    }
    return out;
}

// Builds the statement for sqlite3_declare_vtab, which ignores the table name x. Column order must
// stay that of the vector, because SQLite later refers to columns by position. A quote inside a
// name is doubled: a"b becomes "a""b". NOCASE on the text types makes SQLite's own comparisons
// ignore the case of ASCII letters.
QString declaration(const std::vector<Column> &columns)
{
    QStringList parts;
    for (const Column &c : columns) {
        QString name = c.name;
        name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        QString decl;
        switch (c.daoType) {
        case dbBoolean:
            decl = QStringLiteral("BOOLEAN");
            break;
        case dbByte:
            decl = QStringLiteral("TINYINT");
            break;
        case dbInteger:
        case dbLong:
            decl = QStringLiteral("INTEGER");
            break;
        case dbCurrency:
            decl = QStringLiteral("CURRENCY");
            break;
        case dbSingle:
            decl = QStringLiteral("FLOAT");
            break;
        case dbDouble:
            decl = QStringLiteral("DOUBLE");
            break;
        case dbDate:
            decl = QStringLiteral("DATETIME");
            break;
        case dbMemo:
            decl = QStringLiteral("TEXT COLLATE NOCASE");
            break;
        default:
            decl = QStringLiteral("VARCHAR(255) COLLATE NOCASE");
        }
        parts << QLatin1Char('"') + name + QStringLiteral("\" ") + decl;
    }
    return QStringLiteral("CREATE TABLE x(") + parts.join(QStringLiteral(", ")) + u')';
}

int connectTable(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out,
                 char **err)
{
    auto *source = static_cast<OdbcTableSource *>(aux);
    // SQLite puts the module, database and table names in argv[0] to argv[2], so the module's own
    // arguments, master number and table name, start at argv[3].
    if (argc < 5) {
        *err = sqlite3_mprintf("hv_odbc needs a master and a table");
        return SQLITE_ERROR;
    }
    OdbcMaster *master = source->odbcMaster(QByteArray(argv[3]).toInt());
    const QString name = QString::fromUtf8(argv[4]).remove(QLatin1Char('\'')).trimmed();
    if (!master) {
        *err = sqlite3_mprintf("hv_odbc: no such master");
        return SQLITE_ERROR;
    }
    try {
        const auto described = master->describeTable(name);
        if (!described)
            throwDaoError(errObjectNotFound, name);
        auto t = std::make_unique<Table>();
        t->db = db;
        t->master = master;
        t->table = name;
        t->columns = columnsOf(*described, source->localColumns(name), &t->key);
        const QByteArray decl = declaration(t->columns).toUtf8();
        const int rc = sqlite3_declare_vtab(db, decl.constData());
        // On this return the unique_ptr still owns the table and deletes it; SQLite takes
        // ownership only through the release below.
        if (rc != SQLITE_OK)
            return rc;
        sqlite3_vtab_config(db, SQLITE_VTAB_CONSTRAINT_SUPPORT, 1);
        *out = t.release();
        return SQLITE_OK;
    } catch (const CDaoException &e) {
        *err =
            sqlite3_mprintf("%s", linkErrorMessage(e.code(), e.description()).toUtf8().constData());
        return SQLITE_ERROR;
    }
}

// Serves both xDisconnect and xDestroy: dropping the virtual table frees the local object and
// sends no DROP to the master.
int disconnectTable(sqlite3_vtab *v)
{
    delete tableOf(v);
    return SQLITE_OK;
}

// Equality on integer columns is left to the master; anything else SQLite filters itself
// (text comparisons must ignore letter case as Jet's do, which the master may not).
int bestIndex(sqlite3_vtab *v, sqlite3_index_info *info)
{
    Table *t = tableOf(v);
    QStringList used;
    bool byKey = false;
    int argv = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        // A negative iColumn means the rowid, which stands for the key column here. Without a key
        // it stays -1 and the constraint is left to SQLite.
        const int column = c.iColumn < 0 ? t->key : c.iColumn;
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || column < 0
            || !isIntegerType(t->columns[size_t(column)].daoType)
            || used.contains(QString::number(column)))
            continue;
        used << QString::number(column);
        // argvIndex counts from 1 and follows the order of the used list, so filter can pair
        // argv[i] with the i-th entry. Equalities on column 2 and then column 0 give idxStr "2,0"
        // and idxNum 2.
        info->aConstraintUsage[i].argvIndex = ++argv;
        // SQLite checks the condition again on the returned rows. filter relies on this when it
        // leaves out a value it can't send.
        info->aConstraintUsage[i].omit = 0;
        byKey = byKey || column == t->key;
    }
    info->idxNum = argv;
    if (argv > 0) {
        info->idxStr = sqlite3_mprintf("%s", used.join(u',').toUtf8().constData());
        // Hands the string to SQLite, which frees it with sqlite3_free.
        info->needToFreeIdxStr = 1;
    }
    // Only the ranking matters: a key lookup beats another integer equality, which beats reading
    // the whole table.
    info->estimatedCost = byKey ? 10.0 : argv > 0 ? 1000.0 : 1000000.0;
    info->estimatedRows = byKey ? 1 : argv > 0 ? 100 : 100000;
    if (byKey)
        info->idxFlags |= SQLITE_INDEX_SCAN_UNIQUE;
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = new Cursor;
    return SQLITE_OK;
}

// Parks the cursor's statement for reuse. The ODBC cursor is closed first, because a statement
// with an open result can't be executed again. It must run while c->sql is still the text of that
// statement.
void returnStatement(Table *t, Cursor *c)
{
    if (c->stmt) {
        c->stmt->closeCursor();
        t->idleSelects.emplace(c->sql, std::move(c->stmt));
    }
}

int closeCursor(sqlite3_vtab_cursor *cur)
{
    auto *c = static_cast<Cursor *>(cur);
    returnStatement(tableOf(cur->pVtab), c);
    delete c;
    return SQLITE_OK;
}

// Booleans are read as text because drivers spell them differently. Words are compared after
// trimming and lowercasing; otherwise a nonzero number is true. So " T " and "-1" are true, while
// "0", "f" and an empty text are false.
bool truthy(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("t") || t == QLatin1String("true") || t == QLatin1String("y")
        || t == QLatin1String("yes") || t == QLatin1String("on"))
        return true;
    bool number = false;
    const double d = t.toDouble(&number);
    return number && d != 0.0;
}

Cell cellOf(OdbcStatement &st, SQLUSMALLINT n, const Column &c)
{
    Cell cell;
    switch (c.daoType) {
    case dbBoolean:
        if (const auto v = st.text(n)) {
            cell.type = SQLITE_INTEGER;
            cell.integer = truthy(*v) ? 1 : 0;
        }
        break;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (const auto v = st.integer(n)) {
            cell.type = SQLITE_INTEGER;
            cell.integer = *v;
        }
        break;
    case dbCurrency:
    case dbSingle:
    case dbDouble:
        if (const auto v = st.real(n)) {
            cell.type = SQLITE_FLOAT;
            cell.real = *v;
        }
        break;
    case dbDate:
        if (const auto v = st.timestamp(n)) {
            cell.type = SQLITE_FLOAT;
            cell.real = oleOfTimestamp(*v);
        }
        break;
    default:
        if (const auto v = st.text(n)) {
            cell.type = SQLITE_TEXT;
            cell.text = v->toUtf8();
        }
    }
    return cell;
}

// Fetches the next row and decodes all its columns at once, so that column can answer in any order
// and repeatedly. At the end of the result the old row stays in place and only eof changes.
int readRow(Table *t, Cursor *c)
{
    c->eof = !c->stmt->fetch();
    if (c->eof)
        return SQLITE_OK;
    c->row.clear();
    // ODBC numbers columns from 1. The positions agree because selectList names the columns in the
    // same order.
    for (size_t i = 0; i < t->columns.size(); ++i)
        c->row.push_back(cellOf(*c->stmt, SQLUSMALLINT(i + 1), t->columns[i]));
    // With an integer key the rowid identifies the row across scans. Otherwise it counts up from
    // the 0 set in filter, so the first row gets 1.
    if (t->key >= 0 && c->row[size_t(t->key)].type == SQLITE_INTEGER)
        c->rowid = c->row[size_t(t->key)].integer;
    else
        ++c->rowid;
    return SQLITE_OK;
}

QString selectList(const Table *t)
{
    QStringList columns;
    for (const Column &c : t->columns)
        columns << t->master->quote(c.masterName);
    return columns.join(QStringLiteral(", "));
}

// SQLite may call this many times on one cursor, for example once per outer row of a join, so each
// call first gives back the statement of the previous scan and restarts the row count.
int filter(sqlite3_vtab_cursor *cur, int idxNum, const char *idxStr, int argc, sqlite3_value **argv)
{
    auto *c = static_cast<Cursor *>(cur);
    Table *t = tableOf(cur->pVtab);
    returnStatement(t, c);
    c->rowid = 0;
    QStringList where;
    std::vector<OdbcParam> params;
    const QStringList used = idxNum > 0 ? QString::fromUtf8(idxStr).split(u',') : QStringList();
    for (int i = 0; i < argc && i < used.size(); ++i) {
        const Column &column = t->columns[size_t(used[i].toInt())];
        const int type = sqlite3_value_type(argv[i]);
        const double d = sqlite3_value_double(argv[i]);
        // A whole number stored as a real goes on to the master: 3.0 is sent as 3, while 2.5 ends
        // the scan without a query.
        if (type == SQLITE_NULL || (type == SQLITE_FLOAT && d != std::floor(d))) {
            c->eof = true; // "= NULL" and a fraction match no integer
            return SQLITE_OK;
        }
        if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
            continue; // SQLite compares the other values itself
        where << t->master->quote(column.masterName) + QStringLiteral(" = ?");
        params.push_back(paramOf(argv[i], column));
    }
    // The table name goes in unquoted so that the data source folds its case; column names are
    // quoted in the master's exact spelling. Values are only parameters, so repeated lookups on
    // the same columns produce the same text and find the parked statement.
    c->sql = QStringLiteral("SELECT ") + selectList(t) + QStringLiteral(" FROM ") + t->table;
    if (!where.isEmpty())
        c->sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    try {
        const auto idle = t->idleSelects.find(c->sql);
        if (idle != t->idleSelects.end()) {
            // Taken out of the idle statements while in use, so two cursors running the same SQL
            // never share one result set.
            c->stmt = std::move(idle->second);
            t->idleSelects.erase(idle);
        } else {
            c->stmt = t->master->statement();
            c->stmt->prepare(c->sql);
        }
        c->stmt->execute(params);
        return readRow(t, c);
    } catch (const CDaoException &e) {
        // A statement that failed is dropped, not parked for another scan.
        c->stmt.reset();
        return fail(cur->pVtab, e);
    }
}

int next(sqlite3_vtab_cursor *cur)
{
    try {
        return readRow(tableOf(cur->pVtab), static_cast<Cursor *>(cur));
    } catch (const CDaoException &e) {
        return fail(cur->pVtab, e);
    }
}

int eof(sqlite3_vtab_cursor *cur)
{
    return static_cast<Cursor *>(cur)->eof ? 1 : 0;
}

int column(sqlite3_vtab_cursor *cur, sqlite3_context *ctx, int i)
{
    // An UPDATE does not need the columns it leaves as they are.
    if (sqlite3_vtab_nochange(ctx))
        return SQLITE_OK;
    const Cell &cell = static_cast<Cursor *>(cur)->row[size_t(i)];
    switch (cell.type) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, cell.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, cell.real);
        break;
    case SQLITE_TEXT:
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the next fetch clears the row they
        // live in.
        sqlite3_result_text(ctx, cell.text.constData(), int(cell.text.size()), SQLITE_TRANSIENT);
        break;
    default:
        sqlite3_result_null(ctx);
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cur, sqlite_int64 *out)
{
    *out = static_cast<Cursor *>(cur)->rowid;
    return SQLITE_OK;
}

} // namespace

namespace {

int begin(sqlite3_vtab *v)
{
    try {
        tableOf(v)->master->begin();
        return SQLITE_OK;
    } catch (const CDaoException &e) {
        return fail(v, e);
    }
}

// The master commits here, before SQLite commits the local file: an entry that leaves the
// local file is in the master first.
int sync(sqlite3_vtab *v)
{
    // An error returned from xSync makes SQLite abandon the commit, so a refusal by the master
    // also keeps the local change from being committed.
    try {
        tableOf(v)->master->commit();
        return SQLITE_OK;
    } catch (const CDaoException &e) {
        return fail(v, e);
    }
}

// Nothing is left to do, as sync has already committed the master.
int commit(sqlite3_vtab *)
{
    return SQLITE_OK;
}

int rollback(sqlite3_vtab *v)
{
    tableOf(v)->master->rollback();
    return SQLITE_OK;
}

// Adapts a savepoint method of the master to the callback signature SQLite expects. The method is
// a template argument because a plain C function pointer can't carry it along.
template<void (OdbcMaster::*level)(int)> int savepointCall(sqlite3_vtab *v, int i)
{
    try {
        (tableOf(v)->master->*level)(i);
        return SQLITE_OK;
    } catch (const CDaoException &e) {
        return fail(v, e);
    }
}

sqlite3_module makeModule()
{
    sqlite3_module m{};
    // SQLite looks at the savepoint callbacks only from version 2 on; with 1 they would be
    // ignored.
    m.iVersion = 2;
    // Create and connect are the same function, as the table already exists on the master and only
    // has to be described.
    m.xCreate = connectTable;
    m.xConnect = connectTable;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnectTable;
    m.xDestroy = disconnectTable;
    m.xOpen = openCursor;
    m.xClose = closeCursor;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    m.xUpdate = updateRow;
    m.xBegin = begin;
    m.xSync = sync;
    m.xCommit = commit;
    m.xRollback = rollback;
    m.xSavepoint = savepointCall<&OdbcMaster::savepoint>;
    m.xRelease = savepointCall<&OdbcMaster::release>;
    m.xRollbackTo = savepointCall<&OdbcMaster::rollbackTo>;
    return m;
}

} // namespace

// SQLite keeps the module pointer instead of copying the struct, hence the static. The source
// arrives in connectTable as aux; with no destructor given it stays the caller's, and must live as
// long as tables can be connected through db.
int registerOdbcModule(sqlite3 *db, OdbcTableSource *source)
{
    static const sqlite3_module module = makeModule();
    return sqlite3_create_module_v2(db, "hv_odbc", &module, source, nullptr);
}

} // namespace hvdb::link
