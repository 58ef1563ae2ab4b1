#pragma once

// Values between hvdb::Value and SQLite statements, with the storage conventions of our files:
// dates as OLE day numbers, Yes/No as 0/1, currency as REAL of four decimals, singles rounded
// to float on write. Internal.

#include "hvdb/Value.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>

namespace hvdb {

// The DAO type of a declared column type ("VARCHAR(64)" → dbText); 0 when unknown.
int daoTypeFromDecl(const QString &declType);
// The field size DAO reports for a declared type (text length, or the width of the number).
long fieldSizeFromDecl(const QString &declType);

// A column of the current row, typed by the column's DAO type (0: by SQLite's storage class).
Value columnValue(sqlite3_stmt *stmt, int col, int daoType);

// The same decision as columnValue, handed to a sink with the methods null(), boolean(bool),
// byte(uint8_t), int32(int32_t), single(float), real(double), currency(int64_t units),
// date(double days), text(const char *, int bytes) and blob(const void *, int bytes), so that
// a column can be stored without building a Value first.
template<typename Sink> void readColumn(sqlite3_stmt *stmt, int col, int daoType, Sink &sink);

namespace detail {
template<typename Sink> void byStorageClass(sqlite3_stmt *stmt, int col, Sink &sink)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        if (v >= INT32_MIN && v <= INT32_MAX)
            sink.int32(std::int32_t(v));
        else
            sink.real(double(v));
        return;
    }
    case SQLITE_FLOAT:
        sink.real(sqlite3_column_double(stmt, col));
        return;
    case SQLITE_TEXT:
        sink.text(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                  sqlite3_column_bytes(stmt, col));
        return;
    case SQLITE_BLOB:
        sink.blob(sqlite3_column_blob(stmt, col), sqlite3_column_bytes(stmt, col));
        return;
    default:
        sink.null();
    }
}
} // namespace detail

template<typename Sink> void readColumn(sqlite3_stmt *stmt, int col, int daoType, Sink &sink)
{
    // Real-valued columns have numeric affinity: a text stored there is never a number, so a
    // non-zero value is a number and needs no look at the storage class.
    if (daoType == dbDouble || daoType == dbDate) {
        const double d = sqlite3_column_double(stmt, col);
        if (d != 0.0) {
            if (daoType == dbDouble)
                sink.real(d);
            else
                sink.date(d);
            return;
        }
    }
    const int storage = sqlite3_column_type(stmt, col);
    if (storage == SQLITE_NULL)
        return sink.null();
    // A text in a numeric column (a file written by another tool) keeps its text.
    if (storage == SQLITE_TEXT && daoType != dbText && daoType != dbMemo)
        return sink.text(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                         sqlite3_column_bytes(stmt, col));
    if (storage == SQLITE_BLOB && daoType != dbBinary && daoType != dbLongBinary)
        return detail::byStorageClass(stmt, col, sink);
    switch (daoType) {
    case dbBoolean:
        return sink.boolean(sqlite3_column_double(stmt, col) != 0.0);
    case dbByte:
        return sink.byte(std::uint8_t(sqlite3_column_int(stmt, col)));
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_FLOAT)
            return sink.int32(std::int32_t(std::llround(sqlite3_column_double(stmt, col))));
        return sink.int32(std::int32_t(sqlite3_column_int64(stmt, col)));
    case dbCurrency:
        return sink.currency(std::llround(sqlite3_column_double(stmt, col) * 10000.0));
    case dbSingle:
        return sink.single(float(sqlite3_column_double(stmt, col)));
    case dbDouble:
        return sink.real(sqlite3_column_double(stmt, col));
    case dbDate:
        return sink.date(sqlite3_column_double(stmt, col));
    case dbText:
    case dbMemo:
        return sink.text(reinterpret_cast<const char *>(sqlite3_column_text(stmt, col)),
                         sqlite3_column_bytes(stmt, col));
    default:
        return detail::byStorageClass(stmt, col, sink);
    }
}

// Binds a value; NULL binds NULL, an empty text binds '' (not NULL).
void bindValue(sqlite3_stmt *stmt, int index, const Value &value);

// The value as it is to be stored in a column of the DAO type: singles rounded to float,
// currency to four decimals, Yes/No to 0/1. Other types pass unchanged.
Value valueForColumn(const Value &value, int daoType);

} // namespace hvdb
