/*
 * Converts between dates, durations and the text or ranges the program uses. Date input goes
 * through ParseDateOnly, which takes its field order from the C library's locale, while times of
 * day are shown by Qt's system locale. Durations are split into hours and minutes and put into
 * string-table formats. Menu commands become begin and end dates, and Julian days are computed
 * after a check of the calendar date.
 */
#include "core/DateHelpers.h"

#include "resources/StringTable.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <langinfo.h>

#include <cmath>
#include <cstdio>

namespace {

// A Qt time format without its seconds (and fractions), keeping quoted literals as they are.
QString withoutSeconds(const QString &format)
{
    QString out;
    bool quoted = false;
    // With "h:mm:ss AP", the run "ss" is skipped and the colon before it removed, which leaves
    // "h:mm AP".
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        // Inside quotes an s or z is literal text and must stay.
        if (!quoted && (c == u's' || c == u'z')) {
            while (i + 1 < format.size() && format.at(i + 1) == c)
                ++i;
            // The separator that introduced the seconds goes with them.
            if (!out.isEmpty() && (out.back() == u':' || out.back() == u'.' || out.back() == u','))
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out;
}

enum class DateOrder { MDY, DMY, YMD };

// The field order of the C library's "%x" in the current time locale.
DateOrder localDateOrder()
{
    QString fmt = QString::fromLocal8Bit(nl_langinfo(D_FMT));
    // %D and %F stand for whole dates; they are spelled out so that the searches below find the
    // single fields.
    fmt.replace(QLatin1String("%D"), QLatin1String("%m/%d/%y"));
    fmt.replace(QLatin1String("%F"), QLatin1String("%Y-%m-%d"));
    // Gives the earliest position at which one of the spellings occurs, or -1 when none does.
    auto pos = [&fmt](std::initializer_list<const char *> keys) {
        qsizetype best = -1;
        for (const char *k : keys) {
            const qsizetype p = fmt.indexOf(QLatin1String(k));
            if (p >= 0 && (best < 0 || p < best))
                best = p;
        }
        return best;
    };
    // For "%d.%m.%Y" the positions are 0, 3 and 6, so the day comes before the month and the order
    // is DMY.
    const qsizetype d = pos({"%d", "%e", "%-d"});
    const qsizetype m = pos({"%m", "%-m"});
    const qsizetype y = pos({"%y", "%Y", "%C"});
    if (d < 0 || m < 0 || y < 0)
        return DateOrder::MDY;
    if (y < m && m < d)
        return DateOrder::YMD;
    if (d < m)
        return DateOrder::DMY;
    return DateOrder::MDY;
}

// Two-digit years as the desktop's date parser reads them: 00-29 in this century, 30-99 in
// the last.
int expandYear(const QString &digits)
{
    // The digit count decides, not the value: "29" gives 2029 and "30" gives 1930, but "025" stays
    // 25, which ParseDateOnly then refuses.
    const int y = digits.toInt();
    if (digits.size() > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

// A string-table text with printf conversions, formatted in the C library's current locale.
template<typename... Args> QString formatString(int id, Args... args)
{
    // The text's conversions must match the argument types of the caller: hours are passed as int,
    // while minutes are int from the grid format and double from the others.
    const QByteArray format = LoadString(id).toLocal8Bit();
    char buf[128];
    // The result is cut at 127 bytes when it is longer.
    std::snprintf(buf, sizeof buf, format.constData(), args...);
    return QString::fromLocal8Bit(buf);
}

} // namespace

QString &FormatTimeOfDay(const hvdb::OleDate &value, QString &text)
{
    const QLocale locale = QLocale::system();
    const QTime t = value.time();
    // Whole seconds only, as the system time the value is copied into.
    const QTime shown(t.hour(), t.minute(), t.second());
    text = locale.toString(shown, withoutSeconds(locale.timeFormat(QLocale::ShortFormat)));
    return text;
}

void SetDateRangeFromCommand(hvdb::OleDate &begin, hvdb::OleDate &end, int command)
{
    SetDateRangeFromCommand(begin, end, command, hvdb::OleDate::now().toDateTime());
}

void SetDateRangeFromCommand(hvdb::OleDate &begin, hvdb::OleDate &end, int command,
                             const QDateTime &now)
{
    // A command not handled below leaves begin at the current moment and end as the caller passed
    // it.
    begin = hvdb::OleDate::fromDateTime(now);
    const QDate today = now.date();
    // For the day, week, month and year commands `to` is the day after the last one, so today runs
    // from today to tomorrow.
    auto set = [&](QDate from, QDate to) {
        begin = hvdb::OleDate::fromDate(from);
        end = hvdb::OleDate::fromDate(to);
    };
    switch (command) {
    case ID_DATE_TODAY:
        set(today, today.addDays(1));
        break;
    case ID_DATE_TOMORROW:
        set(today.addDays(1), today.addDays(2));
        break;
    case ID_DATE_YESTERDAY:
        set(today.addDays(-1), today);
        break;
    case ID_DATE_THIS_WEEK: {
        // Counted Sunday = 1 ... Saturday = 7, so the week starts on the Saturday before.
        const int dayOfWeek = today.dayOfWeek() % 7 + 1;
        const QDate from = today.addDays(-dayOfWeek);
        set(from, from.addDays(7));
        break;
    }
    case ID_DATE_THIS_MONTH: {
        // Starting from the 1st, addMonths never has to shorten the day, whatever the month's
        // length.
        const QDate first(today.year(), today.month(), 1);
        set(first, first.addMonths(1));
        break;
    }
    case ID_DATE_THIS_YEAR:
        set(QDate(today.year(), 1, 1), QDate(today.year() + 1, 1, 1));
        break;
    case ID_DATE_ALL:
        set(QDate(100, 1, 1), QDate(9999, 12, 31));
        break;
    default:
        break;
    }
}

long DateToJulianDay(int year, int month, int day)
{
    if (year < -4713)
        return -1;
    // From 1582 on the Gregorian rule applies, before it every fourth year: 1500 has a 29
    // February, 1900 has none.
    const bool leap =
        year >= 1582 ? (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 : year % 4 == 0;
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return -1;
    const int length = month == 2 && leap ? 29 : lengths[month - 1];
    if (day < 1 || day > length)
        return -1;
    return ComputeJulianDay(year, month, day);
}

// Does not check its arguments; DateToJulianDay does so first. For 1 January 2000, y is 1999 and m
// is 13, g is 2 - 19 + 4 = -13, and the sum 730134 + 428 + 1 - 13 + 1720994 is 2451544.
long ComputeJulianDay(int year, int month, int day)
{
    long y = year;
    long m = month;
    // There is no year 0, so year -1 becomes 0 to keep the count unbroken.
    if (y < 0)
        ++y;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end.
    if (m <= 2) {
        --y;
        m += 12;
    }
    long g = 0;
    // The Gregorian correction starts with 15 October 1582; earlier dates keep g at 0.
    if (day + 100 * m + 10000 * y >= 15821015) {
        const long h = long(std::trunc(0.01 * double(y)));
        g = 2 - h + h / 4;
    }
    return long(std::trunc(365.25 * double(y))) + long(std::trunc(30.6001 * double(m + 1))) + day
        + g + 1720994;
}

// Accepts three numbers separated by slash, dot or hyphen; a time after them is matched but not
// used. "3/4/25" is 4 March 2025 in MDY order and 3 April 2025 in DMY order. On failure `date`
// keeps its old value.
bool ParseDateOnly(const QString &text, QDate &date)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,4})\s*[/.\-]\s*(\d{1,2})\s*[/.\-]\s*(\d{1,4})\.?)"
                       R"((?:\s+\d{1,2}(?::\d{1,2}){0,2}(?:\s*[AaPp]\.?[Mm]\.?)?)?\s*$)"));
    const QRegularExpressionMatch match = re.match(text);
    if (!match.hasMatch())
        return false;
    const QString a = match.captured(1), b = match.captured(2), c = match.captured(3);
    int year = 0, month = 0, day = 0;
    // A leading year of three or four digits is read year first whatever the locale says.
    const DateOrder order = a.size() > 2 ? DateOrder::YMD : localDateOrder();
    switch (order) {
    case DateOrder::YMD:
        year = expandYear(a), month = b.toInt(), day = c.toInt();
        break;
    case DateOrder::DMY:
        day = a.toInt(), month = b.toInt(), year = expandYear(c);
        break;
    case DateOrder::MDY:
        month = a.toInt(), day = b.toInt(), year = expandYear(c);
        break;
    }
    if (year < 100 || year > 9999)
        return false;
    // Catches what the pattern lets through, such as month 13 or 30 February.
    const QDate parsed(year, month, day);
    if (!parsed.isValid())
        return false;
    date = parsed;
    return true;
}

