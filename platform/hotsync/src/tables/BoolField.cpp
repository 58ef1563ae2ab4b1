/*
 * Implements the bool field: Assign and Compare accept only a field of the same kind, and
 * Serialize uses one byte.
 */
#include "hvtable/BoolField.h"

#include "SameKind.h"
#include "hvtable/Archive.h"

namespace hvtable {

int CBoolField::Assign(const CBaseField &other)
{
    const auto *o = sameKind<CBoolField>(*this, other);
    if (!o)
        return kTblKindMismatch;
    m_value = o->m_value;
    return kTblOk;
}

int CBoolField::Compare(const CBaseField &other) const
{
    const auto *o = sameKind<CBoolField>(*this, other);
    return o ? (o->m_value == m_value ? 0 : 1) : kTblKindMismatch;
}

std::unique_ptr<CBaseField> CBoolField::Clone() const
{
    return std::make_unique<CBoolField>(m_value);
}

void CBoolField::Serialize(CArchive &ar)
{
    // Written as 0 or 1, but any non-zero byte reads back as true.
    if (ar.IsStoring())
        ar.writeU8(m_value ? 1 : 0);
    else
        m_value = ar.readU8() != 0;
}

} // namespace hvtable
