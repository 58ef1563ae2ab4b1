#pragma once

#include "hvdb/DaoRecordset.h"

#include <cstdint>

// The projects whose name begins with the job part of a QuickBooks job ("customer:job"), with
// their QuickBooks link (tblQuickbooks, TableId 20) when they have one: those of the client the
// customer part names, or, when no client has that name, those without a client: the import's
// look-up, a snapshot. Open() throws the engine's exception.
class CQuickBooksProjectQry : public hvdb::CDaoRecordset
{
public:
    explicit CQuickBooksProjectQry(hvdb::CDaoDatabase *db);

    // Opens the projects whose name begins with `prefix` (taken literally) of the client, or
    // without a client for the no-id value.
    void OpenByNamePrefix(const QString &prefix, std::int32_t clientId);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_strProjectName;
    std::int32_t m_lClientId = 0;
    QString m_strRefnum;
    QString m_strTimestamp;
    QString m_strLongName;
    std::int32_t m_lTableId = 0;
    std::int32_t m_lProjectId = 0;

    QString m_strNameParam; // a Like pattern
    std::int32_t m_lClientIdParam = 0;

private:
    bool m_bWithoutClient = false;
};
