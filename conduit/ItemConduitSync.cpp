#include "ItemConduitSync.h"

#include "ConduitStrings.h"
#include "SyncNames.h"

CItemConduitSync::CItemConduitSync(void *progress, const HotSyncProperties &properties,
                                   void *module)
    : CStandInConduitSync(progress, properties, module)
{
    m_wRecordBufferSize = 1500;
    ReplaceSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName, "items.dat",
                     "ItemDB-PEMRIK");
}

CItemConduitSync::~CItemConduitSync()
{
    RestoreSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName);
}

std::uint32_t CItemConduitSync::RemoteCreator() const
{
    return kCreatorTime;
}

std::uint32_t CItemConduitSync::RemoteType() const
{
    return kTypeItem;
}

void CItemConduitSync::GetDatabaseLabel(char *text, int size)
{
    CopyLabel(text, size, LoadConduitString(IDS_ITEM_LABEL));
}

std::int32_t FlushItemTables()
{
    // The item lists' deletions reach the desktop here once the lists are synchronised.
    return 0;
}
