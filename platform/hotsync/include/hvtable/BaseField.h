#pragma once

#include "hvtable/RuntimeClass.h"
#include "hvtable/TableErrors.h"

#include <memory>

namespace hvtable {

// One value of a record. Each kind has its class; a table's field factory decides which
// class holds each of its schema's kinds.
class CBaseField : public CObject
{
public:
    virtual FieldKind GetMyKind() const = 0;
    // True for the kind's blank value (0, empty text, false).
    virtual bool IsEmpty() const = 0;
    // Takes the other field's value: 0, or kTblKindMismatch (nothing changes) for another kind.
    virtual int Assign(const CBaseField &other) = 0;
    // 0 when equal, 1 when different, kTblKindMismatch for another kind.
    virtual int Compare(const CBaseField &other) const = 0;
    virtual std::unique_ptr<CBaseField> Clone() const = 0;
};

} // namespace hvtable
