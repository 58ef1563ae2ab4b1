#pragma once

#include <cstdint>

// What the expense grid asks of the view it lives in (the expense overview).
class CExpenseGridOwner
{
public:
    virtual ~CExpenseGridOwner() = default;

    // Reads the list again: its query anew (newQuery) or the same query requeried; the grid is
    // reshaped and the totals recounted.
    virtual void RefreshList(bool newQuery) = 0;
    virtual void RecountTotals() = 0;
    // Changes the shown count by n and the shown amount total by amount.
    virtual void AddToCount(long n) = 0;
    virtual void AddToTotal(double amount) = 0;
    // A click on a column heading.
    virtual void SortOnColumn(int col) = 0;
    // Opens the expense for editing (the grid's Open): IDOK when it was saved, IDCANCEL when
    // nothing changed, IDC_DELETE when the user chose to delete it (the grid then deletes its
    // row).
    virtual int OpenExpenseEntry(std::int32_t expenseId, long row) = 0;
};
