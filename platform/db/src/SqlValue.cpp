/*
 * Maps declared column types to DAO types and carries values between SQLite statements and Value.
 * On the way in, columnValue lets readColumn choose the type and ValueSink wrap the result. On the
 * way out, bindValue goes by the type the Value holds and knows nothing of the column, so fitting
 * a value to its column is the separate job of valueForColumn. No state is kept between calls.
 */
#include "SqlValue.h"

#include <cmath>
#include <type_traits>

namespace hvdb {

// Matches prefixes of the trimmed, upper-cased text, so lengths and longer spellings need no case
// of their own: "varchar(64)" gives dbText, "INTEGER" dbLong, "DATETIME" dbDate. TEXT without a
// length counts as a memo, not as dbText.
int daoTypeFromDecl(const QString &declType)
{
    const QString t = declType.trimmed().toUpper();
    auto starts = [&](const char *p) { return t.startsWith(QLatin1String(p)); };
    if (t.isEmpty())
        return 0;
    if (starts("BOOL") || starts("BIT") || starts("YESNO"))
        return dbBoolean;
    if (starts("TINYINT") || starts("BYTE"))
        return dbByte;
    if (starts("SMALLINT"))
        return dbInteger;
    if (starts("INT") || starts("LONG") || starts("BIGINT") || starts("COUNTER"))
        return dbLong;
    if (starts("CURRENCY") || starts("MONEY"))
        return dbCurrency;
    if (starts("FLOAT") || starts("REAL") || starts("SINGLE"))
        return dbSingle;
    if (starts("DOUBLE") || starts("NUMERIC") || starts("DECIMAL"))
        return dbDouble;
    if (starts("DATE") || starts("TIME"))
        return dbDate;
    if (starts("VARCHAR") || starts("CHAR") || starts("NVARCHAR") || starts("NCHAR"))
        return dbText;
    if (starts("TEXT") || starts("MEMO") || starts("CLOB"))
        return dbMemo;
    if (starts("BLOB") || starts("BINARY") || starts("LONGBINARY"))
        return dbLongBinary;
    return 0;
}

long fieldSizeFromDecl(const QString &declType)
{
    switch (daoTypeFromDecl(declType)) {
    case dbBoolean:
        return 1;
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
        return 4;
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    case dbText: {
        // For "VARCHAR(64)" open is 7 and close is 10, so the two characters from 8 on give 64. A
        // declaration without parentheses, or with something other than a number in them, falls
        // through to 255.
        const int open = declType.indexOf(QLatin1Char('('));
        const int close = declType.indexOf(QLatin1Char(')'), open + 1);
        if (open > 0 && close > open) {
            bool ok = false;
            const long n = declType.mid(open + 1, close - open - 1).trimmed().toLong(&ok);
            if (ok)
                return n;
        }
        return 255;
    }
    default:
        return 0;
    }
}

namespace {

// Builds the Value columnValue gives.
struct ValueSink {
    Value null() { return Value(); }
    Value boolean(bool b) { return Value(b); }
    Value byte(std::uint8_t b) { return Value(b); }
    Value int32(std::int32_t i) { return Value(i); }
    Value single(float f) { return Value(f); }
    Value real(double d) { return Value(d); }
    Value currency(std::int64_t units)
    {
        // The units are ten-thousandths, already scaled by readColumn: a stored 12.5 arrives as
        // 125000.
        Currency c;
        c.units = units;
        return Value(c);
    }
    Value date(double days)
    {
        OleDate o;
        o.days = days;
        return Value(o);
    }
    Value text(const char *p, int bytes) { return Value(QString::fromUtf8(p, bytes)); }
    Value blob(const void *p, int bytes)
    {
        // Copies the bytes, as SQLite's pointer is good only until the statement is stepped, reset
        // or finalized.
        return Value(QByteArray(static_cast<const char *>(p), bytes));
    }
};

} // namespace

Value columnValue(sqlite3_stmt *stmt, int col, int daoType)
{
    ValueSink sink;
    return readColumn(stmt, col, daoType, sink);
}

void bindValue(sqlite3_stmt *stmt, int index, const Value &value)
{
    // Statement::paramIndex gives 0 for a name the text does not contain, so a parameter the
    // statement lacks is skipped without an error.
    if (index <= 0)
        return;
    // A type added to Value needs a branch of its own here; without one this still compiles and
    // leaves the parameter as it was.
    std::visit(
        [&](const auto &v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                sqlite3_bind_null(stmt, index);
            } else if constexpr (std::is_same_v<T, bool>) {
                sqlite3_bind_int(stmt, index, v ? 1 : 0);
            } else if constexpr (std::is_same_v<T,
                                                std::uint8_t> || std::is_same_v<T, std::int32_t>) {
                sqlite3_bind_int64(stmt, index, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_double(stmt, index, double(v));
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_double(stmt, index, v);
            } else if constexpr (std::is_same_v<T, Currency>) {
                // Currency and OleDate carry their own null flag, apart from the empty Value, and
                // both kinds of null must reach the table as NULL.
                if (v.null)
                    sqlite3_bind_null(stmt, index);
                else
                    sqlite3_bind_double(stmt, index, double(v.units) / 10000.0);
            } else if constexpr (std::is_same_v<T, OleDate>) {
                if (v.null)
                    sqlite3_bind_null(stmt, index);
                else
                    sqlite3_bind_double(stmt, index, v.days);
            } else if constexpr (std::is_same_v<T, QString>) {
                // The UTF-8 copy dies at the end of this branch, before the statement runs, so
                // SQLite must take its own copy (SQLITE_TRANSIENT).
                const QByteArray utf8 = v.toUtf8();
                sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()),
                                  SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                sqlite3_bind_blob(stmt, index, v.constData(), int(v.size()), SQLITE_TRANSIENT);
            }
        },
        value.storage());
}

Value valueForColumn(const Value &value, int daoType)
{
    // Text and blobs stay as they are even for a numeric column; turning them into numbers here
    // would make unreadable text a 0.
    if (value.isNull() || value.holds<QString>() || value.holds<QByteArray>())
        return value;
    switch (daoType) {
    case dbBoolean:
        return Value(value.toBool());
    case dbSingle:
        return Value(value.toSingle());
    case dbCurrency: {
        // Going through double would lose the last digits of amounts whose units exceed 2^53.
        if (value.holds<Currency>())
            return value;
        return Value(Currency::fromDouble(value.toDouble()));
    }
    default:
        return value;
    }
}

} // namespace hvdb
