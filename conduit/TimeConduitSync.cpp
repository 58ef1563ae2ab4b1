#include "TimeConduitSync.h"

#include "ConduitSettings.h"
#include "ConduitStrings.h"
#include "DbApiTime.h"
#include "DbApiTimeCategory.h"
#include "SyncNames.h"
#include "TextExport.h"
#include "TimeRecord.h"
#include "TimeRecordConverter.h"
#include "TimeTable.h"

#include <cstdio>
#include <new>

CTimeConduitSync::CTimeConduitSync(void *progress, const HotSyncProperties &properties,
                                   void *module)
    : CEntryConduitSync(progress, properties, module, kLocalName, kRemoteName)
{
    m_pConverter.reset(new (std::nothrow) CTimeRecordConverter(module));
    m_wRecordBufferSize = 16384;
}

CTimeConduitSync::~CTimeConduitSync() = default;

CTimeRecordConverter *CTimeConduitSync::converter() const
{
    return static_cast<CTimeRecordConverter *>(m_pConverter.get());
}

std::uint32_t CTimeConduitSync::RemoteCreator() const
{
    return kCreatorTime;
}

std::uint32_t CTimeConduitSync::RemoteType() const
{
    return kTypeData;
}

std::int32_t CTimeConduitSync::CreateTable(std::unique_ptr<hvtable::CBaseTable> &table)
{
    table.reset(new (std::nothrow) CTimeTable);
    return table ? 0 : -1;
}

std::int32_t CTimeConduitSync::CreateRecord(std::unique_ptr<CConduitRecord> &record,
                                            hvtable::CBaseTable &table, int)
{
    record.reset(new (std::nothrow) CTimeRecord(table));
    return record ? 0 : -1;
}

std::int32_t CTimeConduitSync::LoadDesktopRecords()
{
    if (!Integrated() || m_rSyncProperties.syncType == eHHtoPC || !m_pLocalTable)
        return 0;
    const std::int32_t r = g_dbApiTime.LoadTable(*this, *m_pLocalTable);
    NoteDesktopFailure(r);
    return r;
}

std::int32_t CTimeConduitSync::SaveLocalTables(const std::string &fileName)
{
    const std::int32_t saved = CConduitSync::SaveLocalTables(fileName);
    if (g_settings.ExportTextFiles)
        WriteTextExports("NewTime", "time", 1);
    if (!Integrated())
        return saved;
    SyncYieldCycles(1);
    std::int32_t r = g_dbApiTime.SaveTable(*m_pLocalTable, false);
    if (r == 0) {
        SyncYieldCycles(1);
        r = g_dbApiTime.SaveTable(*m_pArchiveTable, true);
    }
    SyncYieldCycles(1);
    if (r == 0 && g_dbApiTime.FlushMarkedForDelete() != 0)
        r = kLocalTables;
    // The handheld's records reached the desktop even when the file could not be saved; the
    // synchronisation still fails, so that the handheld keeps them marked.
    return saved != 0 ? saved : r;
}

void CTimeConduitSync::GetRecordLogText(hvtable::CBaseRecord &record, char *text)
{
    const auto &r = static_cast<const CConduitRecord &>(record);
    std::int64_t start = 0;
    std::string client;
    std::int32_t id = 0, timeId = 0;
    r.GetDate(start, tfStart);
    r.GetString(client, tfClient);
    r.GetRecordId(id);
    r.GetInteger(timeId, tfTimeId);
    const std::string date = text_export::FormatLocalTime(g_settings.DateFormat, start);
    std::snprintf(text, 128, "       %s %.20s %d (%d)", date.c_str(), client.c_str(), int(id),
                  int(timeId));
}

void CTimeConduitSync::GetDatabaseLabel(char *text, int size)
{
    CopyLabel(text, size, LoadConduitString(IDS_TIME_LABEL));
}

bool CTimeConduitSync::DeleteDesktopEntry(std::int32_t entryId)
{
    return g_dbApiTime.DeleteRecord(entryId);
}

int CTimeConduitSync::DesktopIdField() const
{
    return tfTimeId;
}

void CTimeConduitSync::UseCategories(const hvtable::CCategoryMgr *categories)
{
    if (converter())
        converter()->SetCategories(categories);
}

std::int32_t CTimeConduitSync::MarkAllDesktopCategoriesDeleted()
{
    return g_dbApiTimeCategory.PurgeLocalRecords();
}

std::int32_t CTimeConduitSync::AddDesktopCategories(hvtable::CCategoryMgr &categories)
{
    return g_dbApiTimeCategory.AddRecords(categories);
}

std::int32_t CTimeConduitSync::FlushDesktopCategories()
{
    return g_dbApiTimeCategory.FlushMarkedForDelete();
}

void CTimeConduitSync::DiscardDesktopCategoryDeletions()
{
    g_dbApiTimeCategory.DiscardSyncDeleteInfo();
}

std::int32_t CTimeConduitSync::LoadDesktopCategories(hvtable::CCategoryMgr &categories)
{
    return g_dbApiTimeCategory.UpLoadCategories(categories);
}

std::int32_t CTimeConduitSync::RemoveDeletedCategories(hvtable::CCategoryMgr &categories)
{
    return g_dbApiTimeCategory.RemoveDeletedItems(categories);
}
