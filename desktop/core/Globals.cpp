/*
 * Defines the program-wide values with their states before log-on: no user, no default ids, and
 * display filters that hide private records and other users' entries.
 */
#include "core/Globals.h"

#include "hvdb/Value.h"

// Set by the CHoravantDoc constructor and cleared first in its destructor.
CHoravantDoc *g_pDoc = nullptr;
std::int32_t g_lUserId = hvdb::kNoId;
QString g_strUserName;
QString g_strAliasClient;
QString g_strAliasProject;
QString g_strAliasActivity;
QString g_strAliasExpenseType;
QString g_strAliasPaidby;
QString g_strAliasPayee;
int g_nMinimumTime = 0;
int g_nRoundTime = 0;
bool g_bTimeAsDecimal = false;
bool g_bShowPrivateRecords = false;
std::int32_t g_lDefaultCurrencyId = hvdb::kNoId;
std::int32_t g_lOdometerCurrencyId = hvdb::kNoId;
std::int32_t g_lOdometerExpenseTypeId = hvdb::kNoId;
float g_fLastOdometer = hvdb::kNoSingle;
bool g_bAllUsers = false;
int g_nRecordOrigin = 0;
