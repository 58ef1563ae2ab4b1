/*
 * Finds a paid-by account from two ids and binds three of its columns. Texts such as the name stay
 * outside the field exchange.
 */
#include "recordsets/PaidByByIdsQry.h"

CPaidByByIdsQry::CPaidByByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 3;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CPaidByByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetPaidByByIds]");
}

void CPaidByByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "PaidById", m_PaidById);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    // Both ids are read when the query runs, so set them before opening.
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
}
