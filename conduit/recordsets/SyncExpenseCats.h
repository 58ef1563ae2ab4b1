#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// Every expense category with a handheld row; HpcId and DirtyBits are written to that row.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncExpenseCats : public hvdb::CDaoRecordset
{
public:
    explicit CSyncExpenseCats(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_Name;
    std::int32_t m_DirtyBits = 0;
    std::int32_t m_CategoryId = 0;
    std::int32_t m_HpcId = 0;
};
