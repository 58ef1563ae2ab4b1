#pragma once

#include "hvtable/BaseField.h"

#include <cstdint>

// A single-precision value of a local table (field kind 2), which the table library does not
// supply. -1.0 is the conduit's "no value" of its numbers and the value of a new field.
class CFloatField : public hvtable::CBaseField
{
public:
    static constexpr float kNoValue = -1.0f;
    // Results of assignment from and comparison with a field of another kind.
    static constexpr int kAssignKindMismatch = 16645;  // 0x4105
    static constexpr int kCompareKindMismatch = 16646; // 0x4106

    CFloatField() = default;
    // The value rounded to single precision.
    explicit CFloatField(double value) : m_value(float(value)) {}

    const char *GetRuntimeClassName() const override { return "CFloatField"; }
    hvtable::FieldKind GetMyKind() const override { return hvtable::eFloatField; }
    // True for the no-value -1.0.
    bool IsEmpty() const override { return m_value == kNoValue; }
    // Takes a float field's value: 0; kAssignKindMismatch (nothing changes) for another kind.
    int Assign(const hvtable::CBaseField &other) override;
    // 0 equal, 1 different; kCompareKindMismatch for another kind.
    int Compare(const hvtable::CBaseField &other) const override;
    std::unique_ptr<hvtable::CBaseField> Clone() const override;
    // The value's four IEEE bytes, bit for bit.
    void Serialize(hvtable::CArchive &archive) override;

    float GetValue() const { return m_value; }
    void SetValue(double value) { m_value = float(value); }

    CFloatField &operator=(const CFloatField &other) = default;
    bool operator==(const CFloatField &other) const { return m_value == other.m_value; }
    bool operator>(const CFloatField &other) const { return m_value > other.m_value; }
    bool operator<(const CFloatField &other) const { return m_value < other.m_value; }

private:
    float m_value = kNoValue;
};
