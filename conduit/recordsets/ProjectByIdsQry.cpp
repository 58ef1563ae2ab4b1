/*
 * Finds one desktop project by its key or handheld id and binds its client link, rate and sync
 * data for editing.
 */
#include "recordsets/ProjectByIdsQry.h"

CProjectByIdsQry::CProjectByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 5;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CProjectByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetProjectByIds]");
}

void CProjectByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    // Links the project to its client by id, so the client's id must be known before a project is
    // stored under it.
    hvdb::DFX_Long(pFX, "ClientId", m_ClientId);
    hvdb::DFX_Currency(pFX, "Rate", m_Rate);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    hvdb::DFX_Long(pFX, "TableId", m_TableId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
}
