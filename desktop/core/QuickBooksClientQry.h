#pragma once

#include "hvdb/DaoRecordset.h"

#include <cstdint>

// The clients whose name begins with a QuickBooks customer's name, with their QuickBooks link
// (tblQuickbooks, TableId 5) when they have one: the import's look-up, a snapshot. Open()
// throws the engine's exception.
class CQuickBooksClientQry : public hvdb::CDaoRecordset
{
public:
    explicit CQuickBooksClientQry(hvdb::CDaoDatabase *db);

    // Opens the clients whose name begins with `prefix`, taken literally.
    void OpenByNamePrefix(const QString &prefix);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_strClientName;
    QString m_strTimestamp;
    std::int32_t m_lTableId = 0;
    QString m_strRefnum;
    QString m_strLongName;
    std::int32_t m_lClientId = 0; // the row's key, for choosing among prefix matches

    QString m_strNameParam; // a Like pattern
};
