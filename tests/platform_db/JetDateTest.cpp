// Jet's #date# literals as OLE dates: month first, the month/day swap, the two-digit-year
// window, times, and the far ends of the calendar.

#include "../../platform/db/src/jet/JetDate.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    const char *literal;
    double ole; // NaN: not a date
};

void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << "#" << c.literal << "#";
}

class JetDate : public ::testing::TestWithParam<DateCase>
{};

TEST_P(JetDate, ConvertsToOleDays)
{
    const DateCase &c = GetParam();
    const auto d = hvdb::jet::parseJetDate(QString::fromUtf8(c.literal));
    if (std::isnan(c.ole)) {
        EXPECT_FALSE(d.has_value()) << *d;
        return;
    }
    ASSERT_TRUE(d.has_value());
    EXPECT_NEAR(*d, c.ole, 1e-9);
}

const double kNot = std::nan("");

const DateCase kDates[] = {
    {"01/01/2024", 45292.0},
    {"1/1/2024", 45292.0},
    {"12/31/2023", 45291.0},
    {"2/29/2024", 45351.0},
    {"2024-01-01", 45292.0},
    {"2024/1/15", 45306.0},
    {"1-15-2024", 45306.0},
    {"12/30/1899", 0.0},
    {"12/31/1899", 1.0},
    {"1/1/1900", 2.0},
    // month first; a "month" above 12 with a day of 12 or less swaps the two
    {"3/4/2024", 45355.0},
    {"13/1/2024", 45304.0},
    {"31/12/2023", 45291.0},
    {"13/13/2024", kNot},
    {"2/30/2024", kNot},
    {"0/1/2024", kNot},
    // two-digit years: 1930-2029
    {"1/1/29", 47119.0},
    {"1/1/30", 10959.0},
    {"1/1/00", 36526.0},
    {"1/1/99", 36161.0},
    // three and four digits as written; the ends of Jet's calendar
    {"1/1/100", -657434.0},
    {"12/31/9999", 2958465.0},
    {"1/1/10000", kNot},
    {"12/31/99", 36525.0},
    // times, with the OLE rule before 1899-12-30 (the fraction counts backwards)
    {"1/15/2024 9:00", 45306.375},
    {"1/15/2024 09:00:00", 45306.375},
    {"1/15/2024 9:00 PM", 45306.875},
    {"1/15/2024 12:00 AM", 45306.0},
    {"1/15/2024 12:30 PM", 45306.0 + 12.5 / 24},
    {"1/15/2024 23:59:59", 45306.0 + 86399.0 / 86400},
    {"12/29/1899 6:00", -1.25},
    {"18:00", 0.75},
    {"1/15/2024 24:00", kNot},
    {"1/15/2024 13:00 PM", kNot},
    {"1/15/2024 9:60", kNot},
    // not dates at all
    {"", kNot},
    {"today", kNot},
    {"1/2", kNot},
    {"1/2/3/4", kNot},
    {"1/2-2024", kNot},
};

INSTANTIATE_TEST_SUITE_P(Literals, JetDate, ::testing::ValuesIn(kDates));

} // namespace
