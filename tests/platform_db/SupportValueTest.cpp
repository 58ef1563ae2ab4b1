// Values at the engine boundary: OLE dates, fixed-point currency and the conversions of Value.
#include "hvdb/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace hvdb;

namespace {

// A day count and the calendar date and time it must stand for. The count has its sign on the day
// part alone: -2.75 is day -2, 28 December 1899, plus 0.75 of a day, so 18:00.
struct DateCase {
    double days;
    QDate date;
    QTime time;
};

// Known OLE dates: day 0, the days around it (negative values count the time of day forward
// from midnight), the 1899/1900 boundary, and both ends of the valid range.
const DateCase kDates[] = {
    {0.0, {1899, 12, 30}, {0, 0}},
    {0.25, {1899, 12, 30}, {6, 0}},
    {1.0, {1899, 12, 31}, {0, 0}},
    {2.0, {1900, 1, 1}, {0, 0}},
    {2.75, {1900, 1, 1}, {18, 0}},
    {60.0, {1900, 2, 28}, {0, 0}},
    {61.0, {1900, 3, 1}, {0, 0}},
    {-1.0, {1899, 12, 29}, {0, 0}},
    {-1.25, {1899, 12, 29}, {6, 0}},
    {-1.5, {1899, 12, 29}, {12, 0}},
    {-2.0, {1899, 12, 28}, {0, 0}},
    {-2.75, {1899, 12, 28}, {18, 0}},
    {36526.0, {2000, 1, 1}, {0, 0}},
    {43831.5, {2020, 1, 1}, {12, 0}},
    {-657434.0, {100, 1, 1}, {0, 0}},
    {2958465.0, {9999, 12, 31}, {0, 0}},
    {2958465.0 + 86399.0 / 86400.0, {9999, 12, 31}, {23, 59, 59}},
};

} // namespace

TEST(SupportOleDate, KnownDatesBothWays)
{
    // Each row is checked in both directions. Days 60 and 61 are 28 February and 1 March 1900, so
    // there is no 29 February in between, as some spreadsheet day counts have it.
    for (const DateCase &c : kDates) {
        SCOPED_TRACE(c.days);
        // The second member is the null flag, so a day count of 0 is a real date here.
        const OleDate d{c.days, false};
        EXPECT_EQ(d.date(), c.date);
        EXPECT_EQ(d.time(), c.time);
        EXPECT_EQ(d.toDateTime(), QDateTime(c.date, c.time));

        const OleDate back = OleDate::fromDateTime(QDateTime(c.date, c.time));
        EXPECT_FALSE(back.isNull());
        // Times such as 23:59:59 are fractions of a day that a double cannot hold exactly, so a
        // small tolerance is allowed. Whole days are exact in a double and are compared exactly
        // below.
        EXPECT_NEAR(back.days, c.days, 1e-9);
        if (c.time == QTime(0, 0)) {
            EXPECT_EQ(OleDate::fromDate(c.date).days, c.days);
        }
    }
}

TEST(SupportOleDate, RoundingNearMidnightCarriesToTheNextDay)
{
    // A computed span that lands a hair below a whole day must not show 23:59:59.999.
    const OleDate almost{2.0 - 1e-10, false};
    EXPECT_EQ(almost.date(), QDate(1900, 1, 1));
    EXPECT_EQ(almost.time(), QTime(0, 0));

    // Seconds survive the trip through a fraction of a day.
    const QDateTime t(QDate(2026, 12, 31), QTime(10, 15, 37));
    EXPECT_EQ(OleDate::fromDateTime(t).toDateTime(), t);
}

TEST(SupportOleDate, NullAndInvalid)
{
    EXPECT_TRUE(OleDate::fromDate(QDate()).isNull());
    EXPECT_TRUE(OleDate::fromDateTime(QDateTime()).isNull());
    // The flag decides, not the number: 0.0 would otherwise be the valid date 30 December 1899.
    const OleDate null{0.0, true};
    EXPECT_FALSE(null.toDateTime().isValid());
    EXPECT_FALSE(null.date().isValid());
    // Not a number gives an invalid date although the null flag is not set.
    EXPECT_FALSE((OleDate{std::nan(""), false}).toDateTime().isValid());
}

