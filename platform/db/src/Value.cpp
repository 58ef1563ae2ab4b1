/*
 * Converts between the types a Value can hold, with Currency as whole ten-thousandths and OleDate
 * as days since 1899-12-30. Each Value::to… method picks its conversion by the held type; text
 * goes through parseNumber or parseDate, and blobs are first read as UTF-8 text. Conversions do
 * not throw on unreadable input but fall back to zero, false or null, depending on the target.
 * Text is written and read without regard to the user's locale, so that stored values keep their
 * meaning on another machine.
 */
#include "hvdb/Value.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace hvdb {

namespace {

constexpr qint64 kMsPerDay = 86400000;

// Day 0 of the OLE calendar.
qint64 epochJulianDay()
{
    static const qint64 jd = QDate(1899, 12, 30).toJulianDay();
    return jd;
}

// Gives the fewest digits that read back as the same T. Keeping T matters: the float 0.1f gives
// "0.1", while widened to double first it would give "0.10000000149011612".
template<typename T> QString shortest(T v)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

// Rounds half away from zero and clamps into the 32-bit range.
std::int32_t clampToLong(double d)
{
    // NaN fails both range checks below, and casting it to an integer is undefined.
    if (std::isnan(d))
        return 0;
    // 2.5 becomes 3 and -2.5 becomes -3; 3e9 ends at 2147483647.
    const double r = std::round(d);
    if (r >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (r <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(r);
}

// Numbers in text are read in the C locale, so a file or registry value means the same
// everywhere; surrounding blanks are ignored.
bool parseNumber(const QString &text, double &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    out = QLocale::c().toDouble(t, &ok);
    return ok;
}

// Tries date with time, then date alone, then a plain number taken as a day number; null when
// nothing fits. A format must match the whole text, so "3/4/2020 1:30 PM" passes over the formats
// with seconds or without AP and is read by the last one as March 4, 13:30.
OleDate parseDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return OleDate{0.0, true};
    static const char *const formats[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
        "M/d/yyyy H:mm:ss",        "M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm",    "M/d/yyyy h:mm AP",
    };
    const QLocale c = QLocale::c();
    for (const char *f : formats) {
        const QDateTime dt = c.toDateTime(t, QString::fromLatin1(f));
        if (dt.isValid())
            return OleDate::fromDateTime(dt);
    }
    for (const char *f : {"yyyy-MM-dd", "M/d/yyyy"}) {
        const QDate d = c.toDate(t, QString::fromLatin1(f));
        if (d.isValid())
            return OleDate::fromDate(d);
    }
    double days = 0;
    if (parseNumber(t, days))
        return OleDate{days, false};
    return OleDate{0.0, true};
}

// Works on whole units, so no digit is lost to floating point: -12500 gives a magnitude of 12500,
// then "1" and "2500", and finally "-1.25".
QString currencyText(const Currency &c)
{
    const bool negative = c.units < 0;
    // Magnitude as unsigned so that the most negative value survives.
    const std::uint64_t mag =
        negative ? std::uint64_t(0) - std::uint64_t(c.units) : std::uint64_t(c.units);
    QString s = QString::number(mag / 10000);
    if (const std::uint64_t frac = mag % 10000) {
        // The padding keeps the zeros after the point: 10050 units leave 50, which must become
        // "0050" and then "005" for 1.005, not "5". The loop ends because the fraction is not
        // zero.
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + s : s;
}

// Midnight is written as the bare date, and milliseconds appear only when there are some.
// parseDate has a format for each of these shapes.
QString dateText(const OleDate &d)
{
    if (d.isNull())
        return QString();
    const QDate date = d.date();
    if (!date.isValid())
        return QString();
    const QTime t = d.time();
    QString s = date.toString(Qt::ISODate);
    if (t != QTime(0, 0))
        s += QLatin1Char(' ')
            + t.toString(t.msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    return s;
}

} // namespace

// ---- Currency ----

Currency Currency::fromDouble(double d)
{
    // Infinity and NaN have no digits and exponent to take apart below.
    if (!std::isfinite(d))
        return Currency{};
    // Round the shortest decimal form of d, so that 1.00005 (held as 1.0000499999…) rounds
    // up as written; halves go away from zero, like SQLite's round().
    char buf[64];
    // 1.00005 is written as "1.00005e+00": digits 100005, exponent 0, intDigits 5. The first five
    // digits give 10000 units, the sixth is a 5 and rounds up, and the result is 10001, or 1.0001.
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    const std::string_view text(buf, std::size_t(res.ptr - buf));
    const std::size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (char ch : text.substr(0, e))
        if (ch >= '0' && ch <= '9')
            digits += ch;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // value = 0.d1d2d3… × 10^(exponent + 1); units = value × 10^4.
    const int intDigits = exponent + 1 + 4; // digits that land left of the decimal point
    constexpr std::int64_t maxUnits = std::numeric_limits<std::int64_t>::max();
    // Nineteen digits still fit an unsigned 64-bit integer, twenty may not. Larger amounts clamp
    // to the end of the range on their side.
    if (intDigits > 19)
        return Currency{negative ? std::numeric_limits<std::int64_t>::min() : maxUnits, false};
    std::uint64_t units = 0;
    // Places beyond the digits count as zeros: 250 is "2.5e+02", digits 25 with intDigits 7, which
    // gives 2500000 units.
    for (int i = 0; i < intDigits; ++i)
        units = units * 10 + (std::size_t(i) < digits.size() ? std::uint64_t(digits[i] - '0') : 0);
    // For 0.00005 intDigits is 0, so the first digit decides and gives one unit. Below that
    // intDigits is negative; the amount rounds to 0, and the first test keeps the negative number
    // from becoming a huge index.
    const bool roundUp = intDigits >= 0 && std::size_t(intDigits) < digits.size()
        && digits[std::size_t(intDigits)] >= '5';
    if (roundUp)
        ++units;
    // Nineteen digits can still exceed the signed range, which ends near 9.22e18.
    if (units > std::uint64_t(maxUnits))
        return Currency{negative ? std::numeric_limits<std::int64_t>::min() : maxUnits, false};
    return Currency{negative ? -std::int64_t(units) : std::int64_t(units), false};
}

// ---- OleDate ----

OleDate OleDate::fromDateTime(const QDateTime &dt)
{
    // The clock reading of dt, whatever its time spec: dates are naive local time.
    if (!dt.isValid())
        return OleDate{0.0, true};
    // Whole days are counted on the calendar and the time comes from the clock reading, so a day
    // with a daylight-saving change still counts as one day.
    const qint64 day = dt.date().toJulianDay() - epochJulianDay();
    const double frac = double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before day 0 the fraction still counts forward from midnight: -1.25 is 1899-12-29 06:00.
    return OleDate{day < 0 ? double(day) - frac : double(day) + frac, false};
}

OleDate OleDate::fromDate(const QDate &d)
{
    if (!d.isValid())
        return OleDate{0.0, true};
    return OleDate{double(d.toJulianDay() - epochJulianDay()), false};
}

OleDate OleDate::now()
{
    // Reads the clock once, so date and time belong to the same moment, and drops the
    // milliseconds.
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    return fromDateTime(QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second())));
}

// Splits into calendar day and time of day; false for a null or unrepresentable value.
static bool splitOleDate(const OleDate &d, QDate &date, QTime &time)
{
    // The bound on the day number keeps the integer conversions below in range.
    if (d.null || !std::isfinite(d.days) || std::abs(d.days) > 1e9)
        return false;
    const double whole = std::trunc(d.days);
    // The fraction is taken without its sign, as it counts forward from midnight before day 0 too:
    // -1.25 splits into day -1 and 21600000 ms, 06:00. As a result -0.25 and 0.25 both mean 06:00
    // on day 0.
    qint64 ms = std::llround(std::abs(d.days - whole) * double(kMsPerDay));
    qint64 day = qint64(whole);
    // With 1.9999999999 the fraction rounds to 86400000 ms, which QTime cannot hold; it becomes
    // day 2 at 00:00. Adding a day is right before day 0 as well, since time runs forward there.
    if (ms >= kMsPerDay) { // rounding reached midnight of the next calendar day
        ms -= kMsPerDay;
        ++day;
    }
    date = QDate::fromJulianDay(epochJulianDay() + day);
    time = QTime::fromMSecsSinceStartOfDay(int(ms));
    return date.isValid();
}

QDateTime OleDate::toDateTime() const
{
    QDate d;
    QTime t;
    // A null or unrepresentable date gives an invalid QDateTime; callers have to test for it.
    return splitOleDate(*this, d, t) ? QDateTime(d, t) : QDateTime();
}

// date() and time() avoid QDateTime, so that a local time inside a daylight-saving gap keeps
// its clock reading.
QDate OleDate::date() const
{
    QDate d;
    QTime t;
    return splitOleDate(*this, d, t) ? d : QDate();
}

QTime OleDate::time() const
{
    QDate d;
    QTime t;
    return splitOleDate(*this, d, t) ? t : QTime();
}

// ---- Value ----

int Value::type() const
{
    struct Visitor {
        int operator()(std::monostate) const { return 0; }
        int operator()(bool) const { return dbBoolean; }
        int operator()(std::uint8_t) const { return dbByte; }
        int operator()(std::int32_t) const { return dbLong; }
        int operator()(float) const { return dbSingle; }
        int operator()(double) const { return dbDouble; }
        int operator()(const Currency &) const { return dbCurrency; }
        int operator()(const OleDate &) const { return dbDate; }
        int operator()(const QString &) const { return dbText; }
        int operator()(const QByteArray &) const { return dbLongBinary; }
    };
    return std::visit(Visitor{}, m_v);
}

bool Value::toBool() const
{
    struct Visitor {
        bool operator()(std::monostate) const { return false; }
        bool operator()(bool b) const { return b; }
        bool operator()(std::uint8_t b) const { return b != 0; }
        bool operator()(std::int32_t l) const { return l != 0; }
        bool operator()(float f) const { return f != 0.0f; }
        bool operator()(double d) const { return d != 0.0; }
        bool operator()(const Currency &c) const { return !c.null && c.units != 0; }
        bool operator()(const OleDate &d) const { return !d.null && d.days != 0.0; }
        bool operator()(const QString &s) const
        {
            // Besides these three words, text counts as true only when it reads as a number other
            // than zero: "-1" is true, "0" and any other word are false.
            const QString t = s.trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                || t.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0)
                return true;
            double d = 0;
            return parseNumber(t, d) && d != 0.0;
        }
        bool operator()(const QByteArray &b) const { return (*this)(QString::fromUtf8(b)); }
    };
    return std::visit(Visitor{}, m_v);
}

