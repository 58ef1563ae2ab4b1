#pragma once

#include "hvdb/DaoRecordset.h"

#include <cstdint>

// The projects whose name begins with the job part of a QuickBooks job ("customer:job"), with
// their QuickBooks link (tblQuickbooks, TableId 20) when they have one: those of the clients
// whose name begins with the customer part, or, when no client does, those without a client.
// A dynaset through whose rows the import edits the link columns and adds projects. Open()
// throws the engine's exception.
class CQuickBooksProjectQry : public hvdb::CDaoRecordset
{
public:
    explicit CQuickBooksProjectQry(hvdb::CDaoDatabase *db);

    // Opens the projects named `prefix` (taken literally) of the clients named `clientPrefix`,
    // or without a client when `withoutClient`.
    void OpenByNamePrefix(const QString &prefix, const QString &clientPrefix, bool withoutClient);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    QString m_strProjectName;
    std::int32_t m_lClientId = 0;
    QString m_strRefnum;
    QString m_strTimestamp;
    QString m_strLongName;
    std::int32_t m_lTableId = 0;
    std::int32_t m_lProjectId = 0;

    QString m_strNameParam;   // Like patterns
    QString m_strClientParam; // unused when without a client

private:
    bool m_bWithoutClient = false;
};
