/*
 * Lists the time categories for synchronising, with the same four columns as CSyncExpenseCats but
 * from its own stored query.
 */
#include "recordsets/SyncTimeCats.h"

CSyncTimeCats::CSyncTimeCats(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 4;
    m_nParams = 0;
    // Opened updatable by default, unlike the snapshot lists of activities and clients.
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CSyncTimeCats::GetDefaultSQL()
{
    return QStringLiteral("[qryGetAllSyncableTimeCats]");
}

void CSyncTimeCats::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "Name", m_Name);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Long(pFX, "CategoryId", m_CategoryId);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
}
