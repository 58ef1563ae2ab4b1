/*
 * Copies fields by number from one record to another through the destination field's Assign,
 * stopping at the first nonzero code.
 */
#include "ConduitTable.h"

#include "hvtable/BaseField.h"
#include "hvtable/BaseRecord.h"
#include "hvtable/TableErrors.h"

int CConduitTable::CopyField(const hvtable::CBaseRecord &from, hvtable::CBaseRecord &to, int field)
{
    const hvtable::CBaseField *a = from.Field(field);
    hvtable::CBaseField *b = to.Field(field);
    return a && b ? b->Assign(*a) : hvtable::kTblFieldMissing;
}

int CConduitTable::CopyFields(const hvtable::CBaseRecord &from, hvtable::CBaseRecord &to,
                              std::initializer_list<int> fields)
{
    // Fields copied before a failure keep their new values in `to`; nothing is rolled back.
    for (const int f : fields)
        if (const int r = CopyField(from, to, f))
            return r;
    return 0;
}
