#include "recordsets/SyncableProjectsQry.h"

CSyncableProjectsQry::CSyncableProjectsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 8;
    m_nParams = 0;
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CSyncableProjectsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetAllSyncableProjects]");
}

void CSyncableProjectsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "Name", m_Name);
    hvdb::DFX_Text(pFX, "Code", m_Code);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "ProjectId", m_ProjectId);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Currency(pFX, "Rate", m_Rate);
    hvdb::DFX_Text(pFX, "ClientName", m_ClientName);
}
