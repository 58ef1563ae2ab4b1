#pragma once

#include "hvdb/DaoRecordset.h"

#include <cstdint>

// The tblSync row of one record (stored query "[qryGetSyncRecord]", parameter EntryId = the
// SyncId), and the switch that puts a record on the handheld or takes it off.
class CSyncRecordQuery : public hvdb::CDaoRecordset
{
public:
    explicit CSyncRecordQuery(hvdb::CDaoDatabase *db);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    // On: the record's row (created with only its table id when there is none) is marked
    // changed, and its SyncId returned. Off: an existing row is marked deleted and the no-id
    // value returned. An engine error is reported and the given SyncId comes back. Runs in the
    // caller's transaction, if any.
    static std::int32_t SetHH(std::int32_t syncId, bool on, std::int32_t tableId);

    std::int32_t m_SyncId = 0;
    std::int32_t m_TableId = 0;
    hvdb::OleDate m_ModTime;
    std::int32_t m_DirtyBits = 0;
    bool m_Deleted = false;

    std::int32_t m_lEntryIdParam = 0;
};
