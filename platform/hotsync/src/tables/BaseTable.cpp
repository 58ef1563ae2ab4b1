/*
 * Stores the rows of a table as owned field objects built to match the schema, and finds, copies,
 * sorts and purges them. Callers reach rows through a CBaseRecord bound to a row number.
 * m_idFields caches pointers to the record id fields in the order of m_rows, so appending extends
 * it, while removing or reordering rows must be followed by rowsChanged().
 */
#include "hvtable/BaseTable.h"
#include "hvtable/BoolField.h"
#include "hvtable/DateField.h"
#include "hvtable/IntegerField.h"
#include "hvtable/StringField.h"

#include "TableRow.h"
#include "hvtable/BaseRecord.h"

#include <algorithm>
#include <typeinfo>

namespace hvtable {

// A null schema is replaced by a default one, so the other methods use m_schema without a check.
CBaseTable::CBaseTable(std::unique_ptr<CBaseSchema> schema, std::string tableName)
    : m_schema(schema ? std::move(schema) : std::make_unique<CBaseSchema>()),
      m_name(std::move(tableName))
{}

CBaseTable::~CBaseTable() = default;

std::unique_ptr<CBaseField> CBaseTable::ConstructProperField(FieldKind kind)
{
    switch (kind) {
    case eIntegerField:
        return std::make_unique<CIntegerField>();
    case eDateField:
        return std::make_unique<CDateField>();
    case eTextField:
        return std::make_unique<CStringField>();
    case eBoolField:
        return std::make_unique<CBoolField>();
    default:
        return nullptr;
    }
}

int CBaseTable::appendBlankRow()
{
    // The row is completed before it joins m_rows, so a kind that can't be built returns -1 and
    // leaves the table as it was.
    auto row = std::make_unique<Row>();
    for (int f = 0; f < m_schema->GetFieldCount(); ++f) {
        auto field = ConstructProperField(m_schema->GetFieldKind(f));
        if (!field || field->GetMyKind() != m_schema->GetFieldKind(f))
            return -1;
        row->fields.push_back(std::move(field));
    }
    m_rows.push_back(std::move(row));
    const int idField = m_schema->GetRecordIdField();
    // A valid cache must grow with the rows, or FindByRecordId would miss this one; an invalid
    // cache is rebuilt there.
    if (m_idFieldsValid && idField >= 0)
        m_idFields.push_back(m_rows.back()->fields[std::size_t(idField)].get());
    return int(m_rows.size()) - 1;
}

int CBaseTable::AppendBlankRecord(CBaseRecord &record)
{
    const int row = appendBlankRow();
    if (row < 0)
        return kTblNoField;
    return record.BindToRow(row);
}

int CBaseTable::AppendCopy(CBaseRecord &src, CBaseRecord &dst, bool allFields)
{
    // An unbound source is not an error: nothing is appended and dst keeps its binding.
    if (!src.IsBound())
        return kTblOk;
    if (const int r = AppendBlankRecord(dst))
        return r;
    for (int f = 0; f < m_schema->GetFieldCount(); ++f) {
        // Without allFields the new row keeps the id and status it was constructed with, and its
        // archive bit isn't copied.
        if (!allFields && (f == m_schema->GetRecordIdField() || f == m_schema->GetStatusField()))
            continue;
        CBaseField *from = src.Field(f);
        CBaseField *to = dst.Field(f);
        if (from && to) {
            if (const int r = to->Assign(*from))
                return r;
        }
    }
    if (allFields)
        dst.SetArchiveBit(src.GetArchiveBit());
    return kTblOk;
}

int CBaseTable::PurgeDeletedRecords()
{
    const int status = m_schema->GetStatusField();
    if (status < 0)
        return kTblOk;
    // The remaining rows keep their order; a row whose status field is null or not an integer
    // stays.
    const auto end = std::remove_if(m_rows.begin(), m_rows.end(), [&](const auto &row) {
        const auto *f = dynamic_cast<const CIntegerField *>(row->fields[std::size_t(status)].get());
        return f && f->GetValue() == eStatusDeleted;
    });
    m_rows.erase(end, m_rows.end());
    rowsChanged();
    return kTblOk;
}

int CBaseTable::PurgeAllRecords()
{
    m_rows.clear();
    rowsChanged();
    return kTblOk;
}

int CBaseTable::FindByRecordId(std::int32_t recordId, CBaseRecord &record) const
{
    const int idField = m_schema->GetRecordIdField();
    if (idField >= 0) {
        // A synchronisation looks up every handheld record: the id fields are read from one
        // array, and the library's own class is recognised without a dynamic cast.
        if (!m_idFieldsValid) {
            m_idFields.clear();
            for (const auto &row : m_rows)
                m_idFields.push_back(row->fields[std::size_t(idField)].get());
            m_idFieldsValid = true;
        }
        // Position i in the cache is row i, so a hit can be bound by its index; when ids repeat,
        // the first row wins.
        for (std::size_t i = 0; i < m_idFields.size(); ++i) {
            // A loaded row can contain a null field; it goes through the dynamic_cast, stays null
            // and is skipped.
            const CBaseField *field = m_idFields[i];
            const auto *f = field && typeid(*field) == typeid(CIntegerField)
                ? static_cast<const CIntegerField *>(field)
                : dynamic_cast<const CIntegerField *>(field);
            if (f && f->GetValue() == recordId)
                return record.BindToRow(int(i));
        }
    }
    record.Unbind();
    return kTblNotFound;
}

int CBaseTable::SortByStatus()
{
    const int status = m_schema->GetStatusField();
    if (status < 0)
        return kTblFieldMissing;
    // Archived, deleted and pending rows go first, then added and modified ones, then the rest.
    // The stable sort keeps the order inside a group: none, modified, deleted, added becomes
    // deleted, modified, added, none.
    const auto group = [status](const std::unique_ptr<Row> &row) {
        const auto *f = dynamic_cast<const CIntegerField *>(row->fields[std::size_t(status)].get());
        const std::int32_t s = f ? f->GetValue() : eStatusNone;
        if (row->archived || s == eStatusDeleted || s == eStatusPending)
            return 0;
        return s == eStatusAdded || s == eStatusModified ? 1 : 2;
    };
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const auto &a, const auto &b) { return group(a) < group(b); });
    rowsChanged();
    return kTblOk;
}

CBaseField *CBaseTable::GetField(int row, int field) const
{
    // Null means a position outside the table, or a field that the row doesn't hold.
    if (row < 0 || row >= GetRecordCount() || field < 0 || field >= m_schema->GetFieldCount())
        return nullptr;
    return m_rows[std::size_t(row)]->fields[std::size_t(field)].get();
}

bool CBaseTable::GetArchiveBit(int row) const
{
    return row >= 0 && row < GetRecordCount() && m_rows[std::size_t(row)]->archived;
}

bool CBaseTable::SetArchiveBit(int row, bool archived)
{
    if (row < 0 || row >= GetRecordCount())
        return false;
    m_rows[std::size_t(row)]->archived = archived;
    return true;
}

} // namespace hvtable
