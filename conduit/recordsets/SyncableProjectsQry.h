#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// Every project with a handheld row, with the name of its client (empty when it has none).
// Default open type: snapshot. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncableProjectsQry : public hvdb::CDaoRecordset
{
public:
    explicit CSyncableProjectsQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_Name;
    QString m_Code;
    bool m_Private = false;
    std::int32_t m_ProjectId = 0;
    std::int32_t m_HpcId = 0;
    std::int32_t m_DirtyBits = 0;
    hvdb::Currency m_Rate;
    QString m_ClientName;
};
