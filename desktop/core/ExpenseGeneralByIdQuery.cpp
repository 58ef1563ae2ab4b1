/*
 * Binds the one-expense stored query to member variables, so that a row is read and written
 * through plain fields. The constructor announces how many columns and parameters there are,
 * GetDefaultSQL names the stored query, and DoFieldExchange pairs each column with its member. The
 * three have to agree with one another and with the query.
 */
#include "core/ExpenseGeneralByIdQuery.h"

CExpenseGeneralByIdQuery::CExpenseGeneralByIdQuery(hvdb::CDaoDatabase *db) : hvdb::CDaoRecordset(db)
{
    // Equals the number of DFX calls made under outputColumn, ExpenseTime to ExchangeRate; a
    // column added or dropped there changes this count too.
    m_nFields = 33;
    m_nParams = 1;
}

QString CExpenseGeneralByIdQuery::GetDefaultSQL()
{
    return QStringLiteral("[qryExpenseEntryGeneralById]");
}

void CExpenseGeneralByIdQuery::DoFieldExchange(hvdb::CDaoFieldExchange *pFX)
{
    using namespace hvdb;
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_DateTime(pFX, "ExpenseTime", m_ExpenseTime);
    DFX_Currency(pFX, "ExpenseAmount", m_ExpenseAmount);
    DFX_Bool(pFX, "IsReimburseable", m_IsReimburseable);
    DFX_Bool(pFX, "IsReceipt", m_IsReceipt);
    DFX_Long(pFX, "ReceiptNo", m_ReceiptNo);
    DFX_Text(pFX, "BusinessPurpose", m_BusinessPurpose);
    DFX_Text(pFX, "ClientName", m_ClientName);
    DFX_Text(pFX, "ClientCode", m_ClientCode);
    DFX_Text(pFX, "ProjectName", m_ProjectName);
    DFX_Text(pFX, "ProjectCode", m_ProjectCode);
    DFX_Text(pFX, "PaidByName", m_PaidByName);
    DFX_Text(pFX, "PaidByCode", m_PaidByCode);
    DFX_Text(pFX, "VendorName", m_VendorName);
    DFX_Text(pFX, "VendorCode", m_VendorCode);
    DFX_Text(pFX, "UserName", m_UserName);
    DFX_Text(pFX, "UserCode", m_UserCode);
    DFX_Text(pFX, "ExpenseTypeName", m_ExpenseTypeName);
    DFX_Text(pFX, "ExpenseTypeCode", m_ExpenseTypeCode);
    DFX_Text(pFX, "CurrencySymbol", m_CurrencySymbol);
    DFX_Long(pFX, "ClientId", m_ClientId);
    DFX_Long(pFX, "ProjectId", m_ProjectId);
    DFX_Long(pFX, "ExpenseTypeId", m_ExpenseTypeId);
    DFX_Long(pFX, "CategoryId", m_CategoryId);
    DFX_Long(pFX, "PaidById", m_PaidById);
    DFX_Text(pFX, "CategoryName", m_CategoryName);
    DFX_Long(pFX, "SyncId", m_SyncId);
    DFX_Bool(pFX, "Private", m_Private);
    DFX_Single(pFX, "EndOdometer", m_EndOdometer);
    DFX_Single(pFX, "BeginOdometer", m_BeginOdometer);
    DFX_Long(pFX, "VendorId", m_VendorId);
    DFX_Long(pFX, "ExpenseId", m_ExpenseId);
    DFX_Long(pFX, "CurrencyId", m_CurrencyId);
    DFX_Single(pFX, "ExchangeRate", m_ExchangeRate);
    // EntryId must stay below this switch, or it would be exchanged as a 34th column. The wanted
    // id belongs in m_lEntryIdParam before the recordset is opened.
    pFX->SetFieldType(CDaoFieldExchange::param);
    DFX_Long(pFX, "EntryId", m_lEntryIdParam);
}
