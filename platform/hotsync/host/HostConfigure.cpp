/*
 * Runs the configure and info commands against the loaded plug-ins. runConfigure() gets a choice
 * from one conduit, through ConfigureConduit or CfgConduit, and stores it in HostState, where a
 * later sync finds it. runInfo() only queries and prints. A scripted dialog answer is installed
 * before the conduit is called.
 */
#include "ConduitPlugin.h"
#include "HostRun.h"
#include "HostState.h"
#include "hvhs/HotSyncActionDlg.h"
#include "hvsys/System.h"

#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

// The dialog answered from the command line instead of shown.
void installAnswer(const HostOptions &o)
{
    if (!o.scripted)
        return;
    // The options are captured by copy, so the provider does not depend on the caller's object
    // staying alive. On cancel, action and option are left untouched.
    hvhs::CHotSyncActionDlg::SetProvider([o](const std::string &, int &action, int &option) {
        if (o.answerCancel)
            return int(hvhs::IDCANCEL);
        action = o.answerAction;
        option = o.answerOption;
        return int(hvhs::IDOK);
    });
}

// Without the entry point the result is -1, and type and permanence keep the caller's values. The
// one syncType field carries the current choice in and the new one out.
int32_t configure(const HostConduit &c, int current, int &type, int &permanence)
{
    if (!c.plugin->configureConduit)
        return -1;
    CSyncPreference pref;
    std::memset(&pref, 0, sizeof pref);
    pref.syncType = current;
    const int32_t result = c.plugin->configureConduit(&pref);
    type = pref.syncType;
    permanence = pref.permanence;
    return result;
}

// Works like configure(), but the record has separate fields for the type passed in and the type
// returned.
int32_t cfg(const HostConduit &c, int current, int &type, int &permanence)
{
    if (!c.plugin->cfgConduit)
        return -1;
    CCfgConduitRecord record;
    std::memset(&record, 0, sizeof record);
    record.version = 1;
    record.size = sizeof record;
    record.syncType = current;
    uint32_t size = sizeof record;
    const int32_t result = c.plugin->cfgConduit(0, &record, &size);
    type = record.syncTypeOut;
    permanence = record.permanence;
    return result;
}

} // namespace

int runConfigure(const HostOptions &o)
{
    bool failed = false;
    const auto conduits = loadConduits(o, &failed);
    if (conduits.empty()) {
        std::fprintf(stderr, "hotsync: no conduit to configure\n");
        return 2;
    }
    installAnswer(o);
    // Only the first conduit that loaded is configured; the failed flag is not consulted.
    const HostConduit &c = conduits.front();
    const QString folder = QDir(o.userFolder).absolutePath();
    QDir().mkpath(folder);
    HostState state(folder);
    // Passing false leaves a next-sync-only choice in place, so showing it here does not use it
    // up. No choice counts as 0.
    const int current = state.chosenSyncType(c.creator, false).value_or(0);
    int type = 0;
    int permanence = 0;
    const int32_t result =
        o.cfg ? cfg(c, current, type, permanence) : configure(c, current, type, permanence);
    std::printf("result %d, sync type %d, permanence %d\n", int(result), type, permanence);
    // Nothing is stored on a nonzero result, so the earlier choice stays.
    if (result != 0)
        return 1;
    state.storeChoice(c.creator, type, permanence);
    return 0;
}

int runInfo(const HostOptions &o)
{
    bool failed = false;
    const auto conduits = loadConduits(o, &failed);
    for (const HostConduit &c : conduits) {
        const ConduitPlugin &p = *c.plugin;
        char name[256] = {};
        const int32_t nameResult = p.getConduitName ? p.getConduitName(name, sizeof name) : -1;
        std::printf("file: %s\n", qPrintable(c.file));
        std::printf("name: %d %s\n", int(nameResult),
                    qPrintable(hvsys::fromCp1252(QByteArray(name))));
        std::printf("version: 0x%x\n", p.getConduitVersion ? unsigned(p.getConduitVersion()) : 0u);
        if (!p.getConduitInfo)
            continue;
        CConduitNameRequest request;
        std::memset(&request, 0, sizeof request);
        request.version = 1;
        request.size = sizeof request;
        char out[256] = {};
        uint32_t size = sizeof out;
        int32_t r = p.getConduitInfo(eConduitName, &request, out, &size);
        std::printf("info %d: %d %s\n", eConduitName, int(r),
                    qPrintable(hvsys::fromCp1252(QByteArray(out))));
        for (const int type : {int(eMfcVersion), int(eDefaultAction)}) {
            uint32_t value = 0;
            // Set again for each query, because the call gets a pointer to it and can change it.
            size = sizeof value;
            r = p.getConduitInfo(type, nullptr, &value, &size);
            std::printf("info %d: %d 0x%x\n", type, int(r), value);
        }
    }
    // Unlike in runConfigure(), one plug-in that failed to load is enough for exit code 1.
    return conduits.empty() || failed ? 1 : 0;
}
