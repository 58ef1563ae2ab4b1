// Log-on and the user's preference record: members of CHoravantDoc.
#include "core/HoravantDoc.h"

#include "core/DaoErrorText.h"

#include "core/DocumentHost.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/UserPrefsByNameQry.h"
#include "resources/StringTable.h"

#include "hvdb/DaoRecordset.h"
#include "hvreg/Profile.h"

#include <cmath>

namespace {

const QString kCore = QStringLiteral("Core");
const QString kLogin = QStringLiteral("Login");

// The network name comes from a buffer of 80 characters.
constexpr qsizetype kMaxNetworkNameLength = 79;

// A column value that is NULL arrives as hvdb::kNoId, so that value selects the fallback and any
// other one passes, 0 included: a currency id of 7 stays 7, the no-id value becomes whatever
// whenNull holds.
std::int32_t orDefault(std::int32_t value, std::int32_t whenNull)
{
    return value == hvdb::kNoId ? whenNull : value;
}

// Compares within a millionth of the marker's size instead of with ==, so a marker that lost its
// last bits as a float is still recognised.
bool isNoSingle(float value)
{
    return std::fabs(value - hvdb::kNoSingle) <= std::fabs(hvdb::kNoSingle) * 1e-6f;
}

// The id itself when a row of `table` has it, else the no-id value (written as NULL).
std::int32_t existingId(hvdb::CDaoDatabase &db, const char *sqlFormat, std::int32_t id)
{
    // A currency or expense type may have been deleted since the preference was set. If currency 7
    // has no row now, NULL is saved, and the next LoadUser turns that into its default.
    hvdb::CDaoRecordset rs(&db);
    rs.Open(hvdb::dbOpenSnapshot, QString::asprintf(sqlFormat, int(id)));
    const bool found = !rs.IsEOF();
    rs.Close();
    return found ? id : hvdb::kNoId;
}

} // namespace

bool CHoravantDoc::LogOnUser()
{
    QString name = NetworkUserName();
    // A name of 1 to 79 characters is accepted. An empty or longer one falls through to the name
    // stored in the profile by an earlier log-on.
    if (!name.isEmpty() && name.size() <= kMaxNetworkNameLength) {
        hvreg::Profile::WriteProfileString(kCore, kLogin, name);
        return LoadUser(name);
    }

    name = hvreg::Profile::GetProfileString(kCore, kLogin);
    if (name.isEmpty()) {
        const auto typed = m_host ? m_host->AskLoginName() : std::nullopt;
        if (typed && !typed->isEmpty()) {
            name = *typed;
            hvreg::Profile::WriteProfileString(kCore, kLogin, name);
        } else {
            AfxMessageBox(LoadString(IDS_NO_LOGIN_NAME), MB_ICONEXCLAMATION);
            // The temporary name is not written to the profile, so the next log-on without a
            // network name asks again.
            name = LoadString(IDS_TEMPORARY_USER);
        }
    }
    return LoadUser(name);
}

