#pragma once

#include <QDate>
#include <QString>

// A date in the C library's short date form of its current locale ("%x", "03/15/98" in the C
// locale), as the date fields show dates. Where that form's two-digit year would not read back
// as the same year (before 1930 or after 2029, see ParseDateOnly in core/DateHelpers.h), the
// year is written with all its digits ("03/15/2035"). An invalid date gives "".
QString FormatShortDate(const QDate &date);
