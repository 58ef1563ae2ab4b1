#include "recordsets/VendorByIdsQry.h"

CVendorByIdsQry::CVendorByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 3;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CVendorByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetVendorByIds]");
}

void CVendorByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "VendorId", m_VendorId);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
}
