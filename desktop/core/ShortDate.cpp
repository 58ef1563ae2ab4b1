/*
 * Formats a date in the locale's short form and falls back to a four-digit year when parsing the
 * text does not give the same date.
 */
#include "core/ShortDate.h"

#include "core/DateHelpers.h"

#include <langinfo.h>

#include <ctime>

namespace {

QString formatDate(const QDate &date, const QByteArray &format)
{
    std::tm tm{};
    tm.tm_year = date.year() - 1900;
    tm.tm_mon = date.month() - 1;
    tm.tm_mday = date.day();
    // Qt counts Monday as 1 to Sunday as 7, struct tm Sunday as 0: 7 % 7 = 0.
    tm.tm_wday = date.dayOfWeek() % 7;
    tm.tm_yday = date.dayOfYear() - 1;
    char buffer[128];
    const size_t n = std::strftime(buffer, sizeof buffer, format.constData(), &tm);
    return QString::fromLocal8Bit(buffer, qsizetype(n));
}

} // namespace

QString FormatShortDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    const QString text = formatDate(date, "%x");
    QDate back;
    if (ParseDateOnly(text, back) && back == date)
        return text;
    QByteArray format(nl_langinfo(D_FMT));
    // %D contains a two-digit year that the next replacement could not see, so it is spelled out
    // first.
    format.replace("%D", "%m/%d/%y");
    format.replace("%y", "%Y");
    return formatDate(date, format);
}
