#pragma once

#include "hvtable/BaseField.h"
#include "hvtable/RuntimeClass.h"

#include <cstddef>
#include <cstdint>

namespace hvtable {

class CBaseTable;

// A view of one row of a table. Constructed on a table and bound to a row by the table, an
// iterator or BindToRow; an unbound record has no values: its accessors give
// kTblFieldMissing. The change-tracking mode is kept for subclasses, which decide what it
// means.
class CBaseRecord : public CObject
{
public:
    CBaseRecord(CBaseTable &table, std::uint16_t changeMode);
    const char *GetRuntimeClassName() const override { return "CBaseRecord"; }

    CBaseTable &GetTable() const { return *m_table; }
    bool IsBound() const { return m_row >= 0; }
    int GetRow() const { return m_row; }
    // 0, or kTblFieldMissing (the record is then unbound) for a row outside the table.
    int BindToRow(int row);
    void Unbind() { m_row = -1; }
    // The field object at a schema position; null when unbound or outside the schema.
    CBaseField *Field(int field) const;

    std::uint16_t GetChangeMode() const { return m_changeMode; }
    void SetChangeMode(std::uint16_t mode) { m_changeMode = mode; }

    // Every field equal by the fields' comparison; false when either record is unbound.
    virtual bool operator==(const CBaseRecord &other) const;
    // Takes every field the two records share: 0, or kTblFieldMissing when either is unbound.
    virtual int Assign(const CBaseRecord &other);
    // Bytes of the record's values (text by its length).
    virtual std::size_t RawSize() const;

    // The schema's role fields: 0, or kTblFieldMissing.
    int GetRecordId(std::int32_t &id) const { return getInteger(roleRecordId(), id); }
    int SetRecordId(std::int32_t id) { return setInteger(roleRecordId(), id); }
    int GetStatus(std::int32_t &status) const { return getInteger(roleStatus(), status); }
    int SetStatus(std::int32_t status) { return setInteger(roleStatus(), status); }
    int GetPlacement(std::int32_t &p) const { return getInteger(rolePlacement(), p); }
    int SetPlacement(std::int32_t p) { return setInteger(rolePlacement(), p); }
    int GetCategoryId(std::int32_t &id) const { return getInteger(roleCategory(), id); }
    int SetCategoryId(std::int32_t id) { return setInteger(roleCategory(), id); }
    int GetPrivate(bool &value) const;
    int SetPrivate(bool value);
    // The row's archive bit: false when unbound.
    bool GetArchiveBit() const;
    int SetArchiveBit(bool archived);

protected:
    int getInteger(int field, std::int32_t &value) const;
    int setInteger(int field, std::int32_t value);

private:
    int roleRecordId() const;
    int roleStatus() const;
    int rolePlacement() const;
    int roleCategory() const;
    CBaseTable *m_table;
    int m_row = -1;
    std::uint16_t m_changeMode;
};

} // namespace hvtable
