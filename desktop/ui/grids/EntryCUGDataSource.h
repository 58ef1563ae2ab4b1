#pragma once

#include "ui/grids/DaoCUGDataSource.h"

#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <set>

// What the time and the expense grids' sources share: rows keyed by an entry id field, and the
// set of the entries written since the query was last read.
class CEntryCUGDataSource : public CDaoCUGDataSource
{
public:
    // idField: the recordset's entry id field ("TimeId", "ExpenseId").
    CEntryCUGDataSource(std::int32_t tableId, const QString &idField);

    // The entry id of row, -1 when there is none. The position is kept.
    long GetRowEntryId(long row) override;
    // Deletes as the base does; the entry leaves the written set.
    int DeleteRow(long row) override;
    int SetRowField(long row, const QString &field, const hvdb::Value &value) override;
    using CDaoCUGDataSource::SetRowField;
    int Open(const QString &sql, const Params &params = {}) override;
    int Requery() override;

    // The entries this source wrote since its query was last read: the list shows them whether
    // or not they still match its filter.
    const std::set<std::int32_t> &WrittenIds() const { return m_writtenIds; }
    // Notes an entry written outside the source for WrittenIds; an id below 0 is ignored.
    void NoteWritten(std::int32_t entryId);

protected:
    // The current record's entry id, kNoId for NULL.
    std::int32_t CurrentEntryId() const;

private:
    QString m_strIdField;
    std::set<std::int32_t> m_writtenIds;
};
