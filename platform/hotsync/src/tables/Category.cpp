/*
 * Builds and copies categories, cutting names to kMaxNameLength bytes.
 */
#include "hvtable/Category.h"

namespace hvtable {

// Only the low eight bits of id are kept: 300 becomes 44.
CCategory::CCategory(int index, int id, std::string name, bool nameChanged)
    : m_index(index), m_id(id & 0xFF), m_nameChanged(nameChanged)
{
    SetName(name);
}

void CCategory::SetName(const std::string &name)
{
    m_name = name.substr(0, kMaxNameLength);
}

std::unique_ptr<CCategory> CCategory::Clone() const
{
    return std::make_unique<CCategory>(*this);
}

} // namespace hvtable
