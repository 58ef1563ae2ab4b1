#pragma once

#include "ConduitSchema.h"

// The local item table's own fields, after the common head (record id, status, placement,
// private, category id = the item kind, to be saved).
enum ItemField : int {
    ifName = fldFirstOwn, // text
    ifCode = 7,           // text
    ifClientName = 8,     // text: a project's client, else empty
    ifRate = 9,           // float (single precision); -1.0 for none
    ifItemId = 10,        // integer: the item's key in its desktop table (0: none known)
};

// The schema of the local item table "Items" (items.dat): 11 fields.
class CItemSchema : public CConduitSchema
{
public:
    CItemSchema()
    {
        using namespace hvtable;
        for (FieldKind kind : {eTextField, eTextField, eTextField, eFloatField, eIntegerField})
            AddField(kind);
    }
    const char *GetRuntimeClassName() const override { return "CItemSchema"; }
};
