#pragma once

#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"

#include <QString>

#include <cstdint>

// A user's row of tblUser with its tblUserPref row, found by UserName (letter case ignored).
// Updatable: adding a row creates the user together with its preference row.
class CUserPrefsByNameQry : public hvdb::CDaoRecordset
{
public:
    explicit CUserPrefsByNameQry(hvdb::CDaoDatabase *db);

    QString GetDefaultSQL() override;
    void DoFieldExchange(hvdb::CDaoFieldExchange *pFX) override;

    // Parameter.
    QString m_strName;

    // Columns, in the query's order.
    QString m_UserName;
    QString m_UserCode;
    QString m_AliasClient;
    QString m_AliasProject;
    QString m_AliasActivity;
    QString m_AliasExpenseType;
    bool m_DeleteAfterSync = false;
    bool m_LockAfterSync = false;
    std::int32_t m_UserId = 0;
    std::int32_t m_MinimumTime = 0;
    std::int32_t m_RoundTime = 0;
    QString m_AliasPaidby;
    QString m_AliasPayee;
    hvdb::OleDate m_LastSync;
    float m_LastOdometer = 0.0f;
    bool m_RequireClient = false;
    bool m_RequireProject = false;
    bool m_RequireActivity = false;
    bool m_RequireReference = false;
    bool m_RequireBusinessPurpose = false;
    bool m_RequireExpenseType = false;
    bool m_RequireOdometer = false;
    std::int32_t m_MaxTime = 0;
    std::int32_t m_NothingOlderThan = 0;
    std::int32_t m_NothingNewerThan = 0;
    bool m_MustUseExistingItems = false;
    hvdb::OleDate m_LastLogon;
    bool m_ShowPrivateRecords = false;
    bool m_TimeAsDecimal = false;
    std::int32_t m_DefaultCurrencyId = 0;
    std::int32_t m_OdometerCurrencyId = 0;
    QString m_UserHHDevice;
    std::int32_t m_OdometerExpenseTypeId = 0;
};
