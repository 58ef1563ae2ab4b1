/*
 * Creates the local time table and duplicates time records within it or from another table. A copy
 * first gets a blank row, then its fields group by group.
 */
#include "TimeTable.h"

#include "ConduitRecord.h"
#include "TimeSchema.h"

CTimeTable::CTimeTable() : CConduitTable(std::make_unique<CTimeSchema>(), "Time") {}

int CTimeTable::AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields)
{
    if (!src.IsBound())
        return 0;
    // The row exists from here on, so a later failing copy returns its code with the row already
    // appended.
    if (const int r = AppendBlankRecord(dst))
        return r;
    auto &s = static_cast<CConduitRecord &>(src);
    auto &d = static_cast<CConduitRecord &>(dst);
    if (allFields) {
        if (const int r = CopyFields(s, d, {fldRecordId, fldStatus, tfTimeId}))
            return r;
        d.SetArchiveBit(s.GetArchiveBit());
    }
    if (const int r = CopyFields(s, d, {tfStart, tfEnd}))
        return r;
    // Texts that src lacks are skipped, leaving the blank row's state.
    for (const int f : {tfClient, tfProject, tfActivity, tfNotes, tfReference})
        if (s.HasString(f))
            if (const int r = CopyField(s, d, f))
                return r;
    if (s.IsFloatSet(tfFlatFee))
        if (const int r = CopyField(s, d, tfFlatFee))
            return r;
    if (const int r = CopyFields(s, d, {tfFlags, fldPrivate, fldCategoryId}))
        return r;
    return d.SetToSave(!g_bLoadingDesktopRecords);
}
