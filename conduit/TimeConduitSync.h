#pragma once

#include "StandInConduitSync.h"

// The synchroniser of the handheld's time database "TimeDB-PEMRIK" (local file time.dat).
class CTimeConduitSync : public CStandInConduitSync
{
public:
    CTimeConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    ~CTimeConduitSync() override;

protected:
    std::uint32_t RemoteCreator() const override;
    std::uint32_t RemoteType() const override;
    void GetDatabaseLabel(char *text, int size) override;

private:
    char m_savedLocalName[256] = {};
    char m_savedRemoteName[32] = {};
};