TEST(SupportOleDate, NowHasWholeSeconds)
{
    // The second allowed on each side is needed because now() has no milliseconds and may lie
    // slightly outside the span of the two clock readings.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const OleDate now = OleDate::now();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_FALSE(now.isNull());
    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_GE(now.toDateTime(), before);
    EXPECT_LE(now.toDateTime(), after);
    // Exactly a whole number of seconds, so equal times compare equal in SQL.
    const double seconds = (now.days - std::floor(now.days)) * 86400.0;
    // For present dates the day count is above 32768, where neighbouring doubles lie about 7e-12
    // of a day apart, under a microsecond. The tolerance covers that error and still catches a
    // stray millisecond.
    EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
}

TEST(SupportCurrency, FromDoubleRoundsToFourDecimals)
{
    // Units are ten-thousandths, so 12.5 is 125000. The row with 922337203685477.0 lies just
    // inside the 64-bit range and must come out exactly; 1e300 is far outside and is held at the
    // limit instead of overflowing.
    const struct {
        double in;
        std::int64_t units;
    } cases[] = {
        {0.0, 0},
        {12.5, 125000},
        {1.00005, 10001}, // held as 1.0000499999…: rounded as written
        {1.00004999, 10000},
        {-1.00005, -10001}, // halves away from zero
        {0.1 + 0.2, 3000},
        {12.34565, 123457},
        {0.00005, 1},
        {0.00004, 0},
        {1e-9, 0},
        {-0.0, 0},
        {123456789.12345, 1234567891235},
        {922337203685477.0, 9223372036854770000},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, std::numeric_limits<std::int64_t>::min()},
        {std::nan(""), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        const Currency cur = Currency::fromDouble(c.in);
        EXPECT_EQ(cur.units, c.units);
        // A double always gives an amount, never NULL; even not-a-number becomes 0 units.
        EXPECT_FALSE(cur.isNull());
    }
    EXPECT_DOUBLE_EQ((Currency{-12345, false}).toDouble(), -1.2345);
}

TEST(SupportValue, TypeCodes)
{
    // The constructor argument picks the type. The plain literal "x" must become dbText: without a
    // constructor of its own for it, C++ would prefer turning the pointer into a bool.
    const struct {
        Value v;
        int type;
    } cases[] = {
        {Value(), 0},
        {Value(true), dbBoolean},
        {Value(std::uint8_t(7)), dbByte},
        {Value(std::int32_t(7)), dbLong},
        {Value(1.5f), dbSingle},
        {Value(1.5), dbDouble},
        {Value(Currency{15000, false}), dbCurrency},
        {Value(OleDate{1.0, false}), dbDate},
        {Value("x"), dbText},
        {Value(QByteArray("x")), dbLongBinary},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.v.type(), c.type) << c.v.toString().toStdString();
}

// Reading NULL as a plain type gives zero, false or empty and raises nothing, so a caller who must
// tell NULL from 0 has to ask isNull() first.
TEST(SupportValue, NullConvertsToNothing)
{
    const Value v;
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(v.toBool());
    EXPECT_EQ(v.toLong(), 0);
    EXPECT_EQ(v.toDouble(), 0.0);
    EXPECT_EQ(v.toSingle(), 0.0f);
    EXPECT_EQ(v.toString(), QString());
    EXPECT_TRUE(v.toBytes().isEmpty());
    // Currency and dates keep the NULL as their null state.
    EXPECT_TRUE(v.toCurrency().isNull());
    EXPECT_TRUE(v.toDate().isNull());
    // An empty text is a value, not NULL.
    EXPECT_FALSE(Value("").isNull());
    // The two differ when compared, although toString() gives an empty text for both.
    EXPECT_NE(Value(""), Value());
}

