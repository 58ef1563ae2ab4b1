#pragma once

#include "hvtable/BaseField.h"

#include <cstdint>

namespace hvtable {

// A point in time: seconds since 1970-01-01 00:00 UTC (64 bits, past 2038).
class CDateField : public CBaseField
{
public:
    explicit CDateField(std::int64_t value = 0) : m_value(value) {}
    const char *GetRuntimeClassName() const override { return "CDateField"; }
    FieldKind GetMyKind() const override { return eDateField; }
    bool IsEmpty() const override { return m_value == 0; }
    int Assign(const CBaseField &other) override;
    int Compare(const CBaseField &other) const override;
    std::unique_ptr<CBaseField> Clone() const override;
    void Serialize(CArchive &archive) override;

    std::int64_t GetValue() const { return m_value; }
    void SetValue(std::int64_t value) { m_value = value; }

private:
    std::int64_t m_value;
};

} // namespace hvtable
