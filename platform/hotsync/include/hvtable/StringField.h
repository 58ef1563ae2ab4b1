#pragma once

#include "hvtable/BaseField.h"

#include <string>

namespace hvtable {

// 8-bit text (Windows-1252 bytes, as the handheld and the conduit keep them).
class CStringField : public CBaseField
{
public:
    explicit CStringField(std::string value = {}) : m_value(std::move(value)) {}
    const char *GetRuntimeClassName() const override { return "CStringField"; }
    FieldKind GetMyKind() const override { return eTextField; }
    bool IsEmpty() const override { return m_value.empty(); }
    int Assign(const CBaseField &other) override;
    int Compare(const CBaseField &other) const override;
    std::unique_ptr<CBaseField> Clone() const override;
    void Serialize(CArchive &archive) override;

    const std::string &GetValue() const { return m_value; }
    void SetValue(std::string value) { m_value = std::move(value); }

private:
    std::string m_value;
};

} // namespace hvtable
