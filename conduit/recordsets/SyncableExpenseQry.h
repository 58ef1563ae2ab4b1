#pragma once

#include "hvdb/DaoRecordset.h"

#include <QString>

#include <cstdint>

// The conduit user's expenses with a handheld row that is not archived, with the names of their
// items and the handheld ids of their currency and category. The user (m_lUserIdParam) is the run's
// conduit user unless changed before Open.
// Default open type: snapshot. Failures are the engine's exceptions (hvdb::CDaoException), which
// pass to the caller; an Update after Edit of a row that another program changed meanwhile fails
// with 3197.
class CSyncableExpenseQry : public hvdb::CDaoRecordset
{
public:
    explicit CSyncableExpenseQry(hvdb::CDaoDatabase *db = nullptr);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    bool m_Private = false;
    std::int32_t m_CurrencyId = 0;
    std::int32_t m_CategoryId = 0;
    bool m_IsReimburseable = false;
    bool m_IsReceipt = false;
    float m_BeginOdometer = 0.0f;
    float m_EndOdometer = 0.0f;
    QString m_BusinessPurpose;
    QString m_Notes;
    float m_ExchangeRate = 0.0f;
    hvdb::OleDate m_ExpenseTime;
    hvdb::Currency m_ExpenseAmount;
    std::int32_t m_ReceiptNo = 0;
    std::int32_t m_HpcId = 0;
    std::int32_t m_DirtyBits = 0;
    QString m_CityName;
    QString m_ProjectName;
    QString m_ClientName;
    QString m_ExpenseTypeName;
    QString m_PaidByName;
    std::int32_t m_ExpenseId = 0;
    QString m_VendorName;

    std::int32_t m_lUserIdParam = 0;
};
