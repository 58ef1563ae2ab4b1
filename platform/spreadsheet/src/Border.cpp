/*
 * Reads and changes one outer edge of a range by editing the formats of the cells that lie along
 * it. Setters check their argument first and then go through the sheet's modifyStyle, so a refused
 * value throws 1004 with no cell changed. The object stores no format itself, just the sheet
 * pointer, range and edge index, so the sheet must outlive it.
 */
#include "hvsheet/Border.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include "ColorIndex.h"

namespace hvsheet {

Border::Border(Worksheet *sheet, const RangeRef &range, int index)
    : m_sheet(sheet), m_range(range), m_index(index)
{
    // Later code relies on this check: edgeCells and edgeOf each treat the last of the four edges
    // as their fallback case.
    if (index < xlEdgeLeft || index > xlEdgeRight)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to get the Borders property of the Range "
                                              "class"));
}

// Narrows the range to the row or column touching the edge. For B2:D5 the top edge is B2:D2 and
// the right edge is D2:D5.
RangeRef Border::edgeCells() const
{
    RangeRef r = m_range;
    if (m_index == xlEdgeTop)
        r.lastRow = r.firstRow;
    else if (m_index == xlEdgeBottom)
        r.firstRow = r.lastRow;
    else if (m_index == xlEdgeLeft)
        r.lastCol = r.firstCol;
    else
        r.firstCol = r.lastCol;
    return r;
}

namespace {

Edge &edgeOf(CellStyle &s, int index)
{
    switch (index) {
    case xlEdgeLeft:
        return s.left;
    case xlEdgeTop:
        return s.top;
    case xlEdgeRight:
        return s.right;
    default:
        return s.bottom;
    }
}

} // namespace

void Border::SetLineStyle(int lineStyle)
{
    switch (lineStyle) {
    case xlContinuous:
    case xlDash:
    case xlDot:
    case xlDouble:
    case xlLineStyleNone:
        break;
    default:
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to set the LineStyle property of the "
                                              "Border class"));
    }
    m_sheet->modifyStyle(edgeCells(),
                         [&](CellStyle &s) { edgeOf(s, m_index).lineStyle = lineStyle; });
}

void Border::SetWeight(int weight)
{
    if (weight != xlHairline && weight != xlThin && weight != xlMedium && weight != xlThick)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to set the Weight property of the Border "
                                              "class"));
    m_sheet->modifyStyle(edgeCells(), [&](CellStyle &s) {
        Edge &e = edgeOf(s, m_index);
        // A weight alone is enough to draw a line: an edge without one becomes continuous, while a
        // dashed or double edge keeps its style.
        e.weight = weight;
        if (e.isNone())
            e.lineStyle = xlContinuous;
    });
}

void Border::SetColorIndex(int colorIndex)
{
    const int rgb = colorOfIndex(colorIndex, "Border");
    m_sheet->modifyStyle(edgeCells(), [&](CellStyle &s) { edgeOf(s, m_index).color = rgb; });
}

int Border::LineStyle() const
{
    // Copied because edgeOf needs a style it may modify. The edge's first cell answers for the
    // whole edge, even where its cells differ.
    CellStyle s = m_sheet->style(edgeCells().firstRow, edgeCells().firstCol);
    return edgeOf(s, m_index).lineStyle;
}

int Border::Weight() const
{
    CellStyle s = m_sheet->style(edgeCells().firstRow, edgeCells().firstCol);
    return edgeOf(s, m_index).weight;
}

} // namespace hvsheet
