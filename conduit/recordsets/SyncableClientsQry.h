#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// Every client with a handheld row. The single Rate column is read into a currency member.
// Default open type: snapshot. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncableClientsQry : public hvdb::CDaoRecordset
{
public:
    explicit CSyncableClientsQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_Name;
    QString m_Code;
    std::int32_t m_HpcId = 0;
    std::int32_t m_DirtyBits = 0;
    bool m_Private = false;
    std::int32_t m_ClientId = 0;
    hvdb::Currency m_Rate;
};
