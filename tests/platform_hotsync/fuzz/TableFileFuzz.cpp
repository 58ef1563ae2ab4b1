// libFuzzer target: the local table file reader on any bytes, once as they are and once with
// a correct checksum appended, so that the parser behind the checksum is reached too. A file
// that parses must load into a table or be refused, and what loads must save and read back.

#include "hvtable/Archive.h"
#include "hvtable/BaseTable.h"
#include "hvtable/TableFile.h"
#include "hvtable/Tables.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class FuzzFloatField : public hvtable::CBaseField
{
public:
    const char *GetRuntimeClassName() const override { return "CFloatField"; }
    hvtable::FieldKind GetMyKind() const override { return hvtable::eFloatField; }
    bool IsEmpty() const override { return bits == 0; }
    int Assign(const hvtable::CBaseField &) override { return 0; }
    int Compare(const hvtable::CBaseField &) const override { return 0; }
    std::unique_ptr<hvtable::CBaseField> Clone() const override
    {
        return std::make_unique<FuzzFloatField>(*this);
    }
    void Serialize(hvtable::CArchive &ar) override
    {
        if (ar.IsStoring())
            ar.writeU32(bits);
        else
            bits = ar.readU32();
    }
    std::uint32_t bits = 0;
};

class FuzzSchema : public hvtable::CBaseSchema
{
public:
    FuzzSchema()
    {
        using namespace hvtable;
        for (FieldKind k : {eIntegerField, eIntegerField, eIntegerField, eBoolField, eIntegerField,
                            eTextField, eDateField, eFloatField})
            AddField(k);
        SetRolePositions(0, 1, 2, 4, 3);
    }
    const char *GetRuntimeClassName() const override { return "FuzzSchema"; }
};

class FuzzTable : public hvtable::CBaseTable
{
public:
    FuzzTable() : CBaseTable(std::make_unique<FuzzSchema>(), "Fuzz") {}
    const char *GetRuntimeClassName() const override { return "FuzzTable"; }
    std::unique_ptr<hvtable::CBaseField> ConstructProperField(hvtable::FieldKind kind) override
    {
        if (kind == hvtable::eFloatField)
            return std::make_unique<FuzzFloatField>();
        return CBaseTable::ConstructProperField(kind);
    }
};

void check(const std::vector<std::uint8_t> &bytes)
{
    hvtable::TableFileData parsed;
    if (!hvtable::TableFileData::parse(bytes.data(), bytes.size(), parsed))
        return;
    const std::vector<std::uint8_t> again = parsed.serialize();
    hvtable::TableFileData reparsed;
    if (!hvtable::TableFileData::parse(again.data(), again.size(), reparsed))
        std::abort();
    FuzzTable table;
    if (table.ReadFromBytes(bytes.data(), bytes.size()) != 0)
        return;
    table.SortByStatus();
    table.PurgeDeletedRecords();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    hvtable::InitTables5DLL();
    hvtable::RuntimeClass::Register<FuzzTable>("FuzzTable");
    hvtable::RuntimeClass::Register<FuzzSchema>("FuzzSchema");
    hvtable::RuntimeClass::Register<FuzzFloatField>("CFloatField");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    check(bytes);
    const std::uint32_t crc = hvtable::crc32(data, size);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(std::uint8_t(crc >> (8 * i)));
    check(bytes);
    return 0;
}