TEST(SupportValue, NumbersFromText)
{
    const struct {
        const char *text;
        std::int32_t asLong;
        double asDouble;
        bool asBool;
    } cases[] = {
        {"42", 42, 42.0, true},
        {"  42 ", 42, 42.0, true},
        {"-7", -7, -7.0, true},
        {"2.5", 3, 2.5, true},
        {"1.5e3", 1500, 1500.0, true},
        {"1,5", 0, 0.0, false}, // C locale: no decimal comma
        {"abc", 0, 0.0, false},
        {"", 0, 0.0, false},
        {"0", 0, 0.0, false},
        {"True", 0, 0.0, true},
        {"yes", 0, 0.0, true},
        {"99999999999", std::numeric_limits<std::int32_t>::max(), 99999999999.0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Value v(c.text);
        EXPECT_EQ(v.toLong(), c.asLong);
        EXPECT_DOUBLE_EQ(v.toDouble(), c.asDouble);
        EXPECT_EQ(v.toBool(), c.asBool);
    }
    // 12.345678 is 123456.78 units, rounded to 123457.
    EXPECT_EQ(Value("12.345678").toCurrency().units, 123457);
    // Unreadable text becomes an amount of zero, not a NULL amount.
    EXPECT_EQ(Value("junk").toCurrency(), (Currency{0, false}));
}

TEST(SupportValue, NumericConversions)
{
    // Yes/No converts to 0/1 (the stored form), not Jet's -1.
    EXPECT_EQ(Value(true).toLong(), 1);
    EXPECT_EQ(Value(false).toLong(), 0);
    EXPECT_EQ(Value(true).toCurrency().units, 10000);
    // Halves away from zero, and clamped to the long range.
    EXPECT_EQ(Value(2.5).toLong(), 3);
    EXPECT_EQ(Value(-2.5).toLong(), -3);
    EXPECT_EQ(Value(1e12).toLong(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Value(-1e12).toLong(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Value(std::nan("")).toLong(), 0);
    // 25000 units are 2.5, so an amount rounds to a long by the same rule as a double.
    EXPECT_EQ(Value(Currency{25000, false}).toLong(), 3);
    // kNoId is widened before it is multiplied, so the expected value is worked out in 64 bits.
    EXPECT_EQ(Value(std::int32_t(kNoId)).toCurrency().units, std::int64_t(kNoId) * 10000);
    // Singles: the no-value constant survives as a float.
    EXPECT_EQ(Value(kNoSingle).toSingle(), kNoSingle);
    // The same constant must also come back exactly after a detour through double, since code may
    // compare against it with ==.
    EXPECT_EQ(Value(double(kNoSingle)).toSingle(), kNoSingle);
    EXPECT_EQ(Value(0.1).toCurrency().units, 1000);
    EXPECT_DOUBLE_EQ(Value(OleDate{1.5, false}).toDouble(), 1.5);
    // A Currency with its null flag set counts as false.
    EXPECT_TRUE(Value(Currency{0, true}).toBool() == false);
}

TEST(SupportValue, ToString)
{
    // A float prints in its own short form: widened to double first, 0.1f would show as
    // 0.10000000149. A date at midnight leaves out the time. For amounts, -1 unit keeps its sign
    // though the whole part is 0, and the lowest 64-bit value is included because its positive
    // counterpart does not fit in the type.
    const struct {
        Value v;
        const char *text;
    } cases[] = {
        {Value(true), "1"},
        {Value(false), "0"},
        {Value(std::uint8_t(200)), "200"},
        {Value(std::int32_t(-5)), "-5"},
        {Value(0.1f), "0.1"},
        {Value(0.1), "0.1"},
        {Value(100.0), "100"},
        {Value(Currency{125000, false}), "12.5"},
        {Value(Currency{-1, false}), "-0.0001"},
        {Value(Currency{std::numeric_limits<std::int64_t>::min(), false}), "-922337203685477.5808"},
        {Value(Currency{0, true}), ""},
        {Value(OleDate{43831.5, false}), "2020-01-01 12:00:00"},
        {Value(OleDate{43831.0, false}), "2020-01-01"},
        {Value(OleDate{0, true}), ""},
        {Value(QByteArray("\xc3\xa9")), "\xc3\xa9"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.v.toString(), QString::fromUtf8(c.text));
    EXPECT_EQ(Value(QStringLiteral("é")).toBytes(), QByteArray("\xc3\xa9"));
}

TEST(SupportValue, DatesFromText)
{
    // A text that is a plain number is taken as a day count: "43831.5" is noon on 1 January 2020.
    // Text that cannot be read gives a NULL date rather than day 0.
    const struct {
        const char *text;
        QDateTime expected; // invalid: NULL date
    } cases[] = {
        {"2020-01-02", QDateTime(QDate(2020, 1, 2), QTime(0, 0))},
        {"2020-01-02 13:45:10", QDateTime(QDate(2020, 1, 2), QTime(13, 45, 10))},
        {"1/2/2020", QDateTime(QDate(2020, 1, 2), QTime(0, 0))}, // month first, as Jet
        {"12/31/9999 11:59:59 PM", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
        {"43831.5", QDateTime(QDate(2020, 1, 1), QTime(12, 0))},
        {"not a date", QDateTime()},
        {"", QDateTime()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const OleDate d = Value(c.text).toDate();
        EXPECT_EQ(d.isNull(), !c.expected.isValid());
        // An invalid expectation stands for NULL, which the line above has settled, so there is no
        // date left to compare.
        if (c.expected.isValid()) {
            EXPECT_EQ(d.toDateTime(), c.expected);
        }
    }
}
