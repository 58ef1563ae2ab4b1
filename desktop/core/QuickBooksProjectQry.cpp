/*
 * Looks up projects by name prefix within one client, or among the projects that have no client.
 * OpenByNamePrefix() stores the parameters and a flag, and GetDefaultSQL() uses the flag to choose
 * the client condition. Both forms return the same columns, so one DoFieldExchange() serves them.
 */
#include "core/QuickBooksProjectQry.h"

#include "core/QuickbooksImport.h"

CQuickBooksProjectQry::CQuickBooksProjectQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Seven columns and two parameters; pClientId is declared and exchanged even when the
    // condition does not use it, so the count holds for both forms.
    m_nFields = 7;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CQuickBooksProjectQry::GetDefaultSQL()
{
    // The table id belongs to the join, as for the activities. The client is a condition, not
    // a joined table, so that a row of the set is a project and its link alone.
    const QString head = QStringLiteral(
        "PARAMETERS [pName] Text ( 255 ), [pClientId] Long; SELECT tblProject.ProjectName, "
        "tblProject.ClientId, tblQuickbooks.Refnum, tblQuickbooks.Timestamp, "
        "tblQuickbooks.LongName, tblQuickbooks.TableId, tblProject.ProjectId FROM tblProject "
        "LEFT JOIN tblQuickbooks ON (tblProject.ProjectId = tblQuickbooks.EntryId AND "
        "tblQuickbooks.TableId = 20) WHERE ((tblProject.ProjectName Like [pName]) AND ");
    // Comparing a column with NULL by "=" is never true in SQL, so projects without a client need
    // their own condition.
    if (m_bWithoutClient)
        return head + QStringLiteral("(tblProject.ClientId Is Null));");
    return head + QStringLiteral("(tblProject.ClientId = [pClientId]));");
}

void CQuickBooksProjectQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "ProjectName", m_strProjectName);
    hvdb::DFX_Long(pFX, "ClientId", m_lClientId);
    hvdb::DFX_Text(pFX, "Refnum", m_strRefnum);
    hvdb::DFX_Text(pFX, "Timestamp", m_strTimestamp);
    hvdb::DFX_Text(pFX, "LongName", m_strLongName);
    hvdb::DFX_Long(pFX, "TableId", m_lTableId);
    hvdb::DFX_Long(pFX, "ProjectId", m_lProjectId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Text(pFX, "pName", m_strNameParam);
    hvdb::DFX_Long(pFX, "pClientId", m_lClientIdParam);
}

void CQuickBooksProjectQry::OpenByNamePrefix(const QString &prefix, std::int32_t clientId)
{
    // Must be set before Open(), because the SQL text depends on it.
    m_bWithoutClient = clientId == hvdb::kNoId;
    m_strNameParam = QuickbooksPrefixPattern(prefix);
    m_lClientIdParam = clientId;
    Open();
}
