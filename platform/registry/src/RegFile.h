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

    // Replaces the file with the tree while the caller holds the exclusive lock. When the old
    // file had unreadable lines, it is kept as "registry.reg.corrupt" before being replaced.
    static bool writeLocked(const RegTree &tree, bool keepOldCopy);
};

} // namespace hvreg
