/*
 * Turns the text of a Jet date literal into an OLE date number. parseJetDate tries a date with an
 * optional time after it and falls back to a time alone; parseTime reads the time in both cases,
 * and oleDateValue joins days and seconds. Text that does not fit gives nullopt, not an exception.
 */
#include "JetDate.h"

#include <QDate>
#include <QRegularExpression>

namespace hvdb::jet {

double oleDateValue(int year, int month, int day, int secondsOfDay)
{
    const qint64 days = QDate(1899, 12, 30).daysTo(QDate(year, month, day));
    const double frac = secondsOfDay / 86400.0;
    // Before day 0 the fraction is subtracted: 06:00 on 1899-12-29 is -1 - 0.25 = -1.25.
    return days < 0 ? double(days) - frac : double(days) + frac;
}

namespace {

std::optional<int> parseTime(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM|A|P)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    int h = m.captured(1).toInt();
    const int mi = m.captured(2).toInt();
    const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    const QString ampm = m.captured(4).toUpper();
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12)
            return std::nullopt;
        // 12 AM becomes hour 0, and 12 PM becomes 0 + 12 = 12.
        if (h == 12)
            h = 0;
        if (ampm.startsWith(u'P'))
            h += 12;
    }
    if (h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    return h * 3600 + mi * 60 + s;
}

} // namespace

std::optional<double> parseJetDate(const QString &inside)
{
    const QString text = inside.simplified();
    // The \2 demands the same separator twice, so 1/2-2020 is refused.
    static const QRegularExpression dateRe(
        QStringLiteral("^(\\d{1,4})([/-])(\\d{1,2})\\2(\\d{1,4})(?:\\s+(.*))?$"));
    const auto m = dateRe.match(text);
    if (!m.hasMatch()) {
        // A time alone lies on day 0.
        if (const auto t = parseTime(text))
            return *t / 86400.0;
        return std::nullopt;
    }
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    int year, month, day;
    // Three or more leading digits mean year first, and that order is never swapped.
    if (a.size() >= 3) {
        year = a.toInt();
        month = b.toInt();
        day = c.toInt();
    } else {
        month = a.toInt();
        day = b.toInt();
        year = c.toInt();
        if (month > 12 && day <= 12)
            std::swap(month, day);
        // 29 becomes 2029 and 30 becomes 1930.
        if (c.size() <= 2)
            year += year < 30 ? 2000 : 1900;
    }
    if (year < 100 || year > 9999 || !QDate::isValid(year, month, day))
        return std::nullopt;
    int seconds = 0;
    if (!m.captured(5).isEmpty()) {
        const auto t = parseTime(m.captured(5));
        if (!t)
            return std::nullopt;
        seconds = *t;
    }
    return oleDateValue(year, month, day, seconds);
}

} // namespace hvdb::jet
