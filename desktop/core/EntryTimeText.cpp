/*
 * Turns dates, times and amounts into text for the entry dialogs and reads them back. The
 * formatters give an empty text for a null or invalid date, while the parsers write their output
 * argument only once the whole text has been accepted. ParseDateAndTime splits its text and hands
 * the parts to ParseDateOnly and ParseTimeOfDay, then joins the results with CombineDateAndTime.
 * Locale markers, separators and the decimal point come from the C library, so a change of its
 * locale changes both directions.
 */
#include "core/EntryTimeText.h"

#include "core/DateHelpers.h"
#include "core/ShortDate.h"
#include "resources/StringTable.h"

#include <QRegularExpression>

#include <langinfo.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

QString strftimeOf(const hvdb::OleDate &value, const QByteArray &format)
{
    const QDateTime dt = value.toDateTime();
    std::tm tm{};
    tm.tm_year = dt.date().year() - 1900;
    tm.tm_mon = dt.date().month() - 1;
    tm.tm_mday = dt.date().day();
    tm.tm_hour = dt.time().hour();
    tm.tm_min = dt.time().minute();
    tm.tm_sec = dt.time().second();
    // Qt numbers Monday 1 to Sunday 7 and struct tm Sunday 0 to Saturday 6, so Sunday becomes 7 %
    // 7 = 0.
    tm.tm_wday = dt.date().dayOfWeek() % 7;
    tm.tm_yday = dt.date().dayOfYear() - 1;
    tm.tm_isdst = -1;
    char buffer[128];
    // A result that does not fit the buffer makes strftime return 0, which gives an empty text
    // here.
    const size_t n = std::strftime(buffer, sizeof buffer, format.constData(), &tm);
    return QString::fromLocal8Bit(buffer, qsizetype(n));
}

bool isValue(const hvdb::OleDate &value)
{
    return !value.isNull() && value.toDateTime().isValid();
}

// 0 for an AM marker, 12 for a PM marker, -1 for anything else.
int markerOffset(const QString &marker)
{
    // Case and dots are dropped on both sides, so "P.M." compares as "pm". The English markers
    // work in every locale; a locale without markers has empty strings, which must not match.
    QString m = marker.toLower();
    m.remove(u'.');
    const QString am = QString::fromLocal8Bit(nl_langinfo(AM_STR)).toLower().remove(u'.');
    const QString pm = QString::fromLocal8Bit(nl_langinfo(PM_STR)).toLower().remove(u'.');
    if (m == u"am" || m == u"a" || (!am.isEmpty() && m == am))
        return 0;
    if (m == u"pm" || m == u"p" || (!pm.isEmpty() && m == pm))
        return 12;
    return -1;
}

} // namespace

QString FormatEntryDate(const hvdb::OleDate &value)
{
    return isValue(value) ? FormatShortDate(value.date()) : QString();
}

QString FormatEntryTime(const hvdb::OleDate &value)
{
    QString text;
    if (isValue(value))
        FormatTimeOfDay(value, text);
    return text;
}

QString FormatTimeWithSeconds(const hvdb::OleDate &value)
{
    return isValue(value) ? strftimeOf(value, LoadString(IDS_TIME_FORMAT).toLocal8Bit())
                          : QString();
}

QString FormatDateTimeDefault(const hvdb::OleDate &value)
{
    if (!isValue(value))
        return QString();
    return FormatEntryDate(value) + u' ' + FormatTimeWithSeconds(value);
}

bool ParseTimeOfDay(const QString &text, QTime &time)
{
    // Groups 1 to 3 are hour, minute and second, group 4 the marker. A marker cannot start with a
    // digit, colon or dot, so leftovers of a malformed time are not taken for one.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})(?:\s*[:.]\s*(\d{1,2})(?:\s*[:.]\s*(\d{1,2}))?)?)"
                       R"(\s*([^\d\s:.][^\s]*)?\s*$)"));
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return false;
    int hour = match.captured(1).toInt();
    const bool hasMinutes = match.capturedLength(2) > 0;
    const int minute = hasMinutes ? match.captured(2).toInt() : 0;
    const int second = match.capturedLength(3) > 0 ? match.captured(3).toInt() : 0;
    if (match.capturedLength(4) > 0) {
        const int offset = markerOffset(match.captured(4));
        if (offset < 0 || hour < 1 || hour > 12)
            return false;
        // The remainder maps 12 to 0 first: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
        hour = hour % 12 + offset;
    } else if (!hasMinutes) {
        return false; // a bare number is no time
    }
    // QTime does the range check, so 24:00 and 10:75 are refused.
    const QTime parsed(hour, minute, second);
    if (!parsed.isValid())
        return false;
    time = parsed;
    return true;
}

bool ParseDateAndTime(const QString &text, hvdb::OleDate &value)
{
    // ParseDateOnly ignores what follows a date, so the rest is split off here and a bad time
    // fails the whole text.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,4}\s*[/.\-]\s*\d{1,2}\s*[/.\-]\s*\d{1,4}\.?)(?:\s+(.*))?$)"));
    const QRegularExpressionMatch match = re.match(text);
    QDate date;
    if (!match.hasMatch() || !ParseDateOnly(match.captured(1), date))
        return false;
    QTime time(0, 0);
    const QString rest = match.captured(2).trimmed();
    if (!rest.isEmpty() && !ParseTimeOfDay(rest, time))
        return false;
    value = CombineDateAndTime(date, time);
    return true;
}

hvdb::OleDate CombineDateAndTime(const QDate &date, const QTime &time)
{
    // UTC has no daylight-saving gaps, so 02:30 stays 02:30 on every date.
    return hvdb::OleDate::fromDateTime(QDateTime(date, time, Qt::UTC));
}

hvdb::OleDate AddMinutes(const hvdb::OleDate &value, double minutes)
{
    hvdb::OleDate moved = value;
    // Days are the unit, 1440 minutes each: 90 minutes add 0.0625.
    moved.days += minutes / 1440.0;
    return moved;
}

QString FormatAmount(const hvdb::Currency &amount)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount.toDouble());
    return QString::fromLocal8Bit(buf);
}

bool ParseAmount(const QString &text, hvdb::Currency &amount)
{
    const std::lconv *lc = std::localeconv();
    QString t = text.trimmed();
    const QString symbol = QString::fromLocal8Bit(lc->currency_symbol).trimmed();
    if (!symbol.isEmpty()) {
        if (t.startsWith(symbol))
            t = t.mid(symbol.size()).trimmed();
        else if (t.endsWith(symbol))
            t.chop(symbol.size());
        t = t.trimmed();
    }
    // Grouping must go before strtod, which would stop at it: with "," as separator, "1,234.50"
    // becomes "1234.50".
    for (const char *sep : {lc->thousands_sep, lc->mon_thousands_sep}) {
        const QString s = QString::fromLocal8Bit(sep);
        if (!s.isEmpty())
            t.remove(s);
    }
    if (t.isEmpty()) {
        amount = hvdb::Currency::fromDouble(0.0);
        return true;
    }
    const QByteArray bytes = t.toLocal8Bit();
    char *end = nullptr;
    const double d = std::strtod(bytes.constData(), &end);
    // Refuses text without a number, trailing characters, and infinities or NaN, which strtod also
    // accepts or returns on overflow.
    if (end == bytes.constData() || *end != '\0' || !std::isfinite(d))
        return false;
    amount = hvdb::Currency::fromDouble(d);
    return true;
}
