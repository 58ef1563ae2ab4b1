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
// a column can be stored without building a Value first. Returns what the sink's method does.
// The column's value is read through sqlite3_value calls: one statement is used by one thread.
template<typename Sink>
auto readColumn(sqlite3_stmt *stmt, int col, int daoType, Sink &sink) -> decltype(sink.null());

namespace detail {
inline const char *textOf(sqlite3_value *v)
{
    return reinterpret_cast<const char *>(sqlite3_value_text(v));
}

template<typename Sink> auto byStorageClass(sqlite3_value *v, Sink &sink) -> decltype(sink.null())
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 i = sqlite3_value_int64(v);
        if (i >= INT32_MIN && i <= INT32_MAX)
            return sink.int32(std::int32_t(i));
        return sink.real(double(i));
    }
    case SQLITE_FLOAT:
        return sink.real(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return sink.text(textOf(v), sqlite3_value_bytes(v));
    case SQLITE_BLOB:
        return sink.blob(sqlite3_value_blob(v), sqlite3_value_bytes(v));
    default:
        return sink.null();
    }
}
} // namespace detail

template<typename Sink>
auto readColumn(sqlite3_stmt *stmt, int col, int daoType, Sink &sink) -> decltype(sink.null())
{
    sqlite3_value *v = sqlite3_column_value(stmt, col);
    // Real-valued columns have numeric affinity: a text stored there is never a number, so a
    // non-zero value is a number and needs no look at the storage class.
    if (daoType == dbDouble || daoType == dbDate) {
        const double d = sqlite3_value_double(v);
        if (d != 0.0)
            return daoType == dbDouble ? sink.real(d) : sink.date(d);
    }
    const int storage = sqlite3_value_type(v);
    if (storage == SQLITE_NULL)
        return sink.null();
    // A text in a numeric column (a file written by another tool) keeps its text.
    if (storage == SQLITE_TEXT && daoType != dbText && daoType != dbMemo)
        return sink.text(detail::textOf(v), sqlite3_value_bytes(v));
    if (storage == SQLITE_BLOB && daoType != dbBinary && daoType != dbLongBinary)
        return detail::byStorageClass(v, sink);
    switch (daoType) {
    case dbBoolean:
        return sink.boolean(sqlite3_value_double(v) != 0.0);
    case dbByte:
        return sink.byte(std::uint8_t(sqlite3_value_int(v)));
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_FLOAT)
            return sink.int32(std::int32_t(std::llround(sqlite3_value_double(v))));
        return sink.int32(std::int32_t(sqlite3_value_int64(v)));
    case dbCurrency:
        return sink.currency(std::llround(sqlite3_value_double(v) * 10000.0));
    case dbSingle:
        return sink.single(float(sqlite3_value_double(v)));
    case dbDouble:
        return sink.real(sqlite3_value_double(v));
    case dbDate:
        return sink.date(sqlite3_value_double(v));
    case dbText:
    case dbMemo:
        return sink.text(detail::textOf(v), sqlite3_value_bytes(v));
    default:
        return detail::byStorageClass(v, sink);
    }
}

// Binds a value; NULL binds NULL, an empty text binds '' (not NULL).
void bindValue(sqlite3_stmt *stmt, int index, const Value &value);

// The value as it is to be stored in a column of the DAO type: singles rounded to float,
// currency to four decimals, Yes/No to 0/1. Other types pass unchanged.
Value valueForColumn(const Value &value, int daoType);

} // namespace hvdb
