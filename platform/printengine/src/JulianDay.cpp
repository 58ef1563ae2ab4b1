#include "hvprint/JulianDay.h"

namespace hvprint {

namespace {

// Floor division for the negative numbers of early years.
long floorDiv(long a, long b)
{
    const long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

// Meeus's inverse, in integers. ComputeJulianDay counts one below the astronomical day number
// and switches calendars at October 15, 1582 (astronomical 2299161); its years have no year 0
// (year -1 is followed by year 1).
void julianDayToDate(long dayNumber, int &year, int &month, int &day)
{
    const long z = dayNumber + 1;
    long a = z;
    if (z >= 2299161) {
        const long alpha = floorDiv(100 * z - 186721625, 3652425);
        a = z + 1 + alpha - floorDiv(alpha, 4);
    }
    const long b = a + 1524;
    const long c = floorDiv(100 * b - 12210, 36525);
    const long d = floorDiv(36525 * c, 100);
    const long e = floorDiv(10000 * (b - d), 306001);
    day = static_cast<int>(b - d - floorDiv(306001 * e, 10000));
    month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    long y = month > 2 ? c - 4716 : c - 4715;
    if (y <= 0)
        --y;
    year = static_cast<int>(y);
}

QDate julianDayToQDate(long dayNumber)
{
    int y = 0, m = 0, d = 0;
    julianDayToDate(dayNumber, y, m, d);
    return QDate(y, m, d);
}

} // namespace hvprint
