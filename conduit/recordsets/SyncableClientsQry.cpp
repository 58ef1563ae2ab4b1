/*
 * Reads clients joined to their handheld rows, for synchronising; the SQL is built in here instead
 * of naming a stored query.
 */
#include "recordsets/SyncableClientsQry.h"

CSyncableClientsQry::CSyncableClientsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 7;
    m_nParams = 0;
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CSyncableClientsQry::GetDefaultSQL()
{
    // The inner join drops a client without a tblSync row. The aliases Name and Code must match
    // the column names that DoFieldExchange asks for.
    return QStringLiteral(
        "SELECT tblClient.ClientName AS Name, tblClient.ClientCode AS Code, "
        "tblSync.HpcId, tblSync.DirtyBits, tblClient.Private, tblClient.ClientId, "
        "tblClient.Rate FROM tblSync INNER JOIN tblClient ON tblSync.SyncId = "
        "tblClient.SyncId");
}

void CSyncableClientsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "Name", m_Name);
    hvdb::DFX_Text(pFX, "Code", m_Code);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "ClientId", m_ClientId);
    hvdb::DFX_Currency(pFX, "Rate", m_Rate);
}
