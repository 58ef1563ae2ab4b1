#include "OpenDatabase.h"

#include "hvhs/HandheldStore.h"
#include "hvhs/SyncManager.h"

namespace hvhs {

bool OpenDatabase::canWrite() const
{
    return m_mode & SYNC_MODE_WRITE;
}

bool OpenDatabase::exclusive() const
{
    return m_mode & SYNC_MODE_EXCLUSIVE;
}

bool OpenDatabase::writeBack(std::string *error)
{
    if (!m_changed)
        return true;
    m_db.modificationDate = palmNow();
    ++m_db.modificationNumber;
    if (!HandheldStore::save(m_file, m_db, error))
        return false;
    m_changed = false;
    return true;
}

} // namespace hvhs
