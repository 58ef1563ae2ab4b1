#include "TimeTable.h"

#include "ConduitRecord.h"
#include "TimeSchema.h"

#include <initializer_list>

namespace {

int copyField(const CConduitRecord &from, CConduitRecord &to, int field)
{
    const hvtable::CBaseField *a = from.Field(field);
    hvtable::CBaseField *b = to.Field(field);
    return a && b ? b->Assign(*a) : hvtable::kTblFieldMissing;
}

int copyFields(const CConduitRecord &from, CConduitRecord &to, std::initializer_list<int> fields)
{
    for (const int f : fields)
        if (const int r = copyField(from, to, f))
            return r;
    return 0;
}

} // namespace

CTimeTable::CTimeTable() : CConduitTable(std::make_unique<CTimeSchema>(), "Time") {}

int CTimeTable::AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields)
{
    if (!src.IsBound())
        return 0;
    if (const int r = AppendBlankRecord(dst))
        return r;
    auto &s = static_cast<CConduitRecord &>(src);
    auto &d = static_cast<CConduitRecord &>(dst);
    if (allFields) {
        if (const int r = copyFields(s, d, {fldRecordId, fldStatus, tfTimeId}))
            return r;
        d.SetArchiveBit(s.GetArchiveBit());
    }
    if (const int r = copyFields(s, d, {tfStart, tfEnd}))
        return r;
    for (const int f : {tfClient, tfProject, tfActivity, tfNotes, tfReference})
        if (s.HasString(f))
            if (const int r = copyField(s, d, f))
                return r;
    if (s.IsFloatSet(tfFlatFee))
        if (const int r = copyField(s, d, tfFlatFee))
            return r;
    if (const int r = copyFields(s, d, {tfFlags, fldPrivate, fldCategoryId}))
        return r;
    return d.SetToSave(!g_bLoadingDesktopRecords);
}
