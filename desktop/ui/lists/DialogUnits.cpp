/*
 * Converts dialog units to pixels from a font's metrics in integer arithmetic.
 */
#include "ui/lists/DialogUnits.h"

#include <QFontMetrics>

namespace {

QSize baseUnits(const QFont &font)
{
    const QFontMetrics fm(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds the average of the 52 letter widths: 340 pixels give 13, then (13 + 1) / 2 = 7.
    return {(fm.horizontalAdvance(letters) / 26 + 1) / 2, fm.height()};
}

} // namespace

QSize DialogUnitSize(const QFont &font, int cx, int cy)
{
    const QSize base = baseUnits(font);
    return {cx * base.width() / 4, cy * base.height() / 8};
}

QRect DialogUnitRect(const QFont &font, int x, int y, int cx, int cy)
{
    const QSize base = baseUnits(font);
    const int left = x * base.width() / 4;
    const int top = y * base.height() / 8;
    // Sizes are differences of converted edges, so adjoining rectangles meet without rounding
    // gaps.
    return {left, top, (x + cx) * base.width() / 4 - left, (y + cy) * base.height() / 8 - top};
}
