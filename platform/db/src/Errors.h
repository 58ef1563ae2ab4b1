#pragma once

// Mapping of SQLite results to the engine's error codes and descriptions. Internal.

#include "hvdb/DaoException.h"

#include <QString>

struct sqlite3;

namespace hvdb {

// What the failing statement was doing, for the codes that depend on it (3200 vs 3201).
enum class SqlContext { Read, Insert, Update, Delete, Other };

// Throws the CDaoException for a failed SQLite call (rc, extended codes) on db.
// The description ends with SQLite's own message in parentheses; connect strings never appear.
[[noreturn]] void throwSqliteError(sqlite3 *db, int rc, const QString &sql,
                                   SqlContext context = SqlContext::Other);

// Throws a CDaoException of one of the engine's own codes; `arg` fills the description's %s.
[[noreturn]] void throwDaoError(int code, const QString &arg = QString());

// The standard description of a code, with %s replaced by arg.
QString daoErrorDescription(int code, const QString &arg = QString());

} // namespace hvdb
