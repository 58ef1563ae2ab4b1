#pragma once

#include "ui/grids/EntryGridOwner.h"

#include <cstdint>

// What the time grid asks of the view it lives in (the time overview).
class CTimeGridOwner : public CEntryGridOwner
{
public:
    // Changes the shown hours total by hours.
    virtual void AddToHours(double hours) = 0;
    // Opens the entry for editing (the grid's Open): IDOK when it was saved, IDCANCEL when
    // nothing changed, IDC_DELETE when the user chose to delete it (the grid then deletes its
    // row, writing the tblSync mark in the same transaction: the owner writes none itself).
    virtual int OpenTimeEntry(std::int32_t timeId, long row) = 0;
};
