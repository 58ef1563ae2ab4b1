/*
 * Implements the string field: Assign and Compare work only with a field of the same kind, and
 * Serialize moves the bare bytes.
 */
#include "hvtable/StringField.h"

#include "SameKind.h"
#include "hvtable/Archive.h"

namespace hvtable {

int CStringField::Assign(const CBaseField &other)
{
    const auto *o = sameKind<CStringField>(*this, other);
    if (!o)
        return kTblKindMismatch;
    m_value = o->m_value;
    return kTblOk;
}

int CStringField::Compare(const CBaseField &other) const
{
    const auto *o = sameKind<CStringField>(*this, other);
    return o ? (o->m_value == m_value ? 0 : 1) : kTblKindMismatch;
}

std::unique_ptr<CBaseField> CStringField::Clone() const
{
    return std::make_unique<CStringField>(m_value);
}

void CStringField::Serialize(CArchive &ar)
{
    // No length is stored and reading takes all remaining bytes, so nothing may follow the string
    // in its archive.
    if (ar.IsStoring())
        ar.writeBytes(m_value.data(), m_value.size());
    else
        m_value = ar.readBytes(ar.remaining());
}

} // namespace hvtable
