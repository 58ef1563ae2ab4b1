/*
 * Reads the current user's unarchived expenses that have a handheld row, with linked items already
 * resolved to names. The constructor takes the user id, GetDefaultSQL filters by it, and
 * DoFieldExchange passes it in and fills the members row by row.
 */
#include "recordsets/SyncableExpenseQry.h"

#include "ConduitUser.h"

CSyncableExpenseQry::CSyncableExpenseQry(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    m_nFields = 22;
    m_nParams = 1;
    m_nDefaultType = hvdb::dbOpenSnapshot;
    // Copied at construction, so g_user must be filled in before this object is created; a later
    // change of user does not reach it.
    m_lUserIdParam = g_user.UserId;
}

QString CSyncableExpenseQry::GetDefaultSQL()
{
    // The inner join to tblSync drops expenses without a handheld row. The outer joins keep an
    // expense whose client, project, vendor, city or other link is missing, and that column is
    // then NULL. The city is reached through tblExpenseAux, as the odometers are.
    return QStringLiteral(
        "PARAMETERS lUserId Long; SELECT tblExpense.Private, tblExpense.IsReimburseable, "
        "tblExpense.IsReceipt, tblExpense.BusinessPurpose, tblExpense.Notes, "
        "tblExpense.ExchangeRate, tblExpense.ExpenseTime, tblExpense.ExpenseAmount, "
        "tblExpense.ReceiptNo, tblSync.HpcId, tblSync.DirtyBits, tblCity.CityName, "
        "tblProject.ProjectName, tblClient.ClientName, tblExpenseType.ExpenseTypeName, "
        "tblPaidBy.PaidByName, tblExpense.ExpenseId, tblExpenseAux.BeginOdometer, "
        "tblExpenseAux.EndOdometer, tblVendor.VendorName, "
        "qryGetAllSyncableCurrencies.HpcId AS CurrencyId, "
        "qryGetAllSyncableExpenseCats.HpcId AS CategoryId FROM tblSync INNER JOIN "
        "((tblCity RIGHT JOIN tblExpenseAux ON tblCity.CityId = tblExpenseAux.CityId) "
        "RIGHT JOIN (tblVendor RIGHT JOIN ((((((tblExpense LEFT JOIN tblClient ON "
        "tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
        "tblExpense.ProjectId = tblProject.ProjectId) LEFT JOIN tblExpenseType ON "
        "tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN tblPaidBy ON "
        "tblExpense.PaidById = tblPaidBy.PaidById) LEFT JOIN qryGetAllSyncableExpenseCats"
        " ON tblExpense.CategoryId = qryGetAllSyncableExpenseCats.CategoryId) LEFT JOIN "
        "qryGetAllSyncableCurrencies ON tblExpense.CurrencyId = "
        "qryGetAllSyncableCurrencies.CurrencyId) ON tblVendor.VendorId = "
        "tblExpense.VendorId) ON tblExpenseAux.ExpenseAuxId = tblExpense.ExpenseAuxId) ON"
        " tblSync.SyncId = tblExpense.SyncId WHERE (((tblExpense.UserId)=[lUserId]) AND "
        "((tblSync.Archived)=No));");
}

void CSyncableExpenseQry::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    pFX->SetFieldType(hvdb::CDaoFieldExchange::outputColumn);
    hvdb::DFX_Bool(pFX, "Private", m_Private);
    // CurrencyId and CategoryId are aliases of HpcId in the two joined queries, so they hold
    // handheld ids, not desktop keys. A category with desktop key 12 and HpcId 3 arrives as 3.
    hvdb::DFX_Long(pFX, "CurrencyId", m_CurrencyId);
    hvdb::DFX_Long(pFX, "CategoryId", m_CategoryId);
    hvdb::DFX_Bool(pFX, "IsReimburseable", m_IsReimburseable);
    hvdb::DFX_Bool(pFX, "IsReceipt", m_IsReceipt);
    hvdb::DFX_Single(pFX, "BeginOdometer", m_BeginOdometer);
    hvdb::DFX_Single(pFX, "EndOdometer", m_EndOdometer);
    hvdb::DFX_Text(pFX, "BusinessPurpose", m_BusinessPurpose);
    hvdb::DFX_Text(pFX, "Notes", m_Notes);
    hvdb::DFX_Single(pFX, "ExchangeRate", m_ExchangeRate);
    hvdb::DFX_DateTime(pFX, "ExpenseTime", m_ExpenseTime);
    hvdb::DFX_Currency(pFX, "ExpenseAmount", m_ExpenseAmount);
    hvdb::DFX_Long(pFX, "ReceiptNo", m_ReceiptNo);
    hvdb::DFX_Long(pFX, "HpcId", m_HpcId);
    hvdb::DFX_Long(pFX, "DirtyBits", m_DirtyBits);
    hvdb::DFX_Text(pFX, "CityName", m_CityName);
    hvdb::DFX_Text(pFX, "ProjectName", m_ProjectName);
    hvdb::DFX_Text(pFX, "ClientName", m_ClientName);
    hvdb::DFX_Text(pFX, "ExpenseTypeName", m_ExpenseTypeName);
    hvdb::DFX_Text(pFX, "PaidByName", m_PaidByName);
    hvdb::DFX_Long(pFX, "ExpenseId", m_ExpenseId);
    hvdb::DFX_Text(pFX, "VendorName", m_VendorName);
    pFX->SetFieldType(hvdb::CDaoFieldExchange::param);
    // The name must match the lUserId declared in the PARAMETERS clause.
    hvdb::DFX_Long(pFX, "lUserId", m_lUserIdParam);
}
