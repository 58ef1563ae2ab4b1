#pragma once

// Mapping of SQLite results to the engine's error codes and descriptions. Internal.

#include "hvdb/DaoException.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace hvdb {

// What the failing statement was doing, for the codes that depend on it (3200 vs 3201).
enum class SqlContext { Read, Insert, Update, Delete, Other };

// Throws the CDaoException for a failed SQLite call (rc, extended codes) on db.
// The description ends with SQLite's own message in parentheses; connect strings never appear.
// For a foreign-key failure the related table is named; to find it precisely:
//  - `table` is the table the statement writes (parsed from sql when empty; Other is then
//    refined from sql's first keyword as well);
//  - `stmt`, when given, is the failed write statement with its parameters still bound: it is
//    re-run once inside a savepoint with deferred foreign keys to see which rows would be
//    orphaned, and everything is rolled back. Without it, sql is re-run that way when it is
//    a data statement in SQLite's dialect without parameters; otherwise the tables are probed.
[[noreturn]] void throwSqliteError(sqlite3 *db, int rc, const QString &sql,
                                   SqlContext context = SqlContext::Other,
                                   const QString &table = QString(), sqlite3_stmt *stmt = nullptr);

// Codes the engine raises that no caller handles by number.
enum InternalDaoError : int {
    errSelectNotExecutable = 3065,
    errAmbiguousField = 3079,
    errUndefinedFunction = 3085,
    errNoInsertPermission = 3107,
    errNoUpdatePermission = 3108,
    errNoDeletePermission = 3109,
    errNoDesignPermission = 3111,
    errNotInAggregate = 3122,
    errSubqueryFields = 3306,

    errInvalidOperation = 3219,
    errObjectInvalid = 3420,
};

// Throws a CDaoException of one of the engine's own codes; `arg` fills the description's %s
// (or %d), `arg2` the second %s of 3380; `sql`, the statement concerned, is for diagnostics.
[[noreturn]] void throwDaoError(int code, const QString &arg = QString(),
                                const QString &arg2 = QString(), const QString &sql = QString());

// A statement whose expressions nest deeper than the engine translates or SQLite parses:
// 3000 with "Query expression too complex" (naming the start of the expression when given).
[[noreturn]] void throwTooComplex(const QString &expression = QString());
QString tooComplexDescription(const QString &expression);

// Connect-string passwords ("PWD=...", braced or not) replaced by "***".
QString scrubSecrets(QString text);

// The message a linked table's callback gives SQLite so that throwSqliteError raises exactly
// this error.
QString linkErrorMessage(int code, const QString &description);

// The standard description of a code, with %s replaced by arg (and the second by arg2).
QString daoErrorDescription(int code, const QString &arg = QString(),
                            const QString &arg2 = QString());

} // namespace hvdb
