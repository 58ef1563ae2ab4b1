#pragma once

#include "hvtable/BaseField.h"

#include <cstdint>

namespace hvtable {

class CBoolField : public CBaseField
{
public:
    explicit CBoolField(bool value = false) : m_value(value) {}
    const char *GetRuntimeClassName() const override { return "CBoolField"; }
    FieldKind GetMyKind() const override { return eBoolField; }
    bool IsEmpty() const override { return !m_value; }
    int Assign(const CBaseField &other) override;
    int Compare(const CBaseField &other) const override;
    std::unique_ptr<CBaseField> Clone() const override;
    void Serialize(CArchive &archive) override;

    bool GetValue() const { return m_value; }
    void SetValue(bool value) { m_value = value; }

private:
    bool m_value;
};

} // namespace hvtable
