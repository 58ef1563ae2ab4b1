#pragma once

#include <QString>

#include <cstdint>

class CHoravantDoc;

// Program-wide values of the desktop program, set at log-on from the user's records.
extern CHoravantDoc *g_pDoc;
extern std::int32_t g_lUserId; // starts as the no-id value
extern QString g_strUserName;
extern QString g_strAliasClient;
extern QString g_strAliasProject;
extern QString g_strAliasActivity;
extern QString g_strAliasExpenseType;
extern QString g_strAliasPaidby;
extern QString g_strAliasPayee;
extern int g_nMinimumTime;
extern int g_nRoundTime;
extern bool g_bTimeAsDecimal;
extern bool g_bShowPrivateRecords;
extern std::int32_t g_lDefaultCurrencyId;
extern std::int32_t g_lOdometerCurrencyId;
extern std::int32_t g_lOdometerExpenseTypeId;
extern float g_fLastOdometer;
// Display filters.
extern bool g_bAllUsers;
extern int g_nRecordOrigin; // 0 all, 1 records on the handheld, 2 desktop-only records
