/*
 * Adds item records to the local table, either blank or as copies of another record's row. The two
 * ways differ in placement: only AppendBlankRecord assigns one.
 */
#include "ItemTable.h"

#include "ConduitRecord.h"
#include "ItemSchema.h"

CItemTable::CItemTable() : CConduitTable(std::make_unique<CItemSchema>(), "Items") {}

int CItemTable::AppendBlankRecord(hvtable::CBaseRecord &record)
{
    if (const int r = CConduitTable::AppendBlankRecord(record))
        return r;
    // The count is taken after the append, so a new record is placed last.
    return record.SetPlacement(GetRecordCount());
}

int CItemTable::AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields)
{
    if (!src.IsBound())
        return 0;
    // The base version is called on purpose: this class's override would set a placement as well.
    if (const int r = CConduitTable::AppendBlankRecord(dst))
        return r;
    const auto *source = dynamic_cast<const CConduitRecord *>(&src);
    if (!source)
        return hvtable::kTblFieldMissing;
    const CConduitRecord &s = *source;
    // Without allFields the copy carries the item's content but not its identity or state.
    if (allFields) {
        for (int f : {int(fldRecordId), int(fldStatus), int(ifItemId)})
            if (const int r = CopyField(s, dst, f))
                return r;
        if (const int r = dst.SetArchiveBit(s.GetArchiveBit()))
            return r;
    }
    if (const int r = CopyField(s, dst, ifName))
        return r;
    // Optional fields that the source lacks are skipped and keep the blank row's value.
    if (s.HasString(ifCode))
        if (const int r = CopyField(s, dst, ifCode))
            return r;
    if (s.HasString(ifClientName))
        if (const int r = CopyField(s, dst, ifClientName))
            return r;
    if (s.IsFloatSet(ifRate))
        if (const int r = CopyField(s, dst, ifRate))
            return r;
    for (int f : {int(fldPrivate), int(fldCategoryId)})
        if (const int r = CopyField(s, dst, f))
            return r;
    auto *d = dynamic_cast<CConduitRecord *>(&dst);
    // Records that are just being loaded from the desktop must not be marked, or they would all be
    // written back.
    return d ? d->SetToSave(!g_bLoadingDesktopRecords) : hvtable::kTblFieldMissing;
}
