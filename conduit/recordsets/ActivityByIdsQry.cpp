/*
 * Binds one desktop activity, looked up by its key or handheld id, to members that can be edited
 * and written back. The caller sets both parameter members before opening, since DoFieldExchange
 * hands them to the stored query.
 */
#include "recordsets/ActivityByIdsQry.h"

CActivityByIdsQry::CActivityByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 5;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CActivityByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetActivityByIds]");
}

void CActivityByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "ActivityId", m_ActivityId);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Currency(pFX, "Rate", m_Rate);
    hvdb::DFX_Long(pFX, "TableId", m_TableId);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    // From here the calls supply query parameters instead of columns.
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
}
