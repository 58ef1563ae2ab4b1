#include "AutoFormat.h"

#include "DisplayText.h"

#include "hvsheet/Worksheet.h"

#include <cmath>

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

} // namespace

double fittingWidth(const Worksheet &sheet, int col, int firstRow, int lastRow)
{
    double widest = -1;
    lastRow = std::min(lastRow, sheet.usedRowCount() - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        if (col >= sheet.usedColumnCount(row))
            continue;
        const CellValue v = sheet.value(row, col);
        if (v.isBlank())
            continue;
        const CellStyle &s = sheet.style(row, col);
        // Text longer than a line counts by its longest line.
        const QStringList lines = displayText(v, s.numberFormat).split(u'\n');
        qsizetype chars = 0;
        for (const QString &line : lines)
            chars = std::max(chars, line.size());
        double w =
            double(chars) * (s.fontSize > 0 ? s.fontSize / 11.0 : 1.0) * (s.bold ? 1.1 : 1.0);
        widest = std::max(widest, w);
    }
    if (widest < 0)
        return -1;
    return std::min(255.0, std::round((widest + 1.0) * 100.0) / 100.0);
}

void applySimpleAutoFormat(Worksheet &sheet, const RangeRef &range, const AutoFormatOptions &o)
{
    const RangeRef heading{range.firstRow, range.firstCol, range.firstRow, range.lastCol};
    const RangeRef lastRow{range.lastRow, range.firstCol, range.lastRow, range.lastCol};
    if (o.pattern)
        sheet.modifyStyle(range, [](CellStyle &s) {
            s.fillColor = -1;
            s.pattern = xlPatternNone;
        });
    if (o.border) {
        sheet.modifyStyle(range, clearBorders);
        sheet.modifyStyle(heading, [](CellStyle &s) { s.top = s.bottom = thinLine(); });
        sheet.modifyStyle(lastRow, [](CellStyle &s) { s.bottom = thinLine(); });
    }
    if (o.font)
        sheet.modifyStyle(heading, [](CellStyle &s) { s.bold = true; });
    if (o.width) {
        for (int col = range.firstCol; col <= range.lastCol; ++col) {
            const double w = fittingWidth(sheet, col, range.firstRow, range.lastRow);
            if (w > 0)
                sheet.setColumnWidth(col, col, w);
        }
    }
}

} // namespace hvsheet
