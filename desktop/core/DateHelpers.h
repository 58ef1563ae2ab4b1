#pragma once

#include "resources/CommandIds.h"

#include "hvdb/Value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The time of day of `value` in the system locale's short time form, never with seconds.
// Returns `text`.
QString &FormatTimeOfDay(const hvdb::OleDate &value, QString &text);

// Sets [begin, end) to the range of a date preset (ID_DATE_TODAY ... ID_DATE_ALL). `begin` always
// starts as the current date and time; an unknown command leaves it there and `end` unchanged.
// "This week" runs from the Saturday before to the Friday.
void SetDateRangeFromCommand(hvdb::OleDate &begin, hvdb::OleDate &end, int command);
// The same against a given current date and time.
void SetDateRangeFromCommand(hvdb::OleDate &begin, hvdb::OleDate &end, int command,
                             const QDateTime &now);

// The day number of a valid date (one less than the astronomical Julian day, Gregorian from
// October 15, 1582), -1 for an invalid date or a year below -4713.
long DateToJulianDay(int year, int month, int day);
// The day number of a date already validated by DateToJulianDay.
long ComputeJulianDay(int year, int month, int day);

// Parses a date typed or shown in the C library's short date form (the order of "%x": month,
// day and year as numbers with any separators; two-digit years 00-29 are 20xx, 30-99 19xx),
// or an ISO "yyyy-mm-dd". A time after the date is ignored. False for anything else.
bool ParseDateOnly(const QString &text, QDate &date);

// Duration texts, from the string table. Numbers follow the C library's current locale, as
// the program's other "%.2f" texts do.
// Grids' H:MM ("%d:%.2d", minutes rounded half up, 60 carried into the hour), or "%.2f" hours.
QString FormatDurationGrid(double spanDays, bool asDecimal);
// Totals: "%d h, %.1f m", or "%.2f h".
QString FormatDurationTotal(double hours, bool asDecimal);
// The time entry dialog's spoken form ("%.1f minutes", "1 hour", "%d 1/4 hours", ...), or
// "%.2f h".
QString FormatDurationSpoken(double spanDays, bool asDecimal);
