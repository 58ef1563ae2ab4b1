/*
 * Implements the integer field: Assign and Compare work only with a field of the same kind, and
 * Serialize moves the value as four bytes.
 */
#include "hvtable/IntegerField.h"

#include "SameKind.h"
#include "hvtable/Archive.h"

namespace hvtable {

int CIntegerField::Assign(const CBaseField &other)
{
    const auto *o = sameKind<CIntegerField>(*this, other);
    if (!o)
        return kTblKindMismatch;
    m_value = o->m_value;
    return kTblOk;
}

int CIntegerField::Compare(const CBaseField &other) const
{
    const auto *o = sameKind<CIntegerField>(*this, other);
    return o ? (o->m_value == m_value ? 0 : 1) : kTblKindMismatch;
}

std::unique_ptr<CBaseField> CIntegerField::Clone() const
{
    return std::make_unique<CIntegerField>(m_value);
}

void CIntegerField::Serialize(CArchive &ar)
{
    // The casts keep the bit pattern: -2 is stored as FE FF FF FF and reads back as -2.
    if (ar.IsStoring())
        ar.writeU32(std::uint32_t(m_value));
    else
        m_value = std::int32_t(ar.readU32());
}

} // namespace hvtable
