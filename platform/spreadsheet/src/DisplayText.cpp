#include "DisplayText.h"

#include "hvsheet/CellStyle.h"

#include <QDate>
#include <QTime>

#include <cmath>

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
        const double fraction = n - std::floor(n);
        const int minutes = int(std::llround(fraction * 1440.0)) % 1440;
        return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    }
    default:
        break;
    }
    if (isDateFormat(numberFormat)) {
        const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(n)));
        return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
    }
    // General: up to ten significant digits, as a column of the default width shows them.
    return QString::number(n, 'g', 10);
}

} // namespace hvsheet
