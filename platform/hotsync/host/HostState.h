#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the HotSync manager keeps on the PC: this PC's id (in the manager's registry key,
// "Core"\"PCId") and, per HotSync user, the conduits' action choices and their "needs a slow
// sync" marks (conduits.ini in the user's folder).
class HostState
{
public:
    explicit HostState(const QString &userFolder);

    // This PC's id: made once (random, never 0) and kept in the registry.
    static std::uint32_t pcId();

    // The user's choice for a conduit, from ConfigureConduit: the next-sync-only one when set,
    // else the permanent one; nullopt when there is none. The next-sync-only choice is
    // consumed when `consume` is set.
    std::optional<int> chosenSyncType(std::uint32_t creator, bool consume);
    // Stores a choice: permanence 1 from now on, 2 for the next HotSync only.
    void storeChoice(std::uint32_t creator, int syncType, int permanence);

    bool needsSlowSync(std::uint32_t creator) const;
    void setNeedsSlowSync(std::uint32_t creator, bool needed);

private:
    QString m_file;
};

// The sync type the host passes to a conduit, in this order: the command line's override;
// the user's choice from ConfigureConduit (a "synchronise" choice falls through); a slow
// sync when the handheld last synchronised with another PC, or the conduit failed last time;
// else a fast one.
int chooseSyncType(std::optional<int> override, std::optional<int> choice, bool samePC,
                   bool needsSlow);
