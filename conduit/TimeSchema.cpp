/*
 * Lays out the time table's own columns; the kinds must stay in TimeField order.
 */
#include "TimeSchema.h"

CTimeSchema::CTimeSchema()
{
    using namespace hvtable;
    for (FieldKind kind : {eTextField, eTextField, eTextField, eDateField, eDateField, eFloatField,
                           eIntegerField, eTextField, eTextField, eIntegerField})
        AddField(kind);
}
