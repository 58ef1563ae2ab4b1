/*
 * Implements the date field: Assign and Compare work only with a field of the same kind, and
 * Serialize moves the value as eight bytes.
 */
#include "hvtable/DateField.h"

#include "SameKind.h"
#include "hvtable/Archive.h"

namespace hvtable {

int CDateField::Assign(const CBaseField &other)
{
    const auto *o = sameKind<CDateField>(*this, other);
    if (!o)
        return kTblKindMismatch;
    m_value = o->m_value;
    return kTblOk;
}

int CDateField::Compare(const CBaseField &other) const
{
    const auto *o = sameKind<CDateField>(*this, other);
    // 0 means equal and 1 different; the result doesn't say which date is later.
    return o ? (o->m_value == m_value ? 0 : 1) : kTblKindMismatch;
}

std::unique_ptr<CBaseField> CDateField::Clone() const
{
    return std::make_unique<CDateField>(m_value);
}

void CDateField::Serialize(CArchive &ar)
{
    if (ar.IsStoring())
        ar.writeU64(std::uint64_t(m_value));
    else
        m_value = std::int64_t(ar.readU64());
}

} // namespace hvtable
