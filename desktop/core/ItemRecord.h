#pragma once

#include "hvdb/DaoException.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The record an item's detail pane shows: one row of the list's recordset, which the pane shares
// with the grid and does not own, found again by the bookmark kept when the row was loaded, and
// stored back in one transaction with its handheld bookkeeping.
class CItemRecord
{
public:
    // Column name and value, in the order they are written.
    using Fields = std::vector<std::pair<QString, hvdb::Value>>;

    // Takes the recordset (nullptr detaches); the kept bookmark is dropped.
    void Attach(hvdb::CDaoRecordset *recordset);
    void Detach() { Attach(nullptr); }
    bool IsAttached() const { return m_rs != nullptr; }

    // Keeps the bookmark of the current record. Throws hvdb::CDaoException without one.
    void KeepCurrent();
    // Stands on the kept record again. Throws hvdb::CDaoException (3167 when it was deleted,
    // 3021 when no record was kept).
    void GoToKept();
    // Whether the recordset stands before its first or after its last record (also when it is
    // not open).
    bool AtBeginOrEnd() const;
    // A column of the current record, NULL kept apart. Throws hvdb::CDaoException (3265 for an
    // unknown column).
    hvdb::Value Field(const QString &name) const;

    // Whether a SyncId names a tblSync row: neither NULL nor the no-id value.
    static bool IsOnHandheld(const hvdb::Value &syncId);
    // Puts the current record on the handheld or takes it off (CSyncRecordQuery::SetHH with the
    // record's SyncId and the table id) and returns the SyncId to store; SetHH reports its own
    // failures and then returns the SyncId unchanged.
    std::int32_t SyncIdFromHandheld(bool on, std::int32_t tableId) const;

    // Stores the kept record in one transaction of the recordset's workspace: goes to it, writes
    // SyncId with what `syncIdFor` answers (called with the record current; the no-id value and
    // 0 are written as NULL), then the fields in a second edit, then stamps the record's tblSync
    // row changed when it has one. On an engine failure the edit is cancelled, the transaction
    // rolled back and the exception passed on: nothing of the store remains.
    void Store(const std::function<std::int32_t()> &syncIdFor, const Fields &fields);

private:
    void WriteFields(const Fields &fields);

    hvdb::CDaoRecordset *m_rs = nullptr;
    std::optional<hvdb::CDaoRecordset::Bookmark> m_bookmark;
};
