/*
 * Holds the kind of each column and the positions of columns with special roles; users of a role
 * treat a negative position as absent.
 */
#include "hvtable/BaseSchema.h"

namespace hvtable {

FieldKind CBaseSchema::GetFieldKind(int field) const
{
    // Out of range gives kind 0, which tableValueSize reports as unknown.
    if (field < 0 || field >= GetFieldCount())
        return FieldKind(0);
    return m_kinds[std::size_t(field)];
}

void CBaseSchema::SetRolePositions(int recordId, int status, int placement, int category,
                                   int privateField)
{
    m_recordId = recordId;
    m_status = status;
    m_placement = placement;
    m_category = category;
    m_private = privateField;
}

} // namespace hvtable
