#pragma once

#include "hvsheet/CellRef.h"

namespace hvsheet {

class Worksheet;

struct AutoFormatOptions {
    bool number = true;
    bool font = true;
    bool alignment = true;
    bool border = true;
    bool pattern = true;
    bool width = true;
};

// The simple table format: the first row of the range is the heading row (bold, a thin line
// above and below), a thin line runs under the last row, fills are removed, and the columns
// are sized to their widest shown text within the range. Number formats and alignment are
// kept (the simple format has none of its own).
void applySimpleAutoFormat(Worksheet &sheet, const RangeRef &range, const AutoFormatOptions &o);

// The width that fits a column's shown texts in rows firstRow..lastRow, in characters; -1 when
// they are all empty.
double fittingWidth(const Worksheet &sheet, int col, int firstRow, int lastRow);

} // namespace hvsheet
