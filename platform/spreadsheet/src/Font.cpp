/*
 * Reads and changes the font part of the cell styles of a range: each setter hands its change to
 * Worksheet::modifyStyle for the whole range, while each getter reports the style of the range's
 * first cell alone, even where other cells differ.
 */
#include "hvsheet/Font.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include "ColorIndex.h"

namespace hvsheet {

void Font::SetName(const QString &name)
{
    m_sheet->modifyStyle(m_range, [&](CellStyle &s) { s.fontName = name; });
}

void Font::SetSize(double points)
{
    // Sizes of 1 and 409 themselves pass; 409.5 throws before a style is touched.
    if (points < 1 || points > 409)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to set the Size property of the Font class"));
    m_sheet->modifyStyle(m_range, [&](CellStyle &s) { s.fontSize = points; });
}

void Font::SetBold(bool bold)
{
    m_sheet->modifyStyle(m_range, [&](CellStyle &s) { s.bold = bold; });
}

void Font::SetColorIndex(int colorIndex)
{
    const int rgb = colorOfIndex(colorIndex, "Font");
    m_sheet->modifyStyle(m_range, [&](CellStyle &s) { s.fontColor = rgb; });
}

QString Font::Name() const
{
    return m_sheet->style(m_range.firstRow, m_range.firstCol).fontName;
}

double Font::Size() const
{
    return m_sheet->style(m_range.firstRow, m_range.firstCol).fontSize;
}

bool Font::Bold() const
{
    return m_sheet->style(m_range.firstRow, m_range.firstCol).bold;
}

int Font::Color() const
{
    return m_sheet->style(m_range.firstRow, m_range.firstCol).fontColor;
}

} // namespace hvsheet
