/*
 * Holds a cell's text and number side by side, with a flag telling which one counts. Whichever was
 * set last is current, and the getter of the other converts from it: text through its leading
 * number, a number through the cell's decimals.
 */
#include "hvgrid/GridCell.h"

#include <QLocale>

namespace {

// The longest prefix of text that reads as a decimal number, as the C library's atof reads it
// in the "C" locale (but independent of the process's locale).
double leadingNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    int digits = 0;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < n && text.at(i) == u'.') {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    // Inputs such as "-", "." or "abc" end here.
    if (digits == 0)
        return 0.0;
    int end = i;
    // An exponent counts only when a digit follows: "3e2" reads as 300, "3em" as 3.
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        int j = i + 1;
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            ++j;
        if (j < n && text.at(j).isDigit()) {
            while (j < n && text.at(j).isDigit())
                ++j;
            end = j;
        }
    }
    QString number = text.mid(start, end - start);
    // "12." becomes "12" before conversion.
    if (number.endsWith(u'.'))
        number.chop(1);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    // A number too large for a double, such as "1e999", also gives 0.
    return ok ? value : 0.0;
}

} // namespace

void GridCell::SetText(const QString &text)
{
    m_text = text;
    m_hasNumber = false;
}

QString GridCell::GetText() const
{
    if (!m_hasNumber)
        return m_text;
    // With 2 decimals, 2.5 shows as "2.50".
    if (m_decimals >= 0)
        return QString::number(m_number, 'f', m_decimals);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    return QString::number(m_number, 'g', 15);
}

void GridCell::SetNumber(double number)
{
    m_number = number;
    m_hasNumber = true;
}

double GridCell::GetNumber() const
{
    return m_hasNumber ? m_number : leadingNumber(m_text);
}

void GridCell::SetNumberDecimals(int decimals)
{
    m_decimals = decimals < 0 ? -1 : decimals;
}

void GridCell::SetTextLimits(int minChars, int maxChars)
{
    m_limitMin = qMax(0, minChars);
    m_limitMax = qMax(0, maxChars);
}

Qt::Alignment GridCell::QtAlignment() const
{
    Qt::Alignment a;
    // When bits conflict, right wins over centre and top over bottom. AlignLeft and AlignVCenter
    // need no test, being the fallbacks: 10 (2 + 8) gives right and top, 0 gives left and centred
    // vertically.
    if (m_alignment & AlignRight)
        a |= Qt::AlignRight;
    else if (m_alignment & AlignCenter)
        a |= Qt::AlignHCenter;
    else
        a |= Qt::AlignLeft;
    if (m_alignment & AlignTop)
        a |= Qt::AlignTop;
    else if (m_alignment & AlignBottom)
        a |= Qt::AlignBottom;
    else
        a |= Qt::AlignVCenter;
    return a;
}
