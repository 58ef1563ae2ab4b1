#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// The conduit user's time entries with a handheld row that is not archived, with the names of their
// items and the handheld id of their category. The user (m_lUserIdParam) is the run's conduit user
// unless changed before Open.
// Default open type: snapshot. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncableTimeQry : public hvdb::CDaoRecordset
{
public:
    explicit CSyncableTimeQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    std::int32_t m_HpcId = 0;
    std::int32_t m_DirtyBits = 0;
    bool m_Private = false;
    hvdb::OleDate m_StartTime;
    hvdb::OleDate m_EndTime;
    bool m_TimerOn = false;
    bool m_NoTimeSpan = false;
    hvdb::Currency m_FlatFee;
    QString m_Reference;
    QString m_Notes;
    QString m_ClientName;
    QString m_ActivityName;
    QString m_ProjectName;
    std::int32_t m_CategoryId = 0;
    std::int32_t m_EntryId = 0;
    std::uint8_t m_ChargeCode = 0;

    std::int32_t m_lUserIdParam = 0;
};
