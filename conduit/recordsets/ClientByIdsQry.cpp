/*
 * Binds the row of a client lookup to members, with two ids as the query's input.
 */
#include "recordsets/ClientByIdsQry.h"

CClientByIdsQry::CClientByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Counts the output columns exchanged below; a column added there needs this raised too.
    m_nFields = 4;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CClientByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetClientByIds]");
}

void CClientByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    // Single precision here, whereas CSyncableClientsQry reads the rate as currency.
    hvdb::DFX_Single(pFX, "Rate", m_Rate);
    hvdb::DFX_Long(pFX, "ClientId", m_ClientId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
}
