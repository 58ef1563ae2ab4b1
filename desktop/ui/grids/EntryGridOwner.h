#pragma once

// What an overview's entry grid (time or expense) asks of the view it lives in, whatever its
// entries are.
class CEntryGridOwner
{
public:
    virtual ~CEntryGridOwner() = default;

    // Reads the list again: its query anew (newQuery) or the same query requeried; the grid is
    // reshaped and the totals recounted.
    virtual void RefreshList(bool newQuery) = 0;
    virtual void RecountTotals() = 0;
    // Changes the shown count by n.
    virtual void AddToCount(long n) = 0;
    // A click on a column heading.
    virtual void SortOnColumn(int col) = 0;
};
