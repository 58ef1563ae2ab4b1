/*
 * Keeps a set of entry ids in step with what the recordset underneath does. Each override lets the
 * base class do the database work and changes the set only on answer 0, while Open and Requery
 * empty it first.
 */
#include "ui/grids/EntryCUGDataSource.h"

#include "hvdb/DaoException.h"

CEntryCUGDataSource::CEntryCUGDataSource(std::int32_t tableId, const QString &idField)
    : CDaoCUGDataSource(tableId), m_strIdField(idField)
{}

long CEntryCUGDataSource::GetRowEntryId(long row)
{
    if (!IsOpen() || row < 0)
        return -1;
    try {
        // Restores the recordset's position on every way out, also when MoveToRow or the field
        // read throws.
        const SavedPosition keep(GetRecordset());
        MoveToRow(row);
        const hvdb::Value id = GetRecordset()->GetFieldValue(m_strIdField);
        return id.isNull() ? -1 : id.toLong();
    } catch (const hvdb::CDaoException &) {
        return -1;
    }
}

int CEntryCUGDataSource::DeleteRow(long row)
{
    // The id must be read before the delete, while row still stands for this record. An unread id
    // is -1, which NoteWritten keeps out of the set, so the erase then removes nothing.
    const long entryId = GetRowEntryId(row);
    const int answer = CDaoCUGDataSource::DeleteRow(row);
    if (answer == 0)
        m_writtenIds.erase(std::int32_t(entryId));
    return answer;
}

int CEntryCUGDataSource::SetRowField(long row, const QString &field, const hvdb::Value &value)
{
    const int answer = CDaoCUGDataSource::SetRowField(row, field, value);
    if (answer == 0)
        NoteWritten(std::int32_t(GetRowEntryId(row)));
    return answer;
}

int CEntryCUGDataSource::Open(const QString &sql, const Params &params)
{
    m_writtenIds.clear();
    return CDaoCUGDataSource::Open(sql, params);
}

int CEntryCUGDataSource::Requery()
{
    m_writtenIds.clear();
    return CDaoCUGDataSource::Requery();
}

void CEntryCUGDataSource::NoteWritten(std::int32_t entryId)
{
    if (entryId >= 0 && entryId != hvdb::kNoId)
        m_writtenIds.insert(entryId);
}

std::int32_t CEntryCUGDataSource::CurrentEntryId() const
{
    const hvdb::Value id = GetRecordset()->GetFieldValue(m_strIdField);
    return id.isNull() ? hvdb::kNoId : id.toLong();
}
