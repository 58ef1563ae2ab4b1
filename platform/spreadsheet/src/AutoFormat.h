#pragma once

#include "hvsheet/CellRef.h"

#include <vector>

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

// The widths that fit the shown texts of each column of the range, in characters; -1 for a
// column whose cells there are all empty.
std::vector<double> fittingWidths(const Worksheet &sheet, const RangeRef &range);

} // namespace hvsheet
