#pragma once

#include "hvhs/ConduitAbi.h"

#include <QByteArray>

#include <cstdint>

// For the synchronisers' names: the properties' local and remote names are replaced for the
// sync types 0 to 3 (and put back by Restore).
void ReplaceSyncNames(HotSyncProperties &p, char (&savedLocal)[256], char (&savedRemote)[32],
                      const char *localName, const char *remoteName);
void RestoreSyncNames(HotSyncProperties &p, const char (&savedLocal)[256],
                      const char (&savedRemote)[32]);
// A label cut to the buffer size less one; nothing for a size of 0.
void CopyLabel(char *text, int size, const QByteArray &label);

constexpr std::uint32_t kCreatorTime = 0x54696D65; // 'Time'
constexpr std::uint32_t kCreatorXpns = 0x58706E73; // 'Xpns'
constexpr std::uint32_t kTypeData = 0x44617461;    // 'Data'
constexpr std::uint32_t kTypeItem = 0x4974656D;    // 'Item'
