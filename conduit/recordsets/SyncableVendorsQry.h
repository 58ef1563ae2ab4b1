#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// Every payee with a handheld row.
// Default open type: snapshot. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncableVendorsQry : public hvdb::CDaoRecordset
{
public:
    explicit CSyncableVendorsQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    bool m_Private = false;
    QString m_Code;
    QString m_Name;
    std::int32_t m_HpcId = 0;
    std::int32_t m_DirtyBits = 0;
    std::int32_t m_VendorId = 0;
};
