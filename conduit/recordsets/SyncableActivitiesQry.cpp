/*
 * Reads the activities to synchronise, with their names, codes, rates and handheld state, in one
 * pass over a stored query.
 */
#include "recordsets/SyncableActivitiesQry.h"

CSyncableActivitiesQry::CSyncableActivitiesQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 7;
    m_nParams = 0;
    // A snapshot is read-only and fixed when opened, so changes to an activity have to go through
    // another recordset, such as CActivityByIdsQry.
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CSyncableActivitiesQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetAllSyncableActivities]");
}

void CSyncableActivitiesQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "ActivityId", m_ActivityId);
    hvdb::DFX_Currency(pFX, "Rate", m_Rate);
    hvdb::DFX_Text(pFX, "Code", m_Code);
    hvdb::DFX_Text(pFX, "Name", m_Name);
}