std::int32_t Value::toLong() const
{
    struct Visitor {
        std::int32_t operator()(std::monostate) const { return 0; }
        std::int32_t operator()(bool b) const { return b ? 1 : 0; }
        std::int32_t operator()(std::uint8_t b) const { return b; }
        std::int32_t operator()(std::int32_t l) const { return l; }
        std::int32_t operator()(float f) const { return clampToLong(f); }
        std::int32_t operator()(double d) const { return clampToLong(d); }
        std::int32_t operator()(const Currency &c) const
        {
            return c.null ? 0 : clampToLong(double(c.units) / 10000.0);
        }
        std::int32_t operator()(const OleDate &d) const { return d.null ? 0 : clampToLong(d.days); }
        std::int32_t operator()(const QString &s) const
        {
            bool ok = false;
            // Whole numbers are tried first; "2.7" fails here and is rounded to 3 by way of
            // parseNumber. "3000000000" passes but is clamped to 2147483647.
            const qlonglong l = QLocale::c().toLongLong(s.trimmed(), &ok);
            if (ok)
                return clampToLong(double(l));
            double d = 0;
            return parseNumber(s, d) ? clampToLong(d) : 0;
        }
        std::int32_t operator()(const QByteArray &b) const { return (*this)(QString::fromUtf8(b)); }
    };
    return std::visit(Visitor{}, m_v);
}

