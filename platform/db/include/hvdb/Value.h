#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <variant>

namespace hvdb {

// DAO field type codes; also used for database properties and parameter declarations.
enum DaoType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbBinary = 9,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

// Absent id and absent single of the stored data conventions.
inline constexpr std::int32_t kNoId = 1246576928; // 0x4A4D4120
inline constexpr float kNoSingle = -9.123e19f;

// Fixed-point currency: value * 10,000, as Jet's Currency type.
struct Currency {
    std::int64_t units = 0;
    bool null = false; // bound fields: NULL in the database
    bool isNull() const { return null; }
    // Rounds the shortest decimal form of d to four decimals, halves away from zero (so
    // 1.00005 gives 1.0001); out of range clamps, NaN gives 0.
    static Currency fromDouble(double d);
    double toDouble() const { return double(units) / 10000.0; }
    bool operator==(const Currency &) const = default;
};

// OLE automation date: days since 1899-12-30, the fraction is the time of day. Before day 0
// the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
struct OleDate {
    double days = 0.0;
    bool null = false; // bound fields: NULL in the database
    bool isNull() const { return null; }
    static OleDate fromDateTime(const QDateTime &dt); // naive local time
    static OleDate fromDate(const QDate &d);
    static OleDate now(); // whole seconds, as Jet
    QDateTime toDateTime() const;
    QDate date() const;
    QTime time() const;
    bool operator==(const OleDate &) const = default;
};

// A field or parameter value with NULL kept apart from every value (COleVariant's role).
class Value
{
public:
    using Storage = std::variant<std::monostate, bool, std::uint8_t, std::int32_t, float, double,
                                 Currency, OleDate, QString, QByteArray>;

    Value() = default;
    Value(bool b) : m_v(b) {}
    Value(std::uint8_t b) : m_v(b) {}
    Value(std::int32_t l) : m_v(l) {}
    Value(float f) : m_v(f) {}
    Value(double d) : m_v(d) {}
    Value(Currency c) : m_v(c) {}
    Value(OleDate d) : m_v(d) {}
    Value(const QString &s) : m_v(s) {}
    Value(QString &&s) : m_v(std::move(s)) {}
    Value(const char *s) : m_v(QString::fromUtf8(s)) {}
    Value(const QByteArray &b) : m_v(b) {}
    Value(QByteArray &&b) : m_v(std::move(b)) {}

    static Value null() { return Value(); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    // The DAO type of the held value; 0 for NULL.
    int type() const;

    // Conversions; NULL converts to 0, false or "", and to the null state of Currency and
    // OleDate. Yes/No converts to 0/1 (its stored form), not Jet's -1. Fractions round half
    // away from zero; longs clamp to their range. Text is read in the C locale ("1.5", not
    // "1,5"; dates as yyyy-MM-dd or m/d/yyyy with an optional time); text that is no number
    // reads 0, and no date a null date. toString writes Yes/No as 1/0, numbers in their shortest
    // exact form, currency with up to four decimals and dates as "yyyy-MM-dd[ HH:mm:ss]".
    bool toBool() const;
    std::int32_t toLong() const;
    double toDouble() const;
    float toSingle() const;
    Currency toCurrency() const;
    OleDate toDate() const;
    QString toString() const;
    QByteArray toBytes() const;

    template<typename T> bool holds() const { return std::holds_alternative<T>(m_v); }
    const Storage &storage() const { return m_v; }

    bool operator==(const Value &o) const { return m_v == o.m_v; }

private:
    Storage m_v;
};

} // namespace hvdb
