#pragma once

#include <cstdint>

// What the time grid asks of the view it lives in (the time overview).
class CTimeGridOwner
{
public:
    virtual ~CTimeGridOwner() = default;

    // Reads the list again: its query anew (newQuery) or the same query requeried; the grid is
    // reshaped and the totals recounted.
    virtual void RefreshList(bool newQuery) = 0;
    virtual void RecountTotals() = 0;
    // Changes the shown count by n and the shown hours total by hours.
    virtual void AddToCount(long n) = 0;
    virtual void AddToHours(double hours) = 0;
    // A click on a column heading.
    virtual void SortOnColumn(int col) = 0;
    // Opens the entry for editing (the grid's Open): IDOK when it was saved, IDCANCEL when
    // nothing changed, IDC_DELETE when the user chose to delete it (the grid then deletes its
    // row, writing the tblSync mark in the same transaction: the owner writes none itself).
    virtual int OpenTimeEntry(std::int32_t timeId, long row) = 0;
};