double Value::toDouble() const
{
    struct Visitor {
        double operator()(std::monostate) const { return 0.0; }
        double operator()(bool b) const { return b ? 1.0 : 0.0; }
        double operator()(std::uint8_t b) const { return b; }
        double operator()(std::int32_t l) const { return l; }
        double operator()(float f) const { return f; }
        double operator()(double d) const { return d; }
        double operator()(const Currency &c) const { return c.null ? 0.0 : c.toDouble(); }
        double operator()(const OleDate &d) const { return d.null ? 0.0 : d.days; }
        double operator()(const QString &s) const
        {
            double d = 0;
            return parseNumber(s, d) ? d : 0.0;
        }
        double operator()(const QByteArray &b) const { return (*this)(QString::fromUtf8(b)); }
    };
    return std::visit(Visitor{}, m_v);
}

float Value::toSingle() const
{
    // A held float is returned untouched; everything else is converted to double first and then
    // rounded to float.
    if (const float *f = std::get_if<float>(&m_v))
        return *f;
    return float(toDouble());
}

Currency Value::toCurrency() const
{
    struct Visitor {
        Currency operator()(std::monostate) const { return Currency{0, true}; }
        Currency operator()(bool b) const { return Currency{b ? 10000 : 0, false}; }
        Currency operator()(std::uint8_t b) const { return Currency{b * 10000LL, false}; }
        // The LL factor makes this a 64-bit product: 300000 times 10000 is already beyond 32 bits.
        Currency operator()(std::int32_t l) const { return Currency{l * 10000LL, false}; }
        Currency operator()(float f) const { return Currency::fromDouble(f); }
        Currency operator()(double d) const { return Currency::fromDouble(d); }
        Currency operator()(const Currency &c) const { return c; }
        Currency operator()(const OleDate &d) const
        {
            return d.null ? Currency{0, true} : Currency::fromDouble(d.days);
        }
        Currency operator()(const QString &s) const
        {
            double d = 0;
            return parseNumber(s, d) ? Currency::fromDouble(d) : Currency{0, false};
        }
        Currency operator()(const QByteArray &b) const { return (*this)(QString::fromUtf8(b)); }
    };
    return std::visit(Visitor{}, m_v);
}

