// The engine turns the commands' day numbers back into dates with its own inverse of
// ComputeJulianDay: every date of the date controls' range comes back as it went in.
#include "core/DateHelpers.h"

#include "hvprint/JulianDay.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

bool inReformGap(int y, int m, int d)
{
    // October 5 to 14, 1582 pass DateToJulianDay's test but count as the days after the 15th.
    return y == 1582 && m == 10 && d >= 5 && d <= 14;
}

TEST(JulianDayRoundTrip, EveryDateFromYear1To9999ComesBackUnchanged)
{
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long previous = -1;
    int failures = 0;
    for (int y = 1; y <= 9999 && failures < 5; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const bool leap = y >= 1582 ? (y % 4 == 0 && y % 100 != 0) || y % 400 == 0 : y % 4 == 0;
            const int days = lengths[m - 1] + (m == 2 && leap ? 1 : 0);
            for (int d = 1; d <= days; ++d) {
                if (inReformGap(y, m, d))
                    continue;
                const long n = DateToJulianDay(y, m, d);
                int yy = 0, mm = 0, dd = 0;
                hvprint::julianDayToDate(n, yy, mm, dd);
                if (yy != y || mm != m || dd != d || n != previous + 1) {
                    if (previous >= 0 || n == -1)
                        ADD_FAILURE() << y << "-" << m << "-" << d << " -> " << n << " -> " << yy
                                      << "-" << mm << "-" << dd;
                    failures += previous >= 0 ? 1 : 0;
                }
                previous = n;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(JulianDayRoundTrip, TheAllPresetStartsOnJanuaryFirstOfTheYear100)
{
    const long n = DateToJulianDay(100, 1, 1);
    EXPECT_EQ(n, 1757582);
    EXPECT_EQ(hvprint::julianDayToQDate(n), QDate(100, 1, 1));
    EXPECT_EQ(hvprint::julianDayToQDate(DateToJulianDay(9999, 12, 31)), QDate(9999, 12, 31));
}

} // namespace
