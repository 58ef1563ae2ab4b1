/*
 * Changes the fill of a range's cell styles while keeping color and pattern in step, so that no
 * pattern goes with no color; the getters report the range's first cell alone.
 */
#include "hvsheet/Interior.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include "ColorIndex.h"

namespace hvsheet {

void Interior::SetColorIndex(int colorIndex)
{
    const int rgb = colorOfIndex(colorIndex, "Interior");
    m_sheet->modifyStyle(m_range, [&](CellStyle &s) {
        s.fillColor = rgb;
        // A negative color clears the pattern too, while a real color turns only an unpatterned
        // cell solid.
        if (rgb < 0)
            s.pattern = xlPatternNone;
        else if (s.pattern == xlPatternNone)
            s.pattern = xlPatternSolid;
    });
}

void Interior::SetPattern(int pattern)
{
    if (pattern != xlPatternSolid && pattern != xlPatternNone)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to set the Pattern property of the "
                                              "Interior class"));
    m_sheet->modifyStyle(m_range, [&](CellStyle &s) {
        s.pattern = pattern;
        // A solid pattern needs a color, so an unfilled cell gets white and a filled one keeps its
        // own.
        if (pattern == xlPatternNone)
            s.fillColor = -1;
        else if (s.fillColor < 0)
            s.fillColor = 0xFFFFFF;
    });
}

int Interior::Color() const
{
    return m_sheet->style(m_range.firstRow, m_range.firstCol).fillColor;
}

int Interior::Pattern() const
{
    return m_sheet->style(m_range.firstRow, m_range.firstCol).pattern;
}

} // namespace hvsheet
