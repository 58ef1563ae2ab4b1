/*
 * Points the inherited synchronisation at the time database by replacing the names in the
 * properties for the object's lifetime. The constructor saves the old names in members and the
 * destructor restores them, so the properties must outlive the object.
 */
#include "TimeConduitSync.h"

#include "ConduitStrings.h"
#include "SyncNames.h"

CTimeConduitSync::CTimeConduitSync(void *progress, const HotSyncProperties &properties,
                                   void *module)
    : CStandInConduitSync(progress, properties, module)
{
    m_wRecordBufferSize = 16384;
    ReplaceSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName, "time.dat",
                     "TimeDB-PEMRIK");
}

CTimeConduitSync::~CTimeConduitSync()
{
    RestoreSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName);
}

std::uint32_t CTimeConduitSync::RemoteCreator() const
{
    return kCreatorTime;
}

std::uint32_t CTimeConduitSync::RemoteType() const
{
    return kTypeData;
}

void CTimeConduitSync::GetDatabaseLabel(char *text, int size)
{
    CopyLabel(text, size, LoadConduitString(IDS_TIME_LABEL));
}
