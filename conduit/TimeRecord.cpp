/*
 * Decides when two time records count as equal and which fields one takes from another. Flags are
 * compared only through kComparedFlags, so a difference in other flag bits does not make records
 * unequal.
 */
#include "TimeRecord.h"

namespace {

constexpr std::int32_t kComparedFlags = kTimeNoTimeSpan | kTimeTimerOn | kTimeChargeMask;

} // namespace

bool CTimeRecord::operator==(const hvtable::CBaseRecord &other) const
{
    return IsBound() && other.IsBound()
        && SameFields(other,
                      {int(fldPrivate), int(fldCategoryId), int(tfClient), int(tfProject),
                       int(tfActivity), int(tfStart), int(tfEnd), int(tfFlatFee), int(tfNotes),
                       int(tfReference)})
        && SameBits(other, tfFlags, kComparedFlags);
}

int CTimeRecord::Assign(const hvtable::CBaseRecord &other)
{
    return AssignFields(other, tfReference, -1);
}
