#pragma once

#include "RegTree.h"

#include <QString>

#include <memory>

namespace hvreg {

// The registry file on disk: its lock, its cached parse and its atomic replacement.
// The lock is flock() on "registry.reg.lock" beside the file; it is released by the kernel
// when a process dies, so a crashed writer never blocks the others.
class RegFile
{
public:
    static QString path();

    // The current content, read under a shared lock (from the cache when the file is unchanged).
    static std::shared_ptr<const RegTree> read();

    // Takes the exclusive lock, creating the folder when needed; -1 when it cannot be taken.
    static int lockExclusive();
    static void unlock(int fd);

    // The content while the caller holds the lock. When the file exists but cannot be read,
    // *readFailed is set and the tree is empty.
    static std::shared_ptr<const RegTree> loadLocked(bool *readFailed = nullptr);

    // What becomes of the file a write replaces.
    enum class KeepOld {
        No,
        AsCorrupt,  // it had lines that could not be read: "registry.reg.corrupt"
        AsOriginal, // another program wrote it in its own way: "registry.reg.orig"
    };
    // How the file behind `tree` (as read) must be kept when it is replaced.
    static KeepOld keepOldFor(const RegTree &tree);

    // Replaces the file with the tree while the caller holds the exclusive lock, first copying
    // the old file aside as `keep` says.
    static bool writeLocked(const RegTree &tree, KeepOld keep);
};

} // namespace hvreg
