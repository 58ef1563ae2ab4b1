/*
 * Runs one whole synchronisation: settings, desktop database, then the item, time and expense
 * synchronisers in that order, and the closing work. The first non-zero result stops the run
 * through abortRun, which closes the database and ends DAO. The synchronisers come from a
 * replaceable set of factories, and the run shares g_settings, g_user and g_strHHUserName, which
 * are filled before the first of them starts.
 */
#include "ConduitRun.h"

#include "ConduitApp.h"
#include "ConduitDatabase.h"
#include "ConduitLog.h"
#include "ConduitSettings.h"
#include "ConduitStrings.h"
#include "ConduitUser.h"
#include "ExpenseConduitSync.h"
#include "ItemConduitSync.h"
#include "TimeConduitSync.h"
#include "hvdb/DaoDatabase.h"
#include "hvsys/System.h"

#include <new>

namespace {

template<class T> SynchroniserFactories::Factory factory()
{
    // The nothrow form turns a lack of memory into a null pointer, which engage reports through
    // made instead of an exception.
    return [](void *progress, const HotSyncProperties &p, void *module) {
        return std::unique_ptr<CConduitSync>(new (std::nothrow) T(progress, p, module));
    };
}

// Engages one synchroniser: its result, or 0 when it could not be made.
std::int32_t engage(const SynchroniserFactories::Factory &make, void *progress,
                    const HotSyncProperties &p, bool *made)
{
    std::unique_ptr<CConduitSync> sync =
        make ? make(progress, p, CConduitApp::ModuleHandle()) : nullptr;
    *made = sync != nullptr;
    // A synchroniser that was not made also gives 0, so only made tells it from a success.
    return sync ? sync->Engage() : 0;
}

// The early way out after the database was opened.
std::int32_t abortRun(std::int32_t result, bool logAbort)
{
    if (logAbort)
        AddLogEntry(LoadConduitString(IDS_SYNC_ABORTING));
    CloseDesktopDatabase();
    AfxDaoTerm();
    return result;
}

std::int32_t syncItems(void *progress, HotSyncProperties &p)
{
    // In multi-user mode the item database always goes desktop to handheld.
    const bool multiUser = g_settings.MultiUserMode != 0;
    // The properties belong to the caller and serve the time and expense runs next, so the sync
    // type is put back on both ways out, return and exception.
    const std::int32_t saved = p.syncType;
    if (multiUser)
        p.syncType = ePCtoHH;
    bool made = false;
    std::int32_t result;
    try {
        result = engage(Synchronisers().items, progress, p, &made);
    } catch (...) {
        p.syncType = saved;
        throw;
    }
    if (multiUser)
        p.syncType = saved;
    return result;
}

} // namespace

SynchroniserFactories &Synchronisers()
{
    // Built on the first call and handed out by reference, so a replaced factory stays in force
    // for later runs.
    static SynchroniserFactories f{factory<CItemConduitSync>(), factory<CTimeConduitSync>(),
                                   factory<CExpenseConduitSync>(),
                                   [](const QString &command) { hvsys::shellOpen(command); }};
    return f;
}

void UpdateLastSync()
{
    if (!g_pDatabase || !g_pDatabase->IsOpen())
        return;
    // dbFailOnError makes a failed update throw. The exception ends here, so the run's result is
    // not affected.
    try {
        g_pDatabase->Execute(
            QString::asprintf(
                "UPDATE tblUser SET tblUser.LastSync=Now() WHERE (tblUser.UserId=%d);",
                int(g_user.UserId)),
            hvdb::dbFailOnError);
    } catch (const hvdb::CDaoException &e) {
        LogErrorReport("UpdateLastSync", e.code(), hvsys::toCp1252(e.description()));
    }
}

std::int32_t RunOpenConduit(void *progress, HotSyncProperties &p)
{
    if (p.syncType == eBackup || p.syncType == eDoNothing || p.syncType == eProfileInstall)
        return 0;
    // Cleared first, because a run without desktop integration never calls ReadUserPrefs and would
    // otherwise keep the previous run's user.
    g_user = ConduitUser();
    g_strHHUserName.clear();
    const QByteArray userName(p.userName, qstrnlen(p.userName, sizeof p.userName));
    if (!ReadConduitSettings(userName)) {
        AddLogEntry(LoadConduitString(IDS_PREFS_NOT_FOUND));
        // Nothing has been opened yet, so this return needs no abortRun.
        return 1;
    }
    const bool integrated = g_settings.MSAccessIntegrate != 0;
    if (integrated) {
        if (const int r = OpenDesktopDatabase())
            return r;
        if (const int r = ReadUserPrefs(userName))
            return abortRun(r, false);
    }
    g_strHHUserName = userName;

    if (const std::int32_t r = syncItems(progress, p))
        return abortRun(r, true);
    SyncYieldCycles(1);
    bool made = false;
    if (const std::int32_t r = engage(Synchronisers().time, progress, p, &made))
        return abortRun(r, true);
    // A synchroniser that could not be made is only logged, and the run goes on with the next one.
    if (!made)
        AddLogEntry(LoadConduitString(IDS_TIME_NOT_ATTEMPTED));
    SyncYieldCycles(1);
    if (const std::int32_t r = engage(Synchronisers().expenses, progress, p, &made))
        return abortRun(r, true);
    if (!made)
        AddLogEntry(LoadConduitString(IDS_EXPENSE_NOT_ATTEMPTED));

    // Reached only when no synchroniser returned a failure.
    const std::int32_t result = FlushItemTables();
    if (integrated) {
        // The stamp needs the open database: UpdateLastSync does nothing once it is closed.
        UpdateLastSync();
        CloseDesktopDatabase();
    }
    // The command starts after the desktop database is closed, and also when the flush returned a
    // failure.
    if (!g_settings.ExportCommandLine.isEmpty() && Synchronisers().startCommand)
        Synchronisers().startCommand(g_settings.ExportCommandLine);
    AfxDaoTerm();
    return result;
}
