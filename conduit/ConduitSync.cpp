#include "ConduitSync.h"

#include "ConduitLog.h"

#include <cstring>

CConduitSync::CConduitSync(void *progress, const HotSyncProperties &properties, void *module)
    : m_pProgress(progress), m_rSyncProperties(properties), m_hModule(module),
      m_productId(255, '\0')
{
    m_systemInfo.productIdLength = 255;
    m_systemInfo.productId = m_productId.data();
}

CConduitSync::~CConduitSync() = default;

bool CConduitSync::IsCommsError(std::int32_t code)
{
    return code != -1 && (code & 0x2000) != 0;
}

bool CConduitSync::IsTolerated(std::int32_t code)
{
    return code == 16403 || code == 16404;
}

std::int32_t CConduitSync::Engage()
{
    if (const std::int32_t r = SyncReadSystemInfo(&m_systemInfo))
        return r;
    switch (m_rSyncProperties.syncType) {
    case eFast:
    case eSlow:
    case eHHtoPC:
    case ePCtoHH:
        return Synchronize();
    case eInstall:
    case eProfileInstall:
        return SyncInstall();
    case eBackup:
        return SyncBackup();
    default:
        return kUnsupportedSyncType;
    }
}

std::int32_t CConduitSync::OpenRemoteDatabase()
{
    const char *name = m_rSyncProperties.remoteNames[m_nCurrentDB];
    std::int32_t r =
        SyncOpenDB(name, 0, &m_hRemoteDB, SYNC_MODE_READ | SYNC_MODE_WRITE | SYNC_MODE_EXCLUSIVE);
    if (r == SYNCERR_NOT_FOUND && m_rSyncProperties.syncType != eHHtoPC) {
        HsCreateDB create{};
        create.creator = RemoteCreator();
        create.type = RemoteType();
        create.flags = 0;
        create.cardNo = m_rSyncProperties.cardNo;
        std::strncpy(create.name, name, sizeof create.name - 1);
        create.version = 0;
        r = SyncCreateDB(&create, &m_hRemoteDB);
    }
    if (r != 0)
        m_hRemoteDB = 0;
    return r;
}

std::int32_t CConduitSync::Synchronize()
{
    if (const std::int32_t r = SyncRegisterConduit(&m_hConduit))
        return r;
    AddLogEntry(QByteArray(), slSyncStarted);
    std::int32_t r = OpenRemoteDatabase();
    if (!IsCommsError(r) && m_hRemoteDB) {
        const std::int32_t closed = SyncCloseDB(m_hRemoteDB);
        m_hRemoteDB = 0;
        if (r == 0)
            r = closed;
    }
    char label[40] = {};
    GetDatabaseLabel(label, sizeof label);
    AddLogEntry(QByteArray(label), r == 0 ? slSyncFinished : slSyncFailed);
    if (!IsCommsError(r))
        SyncUnRegisterConduit(m_hConduit);
    return r;
}

void CConduitSync::GetRecordLogText(hvtable::CBaseRecord &, char *) {}

void CConduitSync::GetDatabaseLabel(char *, int) {}
