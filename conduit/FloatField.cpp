/*
 * Holds one float and lets it be assigned, compared, cloned and archived through the general field
 * interface.
 */
#include "FloatField.h"

#include "hvtable/Archive.h"

#include <cstring>

namespace {

// Tests the reported kind and the real class, so another class of the same kind counts as a
// mismatch too.
const CFloatField *asFloat(const hvtable::CBaseField &other)
{
    if (other.GetMyKind() != hvtable::eFloatField)
        return nullptr;
    return dynamic_cast<const CFloatField *>(&other);
}

} // namespace

int CFloatField::Assign(const hvtable::CBaseField &other)
{
    const CFloatField *f = asFloat(other);
    if (!f)
        return kAssignKindMismatch;
    m_value = f->m_value;
    return 0;
}

int CFloatField::Compare(const hvtable::CBaseField &other) const
{
    const CFloatField *f = asFloat(other);
    if (!f)
        return kCompareKindMismatch;
    // Exact comparison, without tolerance or order; a NaN differs even from itself.
    return f->m_value == m_value ? 0 : 1;
}

std::unique_ptr<hvtable::CBaseField> CFloatField::Clone() const
{
    auto copy = std::make_unique<CFloatField>();
    copy->m_value = m_value;
    return copy;
}

void CFloatField::Serialize(hvtable::CArchive &ar)
{
    std::uint32_t bits = 0;
    if (ar.IsStoring()) {
        // Copies the bits without converting the number: -1.0 is stored as 0xBF800000.
        std::memcpy(&bits, &m_value, sizeof bits);
        ar.writeU32(bits);
    } else {
        bits = ar.readU32();
        std::memcpy(&m_value, &bits, sizeof bits);
    }
}
