/*
 * Carries one result code through opening or creating the handheld database and closing it, so the
 * last log line and the return value show the first failure. A failed registration returns before
 * anything is logged.
 */
#include "StandInConduitSync.h"

#include "ConduitLog.h"

#include <cstring>

std::int32_t CStandInConduitSync::Synchronize()
{
    if (const std::int32_t r = SyncRegisterConduit(&m_hConduit))
        return r;
    AddLogEntry(QByteArray(), slSyncStarted);
    const char *name = m_rSyncProperties.remoteNames[0];
    std::int32_t r =
        SyncOpenDB(name, 0, &m_hRemoteDB, SYNC_MODE_READ | SYNC_MODE_WRITE | SYNC_MODE_EXCLUSIVE);
    if (r == SYNCERR_NOT_FOUND && m_rSyncProperties.syncType != eHHtoPC) {
        HsCreateDB create{};
        create.creator = RemoteCreator();
        create.type = RemoteType();
        create.cardNo = m_rSyncProperties.cardNo;
        // The structure starts zeroed and the last byte is never copied to, so a cut name stays
        // terminated.
        std::memcpy(create.name, name, strnlen(name, sizeof create.name - 1));
        r = SyncCreateDB(&create, &m_hRemoteDB);
    }
    if (r == 0) {
        r = SyncCloseDB(m_hRemoteDB);
        m_hRemoteDB = 0;
    }
    char label[40] = {};
    GetDatabaseLabel(label, sizeof label);
    AddLogEntry(QByteArray(label), r == 0 ? slSyncFinished : slSyncFailed);
    if (!IsCommsError(r))
        SyncUnRegisterConduit(m_hConduit);
    return r;
}
