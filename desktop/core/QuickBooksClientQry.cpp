/*
 * Looks up clients by name prefix, together with their QuickBooks link. The prefix becomes a Like
 * pattern bound to pName, and the current row arrives in the members through DoFieldExchange().
 * The left join keeps clients that have no link.
 */
#include "core/QuickBooksClientQry.h"

#include "core/QuickbooksImport.h"

CQuickBooksClientQry::CQuickBooksClientQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Six output columns and one parameter, as exchanged below; a column added to the SELECT needs
    // its exchange call and a new count.
    m_nFields = 6;
    m_nParams = 1;
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CQuickBooksClientQry::GetDefaultSQL()
{
    // The table id belongs to the join, as for the activities.
    return QStringLiteral(
        "PARAMETERS [pName] Text ( 255 ); SELECT tblClient.ClientName, tblQuickbooks.Timestamp, "
        "tblQuickbooks.TableId, tblQuickbooks.Refnum, tblQuickbooks.LongName, tblClient.ClientId "
        "FROM tblClient LEFT JOIN tblQuickbooks ON (tblClient.ClientId = tblQuickbooks.EntryId "
        "AND tblQuickbooks.TableId = 5) WHERE (tblClient.ClientName Like [pName]);");
}

void CQuickBooksClientQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "ClientName", m_strClientName);
    hvdb::DFX_Text(pFX, "Timestamp", m_strTimestamp);
    hvdb::DFX_Long(pFX, "TableId", m_lTableId);
    hvdb::DFX_Text(pFX, "Refnum", m_strRefnum);
    hvdb::DFX_Text(pFX, "LongName", m_strLongName);
    hvdb::DFX_Long(pFX, "ClientId", m_lClientId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Text(pFX, "pName", m_strNameParam);
}

void CQuickBooksClientQry::OpenByNamePrefix(const QString &prefix)
{
    // Set before Open(), which binds it as pName.
    m_strNameParam = QuickbooksPrefixPattern(prefix);
    Open();
}
