#pragma once

#include "hvdb/Value.h"

#include <QDate>
#include <QString>
#include <QTime>

// Texts of dates, times and amounts as the entry dialogs show and read them. They follow the C
// library's current locale, which the program sets to the user's at start-up.

// The short date ("%x", string 1016; core/ShortDate.h), "" for a null value.
QString FormatEntryDate(const hvdb::OleDate &value);
// The time of day without seconds (core/DateHelpers.h FormatTimeOfDay), "" for a null value.
QString FormatEntryTime(const hvdb::OleDate &value);
// The time of day with seconds ("%X", string 1018), "" for a null value.
QString FormatTimeWithSeconds(const hvdb::OleDate &value);
// The user's default form of a date and time: the short date, a blank, "%X".
QString FormatDateTimeDefault(const hvdb::OleDate &value);

// A time of day: hours and minutes with ":" or "." between them, optionally seconds, in 24 hours
// or followed by the locale's AM/PM marker (or "AM", "PM", "a.m." ...), which may also follow
// the hours alone. False, and `time` unchanged, for anything else.
bool ParseTimeOfDay(const QString &text, QTime &time);
// A date as core/DateHelpers.h ParseDateOnly reads it, optionally followed by a time of day as
// ParseTimeOfDay reads it; a date alone is its midnight. False, and `value` unchanged, for
// anything else.
bool ParseDateAndTime(const QString &text, hvdb::OleDate &value);
// The clock time `time` on `date`, without a time zone (a time the local clock skips on a
// daylight-saving day is kept as it reads).
hvdb::OleDate CombineDateAndTime(const QDate &date, const QTime &time);
// `value` moved by a number of minutes.
hvdb::OleDate AddMinutes(const hvdb::OleDate &value, double minutes);

// An amount with two decimals ("%.2f").
QString FormatAmount(const hvdb::Currency &amount);
// An amount typed in the current locale: its decimal point, optional grouping, an optional
// currency symbol before or after, an optional sign. A blank text is 0. False, and `amount`
// unchanged, when anything else is left.
bool ParseAmount(const QString &text, hvdb::Currency &amount);
