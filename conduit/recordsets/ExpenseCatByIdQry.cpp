/*
 * Looks up one expense category through a stored query that takes an id and a name, and exposes
 * its code, name and dirty bits for editing. Both parameters are set before opening.
 */
#include "recordsets/ExpenseCatByIdQry.h"

CExpenseCatByIdQry::CExpenseCatByIdQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 5;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CExpenseCatByIdQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetExpenseCategoryById]");
}

void CExpenseCatByIdQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "CategoryId", m_CategoryId);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    hvdb::DFX_Text(pFX, "CategoryCode", m_CategoryCode);
    hvdb::DFX_Text(pFX, "CategoryName", m_CategoryName);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
    // The second parameter is a text, unlike the handheld id that the ByIds recordsets pass.
    hvdb::DFX_Text(pFX, "strName", m_strNameParam);
}
