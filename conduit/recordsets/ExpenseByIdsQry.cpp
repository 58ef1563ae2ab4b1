/*
 * Moves one whole expense between the desktop database and members, in both directions. The two
 * parameter members choose the row and must be set before opening; the stored query then fills the
 * column members, and an edited or added row is written from the same members.
 */
#include "recordsets/ExpenseByIdsQry.h"

CExpenseByIdsQry::CExpenseByIdsQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Must equal the number of output columns exchanged in DoFieldExchange, 25 now.
    m_nFields = 25;
    m_nParams = 2;
    m_nDefaultType = hvdb::dbOpenDynaset;
}

QString CExpenseByIdsQry::GetDefaultSQL()
{
    return QStringLiteral("[qryGetExpenseByIds]");
}

void CExpenseByIdsQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    // Client, project, expense type, paid-by and vendor are numeric ids here, while
    // CSyncableExpenseQry reads them as names, so a name has to be resolved to its id before it
    // can be stored.
    hvdb::DFX_Long(pFX, "ClientId", m_ClientId);
    hvdb::DFX_Long(pFX, "ProjectId", m_ProjectId);
    hvdb::DFX_Long(pFX, "ExpenseTypeId", m_ExpenseTypeId);
    hvdb::DFX_Long(pFX, "CategoryId", m_CategoryId);
    hvdb::DFX_Long(pFX, "PaidById", m_PaidById);
    hvdb::DFX_Long(pFX, "VendorId", m_VendorId);
    hvdb::DFX_DateTime(pFX, "ExpenseTime", m_ExpenseTime);
    hvdb::DFX_Currency(pFX, "ExpenseAmount", m_ExpenseAmount);
    hvdb::DFX_Single(pFX, "ExchangeRate", m_ExchangeRate);
    hvdb::DFX_Bool(pFX, "IsReimburseable", m_IsReimburseable);
    hvdb::DFX_Bool(pFX, "IsReceipt", m_IsReceipt);
    hvdb::DFX_Long(pFX, "ReceiptNo", m_ReceiptNo);
    hvdb::DFX_Single(pFX, "BeginOdometer", m_BeginOdometer);
    hvdb::DFX_Single(pFX, "EndOdometer", m_EndOdometer);
    hvdb::DFX_Text(pFX, "BusinessPurpose", m_BusinessPurpose);
    hvdb::DFX_Text(pFX, "Notes", m_Notes);
    hvdb::DFX_DateTime(pFX, "ModTime", m_ModTime);
    hvdb::DFX_Long(pFX, "UserId", m_UserId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Bool(pFX, "Deleted", m_Deleted);
    hvdb::DFX_Long(pFX, "SyncId", m_SyncId);
    hvdb::DFX_Long(pFX, "CurrencyId", m_CurrencyId);
    hvdb::DFX_Long(pFX, "TableId", m_TableId);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    hvdb::DFX_Long(pFX, "EntryId", m_EntryIdParam);
    hvdb::DFX_Long(pFX, "HHId", m_HHIdParam);
}
