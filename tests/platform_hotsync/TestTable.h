#pragma once

// A table class of the tests with a field of every kind, a float field class of its own (as
// the conduit brings one) and a category class with a value of its own.

#include "hvtable/Archive.h"
#include "hvtable/BaseRecord.h"
#include "hvtable/BaseTable.h"
#include "hvtable/StringField.h"
#include "hvtable/Tables.h"

#include <cstring>

namespace hstest {

enum TestField { fId, fStatus, fPlacement, fPrivate, fCategory, fName, fWhen, fRate, fCount };

class CTestFloatField : public hvtable::CBaseField
{
public:
    explicit CTestFloatField(float v = -1.0f) : value(v) {}
    const char *GetRuntimeClassName() const override { return "CTestFloatField"; }
    hvtable::FieldKind GetMyKind() const override { return hvtable::eFloatField; }
    bool IsEmpty() const override { return value == -1.0f; }
    int Assign(const hvtable::CBaseField &other) override
    {
        const auto *o = dynamic_cast<const CTestFloatField *>(&other);
        if (!o)
            return hvtable::kTblKindMismatch;
        value = o->value;
        return 0;
    }
    int Compare(const hvtable::CBaseField &other) const override
    {
        const auto *o = dynamic_cast<const CTestFloatField *>(&other);
        return o ? (o->value == value ? 0 : 1) : hvtable::kTblKindMismatch;
    }
    std::unique_ptr<hvtable::CBaseField> Clone() const override
    {
        return std::make_unique<CTestFloatField>(value);
    }
    void Serialize(hvtable::CArchive &ar) override
    {
        std::uint32_t bits;
        if (ar.IsStoring()) {
            std::memcpy(&bits, &value, 4);
            ar.writeU32(bits);
        } else {
            bits = ar.readU32();
            std::memcpy(&value, &bits, 4);
        }
    }
    float value;
};

class CTestSchema : public hvtable::CBaseSchema
{
public:
    CTestSchema()
    {
        using namespace hvtable;
        for (FieldKind k : {eIntegerField, eIntegerField, eIntegerField, eBoolField, eIntegerField,
                            eTextField, eDateField, eFloatField})
            AddField(k);
        SetRolePositions(fId, fStatus, fPlacement, fCategory, fPrivate);
    }
    const char *GetRuntimeClassName() const override { return "CTestSchema"; }
};

class CTestTable : public hvtable::CBaseTable
{
public:
    CTestTable() : CBaseTable(std::make_unique<CTestSchema>(), "Tests") {}
    const char *GetRuntimeClassName() const override { return "CTestTable"; }
    std::unique_ptr<hvtable::CBaseField> ConstructProperField(hvtable::FieldKind kind) override
    {
        if (kind == hvtable::eFloatField)
            return std::make_unique<CTestFloatField>();
        return CBaseTable::ConstructProperField(kind);
    }
};

// A category carrying a desktop id, kept in the table file.
class CTestCategory : public hvtable::CCategory
{
public:
    using CCategory::CCategory;
    const char *GetRuntimeClassName() const override { return "CTestCategory"; }
    std::unique_ptr<hvtable::CCategory> Clone() const override
    {
        return std::make_unique<CTestCategory>(*this);
    }
    void Serialize(hvtable::CArchive &ar) override
    {
        if (ar.IsStoring())
            ar.writeU32(std::uint32_t(desktopId));
        else
            desktopId = std::int32_t(ar.readU32());
    }
    std::int32_t desktopId = 1246576928;
};

inline void registerTestClasses()
{
    hvtable::InitTables5DLL();
    hvtable::RuntimeClass::Register<CTestTable>("CTestTable");
    hvtable::RuntimeClass::Register<CTestSchema>("CTestSchema");
    hvtable::RuntimeClass::Register<CTestFloatField>("CTestFloatField");
    hvtable::RuntimeClass::Register<CTestCategory>("CTestCategory");
}

template<class F> F *field(const hvtable::CBaseRecord &r, int i)
{
    return dynamic_cast<F *>(r.Field(i));
}

// Appends a row with these values.
inline void addRow(CTestTable &t, std::int32_t id, std::int32_t status, const std::string &name,
                   bool archived = false)
{
    hvtable::CBaseRecord r(t, 0);
    t.AppendBlankRecord(r);
    r.SetRecordId(id);
    r.SetStatus(status);
    field<hvtable::CStringField>(r, fName)->SetValue(name);
    r.SetArchiveBit(archived);
}

} // namespace hstest
