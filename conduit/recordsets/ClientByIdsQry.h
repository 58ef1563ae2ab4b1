#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// The desktop client a local item record stands for: the client with key EntryId, or, when EntryId
// is 0 or the no-id value, the client whose handheld row carries HHId. The first row is the one.
// Name and Code are written by column name (NULL when empty); adding a row creates a client.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CClientByIdsQry : public hvdb::CDaoRecordset
{
public:
    explicit CClientByIdsQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    bool m_Private = false;
    std::int32_t m_SyncId = 0;
    float m_Rate = 0.0f;
    std::int32_t m_ClientId = 0;

    std::int32_t m_EntryIdParam = 0;
    std::int32_t m_HHIdParam = 0;
};
