#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// One expense with the names and codes of its items and its extras (stored query
// "[qryExpenseEntryGeneralById]", parameter EntryId = the ExpenseId). Updatable: the expense
// dialog writes through it, odometers included.
class CExpenseGeneralByIdQuery : public hvdb::CDaoRecordset
{
public:
    explicit CExpenseGeneralByIdQuery(hvdb::CDaoDatabase *db);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    hvdb::OleDate m_ExpenseTime;
    hvdb::Currency m_ExpenseAmount;
    bool m_IsReimburseable = false;
    bool m_IsReceipt = false;
    std::int32_t m_ReceiptNo = 0;
    QString m_BusinessPurpose;
    QString m_ClientName;
    QString m_ClientCode;
    QString m_ProjectName;
    QString m_ProjectCode;
    QString m_PaidByName;
    QString m_PaidByCode;
    QString m_VendorName;
    QString m_VendorCode;
    QString m_UserName;
    QString m_UserCode;
    QString m_ExpenseTypeName;
    QString m_ExpenseTypeCode;
    QString m_CurrencySymbol;
    std::int32_t m_ClientId = 0;
    std::int32_t m_ProjectId = 0;
    std::int32_t m_ExpenseTypeId = 0;
    std::int32_t m_CategoryId = 0;
    std::int32_t m_PaidById = 0;
    QString m_CategoryName;
    std::int32_t m_SyncId = 0;
    bool m_Private = false;
    float m_EndOdometer = 0;
    float m_BeginOdometer = 0;
    std::int32_t m_VendorId = 0;
    std::int32_t m_ExpenseId = 0;
    std::int32_t m_CurrencyId = 0;
    float m_ExchangeRate = 0;

    std::int32_t m_lEntryIdParam = 0;
};