// Finds the user's row by name, or adds it after asking, then copies it into the members and the
// g_ globals that SaveUserPrefs later writes back. Cancelling the new-user question returns false
// with the database still open and the globals untouched; an engine error closes the database and
// ends the program.
bool CHoravantDoc::LoadUser(const QString &logOnName)
{
    if (!m_db.IsOpen())
        return false;
    try {
        CUserPrefsByNameQry rs(&m_db);
        // The name is the query's parameter and has to be set before Open runs the query.
        rs.m_strName = logOnName;
        rs.Open();
        if (rs.IsEOF()) {
            QString logon = logOnName;
            QString device;
            if (!m_host || !m_host->AskNewUser(logon, device))
                return false;
            rs.AddNew();
            rs.m_UserName = logon;
            rs.m_UserHHDevice = device;
            rs.m_LockAfterSync = true;
            rs.Update();
            // After AddNew and Update the recordset does not stand on the new row. Going to its
            // bookmark makes the reads below, the UserId above all, come from that row.
            rs.SetBookmark(rs.GetLastModifiedBookmark());
        }

        // Taken from the row and not from logOnName, because the new-user dialog may have changed
        // the name. SaveUserPrefs finds the row again by this value.
        m_strUserName = rs.m_UserName;
        m_lLogonUserId = rs.m_UserId;
        g_strUserName = rs.m_UserName;
        g_strAliasClient = rs.m_AliasClient;
        g_strAliasProject = rs.m_AliasProject;
        g_strAliasActivity = rs.m_AliasActivity;
        g_strAliasExpenseType = rs.m_AliasExpenseType;
        g_strAliasPaidby = rs.m_AliasPaidby;
        g_strAliasPayee = rs.m_AliasPayee;
        g_nMinimumTime = orDefault(rs.m_MinimumTime, 0);
        g_nRoundTime = orDefault(rs.m_RoundTime, 0);
        g_lDefaultCurrencyId = orDefault(rs.m_DefaultCurrencyId, 1);
        g_lOdometerExpenseTypeId = orDefault(rs.m_OdometerExpenseTypeId, 163571228);
        g_lOdometerCurrencyId = orDefault(rs.m_OdometerCurrencyId, 3);
        g_fLastOdometer = isNoSingle(rs.m_LastOdometer) ? 0.0f : rs.m_LastOdometer;
        g_bTimeAsDecimal = rs.m_TimeAsDecimal;
        g_bShowPrivateRecords = rs.m_ShowPrivateRecords;
        g_lUserId = rs.m_UserId;
        rs.Close();
        return true;
    } catch (const hvdb::CDaoException &e) {
        if (m_host) {
            m_host->ShowMainWindow(false);
            QString problem = LoadString(IDS_LOAD_USER_PROBLEM);
            // The code goes in before the description, so that engine text that happens to contain
            // "(%d)" is left as it is.
            problem.replace(QLatin1String("(%d)"), QStringLiteral("(%1)").arg(e.code()));
            problem.replace(QLatin1String("%s"), e.description());
            m_host->ShowErrorDialog(problem, LoadString(IDS_LOAD_USER_SOLUTION));
        }
        // The recordset went out of scope with the try block. Once the database is closed, a
        // SaveUserPrefs during shutdown returns at its first test and leaves the stored
        // preferences alone.
        if (m_db.IsOpen())
            m_db.Close();
        PostQuit(0);
        return false;
    }
}

// Writes the globals to the logged-on user's row, then logs the user off. A second call therefore
// returns false without writing; after an engine error the log-on state is kept, so the save can
// be repeated.
bool CHoravantDoc::SaveUserPrefs()
{
    if (!m_db.IsOpen() || m_strUserName.isEmpty())
        return false;
    try {
        CUserPrefsByNameQry rs(&m_db);
        rs.m_strName = m_strUserName;
        rs.Open();
        rs.Edit();
        rs.m_AliasClient = g_strAliasClient;
        rs.m_AliasProject = g_strAliasProject;
        rs.m_AliasActivity = g_strAliasActivity;
        rs.m_AliasExpenseType = g_strAliasExpenseType;
        rs.m_AliasPaidby = g_strAliasPaidby;
        rs.m_AliasPayee = g_strAliasPayee;
        rs.m_LastLogon = hvdb::OleDate::now();
        rs.m_MinimumTime = g_nMinimumTime;
        rs.m_RoundTime = g_nRoundTime;
        rs.m_TimeAsDecimal = g_bTimeAsDecimal;
        rs.m_ShowPrivateRecords = g_bShowPrivateRecords;
        rs.m_OdometerExpenseTypeId =
            existingId(m_db, "SELECT * FROM tblExpenseType WHERE (ExpenseTypeId=%d);",
                       g_lOdometerExpenseTypeId);
        rs.m_DefaultCurrencyId = existingId(
            m_db, "SELECT * FROM tblCurrency WHERE (CurrencyId=%d);", g_lDefaultCurrencyId);
        rs.m_OdometerCurrencyId = existingId(
            m_db, "SELECT * FROM tblCurrency WHERE (CurrencyId=%d);", g_lOdometerCurrencyId);
        rs.m_LastOdometer = g_fLastOdometer;
        rs.Update();
        rs.Close();
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("Failed to save user info and prefs to database.\n%d: %s\n", e),
                      MB_ICONSTOP);
        return false;
    }

    // Reached only when the row was stored. The other preference globals keep their values until
    // the next LoadUser.
    g_strUserName.clear();
    g_lUserId = hvdb::kNoId;
    // Nobody is logged on any more: a later save (a failed log-on elsewhere) must find no key.
    m_strUserName.clear();
    m_lLogonUserId = hvdb::kNoId;

    try {
        // Removes the sync rows that are marked deleted and have no HpcId; marked rows with one
        // stay. The preferences are already stored, so a failure here does not change the result.
        m_db.Execute(
            QStringLiteral(
                "DELETE tblSync.* FROM tblSync WHERE ((Deleted=Yes) AND (IsNull(HpcId)));"),
            hvdb::dbFailOnError);
    } catch (const hvdb::CDaoException &) {
        // The marks stay for the next exit.
    }
    return true;
}
