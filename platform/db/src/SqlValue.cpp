#include "SqlValue.h"

#include <cmath>
#include <type_traits>

namespace hvdb {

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

static QString columnText(sqlite3_stmt *stmt, int col)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt, col));
}

static Value byStorageClass(sqlite3_stmt *stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
        if (v >= INT32_MIN && v <= INT32_MAX)
            return Value(std::int32_t(v));
        return Value(double(v));
    }
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        return Value(columnText(stmt, col));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, col));
        return Value(QByteArray(p, sqlite3_column_bytes(stmt, col)));
    }
    default:
        return Value();
    }
}

Value columnValue(sqlite3_stmt *stmt, int col, int daoType)
{
    // Real-valued columns have numeric affinity: a text stored there is never a number, so a
    // non-zero value is a number and needs no look at the storage class.
    if (daoType == dbDouble || daoType == dbDate) {
        const double d = sqlite3_column_double(stmt, col);
        if (d != 0.0) {
            if (daoType == dbDouble)
                return Value(d);
            OleDate o;
            o.days = d;
            return Value(o);
        }
    }
    const int storage = sqlite3_column_type(stmt, col);
    if (storage == SQLITE_NULL)
        return Value();
    // A text in a numeric column (a file written by another tool) keeps its text.
    if (storage == SQLITE_TEXT && daoType != dbText && daoType != dbMemo)
        return Value(columnText(stmt, col));
    if (storage == SQLITE_BLOB && daoType != dbBinary && daoType != dbLongBinary)
        return byStorageClass(stmt, col);
    switch (daoType) {
    case dbBoolean:
        return Value(sqlite3_column_double(stmt, col) != 0.0);
    case dbByte:
        return Value(std::uint8_t(sqlite3_column_int(stmt, col)));
    case dbInteger:
    case dbLong: {
        if (storage == SQLITE_FLOAT)
            return Value(std::int32_t(std::llround(sqlite3_column_double(stmt, col))));
        return Value(std::int32_t(sqlite3_column_int64(stmt, col)));
    }
    case dbCurrency: {
        Currency c;
        c.units = std::llround(sqlite3_column_double(stmt, col) * 10000.0);
        return Value(c);
    }
    case dbSingle:
        return Value(float(sqlite3_column_double(stmt, col)));
    case dbDouble:
        return Value(sqlite3_column_double(stmt, col));
    case dbDate: {
        OleDate d;
        d.days = sqlite3_column_double(stmt, col);
        return Value(d);
    }
    case dbText:
    case dbMemo:
        return Value(columnText(stmt, col));
    default:
        return byStorageClass(stmt, col);
    }
}

void bindValue(sqlite3_stmt *stmt, int index, const Value &value)
{
    if (index <= 0)
        return;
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
    if (value.isNull() || value.holds<QString>() || value.holds<QByteArray>())
        return value;
    switch (daoType) {
    case dbBoolean:
        return Value(value.toBool());
    case dbSingle:
        return Value(value.toSingle());
    case dbCurrency: {
        if (value.holds<Currency>())
            return value;
        return Value(Currency::fromDouble(value.toDouble()));
    }
    default:
        return value;
    }
}

} // namespace hvdb
