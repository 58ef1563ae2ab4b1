#pragma once

#include "hvsheet/CellRef.h"

namespace hvsheet {

class Worksheet;

// One edge of a range (Borders(xlEdgeBottom) is the bottom edge of the range's last row).
class Border
{
public:
    // Throws SpreadsheetError for an index other than the four edges.
    Border(Worksheet *sheet, const RangeRef &range, int index);

    void SetLineStyle(int lineStyle); // XlLineStyle
    void SetWeight(int weight);       // XlBorderWeight; a weight on no line draws a line
    void SetColorIndex(int colorIndex);

    int LineStyle() const;
    int Weight() const;

private:
    RangeRef edgeCells() const;

    Worksheet *m_sheet;
    RangeRef m_range;
    int m_index;
};

} // namespace hvsheet
