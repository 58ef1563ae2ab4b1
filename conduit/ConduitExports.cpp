// The six entry points the HotSync manager calls; no C++ exception leaves them.

#include "ConduitConfig.h"
#include "ConduitGuard.h"
#include "ConduitRun.h"

// C linkage keeps the names unmangled for lookup by name, and default visibility exports them even
// when the build hides symbols.
#define HVSYNC_EXPORT extern "C" __attribute__((visibility("default")))

HVSYNC_EXPORT std::int32_t OpenConduit(void *progress, HotSyncProperties *properties)
{
    // Null properties are refused inside the guard: start-up has run by then, and -1 is returned
    // without a log line.
    return GuardedEntry("OpenConduit", -1, [&]() -> std::int32_t {
        return properties ? RunOpenConduit(progress, *properties) : -1;
    });
}

HVSYNC_EXPORT std::int32_t GetConduitName(char *name, std::uint16_t size)
{
    return GuardedEntry("GetConduitName", -1, [&] { return ConduitName(name, size); });
}

// Needs no guard: it returns a constant, cannot throw and does not trigger the start-up.
HVSYNC_EXPORT std::uint32_t GetConduitVersion(void)
{
    return kConduitVersion;
}

HVSYNC_EXPORT std::int32_t GetConduitInfo(std::int32_t type, void *request, void *out,
                                          std::uint32_t *size)
{
    // An escaped exception is reported as eInfoNoName, so the result stays within the
    // ConduitInfoError codes.
    return GuardedEntry("GetConduitInfo", eInfoNoName,
                        [&] { return ConduitInfo(type, request, out, size); });
}

HVSYNC_EXPORT std::int32_t ConfigureConduit(CSyncPreference *preference)
{
    return GuardedEntry("ConfigureConduit", -1,
                        [&] { return preference ? Configure(*preference) : -1; });
}

HVSYNC_EXPORT std::int32_t CfgConduit(std::int32_t cfgType, void *record, std::uint32_t *size)
{
    return GuardedEntry("CfgConduit", -1, [&] { return Cfg(cfgType, record, size); });
}
