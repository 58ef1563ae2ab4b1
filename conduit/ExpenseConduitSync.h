#pragma once

#include "StandInConduitSync.h"

// The synchroniser of the handheld's expense database "ExpenseDB-PEMRIK" (local file
// expense.dat).
class CExpenseConduitSync : public CStandInConduitSync
{
public:
    CExpenseConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    ~CExpenseConduitSync() override;

protected:
    std::uint32_t RemoteCreator() const override;
    std::uint32_t RemoteType() const override;
    void GetDatabaseLabel(char *text, int size) override;

private:
    char m_savedLocalName[256] = {};
    char m_savedRemoteName[32] = {};
};
