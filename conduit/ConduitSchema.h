#pragma once

#include "hvtable/BaseSchema.h"

// The head every local schema of the conduit starts with; a database's own fields follow
// from fldFirstOwn on.
enum ConduitField : int {
    fldRecordId = 0,   // integer: the handheld record id (0: not yet on the handheld)
    fldStatus = 1,     // integer: 0 unchanged, 1 added, 2 modified, 4 deleted, 8 pending
    fldPlacement = 2,  // integer
    fldPrivate = 3,    // boolean
    fldCategoryId = 4, // integer
    fldToSave = 5,     // boolean: to be written back to the desktop database
    fldFirstOwn = 6,
};

// A local schema: the head fields with their roles. Subclasses add their own fields in
// their constructors.
class CConduitSchema : public hvtable::CBaseSchema
{
protected:
    CConduitSchema()
    {
        using namespace hvtable;
        for (FieldKind kind :
             {eIntegerField, eIntegerField, eIntegerField, eBoolField, eIntegerField, eBoolField})
            AddField(kind);
        SetRolePositions(fldRecordId, fldStatus, fldPlacement, fldCategoryId, fldPrivate);
    }
};
