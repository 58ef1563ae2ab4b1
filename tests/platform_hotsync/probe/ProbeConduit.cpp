// A conduit for the host's tests: it records what the host passes and follows a script of
// sync-manager calls, so that the tests see the host's side alone.
//   HS_PROBE_OUT     file the properties are appended to, one "key=value" per line
//   HS_PROBE_SCRIPT  ';'-separated steps: "write:DB:HEX" (open or create DB, write a new
//                    record, close), "log:ACTIVITY:TEXT", "result:N" (the run's result)

#include "hvhs/ConduitAbi.h"
#include "hvhs/HotSyncActionDlg.h"
#include "hvhs/HotSyncLog.h"
#include "hvhs/SyncManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void record(const HotSyncProperties &p)
{
    const char *out = std::getenv("HS_PROBE_OUT");
    if (!out)
        return;
    if (std::FILE *f = std::fopen(out, "a")) {
        std::fprintf(f,
                     "syncType=%d\npathName=%s\nlocalName=%s\nuserName=%s\nremote0=%s\n"
                     "creator=%08x\nfirstSync=%d\n",
                     p.syncType, p.pathName, p.localName, p.userName, p.remoteNames[0], p.creator,
                     p.firstSync);
        std::fclose(f);
    }
}

std::vector<unsigned char> hex(const std::string &text)
{
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

int32_t writeRecord(const std::string &db, const std::string &data)
{
    uint8_t handle = 0;
    int32_t r =
        SyncOpenDB(db.c_str(), 0, &handle, SYNC_MODE_READ | SYNC_MODE_WRITE | SYNC_MODE_EXCLUSIVE);
    if (r == SYNCERR_NOT_FOUND) {
        HsCreateDB create{};
        create.creator = 0x50726F62; // 'Prob'
        create.type = 0x44617461;    // 'Data'
        std::strncpy(create.name, db.c_str(), sizeof create.name - 1);
        r = SyncCreateDB(&create, &handle);
    }
    if (r)
        return r;
    std::vector<unsigned char> bytes = hex(data);
    HsRawRecord rec{};
    rec.dbHandle = handle;
    rec.attributes = SYNC_REC_DIRTY;
    rec.recordSize = uint32_t(bytes.size());
    rec.bufferSize = uint16_t(bytes.size());
    rec.data = bytes.data();
    r = SyncWriteRec(&rec);
    const int32_t closed = SyncCloseDB(handle);
    return r ? r : closed;
}

} // namespace

PROBE_EXPORT int32_t OpenConduit(void *, HotSyncProperties *p)
{
    record(*p);
    const char *script = std::getenv("HS_PROBE_SCRIPT");
    std::stringstream steps(script ? script : "");
    std::string step;
    int32_t result = 0;
    while (std::getline(steps, step, ';')) {
        const auto a = step.find(':');
        const auto b = a == std::string::npos ? a : step.find(':', a + 1);
        const std::string verb = step.substr(0, a);
        if (verb == "write" && b != std::string::npos) {
            if (const int32_t r = writeRecord(step.substr(a + 1, b - a - 1), step.substr(b + 1)))
                return r;
        } else if (verb == "log" && b != std::string::npos) {
            LogAddEntry(step.substr(b + 1).c_str(), std::stoi(step.substr(a + 1, b - a - 1)), 0);
        } else if (verb == "result") {
            result = std::stoi(step.substr(a + 1));
        }
    }
    return result;
}

PROBE_EXPORT int32_t GetConduitName(char *name, uint16_t size)
{
    std::snprintf(name, size, "Probe");
    return 0;
}

// Offers the action dialog with the current type as the preselected action, and gives the
// chosen action back as the type.
PROBE_EXPORT int32_t ConfigureConduit(CSyncPreference *p)
{
    hvhs::CHotSyncActionDlg dlg;
    dlg.SetText("Probe");
    dlg.m_nActionIndex = p->syncType;
    if (dlg.DoModal() != hvhs::IDOK)
        return -1;
    p->syncType = dlg.m_nActionIndex;
    p->permanence = dlg.m_nOption > 0 ? 1 : 2;
    return 0;
}
