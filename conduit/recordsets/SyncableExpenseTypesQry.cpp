#include "recordsets/SyncableExpenseTypesQry.h"

CSyncableExpenseTypesQry::CSyncableExpenseTypesQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 6;
    m_nParams = 0;
    m_nDefaultType = hvdb::dbOpenSnapshot;
}

QString CSyncableExpenseTypesQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetAllSyncableExpenseTypes]");
}

void CSyncableExpenseTypesQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Text(pFX, "Code", m_Code);
    hvdb::DFX_Text(pFX, "Name", m_Name);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Long(pFX, "ExpenseTypeId", m_ExpenseTypeId);
}
