/*
 * Walks a stored query that takes no parameters and yields one id column.
 */
#include "recordsets/DeletedCurrenciesQry.h"

CDeletedCurrenciesQry::CDeletedCurrenciesQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 1;
    m_nParams = 0;
    // A dynaset, because rows are deleted through this recordset; a snapshot is read-only.
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CDeletedCurrenciesQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetDeletedCurrencies]");
}

void CDeletedCurrenciesQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
}
