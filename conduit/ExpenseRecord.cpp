/*
 * Defines what makes two expense records equal and which fields one takes from another.
 */
#include "ExpenseRecord.h"

namespace {

// Limits the comparison to these flag bits, so records differing only in other bits stay equal.
constexpr std::int32_t kComparedFlags =
    kExpenseReimbursable | kExpenseReceipt | kExpenseCurrencyMask;

} // namespace

int CExpenseRecord::CurrencySlot() const
{
    // Starts at 0 so that an unbound record gives slot 0.
    std::int32_t flags = 0;
    GetFlags(flags);
    return ExpenseCurrencySlot(flags);
}

bool CExpenseRecord::operator==(const hvtable::CBaseRecord &other) const
{
    return IsBound() && other.IsBound()
        && SameFields(other,
                      {int(fldPrivate), int(fldCategoryId), int(efClient), int(efProject),
                       int(efExpenseType), int(efNotes), int(efAmount), int(efDate), int(efRate),
                       int(efBeginOdometer), int(efEndOdometer), int(efPaidBy), int(efPayee),
                       int(efPurpose)})
        && SameBits(other, efFlags, kComparedFlags);
}

int CExpenseRecord::Assign(const hvtable::CBaseRecord &other)
{
    // efPurpose is the last field taken.
    return AssignFields(other, efPurpose, kNotBound);
}
