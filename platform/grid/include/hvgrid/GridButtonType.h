#pragma once

// The grid's push-button cell type. A program registers one with GridControl::AddCellType and
// gives the answered type id to the cells that are to be buttons; the grid draws them as
// buttons and reports a click on one through OnCellTypeEvent.
class GridButtonType
{
public:
    // The event code of a click on a button cell.
    static constexpr long EventClick = 100;
};
