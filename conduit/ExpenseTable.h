#pragma once

#include "ConduitTable.h"

// The local expense table "Expense" (the table of expense.dat), of the schema CExpenseSchema.
class CExpenseTable : public CConduitTable
{
public:
    CExpenseTable();
    const char *GetRuntimeClassName() const override { return "CExpenseTable"; }

    // Appends a blank row bound to dst and copies src into it: with allFields the record id,
    // the status, the ExpenseId and the archive bit; then the date, the seven texts (also when
    // empty), the amount, both odometers when src has a begin odometer, the rate, the flags,
    // private and the category; to be saved unless the desktop records are being loaded. An
    // unbound src appends nothing (0). The first failing step ends the copy with its code
    // (kTblFieldMissing for a missing field).
    int AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields) override;
};
