/*
 * Runs the steps that time and expense synchronisation share, with the desktop reached through
 * virtual calls. OpenLocalTables must come first: it makes the tables and, when integrated, points
 * the local categories at the local table's manager. SynchronizeCategories then settles that list
 * and hands it to the converter, which needs it before records are mapped. Records added, changed
 * or sent are copied to the new-records table on the way, and WriteTextExports reads that table
 * and the local one at the end.
 */
#include "EntryConduitSync.h"

#include "ConduitCategory.h"
#include "ConduitDatabase.h"
#include "ConduitRecord.h"
#include "ConduitSettings.h"
#include "DbApiDataSource.h"
#include "HHRecordConverter.h"
#include "SyncNames.h"
#include "TextExport.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoException.h"
#include "hvdb/DaoWorkspace.h"
#include "hvtable/BaseIterator.h"
#include "hvtable/BaseTable.h"
#include "hvtable/CategoryMgr.h"

CEntryConduitSync::CEntryConduitSync(void *progress, const HotSyncProperties &properties,
                                     void *module, const char *localName, const char *remoteName)
    : CConduitSync(progress, properties, module)
{
    // The previous names are kept in the two member buffers so that the destructor can put them
    // back.
    ReplaceSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName, localName, remoteName);
}

CEntryConduitSync::~CEntryConduitSync()
{
    // This body runs before the base destructor, so the base is torn down with the original names
    // already back in the properties.
    m_pNewRecordsTable.reset();
    RestoreSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName);
}

bool CEntryConduitSync::Integrated()
{
    return g_settings.MSAccessIntegrate != 0;
}

void CEntryConduitSync::SetArchiveExtension() {}

std::int32_t CEntryConduitSync::OpenLocalTables()
{
    const std::int32_t type = m_rSyncProperties.syncType;
    // Each later table is tried only while the earlier ones succeeded, but the local table is
    // attempted in any case; one failure among them gives kLocalTables.
    bool made = CreateTable(m_pArchiveTable) == 0 && m_pArchiveTable;
    SetArchiveExtension();
    if (made && (type == eFast || type == eSlow))
        made = CreateTable(m_pBackupTable) == 0 && m_pBackupTable;
    if (made)
        made = CreateTable(m_pNewRecordsTable) == 0 && m_pNewRecordsTable;
    if (CreateTable(m_pLocalTable) != 0 || !m_pLocalTable || !made)
        return kLocalTables;
    if (Integrated()) {
        // The pointer is borrowed from the local table and is valid only as long as that table
        // lives. Returning here also skips the local file.
        m_pLocalCategories = &m_pLocalTable->GetCategoryMgr();
        return 0;
    }
    // A copy from the handheld builds the local table anew.
    if (type == eHHtoPC)
        return 0;
    const int r = m_pLocalTable->ReadFrom(LocalFileName());
    return r == 0 || r == hvtable::kTblFileMissing ? 0 : kLocalTables;
}

std::int32_t CEntryConduitSync::AddRemoteRecord(CConduitRecord &record)
{
    const std::int32_t r = CConduitSync::AddRemoteRecord(record);
    // Set only after the engine's write succeeded, so a failed record is not flagged by this call.
    if (r == 0)
        record.SetToSave(true);
    return r;
}

std::int32_t CEntryConduitSync::ChangeRemoteRecord(CConduitRecord &record)
{
    const std::int32_t r = CConduitSync::ChangeRemoteRecord(record);
    if (r == 0) {
        record.SetToSave(true);
        noteNewOrChanged(record);
    }
    return r;
}

// The desktop goes first because the local records hold the entry ids; purging them earlier would
// lose the link. A desktop failure returns before the purge, so the deleted records stay in the
// local table.
std::int32_t CEntryConduitSync::ProcessDeletedRecords()
{
    if (Integrated() && g_pDatabase && m_pLocalTable) {
        std::unique_ptr<CConduitRecord> record;
        if (CreateRecord(record, *m_pLocalTable, 0) != 0 || !record)
            return kLocalTables;
        hvdb::CDaoWorkspace &ws = *g_pDatabase->workspace();
        try {
            hvdb::TransactionGuard tx(ws);
            // The iterator moves this one record object from row to row, so the getters below read
            // the current row.
            hvtable::CBaseIterator it(*m_pLocalTable, *record);
            for (bool more = it.First(); more; more = it.Next()) {
                std::int32_t status = 0, entryId = 0;
                record->GetStatus(status);
                if (status != hvtable::eStatusDeleted && status != hvtable::eStatusPending)
                    continue;
                record->GetInteger(entryId, DesktopIdField());
                if (!DeleteDesktopEntry(entryId))
                    return kLocalTables; // reported; the guard undoes the others
            }
            // Reached only when the whole loop succeeded. If the third of five deletions fails,
            // the return above leaves the guard uncommitted and the first two are undone as well.
            tx.commit();
        } catch (const hvdb::CDaoException &e) {
            CDbApiDataSource().ReportDaoError("CConduitSync::ProcessDeletedRecords", e);
            return kLocalTables;
        }
    }
    return CConduitSync::ProcessDeletedRecords();
}

std::int32_t CEntryConduitSync::ApplyPositionMap()
{
    return 0;
}

std::int32_t CEntryConduitSync::ArchiveRecords()
{
    return 0;
}

