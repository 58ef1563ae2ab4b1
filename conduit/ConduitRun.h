#pragma once

#include "hvhs/ConduitAbi.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CConduitSync;

// One whole synchronisation of a handheld (the body of OpenConduit): 0, or the first failure
// code. Sync types 5, 6 and 7 return 0 at once.
std::int32_t RunOpenConduit(void *progress, HotSyncProperties &properties);

// Stamps the conduit user's last synchronisation; a failure is reported and changes nothing
// else.
void UpdateLastSync();

// The three synchronisers, made for each run; a factory returns null when the object could
// not be made. Tests replace them to follow the run.
struct SynchroniserFactories {
    using Factory =
        std::function<std::unique_ptr<CConduitSync>(void *, const HotSyncProperties &, void *)>;
    Factory items;
    Factory time;
    Factory expenses;
    // The command the run starts at its end (a shell "open"); tests replace it.
    std::function<void(const QString &)> startCommand;
};
SynchroniserFactories &Synchronisers();
