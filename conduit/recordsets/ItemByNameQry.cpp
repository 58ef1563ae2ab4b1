/*
 * Gives items of several kinds the same six members, whichever by-name query is opened.
 */
#include "recordsets/ItemByNameQry.h"

CItemByNameQry::CItemByNameQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 6;
    // Zero although the queries take strName: the caller sets it on the query definition, so
    // DoFieldExchange has no parameter section.
    m_nParams = 0;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CItemByNameQry::GetDefaultSQL()
{
    return QString(); // always opened on a query definition
}

void CItemByNameQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "Name", m_Name);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "TableId", m_TableId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Bool(pFX, "Deleted", m_Deleted);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryId);
}
