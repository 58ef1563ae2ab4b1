#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// One expense with its handheld row and odometers: the expense with key EntryId, or, when EntryId
// is 0 or the no-id value, the one whose handheld row carries HHId. Updatable; adding a row creates
// an expense.
// Default open type: dynaset. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CExpenseByIdsQry : public hvdb::CDaoRecordset
{
public:
    explicit CExpenseByIdsQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    std::int32_t m_HpcId = 0;
    bool m_Private = false;
    std::int32_t m_ClientId = 0;
    std::int32_t m_ProjectId = 0;
    std::int32_t m_ExpenseTypeId = 0;
    std::int32_t m_CategoryId = 0;
    std::int32_t m_PaidById = 0;
    std::int32_t m_VendorId = 0;
    hvdb::OleDate m_ExpenseTime;
    hvdb::Currency m_ExpenseAmount;
    float m_ExchangeRate = 0.0f;
    bool m_IsReimburseable = false;
    bool m_IsReceipt = false;
    std::int32_t m_ReceiptNo = 0;
    float m_BeginOdometer = 0.0f;
    float m_EndOdometer = 0.0f;
    QString m_BusinessPurpose;
    QString m_Notes;
    hvdb::OleDate m_ModTime;
    std::int32_t m_UserId = 0;
    std::int32_t m_DirtyBits = 0;
    bool m_Deleted = false;
    std::int32_t m_SyncId = 0;
    std::int32_t m_CurrencyId = 0;
    std::int32_t m_TableId = 0;

    std::int32_t m_EntryIdParam = 0;
    std::int32_t m_HHIdParam = 0;
};
