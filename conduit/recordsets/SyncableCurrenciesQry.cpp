/*
 * Lists currencies with their symbol, rate and handheld state for synchronising.
 */
#include "recordsets/SyncableCurrenciesQry.h"

CSyncableCurrenciesQry::CSyncableCurrenciesQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 5;
    m_nParams = 0;
    // A dynaset, since the handheld id and dirty bits are updated in place.
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CSyncableCurrenciesQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetAllSyncableCurrencies]");
}

void CSyncableCurrenciesQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Text(pFX, "CurrencySymbol", m_CurrencySymbol);
    // Read in double precision, while the expense recordsets hold their own exchange rate as a
    // single.
    hvdb::DFX_Double(pFX, "ExchangeRate", m_ExchangeRate);
    hvdb::DFX_Long(pFX, "CurrencyId", m_CurrencyId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
}
