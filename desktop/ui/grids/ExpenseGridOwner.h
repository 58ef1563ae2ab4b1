#pragma once

#include "ui/grids/EntryGridOwner.h"

#include <cstdint>

// What the expense grid asks of the view it lives in (the expense overview).
class CExpenseGridOwner : public CEntryGridOwner
{
public:
    // Changes the shown amount total by amount.
    virtual void AddToTotal(double amount) = 0;
    // Opens the expense for editing (the grid's Open): IDOK when it was saved, IDCANCEL when
    // nothing changed, IDC_DELETE when the user chose to delete it (the grid then deletes its
    // row).
    virtual int OpenExpenseEntry(std::int32_t expenseId, long row) = 0;
};
