#include "TimeRecord.h"

#include "hvtable/IntegerField.h"

namespace {

constexpr std::int32_t kComparedFlags = kTimeNoTimeSpan | kTimeTimerOn | kTimeChargeMask;

} // namespace

bool CTimeRecord::operator==(const hvtable::CBaseRecord &other) const
{
    if (!IsBound() || !other.IsBound())
        return false;
    for (const int f :
         {int(fldPrivate), int(fldCategoryId), int(tfClient), int(tfProject), int(tfActivity),
          int(tfStart), int(tfEnd), int(tfFlatFee), int(tfNotes), int(tfReference)}) {
        const hvtable::CBaseField *a = Field(f);
        const hvtable::CBaseField *b = other.Field(f);
        if (!a || !b || a->Compare(*b) != 0)
            return false;
    }
    const auto *a = dynamic_cast<const hvtable::CIntegerField *>(Field(tfFlags));
    const auto *b = dynamic_cast<const hvtable::CIntegerField *>(other.Field(tfFlags));
    return a && b && (a->GetValue() & kComparedFlags) == (b->GetValue() & kComparedFlags);
}

int CTimeRecord::Assign(const hvtable::CBaseRecord &other)
{
    if (!IsBound() || !other.IsBound())
        return -1;
    for (int f = fldRecordId; f <= tfReference; ++f) {
        const hvtable::CBaseField *from = other.Field(f);
        hvtable::CBaseField *to = Field(f);
        if (from && to)
            if (const int r = to->Assign(*from))
                return r;
    }
    return SetToSave(!g_bLoadingDesktopRecords);
}
