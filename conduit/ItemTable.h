#pragma once

#include "ConduitTable.h"

// The local item table "Items" (schema CItemSchema), kept as items.dat. Created by class name
// when the table file is read, and directly by the item synchroniser and the desktop loaders.
class CItemTable : public CConduitTable
{
public:
    CItemTable();
    const char *GetRuntimeClassName() const override { return "CItemTable"; }

    // Appends a blank row bound to the record; the record's placement becomes the table's record
    // count. 0, or the table library's code.
    int AppendBlankRecord(hvtable::CBaseRecord &record) override;
    // Appends a copy of the source's row bound to dst (placement not set): with allFields the
    // record id, status, desktop item id and archive bit; then the name, the code, client name and
    // rate where the source has them, private and category id; finally to be saved unless the
    // desktop records are being loaded. Nothing (0) for an unbound source; otherwise 0 or the
    // first failing step's code.
    int AppendCopy(hvtable::CBaseRecord &src, hvtable::CBaseRecord &dst, bool allFields) override;
};
