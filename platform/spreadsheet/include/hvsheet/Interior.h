#pragma once

#include "hvsheet/CellRef.h"

namespace hvsheet {

class Worksheet;

// The fill of a range's cells.
class Interior
{
public:
    Interior(Worksheet *sheet, const RangeRef &range) : m_sheet(sheet), m_range(range) {}

    // A palette index fills the cells (solid unless a pattern is set); xlColorIndexNone clears
    // the fill. Other values throw SpreadsheetError.
    void SetColorIndex(int colorIndex);
    // xlPatternSolid or xlPatternNone (clears the fill).
    void SetPattern(int pattern);

    int Color() const; // RGB; -1 none
    int Pattern() const;

private:
    Worksheet *m_sheet;
    RangeRef m_range;
};

} // namespace hvsheet
