#pragma once

#include "ConduitSchema.h"

#include <cstdint>

// The fields of the local expense table after the common head.
enum ExpenseField : int {
    efClient = fldFirstOwn, // text: client name
    efProject = 7,          // text: project name
    efExpenseType = 8,      // text: expense type
    efNotes = 9,            // text
    efAmount = 10,          // float: single precision
    efDate = 11,            // date: seconds since 1970 UTC (local midnight from the handheld)
    efRate = 12,            // float: exchange rate, -1.0 without one
    efFlags = 13,           // integer: the handheld's flags word
    efBeginOdometer = 14,   // float: -1.0 without one
    efEndOdometer = 15,     // float: -1.0 without one
    efPaidBy = 16,          // text: paid-by account
    efPayee = 17,           // text: payee (the desktop's vendor)
    efPurpose = 18,         // text: business purpose
    efExpenseId = 19,       // integer: the desktop ExpenseId (0: not in the desktop database)
};

// Bits of the expense record's flags word.
enum ExpenseFlag : std::int32_t {
    kExpenseReimbursable = 0x0001,
    kExpenseReceipt = 0x0002,
    kExpenseCurrencyMask = 0x003C, // the currency slot << 2
    kExpenseLocked = 0x0040,
};

// The currency slot of a flags word (0-15; slots 0-7 exist).
constexpr int ExpenseCurrencySlot(std::int32_t flags)
{
    return (flags >> 2) & 15;
}

// The schema of "expense.dat": the common head and the fourteen fields above (20 in all).
class CExpenseSchema : public CConduitSchema
{
public:
    CExpenseSchema();
    const char *GetRuntimeClassName() const override { return "CExpenseSchema"; }
};
