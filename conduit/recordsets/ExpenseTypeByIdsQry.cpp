/*
 * Finds one desktop expense type by its key or handheld id. It carries no name or code member, so
 * only the key, the private mark and the sync id pass through the field exchange.
 */
#include "recordsets/ExpenseTypeByIdsQry.h"

CExpenseTypeByIdsQry::CExpenseTypeByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 3;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CExpenseTypeByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetExpenseTypeByIds]");
}

void CExpenseTypeByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "ExpenseTypeId", m_ExpenseTypeId);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
}
