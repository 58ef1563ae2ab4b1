#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// Every currency with a handheld row; DirtyBits and HpcId are written to that row.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncableCurrenciesQry : public hvdb::CDaoRecordset
{
public:
    explicit CSyncableCurrenciesQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_CurrencySymbol;
    double m_ExchangeRate = 0.0;
    std::int32_t m_CurrencyId = 0;
    std::int32_t m_DirtyBits = 0;
    std::int32_t m_HpcId = 0;
};