void CEntryConduitSync::CopyHandheldCategories()
{
    if (!m_pLocalCategories)
        return;
    // The local and handheld managers must be different objects here, since this would otherwise
    // empty the source. With no handheld manager the local list simply ends up empty.
    m_pLocalCategories->RemoveAll();
    const hvtable::CCategoryMgr *remote = RemoteCategories();
    for (int p = 0; remote && p < remote->GetCount(); ++p) {
        const hvtable::CCategory *c = remote->GetAt(p);
        auto copy =
            std::make_unique<CConduitCategory>(c->GetIndex(), c->GetId(), c->GetName(), false);
        // The manager's static type is the plain category, which has no desktop id; the cast finds
        // those that carry one.
        if (const auto *known = dynamic_cast<const CConduitCategory *>(c))
            copy->SetDesktopId(known->GetDesktopId());
        m_pLocalCategories->Add(std::move(copy));
    }
}

std::int32_t CEntryConduitSync::SynchronizeCategories()
{
    hvtable::CCategoryMgr *remote = RemoteCategories();
    if (!Integrated() || !m_pLocalCategories || !remote) {
        // Both sides share the handheld's manager from here on, so there is nothing to copy or
        // merge.
        m_pLocalCategories = remote;
        UseCategories(m_pLocalCategories);
        return 0;
    }
    std::int32_t r = 0;
    switch (m_rSyncProperties.syncType) {
    case eHHtoPC:
        // The marks are set before the handheld's categories are added, and the flush comes last.
        // It runs even when adding failed, and the result returned is that of the adding.
        MarkAllDesktopCategoriesDeleted();
        CopyHandheldCategories();
        r = AddDesktopCategories(*m_pLocalCategories);
        FlushDesktopCategories();
        break;
    case ePCtoHH:
        DiscardDesktopCategoryDeletions();
        m_pLocalCategories->RemoveAll();
        LoadDesktopCategories(*m_pLocalCategories);
        r = WriteRemoteCategories(*m_pLocalCategories);
        break;
    default:
        // Deletions must leave the handheld's list before it is copied; otherwise the copy would
        // carry the deleted categories back to the desktop. The local list is not emptied before
        // loading, so the desktop's categories join the handheld's.
        RemoveDeletedCategories(*remote);
        CopyHandheldCategories();
        AddDesktopCategories(*m_pLocalCategories);
        LoadDesktopCategories(*m_pLocalCategories);
        r = WriteRemoteCategories(*m_pLocalCategories);
        break;
    }
    // Done after the list is complete, whatever the result, so the converter does not keep an
    // earlier manager.
    UseCategories(m_pLocalCategories);
    return r;
}

void CEntryConduitSync::noteNewOrChanged(CConduitRecord &record)
{
    // The result is dropped: a copy that fails affects the export, not the synchronisation.
    if (m_pNewRecordsTable)
        AddLocalRecord(record, *m_pNewRecordsTable);
}

// This and the next two hooks feed the new-records table; the row is not needed and the result is
// 0 in each.
std::int32_t CEntryConduitSync::OnRecordAdded(CConduitRecord &record, int)
{
    noteNewOrChanged(record);
    return 0;
}

std::int32_t CEntryConduitSync::OnRecordChanged(CConduitRecord &record, int)
{
    noteNewOrChanged(record);
    return 0;
}

std::int32_t CEntryConduitSync::OnRecordSent(CConduitRecord &record, int)
{
    noteNewOrChanged(record);
    return 0;
}

void CEntryConduitSync::writeExport(const std::string &path, hvtable::CBaseTable *table,
                                    const hvtable::CCategoryMgr &categories)
{
    auto *converter = dynamic_cast<CHHRecordConverter *>(m_pConverter.get());
    // Without a handheld converter no file is touched. A missing table, by contrast, still writes
    // a file with at most the header.
    if (!converter)
        return;
    const char separator = g_settings.fieldSeparator();
    std::string content, line;
    if (g_settings.ColNameHeader && converter->FormatHeader(line, separator) == 0)
        content += line;
    std::unique_ptr<CConduitRecord> record;
    if (table && CreateRecord(record, *table, 0) == 0 && record) {
        hvtable::CBaseIterator it(*table, *record);
        // A record whose line cannot be formatted is left out and the rest follow.
        for (bool more = it.First(); more; more = it.Next())
            if (converter->FormatTextLine(*record, categories, line, separator) == 0)
                content += line;
    }
    text_export::WriteTextFile(path, content);
}

void CEntryConduitSync::WriteTextExports(const char *newName, const char *stampedName,
                                         int yieldCycles)
{
    // The length is bounded by the array, so a path that fills it without a terminating zero is
    // not read past its end. No separator is added below, so the path must already end with one.
    const std::size_t n = strnlen(m_rSyncProperties.pathName, sizeof m_rSyncProperties.pathName);
    const std::string folder(m_rSyncProperties.pathName, n);
    const std::string extension = text_export::Extension();
    // An empty stand-by manager, so that the exports have a valid reference when a side has no
    // categories.
    const hvtable::CCategoryMgr none;
    const hvtable::CCategoryMgr *remote = RemoteCategories();
    writeExport(folder + newName + extension, m_pNewRecordsTable.get(), remote ? *remote : none);
    SyncYieldCycles(std::uint16_t(yieldCycles));
    writeExport(folder + stampedName + text_export::Stamp() + extension, m_pLocalTable.get(),
                m_pLocalCategories ? *m_pLocalCategories : none);
}
