/*
 * Turns cell values into the text shown under a number format, and counts that text's characters
 * without building it where possible. displayLength repeats the rules of displayText for each
 * NumberShape, so a change to one must be made in the other or fitted column widths will no longer
 * match.
 */
#include "DisplayText.h"

#include "hvsheet/CellStyle.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdio>

namespace hvsheet {

QString displayText(const CellValue &value, const QString &numberFormat)
{
    if (value.kind != CellValue::Number)
        return value.text;
    const double n = value.number;
    switch (builtInFormatId(numberFormat)) {
    case 1:
        return QString::number(n, 'f', 0);
    case 2:
        return QString::number(n, 'f', 2);
    case 20: {
        // Taking the floor keeps the fraction from 0 up to 1 for negative numbers too. 0.5 gives
        // 720 minutes, "12:00"; 0.9999 rounds to 1440, which the remainder turns into "0:00"
        // instead of "24:00".
        const double fraction = n - std::floor(n);
        const int minutes = int(std::llround(fraction * 1440.0)) % 1440;
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    default:
        break;
    }
    if (isDateFormat(numberFormat)) {
        // Day 0 is 30 December 1899, so 45292 shows as 1/1/2024. The floor drops a time of day.
        const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(n)));
        return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    }
    // General: up to ten significant digits, as a column of the default width shows them.
    return QString::number(n, 'g', 10);
}

NumberShape numberShape(const QString &numberFormat)
{
    switch (builtInFormatId(numberFormat)) {
    case 1:
        return NumberShape::Integer;
    case 2:
        return NumberShape::TwoDecimals;
    case 20:
        return NumberShape::Time;
    default:
        return isDateFormat(numberFormat) ? NumberShape::Date : NumberShape::General;
    }
}

namespace {

int digits(qint64 n)
{
    int d = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++d;
    return d;
}

} // namespace

// snprintf returns the full length even when the buffer is too small, so very large numbers are
// still counted correctly.
int displayLength(double n, NumberShape shape)
{
    char buffer[64];
    switch (shape) {
    case NumberShape::Integer:
        return std::snprintf(buffer, sizeof buffer, "%.0f", n);
    case NumberShape::TwoDecimals:
        return std::snprintf(buffer, sizeof buffer, "%.2f", n);
    case NumberShape::Time: {
        const int minutes = int(std::llround((n - std::floor(n)) * 1440.0)) % 1440;
        // The 3 is the colon and two minute digits: "9:05" counts 1 + 3 = 4.
        return digits(minutes / 60) + 3;
    }
    case NumberShape::Date: {
        const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(n)));
        // The 2 is for the slashes: "1/1/2024" counts 1 + 1 + 4 + 2 = 8.
        return digits(d.month()) + digits(d.day()) + digits(d.year()) + 2;
    }
    case NumberShape::General:
        break;
    }
    return int(QString::number(n, 'g', 10).size());
}

} // namespace hvsheet
