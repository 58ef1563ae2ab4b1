/*
 * Lists expense categories for synchronising, pairing each desktop id with its handheld id.
 */
#include "recordsets/SyncExpenseCats.h"

CSyncExpenseCats::CSyncExpenseCats(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 4;
    m_nParams = 0;
    // A dynaset keeps the rows updatable, which writing HpcId and DirtyBits back during the walk
    // depends on.
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CSyncExpenseCats::GetDefaultSQL()
{
    return QStringLiteral("[qryGetAllSyncableExpenseCats]");
}

void CSyncExpenseCats::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "Name", m_Name);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Long(pFX, "CategoryId", m_CategoryId);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
}
