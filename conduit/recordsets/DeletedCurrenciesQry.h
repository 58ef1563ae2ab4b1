#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// The handheld ids of the currencies whose handheld row is marked deleted; the rows are deleted
// through it.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CDeletedCurrenciesQry : public hvdb::CDaoRecordset
{
public:
    explicit CDeletedCurrenciesQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    std::int32_t m_HpcId = 0;
};
