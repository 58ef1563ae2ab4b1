#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// The desktop paid-by account a local item record stands for (found as CClientByIdsQry finds
// clients). Name and Code are written by column name; adding a row creates an account.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CPaidByByIdsQry : public hvdb::CDaoRecordset
{
public:
    explicit CPaidByByIdsQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    std::int32_t m_PaidById = 0;
    bool m_Private = false;
    std::int32_t m_SyncId = 0;

    std::int32_t m_EntryIdParam = 0;
    std::int32_t m_HHIdParam = 0;
};