OleDate Value::toDate() const
{
    struct Visitor {
        OleDate operator()(std::monostate) const { return OleDate{0.0, true}; }
        // Numbers are taken as day numbers, so true is day 1, 1899-12-31. Unlike toCurrency,
        // unreadable text gives null here, because 0 would be a real date.
        OleDate operator()(bool b) const { return OleDate{b ? 1.0 : 0.0, false}; }
        OleDate operator()(std::uint8_t b) const { return OleDate{double(b), false}; }
        OleDate operator()(std::int32_t l) const { return OleDate{double(l), false}; }
        OleDate operator()(float f) const { return OleDate{double(f), false}; }
        OleDate operator()(double d) const { return OleDate{d, false}; }
        OleDate operator()(const Currency &c) const
        {
            return c.null ? OleDate{0.0, true} : OleDate{c.toDouble(), false};
        }
        OleDate operator()(const OleDate &d) const { return d; }
        OleDate operator()(const QString &s) const { return parseDate(s); }
        OleDate operator()(const QByteArray &b) const { return parseDate(QString::fromUtf8(b)); }
    };
    return std::visit(Visitor{}, m_v);
}

QString Value::toString() const
{
    struct Visitor {
        QString operator()(std::monostate) const { return QString(); }
        QString operator()(bool b) const { return b ? QStringLiteral("1") : QStringLiteral("0"); }
        QString operator()(std::uint8_t b) const { return QString::number(b); }
        QString operator()(std::int32_t l) const { return QString::number(l); }
        QString operator()(float f) const { return shortest(f); }
        QString operator()(double d) const { return shortest(d); }
        QString operator()(const Currency &c) const { return c.null ? QString() : currencyText(c); }
        QString operator()(const OleDate &d) const { return dateText(d); }
        QString operator()(const QString &s) const { return s; }
        QString operator()(const QByteArray &b) const { return QString::fromUtf8(b); }
    };
    return std::visit(Visitor{}, m_v);
}

QByteArray Value::toBytes() const
{
    // Only a held blob yields its raw bytes; other types yield the UTF-8 form of their text, so
    // the number 12 gives the two characters "12".
    if (const QByteArray *b = std::get_if<QByteArray>(&m_v))
        return *b;
    if (isNull())
        return QByteArray();
    return toString().toUtf8();
}

} // namespace hvdb
