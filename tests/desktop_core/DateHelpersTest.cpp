/*
 * Checks the date helpers: ranges for the date commands, Julian day numbers, duration and time
 * texts, and the parsing of typed dates. The larger groups are tables of cases, each run through
 * one parameterised test, so a new case is usually just a new row. Range tests mostly pass in a
 * fixed "now", which keeps them independent of the day they run on. Tests whose result follows the
 * C library's locale set that locale themselves before calling the helper.
 */
#include "core/DateHelpers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace {

// The time defaults to midnight, so the bounds of a range can be written as bare dates.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

QDateTime asDateTime(const hvdb::OleDate &d)
{
    return d.toDateTime();
}

// One command applied at a given moment, with the range it must give. The end is the first moment
// after the range: "today" on 2026-12-31 runs from that midnight to 2027-01-01 00:00.
struct PresetCase {
    QDateTime now;
    int command;
    QDateTime begin;
    QDateTime end;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it a failing case would be shown as raw bytes.
void PrintTo(const PresetCase &c, std::ostream *os)
{
    *os << c.now.toString(Qt::ISODate).toStdString() << " command " << c.command;
}

class DatePresets : public ::testing::TestWithParam<PresetCase>
{};

TEST_P(DatePresets, GiveTheExclusiveRange)
{
    const PresetCase &c = GetParam();
    hvdb::OleDate begin, end;
    SetDateRangeFromCommand(begin, end, c.command, c.now);
    EXPECT_EQ(asDateTime(begin), c.begin);
    EXPECT_EQ(asDateTime(end), c.end);
}

// 2026-12-26 is a Saturday; the week then runs into 2027.
INSTANTIATE_TEST_SUITE_P(
    AroundMonthAndYearEnds, DatePresets,
    ::testing::Values(
        PresetCase{at(2026, 12, 31, 17, 45, 12), ID_DATE_TODAY, at(2026, 12, 31), at(2027, 1, 1)},
        PresetCase{at(2026, 12, 31, 17, 45), ID_DATE_TOMORROW, at(2027, 1, 1), at(2027, 1, 2)},
        PresetCase{at(2027, 1, 1, 0, 0, 1), ID_DATE_YESTERDAY, at(2026, 12, 31), at(2027, 1, 1)},
        PresetCase{at(2024, 3, 1, 8), ID_DATE_YESTERDAY, at(2024, 2, 29), at(2024, 3, 1)},
        PresetCase{at(2026, 12, 31, 9), ID_DATE_THIS_MONTH, at(2026, 12, 1), at(2027, 1, 1)},
        PresetCase{at(2026, 1, 31, 23, 59, 59), ID_DATE_THIS_MONTH, at(2026, 1, 1), at(2026, 2, 1)},
        PresetCase{at(2024, 2, 29, 12), ID_DATE_THIS_MONTH, at(2024, 2, 1), at(2024, 3, 1)},
        PresetCase{at(2026, 12, 31, 23, 59), ID_DATE_THIS_YEAR, at(2026, 1, 1), at(2027, 1, 1)},
        PresetCase{at(2027, 1, 1), ID_DATE_THIS_YEAR, at(2027, 1, 1), at(2028, 1, 1)},
        PresetCase{at(2026, 6, 15, 10), ID_DATE_ALL, at(100, 1, 1), at(9999, 12, 31)}));

// "This week" for each day of one week: Saturday to Friday, a Saturday belongs to the week
// before it.
INSTANTIATE_TEST_SUITE_P(
    ThisWeekEachWeekday, DatePresets,
    ::testing::Values(
        PresetCase{at(2026, 12, 26, 10), ID_DATE_THIS_WEEK, at(2026, 12, 19), at(2026, 12, 26)},
        PresetCase{at(2026, 12, 27, 10), ID_DATE_THIS_WEEK, at(2026, 12, 26), at(2027, 1, 2)},
        PresetCase{at(2026, 12, 28, 10), ID_DATE_THIS_WEEK, at(2026, 12, 26), at(2027, 1, 2)},
        PresetCase{at(2026, 12, 29, 10), ID_DATE_THIS_WEEK, at(2026, 12, 26), at(2027, 1, 2)},
        PresetCase{at(2026, 12, 30, 10), ID_DATE_THIS_WEEK, at(2026, 12, 26), at(2027, 1, 2)},
        PresetCase{at(2026, 12, 31, 10), ID_DATE_THIS_WEEK, at(2026, 12, 26), at(2027, 1, 2)},
        PresetCase{at(2027, 1, 1, 23, 59, 59), ID_DATE_THIS_WEEK, at(2026, 12, 26),
                   at(2027, 1, 2)}));

// For a command it does not know, the helper puts the given moment into begin with its time of
// day, 14:30:05, not cut to midnight. The end is preset to 2020-05-05 so that any write to it
// would show.
TEST(DatePresetsOther, UnknownCommandSetsBeginToNowAndKeepsEnd)
{
    hvdb::OleDate begin, end = hvdb::OleDate::fromDate(QDate(2020, 5, 5));
    const hvdb::OleDate keptEnd = end;
    SetDateRangeFromCommand(begin, end, 32883, at(2026, 12, 31, 14, 30, 5));
    EXPECT_EQ(asDateTime(begin), at(2026, 12, 31, 14, 30, 5));
    EXPECT_EQ(end, keptEnd);
}

TEST(DatePresetsOther, WithoutAGivenNowTodayIsTheCurrentDay)
{
    hvdb::OleDate begin, end;
    // The day is read before and after the call because midnight may pass in between; either day
    // is then a right answer.
    const QDate before = QDate::currentDate();
    SetDateRangeFromCommand(begin, end, ID_DATE_TODAY);
    const QDate after = QDate::currentDate();
    EXPECT_TRUE(begin.date() == before || begin.date() == after);
    EXPECT_EQ(begin.time(), QTime(0, 0));
    // OleDate counts in days, so a difference of exactly 1.0 puts the end at the next midnight.
    EXPECT_EQ(end.days - begin.days, 1.0);
}

// An expected value of -1 means the date is refused. Zero is a valid day number, that of January
// 1, -4713, so callers must test for a negative result and not for zero.
struct JulianCase {
    int y, m, d;
    long expected;
};

void PrintTo(const JulianCase &c, std::ostream *os)
{
    *os << c.y << "-" << c.m << "-" << c.d;
}

class JulianDays : public ::testing::TestWithParam<JulianCase>
{};

// The numbers are one lower than those of QDate::toJulianDay(): 2000-01-01 is 2451544 here and
// 2451545 there. The two must not be mixed without allowing for that.
TEST_P(JulianDays, MatchKnownDates)
{
    const JulianCase &c = GetParam();
    EXPECT_EQ(DateToJulianDay(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

// The rows on either side of the calendar switch differ by one, 2299159 and 2299160, although ten
// dates lie between them. After the switch the century rule holds: 1600 and 2000 have a February
// 29, 1700 and 1900 do not.
INSTANTIATE_TEST_SUITE_P(
    KnownAndInvalid, JulianDays,
    ::testing::Values(JulianCase{2000, 1, 1, 2451544}, JulianCase{1998, 1, 1, 2450814},
                      JulianCase{1970, 1, 1, 2440587}, JulianCase{2026, 12, 31, 2461405},
                      JulianCase{2026, 3, 1, 2461100}, JulianCase{2000, 2, 29, 2451603},
                      JulianCase{1600, 2, 29, 2305506}, JulianCase{9999, 12, 31, 5373483},
                      // The calendar switch: October 4, 1582 (Julian) is followed by the 15th.
                      JulianCase{1582, 10, 15, 2299160}, JulianCase{1582, 10, 4, 2299159},
                      JulianCase{-4713, 1, 1, 0},
                      // Invalid dates.
                      JulianCase{1900, 2, 29, -1}, JulianCase{1700, 2, 29, -1},
                      JulianCase{2026, 2, 29, -1}, JulianCase{2026, 4, 31, -1},
                      JulianCase{2026, 0, 10, -1}, JulianCase{2026, 13, 1, -1},
                      JulianCase{2026, 1, 0, -1}, JulianCase{2026, 1, 32, -1},
                      JulianCase{-4714, 12, 31, -1}));

// 1500 is divisible by 100 but not by 400, so the later rule would refuse its February 29.
// Negative years follow plain divisibility by four: -100 is a leap year, -101 is not.
TEST(JulianDaysOther, BeforeTheSwitchEveryFourthYearIsALeapYear)
{
    EXPECT_GT(DateToJulianDay(1500, 2, 29), 0);
    EXPECT_EQ(DateToJulianDay(1500, 3, 1) - DateToJulianDay(1500, 2, 29), 1);
    EXPECT_GT(DateToJulianDay(-100, 2, 29), 0);
    EXPECT_EQ(DateToJulianDay(-101, 2, 29), -1);
}

// One duration with the text expected from each of the two formatters, for the same asDecimal
// setting.
struct DurationCase {
    int seconds;
    bool asDecimal;
    const char *grid;
    const char *spoken;
};

void PrintTo(const DurationCase &c, std::ostream *os)
{
    *os << c.seconds << "s" << (c.asDecimal ? "_decimal" : "");
}

// The texts follow the C library's numeric locale; these expectations are the C locale's.
class DurationTexts : public ::testing::TestWithParam<DurationCase>
{
protected:
    // Under a locale with a decimal comma, "25.0 minutes" would come out as "25,0 minutes". The
    // setting is process-wide and is not restored afterwards.
    void SetUp() override { std::setlocale(LC_NUMERIC, "C"); }
};

TEST_P(DurationTexts, InEachForm)
{
    const DurationCase &c = GetParam();
    // The formatters take a fraction of a day: 90 minutes are 5400 / 86400 = 0.0625.
    const double days = c.seconds / 86400.0;
    EXPECT_EQ(FormatDurationGrid(days, c.asDecimal).toStdString(), c.grid);
    EXPECT_EQ(FormatDurationSpoken(days, c.asDecimal).toStdString(), c.spoken);
}

INSTANTIATE_TEST_SUITE_P(
    HoursAndMinutes, DurationTexts,
    ::testing::Values(
        DurationCase{0, false, "0:00", "0.0 minutes"},
        DurationCase{2, false, "0:00", "0.0 minutes"},
        DurationCase{25 * 60, false, "0:25", "25.0 minutes"},
        DurationCase{40 * 60 + 40, false, "0:41", "40.7 minutes"},
        DurationCase{45 * 60, false, "0:45", "45.0 minutes"},
        // Almost an hour: the grid rounds the minutes up and carries them into the hour.
        DurationCase{59 * 60 + 59, false, "1:00", "1 hour"},
        DurationCase{3600, false, "1:00", "1 hour"},
        DurationCase{3600 + 5 * 60, false, "1:05", "1 h 5.0 m"},
        DurationCase{75 * 60, false, "1:15", "1 1/4 hours"},
        DurationCase{90 * 60, false, "1:30", "1 1/2 hours"},
        DurationCase{100 * 60, false, "1:40", "1 h 40.0 m"},
        DurationCase{3600 + 59 * 60 + 40, false, "2:00", "1 h 59.7 m"},
        DurationCase{2 * 3600, false, "2:00", "2 hours"},
        DurationCase{165 * 60, false, "2:45", "2 3/4 hours"},
        DurationCase{10 * 3600 + 59 * 60 + 31, false, "11:00", "10 h 59.5 m"}));

// Decimal hours are rounded to hundredths without going through minutes: 1:59:40 is 1.994 hours
// and stays "1.99", where the other form of the grid shows "2:00".
INSTANTIATE_TEST_SUITE_P(DecimalHours, DurationTexts,
                         ::testing::Values(DurationCase{0, true, "0.00", "0.00 h"},
                                           DurationCase{90 * 60, true, "1.50", "1.50 h"},
                                           DurationCase{3600 + 59 * 60 + 40, true, "1.99",
                                                        "1.99 h"},
                                           DurationCase{3600 + 5 * 60, true, "1.08", "1.08 h"}));

TEST(DurationTotals, HoursAndMinutesOrDecimal)
{
    std::setlocale(LC_NUMERIC, "C");
    struct {
        double hours;
        bool asDecimal;
        const char *text;
    } cases[] =
        {
            {0.0, false, "0 h, 0.0 m"},     {0.25, false, "0 h, 15.0 m"},
            {1.5, false, "1 h, 30.0 m"},    {2.0, false, "2 h, 0.0 m"},
            {0.9995, false, "1 h, 0.0 m"}, // within the tolerance: a whole hour
            {0.0014, false, "0 h, 0.0 m"}, // five seconds are below a tenth of a minute
            {37.75, false, "37 h, 45.0 m"}, {1.5, true, "1.50 h"},
            {123.456, true, "123.46 h"},
        };
    for (const auto &c : cases)
        EXPECT_EQ(FormatDurationTotal(c.hours, c.asDecimal).toStdString(), c.text) << c.hours;
}

TEST(TimeOfDay, NeverShowsSeconds)
{
    QString text;
    const hvdb::OleDate value = hvdb::OleDate::fromDateTime(at(2026, 12, 31, 9, 5, 37));
    // The result is a reference to the caller's own string, not to a copy; comparing the addresses
    // proves it.
    EXPECT_EQ(&FormatTimeOfDay(value, text), &text);
    EXPECT_FALSE(text.contains(QLatin1String("37"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("05"))) << text.toStdString();
    // Other locales choose their own order and AM/PM marks, so the exact text is checked for the C
    // locale only.
    if (QLocale::system().language() == QLocale::C) {
        EXPECT_EQ(text, QLatin1String("09:05"));
    }
    FormatTimeOfDay(hvdb::OleDate::fromDateTime(at(1998, 3, 15, 23, 59, 59)), text);
    // A single "59" shows that the seconds are left out and also that they are cut off, not
    // rounded up to midnight.
    EXPECT_EQ(text.count(QLatin1String("59")), 1) << text.toStdString();
}

// Two-digit years turn at 30: "1/1/29" is 2029 and "1/1/30" is 1930. ISO dates, outer blanks and a
// trailing time of day are accepted, the time being dropped; a missing year or other trailing
// words are refused. Month and day are never swapped to make a date fit, so "13/01/26" fails.
TEST(DateParsing, ReadsTheShortDateFormAndRejectsTheRest)
{
    std::setlocale(LC_TIME, "C"); // "%x" is month/day/year
    struct {
        const char *text;
        QDate expected; // invalid: refused
    } cases[] = {
        {"12/31/26", QDate(2026, 12, 31)},
        {"3/15/98", QDate(1998, 3, 15)},
        {" 03/15/1998 ", QDate(1998, 3, 15)},
        {"1/1/29", QDate(2029, 1, 1)},
        {"1/1/30", QDate(1930, 1, 1)},
        {"02/29/2000", QDate(2000, 2, 29)},
        {"2026-12-31", QDate(2026, 12, 31)},
        {"12/31/2026 10:30 AM", QDate(2026, 12, 31)},
        {"02/29/1900", QDate()},
        {"32/13/98", QDate()},
        {"13/01/26", QDate()},
        {"12/31", QDate()},
        {"12/31/26 tomorrow", QDate()},
        {"", QDate()},
        {"yesterday", QDate()},
        {"1/1/0050", QDate()},
    };
    for (const auto &c : cases) {
        // The start value is a date that no row expects, so the check below also proves that a
        // refused text leaves the caller's date untouched.
        QDate parsed(1999, 9, 9);
        const bool ok = ParseDateOnly(QString::fromLatin1(c.text), parsed);
        EXPECT_EQ(ok, c.expected.isValid()) << c.text;
        EXPECT_EQ(parsed, ok ? c.expected : QDate(1999, 9, 9)) << c.text;
    }
}

} // namespace
