#pragma once

#include "hvtable/RuntimeClass.h"
#include "hvtable/TableErrors.h"

#include <vector>

namespace hvtable {

// The fields of a table's records (their kinds, in order) and which of them hold the record
// id, the status, the placement, the category id and the private flag (-1: none).
// Subclasses define their fields in their constructor.
class CBaseSchema : public CObject
{
public:
    const char *GetRuntimeClassName() const override { return "CBaseSchema"; }

    int GetFieldCount() const { return int(m_kinds.size()); }
    // The kind of a field; 0 for a position outside the schema.
    FieldKind GetFieldKind(int field) const;

    int GetRecordIdField() const { return m_recordId; }
    int GetStatusField() const { return m_status; }
    int GetPlacementField() const { return m_placement; }
    int GetCategoryField() const { return m_category; }
    int GetPrivateField() const { return m_private; }

    // Used by the file reader, and by subclasses in their constructors.
    void AddField(FieldKind kind) { m_kinds.push_back(kind); }
    void SetRolePositions(int recordId, int status, int placement, int category,
                          int privateField = -1);

private:
    std::vector<FieldKind> m_kinds;
    int m_recordId = -1;
    int m_status = -1;
    int m_placement = -1;
    int m_category = -1;
    int m_private = -1;
};

} // namespace hvtable
