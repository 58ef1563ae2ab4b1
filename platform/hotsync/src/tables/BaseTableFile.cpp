// Reading and writing a table's file (the format of TableFile.h).

#include "hvtable/BaseTable.h"

#include "AtomicFile.h"
#include "TableRow.h"
#include "hvtable/Archive.h"
#include "hvtable/TableFile.h"

namespace hvtable {

// Converts between a live table and the plain TableFileData. load expects data that
// TableFileData::parse accepted, since it relies on each row having one value per column.
class TableFileAccess
{
public:
    static TableFileData save(const CBaseTable &table);
    static bool load(CBaseTable &table, const TableFileData &data);

private:
    static bool loadCategories(CCategoryMgr &mgr, const TableFileData &data);
};

TableFileData TableFileAccess::save(const CBaseTable &table)
{
    TableFileData d;
    const CBaseSchema &schema = table.GetSchema();
    d.tableClass = table.GetRuntimeClassName();
    d.schemaClass = schema.GetRuntimeClassName();
    d.tableName = table.GetTableName();
    // load compares the roles in this same order, so both arrays must change together.
    const int roles[5] = {schema.GetRecordIdField(), schema.GetStatusField(),
                          schema.GetPlacementField(), schema.GetCategoryField(),
                          schema.GetPrivateField()};
    // A role the schema lacks is negative here and is stored as kNoRole.
    for (int i = 0; i < 5; ++i)
        d.roles[i] = roles[i] < 0 ? TableFileData::kNoRole : std::uint16_t(roles[i]);
    for (int f = 0; f < schema.GetFieldCount(); ++f) {
        const CBaseField *sample = table.GetRecordCount() ? table.GetField(0, f) : nullptr;
        d.fields.push_back({schema.GetFieldKind(f), sample ? sample->GetRuntimeClassName() : ""});
    }
    for (int i = 0; i < table.GetCategoryMgr().GetCount(); ++i) {
        CCategory *c = table.GetCategoryMgr().GetAt(i);
        TableFileData::Category fc{c->GetRuntimeClassName(),
                                   std::uint8_t(c->GetIndex()),
                                   std::uint8_t(c->GetId()),
                                   c->IsNameChanged(),
                                   c->GetName(),
                                   {}};
        // Whatever the category's own Serialize writes goes into extra, and loadCategories must
        // consume exactly those bytes.
        CArchive ar(fc.extra);
        c->Serialize(ar);
        d.categories.push_back(std::move(fc));
    }
    for (const auto &row : table.m_rows) {
        TableFileData::Row out;
        out.archived = row->archived;
        for (std::size_t f = 0; f < row->fields.size(); ++f) {
            TableFileData::Value v;
            if (CBaseField *field = row->fields[f].get()) {
                v.present = true;
                // Each value gets its own archive, because a string field stores no length and
                // reads to the end of its bytes.
                CArchive ar(v.bytes);
                field->Serialize(ar);
                // Row 0 may hold no field in this column, so the first field found later supplies
                // the class name.
                if (d.fields[f].className.empty())
                    d.fields[f].className = field->GetRuntimeClassName();
            }
            out.values.push_back(std::move(v));
        }
        d.rows.push_back(std::move(out));
    }
    return d;
}

bool TableFileAccess::loadCategories(CCategoryMgr &mgr, const TableFileData &data)
{
    for (const TableFileData::Category &fc : data.categories) {
        auto c = RuntimeClass::Create<CCategory>(fc.className);
        if (!c)
            return false;
        c->SetIndex(fc.index);
        c->SetId(fc.id);
        c->SetName(fc.name);
        c->SetNameChanged(fc.nameChanged);
        CArchive ar(fc.extra.data(), fc.extra.size());
        c->Serialize(ar);
        // Left-over bytes count as failure just like missing ones, since both mean that class and
        // data disagree. Add also refuses a repeated or out-of-range index.
        if (ar.failed() || !ar.atEnd() || mgr.Add(std::move(c)) != kTblOk)
            return false;
    }
    return true;
}

// Builds categories and rows aside and hands them to the table only after every check has passed,
// so a false result leaves the table as it was.
bool TableFileAccess::load(CBaseTable &table, const TableFileData &d)
{
    const CBaseSchema &schema = table.GetSchema();
    const int roles[5] = {schema.GetRecordIdField(), schema.GetStatusField(),
                          schema.GetPlacementField(), schema.GetCategoryField(),
                          schema.GetPrivateField()};
    // The file must match the live table in class names, column count, role positions and kinds;
    // no conversion is attempted.
    if (d.tableClass != table.GetRuntimeClassName() || d.schemaClass != schema.GetRuntimeClassName()
        || int(d.fields.size()) != schema.GetFieldCount())
        return false;
    for (int i = 0; i < 5; ++i) {
        if (d.roles[i] != (roles[i] < 0 ? TableFileData::kNoRole : std::uint16_t(roles[i])))
            return false;
    }
    for (int f = 0; f < schema.GetFieldCount(); ++f) {
        if (d.fields[std::size_t(f)].kind != schema.GetFieldKind(f))
            return false;
    }
    CCategoryMgr categories;
    if (!loadCategories(categories, d))
        return false;
    std::vector<std::unique_ptr<CBaseTable::Row>> rows;
    for (const TableFileData::Row &in : d.rows) {
        auto row = std::make_unique<CBaseTable::Row>();
        row->archived = in.archived;
        for (std::size_t f = 0; f < in.values.size(); ++f) {
            std::unique_ptr<CBaseField> field;
            // An absent value becomes a null entry, which keeps later columns at their positions.
            if (in.values[f].present) {
                field = RuntimeClass::Create<CBaseField>(d.fields[f].className);
                // The class name comes from the file, so the created field's kind is checked
                // against the column before it reads any bytes.
                if (!field || field->GetMyKind() != d.fields[f].kind)
                    return false;
                CArchive ar(in.values[f].bytes.data(), in.values[f].bytes.size());
                field->Serialize(ar);
                if (ar.failed() || !ar.atEnd())
                    return false;
            }
            row->fields.push_back(std::move(field));
        }
        rows.push_back(std::move(row));
    }
    table.m_rows = std::move(rows);
    // The old rows are gone, and with them the fields that m_idFields pointed to.
    table.rowsChanged();
    table.m_categories = categories;
    return true;
}

int CBaseTable::ReadFrom(const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    bool missing = false;
    // missing separates an absent file from one that can't be read; damaged content also ends as
    // kTblFileUnreadable.
    if (!hvhs::readWholeFile(path, bytes, &missing))
        return missing ? kTblFileMissing : kTblFileUnreadable;
    return ReadFromBytes(bytes.data(), bytes.size());
}

int CBaseTable::ReadFromBytes(const std::uint8_t *data, std::size_t size)
{
    TableFileData parsed;
    if (!TableFileData::parse(data, size, parsed))
        return kTblFileUnreadable;
    return TableFileAccess::load(*this, parsed) ? kTblOk : kTblFileUnreadable;
}

int CBaseTable::SaveTo(const std::string &path) const
{
    // The complete image is built in memory before anything is written.
    const std::vector<std::uint8_t> bytes = TableFileAccess::save(*this).serialize();
    return hvhs::writeFileAtomically(path, bytes) ? kTblOk : kTblFileNotWritten;
}

// Unlike ReadFrom, this takes the table class from the file: parse, create the named class, then
// load, which still checks the new table's schema against the data. The table is returned only on
// kTblOk; code may be null.
std::unique_ptr<CBaseTable> CBaseTable::CreateFromFile(const std::string &path, int *code)
{
    std::vector<std::uint8_t> bytes;
    bool missing = false;
    TableFileData data;
    // This start value covers a failed parse and a Create that gives null, as neither branch sets
    // result then.
    int result = kTblFileUnreadable;
    std::unique_ptr<CBaseTable> table;
    if (!hvhs::readWholeFile(path, bytes, &missing))
        result = missing ? kTblFileMissing : kTblFileUnreadable;
    else if (TableFileData::parse(bytes.data(), bytes.size(), data)
             && (table = RuntimeClass::Create<CBaseTable>(data.tableClass)))
        result = TableFileAccess::load(*table, data) ? kTblOk : kTblFileUnreadable;
    if (code)
        *code = result;
    return result == kTblOk ? std::move(table) : nullptr;
}

} // namespace hvtable
