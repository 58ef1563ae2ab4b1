/*
 * Restyles a range as a simple table and works out column widths from the text its cells show.
 * applySimpleAutoFormat makes its changes through the sheet's modifyStyle, group by group as the
 * options ask, and sizes the columns last from what fittingWidths measures. The measuring counts
 * characters scaled by font size and weight; it uses no font metrics.
 */
#include "AutoFormat.h"

#include "DisplayText.h"

#include "hvsheet/Worksheet.h"

#include <cmath>
#include <optional>

namespace hvsheet {

namespace {

void clearBorders(CellStyle &s)
{
    s.left = s.top = s.right = s.bottom = Edge();
}

Edge thinLine()
{
    Edge e;
    e.lineStyle = xlContinuous;
    e.weight = xlThin;
    return e;
}

// The characters of a text's longest line (text longer than a line counts by that line).
qsizetype longestLine(QByteArrayView utf8)
{
    qsizetype longest = 0, current = 0;
    for (const char ch : utf8) {
        if (ch == '\n') {
            longest = std::max(longest, current);
            current = 0;
        } else if ((uchar(ch) & 0xC0) != 0x80 && ch != '\r') {
            ++current; // a character starts at every byte that does not continue one
        }
    }
    // The last line has no line feed after it, so it is compared here; without this a one-line
    // text would count as 0.
    return std::max(longest, current);
}

} // namespace

std::vector<double> fittingWidths(const Worksheet &sheet, const RangeRef &range)
{
    // Row by row: each row's cells lie together in memory.
    std::vector<double> widest(size_t(range.columnCount()), -1);
    // Reading a format string is done once per style id, not once per cell; the list grows as
    // higher ids turn up.
    std::vector<std::optional<NumberShape>> shapes; // by format id
    // Whole-column and whole-row ranges are cut to the cells in use. On an unused sheet this gives
    // -1 and the loop does not run.
    const int lastRow = std::min(range.lastRow, sheet.usedRowCount() - 1);
    for (int row = range.firstRow; row <= lastRow; ++row) {
        const int lastCol = std::min(range.lastCol, sheet.usedColumnCount(row) - 1);
        for (int col = range.firstCol; col <= lastCol; ++col) {
            const Worksheet::CellKind kind = sheet.kind(row, col);
            if (kind == Worksheet::CellKind::Empty)
                continue;
            const std::uint32_t id = sheet.styleId(row, col);
            const CellStyle &s = sheet.styleById(id);
            if (id >= shapes.size())
                shapes.resize(id + 1);
            if (!shapes[id])
                shapes[id] = numberShape(s.numberFormat);
            const CellValue v =
                kind == Worksheet::CellKind::Formula ? sheet.value(row, col) : CellValue();
            const qsizetype chars = kind == Worksheet::CellKind::Text
                ? longestLine(sheet.textBytes(row, col))
                : kind == Worksheet::CellKind::Number
                ? displayLength(sheet.number(row, col), *shapes[id])
                : v.kind == CellValue::Number ? displayLength(v.number, *shapes[id])
                                              : longestLine(v.text.toUtf8());
            // A formula that yields an empty text shows nothing, so it must not lift its column
            // from -1 to a real width.
            if (chars == 0)
                continue;
            // Widths count in characters at size 11, and bold text is taken as a tenth wider. Ten
            // bold characters at size 14 give 10 * 14 / 11 * 1.1 = 14.
            const double w =
                double(chars) * (s.fontSize > 0 ? s.fontSize / 11.0 : 1.0) * (s.bold ? 1.1 : 1.0);
            double &best = widest[size_t(col - range.firstCol)];
            best = std::max(best, w);
        }
    }
    // One character of padding is added, the result is rounded to two decimals and capped at 255,
    // so the 14 above becomes 15. Columns still at -1 stay so, which tells the caller to leave
    // them alone.
    for (double &w : widest)
        if (w >= 0)
            w = std::min(255.0, std::round((w + 1.0) * 100.0) / 100.0);
    return widest;
}

void applySimpleAutoFormat(Worksheet &sheet, const RangeRef &range, const AutoFormatOptions &o)
{
    const RangeRef heading{range.firstRow, range.firstCol, range.firstRow, range.lastCol};
    const RangeRef lastRow{range.lastRow, range.firstCol, range.lastRow, range.lastCol};
    if (o.pattern || o.border)
        sheet.modifyStyle(range, [&o](CellStyle &s) {
            if (o.pattern) {
                s.fillColor = -1;
                s.pattern = xlPatternNone;
            }
            if (o.border)
                clearBorders(s);
        });
    // Old borders are cleared over the whole range before these lines are drawn; the other way
    // round would wipe them. In a range of one row, heading and last row are the same cells and
    // end with a line above and below.
    if (o.border) {
        sheet.modifyStyle(heading, [](CellStyle &s) { s.top = s.bottom = thinLine(); });
        sheet.modifyStyle(lastRow, [](CellStyle &s) { s.bottom = thinLine(); });
    }
    if (o.font)
        sheet.modifyStyle(heading, [](CellStyle &s) { s.bold = true; });
    // Measured after the heading has turned bold, since bold widens the result; measuring earlier
    // would leave heading columns too narrow.
    if (o.width) {
        const std::vector<double> widths = fittingWidths(sheet, range);
        for (int col = range.firstCol; col <= range.lastCol; ++col)
            if (const double w = widths[size_t(col - range.firstCol)]; w > 0)
                sheet.setColumnWidth(col, col, w);
    }
}

} // namespace hvsheet
