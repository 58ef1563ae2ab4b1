#pragma once

#include <QDate>

namespace hvprint {

// The date of a day number as the program's ComputeJulianDay counts them (one less than the
// astronomical Julian day; the Julian calendar before October 15, 1582), for years 1 to 9999
// and beyond. The inverse is exact: the year, month and day come back as they went in, also
// before 1582, where QDate::fromJulianDay would give the proleptic Gregorian date.
void julianDayToDate(long dayNumber, int &year, int &month, int &day);

// The same as a QDate of that year, month and day (so that 01/01/0100 stays 01/01/0100), or an
// invalid date for years QDate cannot hold.
QDate julianDayToQDate(long dayNumber);

} // namespace hvprint
