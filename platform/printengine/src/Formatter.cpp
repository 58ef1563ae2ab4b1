/*
 * Turns query values into report text and finds the {name} and {name:argument} tokens in template
 * texts. formatValue reads a value through toNumber or oleToDateTime, as its format asks, and
 * shows the value's own text when that conversion fails. forEachToken and replaceTokens share one
 * pattern, so they agree on what a token is.
 */
#include "Formatter.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace hvprint {

namespace {

const QRegularExpression &tokenPattern()
{
    static const QRegularExpression re(
        QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)(?::([^}]*))?\\}"));
    return re;
}

} // namespace

// Whole days count from December 30, 1899, and the fraction is a time of day that runs forward
// even for negative values: -1.25 is December 29, 1899, 06:00. A fraction that rounds up to 86400
// seconds carries into the next day.
QDateTime oleToDateTime(const QVariant &value)
{
    double days = 0;
    if (!toNumber(value, days) || !std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    const double whole = std::trunc(days);
    const double seconds = std::round(std::fabs(days - whole) * 86400.0);
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole));
    return QDateTime(date, QTime(0, 0)).addSecs(static_cast<qint64>(seconds));
}

bool toNumber(const QVariant &value, double &number)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    bool ok = false;
    number = value.toDouble(&ok);
    return ok;
}

QString formatNumber(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // For -0.004 with two decimals the product is 0.4, so it prints as 0.00.
    if (std::fabs(value) * scale < 0.5)
        value = 0; // no "-0.00"
    return QLocale::c().toString(value, 'f', decimals);
}

QString formatValue(const QVariant &value, const ValueFormat &format, const QString &nullText)
{
    if (!value.isValid() || value.isNull())
        return nullText;
    double number = 0;
    switch (format.kind) {
    case ValueFormat::Number:
        return toNumber(value, number) ? formatNumber(number, format.decimals) : value.toString();
    case ValueFormat::Date: {
        const QDateTime dt = oleToDateTime(value);
        return dt.isValid() ? QLocale::c().toString(dt.date(), format.pattern) : value.toString();
    }
    case ValueFormat::Time: {
        const QDateTime dt = oleToDateTime(value);
        return dt.isValid() ? QLocale::c().toString(dt.time(), format.pattern) : value.toString();
    }
    case ValueFormat::Text:
        break;
    }
    // Twelve digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 12);
    const QString text = value.toString();
    return text.isEmpty() ? nullText : text;
}

void forEachToken(const QString &text,
                  const std::function<void(const QString &, const QString &)> &use)
{
    for (auto m = tokenPattern().globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        use(match.captured(1), match.captured(2));
    }
}

// Copies the text between tokens unchanged and puts value(name, argument) in place of each; the
// argument is empty when there is no colon. Matching runs over the original text, so braces in a
// replacement are not expanded again.
QString replaceTokens(const QString &text,
                      const std::function<QString(const QString &, const QString &)> &value)
{
    QString out;
    qsizetype last = 0;
    for (auto m = tokenPattern().globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch match = m.next();
        out += text.mid(last, match.capturedStart() - last);
        out += value(match.captured(1), match.captured(2));
        last = match.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

} // namespace hvprint
