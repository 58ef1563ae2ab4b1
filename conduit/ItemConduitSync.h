#pragma once

#include "StandInConduitSync.h"

// The synchroniser of the handheld's item database "ItemDB-PEMRIK" (local file items.dat).
class CItemConduitSync : public CStandInConduitSync
{
public:
    CItemConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    ~CItemConduitSync() override;

protected:
    std::uint32_t RemoteCreator() const override;
    std::uint32_t RemoteType() const override;
    void GetDatabaseLabel(char *text, int size) override;

private:
    char m_savedLocalName[256] = {};
    char m_savedRemoteName[32] = {};
};

// Deletes from the desktop the list items that the handheld deleted, after the time and
// expense databases: 0 or the first failure code.
std::int32_t FlushItemTables();
