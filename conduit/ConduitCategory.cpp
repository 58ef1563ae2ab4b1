/*
 * Stores the desktop id as one unsigned 32-bit word, cast back on loading.
 */
#include "ConduitCategory.h"

#include "hvtable/Archive.h"

void CConduitCategory::Serialize(hvtable::CArchive &ar)
{
    if (ar.IsStoring())
        ar.writeU32(std::uint32_t(m_desktopId));
    else
        m_desktopId = std::int32_t(ar.readU32());
}
