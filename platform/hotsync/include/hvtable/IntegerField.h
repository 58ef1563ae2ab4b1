#pragma once

#include "hvtable/BaseField.h"

#include <cstdint>

namespace hvtable {

// A 32-bit integer.
class CIntegerField : public CBaseField
{
public:
    explicit CIntegerField(std::int32_t value = 0) : m_value(value) {}
    const char *GetRuntimeClassName() const override { return "CIntegerField"; }
    FieldKind GetMyKind() const override { return eIntegerField; }
    bool IsEmpty() const override { return m_value == 0; }
    int Assign(const CBaseField &other) override;
    int Compare(const CBaseField &other) const override;
    std::unique_ptr<CBaseField> Clone() const override;
    void Serialize(CArchive &archive) override;

    std::int32_t GetValue() const { return m_value; }
    void SetValue(std::int32_t value) { m_value = value; }

private:
    std::int32_t m_value;
};

} // namespace hvtable
