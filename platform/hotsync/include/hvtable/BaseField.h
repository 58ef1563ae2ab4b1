#pragma once

#include "hvtable/RuntimeClass.h"
#include "hvtable/TableErrors.h"

#include <memory>

namespace hvtable {

// One value of a record. Each kind has its class; a table's field factory decides which
// class holds each of its schema's kinds.
class CBaseField : public CObject
{
public:
    virtual FieldKind GetMyKind() const = 0;
    // True for the kind's blank value (0, empty text, false).
    virtual bool IsEmpty() const = 0;
    // Takes the other field's value: 0, or kTblKindMismatch (nothing changes) for another kind.
    virtual int Assign(const CBaseField &other) = 0;
    // 0 when equal, 1 when different, kTblKindMismatch for another kind.
    virtual int Compare(const CBaseField &other) const = 0;
    virtual std::unique_ptr<CBaseField> Clone() const = 0;
};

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
