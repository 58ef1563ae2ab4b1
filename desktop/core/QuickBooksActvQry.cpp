/*
 * Looks up activities by name prefix, together with their QuickBooks link. OpenByNamePrefix()
 * stores the pattern, and the opened query then fills the members through DoFieldExchange(). An
 * activity without a link still gives a row, with the link columns NULL.
 */
#include "core/QuickBooksActvQry.h"

#include "core/QuickbooksImport.h"

CQuickBooksActvQry::CQuickBooksActvQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // These counts must agree with the six output columns and the one parameter in
    // DoFieldExchange().
    m_nFields = 6;
    m_nParams = 1;
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CQuickBooksActvQry::GetDefaultSQL()
{
    // The table id belongs to the join: a link row of a client or project with the same
    // number is no link of this activity.
    return QStringLiteral(
        "PARAMETERS [pName] Text ( 255 ); SELECT tblActivity.ActivityName, tblQuickbooks.Refnum, "
        "tblQuickbooks.Timestamp, tblQuickbooks.LongName, tblQuickbooks.TableId, "
        "tblActivity.ActivityId FROM tblActivity LEFT JOIN tblQuickbooks ON "
        "(tblActivity.ActivityId = tblQuickbooks.EntryId AND tblQuickbooks.TableId = 1) "
        "WHERE (tblActivity.ActivityName Like [pName]);");
}

void CQuickBooksActvQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "ActivityName", m_strActivityName);
    hvdb::DFX_Text(pFX, "Refnum", m_strRefnum);
    hvdb::DFX_Text(pFX, "Timestamp", m_strTimestamp);
    hvdb::DFX_Text(pFX, "LongName", m_strLongName);
    hvdb::DFX_Long(pFX, "TableId", m_lTableId);
    hvdb::DFX_Long(pFX, "ActivityId", m_lActivityId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Text(pFX, "pName", m_strNameParam);
}

void CQuickBooksActvQry::OpenByNamePrefix(const QString &prefix)
{
    // The pattern has to be in place before Open(), which runs the query with it.
    m_strNameParam = QuickbooksPrefixPattern(prefix);
    Open();
}