QString FormatDurationGrid(double spanDays, bool asDecimal)
{
    const double hours = spanDays * 24.0;
    if (asDecimal) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", hours);
        return QString::fromLocal8Bit(buf);
    }
    int h = int(hours);
    // Rounded to the nearest minute. For 1.9999 hours this gives 60, so the lines below carry it
    // and show 2 hours 0 minutes.
    int m = int(std::floor((hours - h) * 60.0 + 0.5));
    if (m == 60) {
        ++h;
        m = 0;
    }
    return formatString(IDS_GRID_HOURS_MINUTES, h, m);
}

namespace {

// Whole hours and the minutes past them; a sum a trifle short of the hour counts as the hour.
void splitHours(double hours, int &h, double &m)
{
    // 1.9999 hours gives h = 2 and m = -0.006, which the test below turns into 0. The same test
    // drops a remainder under a tenth of a minute.
    h = int(hours + 0.001);
    m = (hours - h) * 60.0;
    if (m < 0.1)
        m = 0.0;
}

} // namespace

// Takes hours, whereas the grid and spoken forms take a span in days.
QString FormatDurationTotal(double hours, bool asDecimal)
{
    if (asDecimal)
        return formatString(IDS_DECIMAL_HOURS, hours);
    int h;
    double m;
    splitHours(hours, h, m);
    return formatString(IDS_TOTAL_HOURS_MINUTES, h, m);
}

QString FormatDurationSpoken(double spanDays, bool asDecimal)
{
    const double hours = spanDays * 24.0;
    if (asDecimal)
        return formatString(IDS_DECIMAL_HOURS, hours);
    // 2.25 hours splits into h = 2 and m = 15, which selects the quarter-hour text; 2.2 hours
    // matches no quarter and falls to the last format.
    int h;
    double m;
    splitHours(hours, h, m);
    // Exact comparisons: only whole quarters read as fractions of an hour.
    if (h < 1)
        return formatString(IDS_MINUTES, m);
    if (m == 0.0)
        return h == 1 ? LoadString(IDS_ONE_HOUR) : formatString(IDS_HOURS, h);
    if (m == 15.0)
        return formatString(IDS_QUARTER_HOURS, h);
    if (m == 30.0)
        return formatString(IDS_HALF_HOURS, h);
    if (m == 45.0)
        return formatString(IDS_THREE_QUARTER_HOURS, h);
    return formatString(IDS_HOURS_MINUTES, h, m);
}
