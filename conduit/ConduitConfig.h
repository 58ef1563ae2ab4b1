#pragma once

#include "hvhs/ConduitAbi.h"

#include <cstdint>

// The entry points that describe the conduit and let the user choose its action.

constexpr std::uint32_t kConduitVersion = 0x101;

// Error codes of GetConduitInfo and CfgConduit.
enum ConduitInfoError : std::int32_t {
    eInfoBadType = 4208,
    eInfoNoOutput = 4209,
    eInfoBadSize = 4211,
    eInfoNoRequest = 4212,
    eInfoBadRequest = 4213,
    eInfoNoName = 4214,
    eInfoNoSize = 4215,
    eCfgNoSize = 4216,
    eCfgBadType = 4217,
    eCfgBadSize = 4218,
    eCfgBadVersion = 4219,
};

// The conduit's name into the buffer (cut to fit): 0, or -1 when it cannot be given.
std::int32_t ConduitName(char *name, std::uint16_t size);
std::int32_t ConduitInfo(std::int32_t type, void *request, void *out, std::uint32_t *size);
std::int32_t Configure(CSyncPreference &preference);
std::int32_t Cfg(std::int32_t cfgType, void *record, std::uint32_t *size);

// The action dialog's preselection for a sync type, and the sync type of a chosen action.
int ActionForSyncType(std::int32_t syncType);
std::int32_t SyncTypeForAction(int action);
