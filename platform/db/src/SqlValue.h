#pragma once

// Values between hvdb::Value and SQLite statements, with the storage conventions of our files:
// dates as OLE day numbers, Yes/No as 0/1, currency as REAL of four decimals, singles rounded
// to float on write. Internal.

#include "hvdb/Value.h"

#include <QString>

#include <sqlite3.h>

namespace hvdb {

// The DAO type of a declared column type ("VARCHAR(64)" → dbText); 0 when unknown.
int daoTypeFromDecl(const QString &declType);
// The field size DAO reports for a declared type (text length, or the width of the number).
long fieldSizeFromDecl(const QString &declType);

// A column of the current row, typed by the column's DAO type (0: by SQLite's storage class).
Value columnValue(sqlite3_stmt *stmt, int col, int daoType);

// Binds a value; NULL binds NULL, an empty text binds '' (not NULL).
void bindValue(sqlite3_stmt *stmt, int index, const Value &value);

// The value as it is to be stored in a column of the DAO type: singles rounded to float,
// currency to four decimals, Yes/No to 0/1. Other types pass unchanged.
Value valueForColumn(const Value &value, int daoType);

} // namespace hvdb
