#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// An item of one kind by name, opened on a query definition of qryGetClientIdByName,
// qryGetProjectIdByName, qryGetActivityIdByName, qryGetExpenseTypeIdByName, qryGetPaidByIdByName or
// qryGetVendorIdByName whose strName parameter is set. Adding a row creates the item and its
// handheld row.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CItemByNameQry : public hvdb::CDaoRecordset
{
public:
    explicit CItemByNameQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_Name;
    std::int32_t m_HpcId = 0;
    std::int32_t m_TableId = 0;
    std::int32_t m_DirtyBits = 0;
    bool m_Deleted = false;
    std::int32_t m_EntryId = 0;
};
