#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// The desktop time category a handheld category (id EntryId, name strName) stands for: by its
// handheld id first, else by its name. Adding a row creates a category.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CTimeCatByIdQry : public hvdb::CDaoRecordset
{
public:
    explicit CTimeCatByIdQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_CategoryCode;
    std::int32_t m_CategoryId = 0;
    QString m_CategoryName;
    std::int32_t m_SyncId = 0;
    std::int32_t m_DirtyBits = 0;

    std::int32_t m_EntryIdParam = 0;
    QString m_strNameParam;
};
