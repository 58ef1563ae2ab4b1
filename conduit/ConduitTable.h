#pragma once

#include "FloatField.h"
#include "hvtable/BaseTable.h"

#include <initializer_list>

// A local table of the conduit: its field factory makes a CFloatField for every float field
// and leaves the other kinds to the table library.
class CConduitTable : public hvtable::CBaseTable
{
public:
    using CBaseTable::CBaseTable;

    std::unique_ptr<hvtable::CBaseField> ConstructProperField(hvtable::FieldKind kind) override
    {
        if (kind == hvtable::eFloatField)
            return std::make_unique<CFloatField>();
        return CBaseTable::ConstructProperField(kind);
    }

protected:
    // The field of `from` assigned to the same field of `to`: 0, the assignment's code, or
    // kTblFieldMissing when either record lacks the field.
    static int CopyField(const hvtable::CBaseRecord &from, hvtable::CBaseRecord &to, int field);
    // CopyField for each field in turn: 0, or the first failure's code (the rest not copied).
    static int CopyFields(const hvtable::CBaseRecord &from, hvtable::CBaseRecord &to,
                          std::initializer_list<int> fields);
};
