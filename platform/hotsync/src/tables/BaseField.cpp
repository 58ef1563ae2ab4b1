/*
 * Gives the integer, date, string and bool fields one common pattern. Assign and Compare narrow
 * the other field with sameKind and return kTblKindMismatch when that gives null; Clone builds a
 * new field from the value. Serialize serves both directions, with IsStoring choosing between
 * writing and reading, so its two branches must handle the same bytes.
 */
#include "hvtable/BaseField.h"

#include "hvtable/Archive.h"

namespace hvtable {

namespace {

// The other field as T when it is of the same kind.
template<class T> const T *sameKind(const CBaseField &self, const CBaseField &other)
{
    // Both tests count: the kinds must agree, and the cast still gives null if a class reports
    // that kind without deriving from T.
    if (other.GetMyKind() != self.GetMyKind())
        return nullptr;
    return dynamic_cast<const T *>(&other);
}

} // namespace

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
    // The result is 0 for equal and 1 for different, with no sense of less or greater, so it can't
    // drive a sort.
    return o ? (o->m_value == m_value ? 0 : 1) : kTblKindMismatch;
}

std::unique_ptr<CBaseField> CIntegerField::Clone() const
{
    return std::make_unique<CIntegerField>(m_value);
}

void CIntegerField::Serialize(CArchive &ar)
{
    // Negative values pass through unsigned form: -1 is stored as four FF bytes and comes back as
    // -1.
    if (ar.IsStoring())
        ar.writeU32(std::uint32_t(m_value));
    else
        m_value = std::int32_t(ar.readU32());
}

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
    // No length is written and reading takes all that remains, so a string must be the last thing
    // in its archive.
    if (ar.IsStoring())
        ar.writeBytes(m_value.data(), m_value.size());
    else
        m_value = ar.readBytes(ar.remaining());
}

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
    if (ar.IsStoring())
        ar.writeU8(m_value ? 1 : 0);
    else
        m_value = ar.readU8() != 0;
}

} // namespace hvtable
