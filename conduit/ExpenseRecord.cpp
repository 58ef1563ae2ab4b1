#include "ExpenseRecord.h"

#include "hvtable/IntegerField.h"

namespace {

constexpr std::int32_t kComparedFlags =
    kExpenseReimbursable | kExpenseReceipt | kExpenseCurrencyMask;

} // namespace

int CExpenseRecord::CurrencySlot() const
{
    std::int32_t flags = 0;
    GetFlags(flags);
    return ExpenseCurrencySlot(flags);
}

bool CExpenseRecord::operator==(const hvtable::CBaseRecord &other) const
{
    if (!IsBound() || !other.IsBound())
        return false;
    for (const int f :
         {int(fldPrivate), int(fldCategoryId), int(efClient), int(efProject), int(efExpenseType),
          int(efNotes), int(efAmount), int(efDate), int(efRate), int(efBeginOdometer),
          int(efEndOdometer), int(efPaidBy), int(efPayee), int(efPurpose)}) {
        const hvtable::CBaseField *a = Field(f);
        const hvtable::CBaseField *b = other.Field(f);
        if (!a || !b || a->Compare(*b) != 0)
            return false;
    }
    const auto *a = dynamic_cast<const hvtable::CIntegerField *>(Field(efFlags));
    const auto *b = dynamic_cast<const hvtable::CIntegerField *>(other.Field(efFlags));
    return a && b && (a->GetValue() & kComparedFlags) == (b->GetValue() & kComparedFlags);
}

int CExpenseRecord::Assign(const hvtable::CBaseRecord &other)
{
    if (!IsBound() || !other.IsBound())
        return kNotBound;
    for (int f = fldRecordId; f <= efPurpose; ++f) {
        const hvtable::CBaseField *from = other.Field(f);
        hvtable::CBaseField *to = Field(f);
        if (from && to)
            if (const int r = to->Assign(*from))
                return r;
    }
    return SetToSave(!g_bLoadingDesktopRecords);
}
