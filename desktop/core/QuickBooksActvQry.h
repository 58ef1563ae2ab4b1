#pragma once

#include "hvdb/DaoRecordset.h"

#include <cstdint>

// The activities whose name begins with a QuickBooks item's name, with their QuickBooks link
// (tblQuickbooks, TableId 1) when they have one: the import's look-up, a snapshot. Open()
// throws the engine's exception.
class CQuickBooksActvQry : public hvdb::CDaoRecordset
{
public:
    explicit CQuickBooksActvQry(hvdb::CDaoDatabase *db);

    // Opens the activities whose name begins with `prefix`, taken literally.
    void OpenByNamePrefix(const QString &prefix);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_strActivityName;
    QString m_strRefnum;
    QString m_strTimestamp;
    QString m_strLongName;
    std::int32_t m_lTableId = 0;
    std::int32_t m_lActivityId = 0; // the row's key, for choosing among prefix matches

    QString m_strNameParam; // a Like pattern
};
