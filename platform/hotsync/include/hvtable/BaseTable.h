#pragma once

#include "hvtable/BaseField.h"
#include "hvtable/BaseSchema.h"
#include "hvtable/CategoryMgr.h"
#include "hvtable/RuntimeClass.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hvtable {

class CBaseRecord;

// A local table: rows of fields as the schema defines them, an archive bit per row (outside
// the fields), the table's own category manager, and its file. Subclasses give the schema,
// the name and the field classes, and may override how blank rows and copies are made.
// Records (CBaseRecord) bound to rows by position see the rows that purges and sorts leave.
class CBaseTable : public CObject
{
public:
    CBaseTable(std::unique_ptr<CBaseSchema> schema, std::string tableName);
    ~CBaseTable() override;
    const char *GetRuntimeClassName() const override { return "CBaseTable"; }

    const CBaseSchema &GetSchema() const { return *m_schema; }
    const std::string &GetTableName() const { return m_name; }
    CCategoryMgr &GetCategoryMgr() { return m_categories; }
    const CCategoryMgr &GetCategoryMgr() const { return m_categories; }

    int GetRecordCount() const { return int(m_rows.size()); }

    // Replaces rows and categories by those of a table file written by SaveTo for a table of
    // the same class and schema: 0; kTblFileMissing when there is no file; kTblFileUnreadable
    // for anything else (damaged, another class, a field class that is not registered). On
    // failure the table is unchanged.
    int ReadFrom(const std::string &path);
    // The same from a file's bytes: 0 or kTblFileUnreadable.
    int ReadFromBytes(const std::uint8_t *data, std::size_t size);
    // Writes the table file atomically: 0 or kTblFileNotWritten (the old file stays).
    int SaveTo(const std::string &path) const;
    // A table of the class the file names, read from it; null with the code when that fails.
    static std::unique_ptr<CBaseTable> CreateFromFile(const std::string &path, int *code);

    // Removes the rows whose status is deleted (4), or all rows. 0.
    int PurgeDeletedRecords();
    int PurgeAllRecords();
    // Binds the record to the first row with that record id: 0, or kTblNotFound.
    int FindByRecordId(std::int32_t recordId, CBaseRecord &record) const;
    // Reorders the rows, keeping their order within each group: first those to remove from
    // the handheld (archived, deleted or pending), then those to send (added or modified),
    // then the rest. 0, or kTblFieldMissing without a status field.
    int SortByStatus();

    // The field object for a schema kind in a new row; the library's classes by default, null
    // for the float kind, which the library does not supply.
    virtual std::unique_ptr<CBaseField> ConstructProperField(FieldKind kind);
    // Appends a row of blank fields and binds the record to it: 0, or kTblNoField.
    virtual int AppendBlankRecord(CBaseRecord &record);
    // Appends a copy of the source's row and binds dst to it. Without allFields the record id,
    // the status and the archive bit stay blank. An unbound source appends nothing (0).
    virtual int AppendCopy(CBaseRecord &src, CBaseRecord &dst, bool allFields);

    // Row access for records: null / false outside the table.
    CBaseField *GetField(int row, int field) const;
    bool GetArchiveBit(int row) const;
    bool SetArchiveBit(int row, bool archived);

private:
    struct Row;
    std::unique_ptr<CBaseSchema> m_schema;
    std::string m_name;
    CCategoryMgr m_categories;
    std::vector<std::unique_ptr<Row>> m_rows;
    // The record-id field of each row, in row order, for FindByRecordId; made again after the
    // rows are removed, reordered or replaced.
    mutable std::vector<const CBaseField *> m_idFields;
    mutable bool m_idFieldsValid = false;

    int appendBlankRow();
    void rowsChanged() { m_idFieldsValid = false; }
    friend class TableFileAccess;
};

} // namespace hvtable
