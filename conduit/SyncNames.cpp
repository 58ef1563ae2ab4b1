/*
 * Swaps the database names in the shared properties and puts them back from the caller's buffers.
 * Both functions test the sync type themselves, so it must not change between the pair.
 */
#include "SyncNames.h"

#include <cstring>

namespace {

bool namesTheDatabases(const HotSyncProperties &p)
{
    return p.syncType >= eFast && p.syncType <= ePCtoHH;
}

} // namespace

void ReplaceSyncNames(HotSyncProperties &p, char (&savedLocal)[256], char (&savedRemote)[32],
                      const char *localName, const char *remoteName)
{
    if (!namesTheDatabases(p))
        return;
    std::memcpy(savedLocal, p.localName, sizeof savedLocal);
    std::memcpy(savedRemote, p.remoteNames[0], sizeof savedRemote);
    // Clearing the whole array and copying one byte less than its size guarantees a terminator,
    // and no tail of a longer old name remains.
    std::memset(p.localName, 0, sizeof p.localName);
    std::strncpy(p.localName, localName, sizeof p.localName - 1);
    std::memset(p.remoteNames[0], 0, sizeof p.remoteNames[0]);
    std::strncpy(p.remoteNames[0], remoteName, sizeof p.remoteNames[0] - 1);
}

void RestoreSyncNames(HotSyncProperties &p, const char (&savedLocal)[256],
                      const char (&savedRemote)[32])
{
    if (!namesTheDatabases(p))
        return;
    std::memcpy(p.localName, savedLocal, sizeof p.localName);
    std::memcpy(p.remoteNames[0], savedRemote, sizeof p.remoteNames[0]);
}

void CopyLabel(char *text, int size, const QByteArray &label)
{
    if (!text || size <= 0)
        return;
    // A label of 10 characters in a buffer of 8 keeps 7 and the terminator.
    const int n = std::min<int>(int(label.size()), size - 1);
    std::memcpy(text, label.constData(), std::size_t(n));
    text[n] = '\0';
}
