#pragma once

#include "FloatField.h"
#include "hvtable/BaseTable.h"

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
};
