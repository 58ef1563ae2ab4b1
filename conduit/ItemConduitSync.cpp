/*
 * Carries the item lists through one synchronisation by filling in the item-specific steps of the
 * CConduitSync engine. The local table is filled in OpenLocalTables, its deletions are passed to
 * the desktop in ProcessDeletedRecords, and the rest goes out in SaveLocalTables. Each of these
 * asks integrated() whether the desktop lists or items.dat is the local side, so that setting has
 * to keep its value throughout a run. SynchronizeCategories builds the kind names that the local
 * table's text export uses later. FlushItemTables stands outside the class and carries out the
 * desktop deletions that were only marked during the run.
 */
#include "ItemConduitSync.h"

#include "ConduitSettings.h"
#include "ConduitStrings.h"
#include "ConduitUser.h"
#include "DbApiItems.h"
#include "ItemKinds.h"
#include "ItemRecord.h"
#include "ItemRecordConverter.h"
#include "ItemSchema.h"
#include "ItemTable.h"
#include "SyncCategory.h"
#include "SyncCategoryMgr.h"
#include "SyncNames.h"
#include "hvsys/System.h"
#include "hvtable/BaseIterator.h"

#include <cstdio>
#include <ctime>

CItemConduitSync::CItemConduitSync(void *progress, const HotSyncProperties &properties,
                                   void *module)
    : CConduitSync(progress, properties, module)
{
    // The typed pointer is taken before the move, because the text exports call the item converter
    // through it while m_pConverter owns the object. It is valid only as long as the engine keeps
    // that converter.
    auto converter = std::make_unique<CItemRecordConverter>(module);
    m_pItemConverter = converter.get();
    m_pConverter = std::move(converter);
    m_wRecordBufferSize = 1500;
    // The previous names are kept in the two member buffers, from which the destructor puts them
    // back into the same properties.
    ReplaceSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName, kLocalName,
                     kRemoteName);
}

CItemConduitSync::~CItemConduitSync()
{
    m_pNewRecordsTable.reset();
    RestoreSyncNames(m_rSyncProperties, m_savedLocalName, m_savedRemoteName);
}

bool CItemConduitSync::integrated() const
{
    return g_settings.MSAccessIntegrate != 0;
}

std::uint32_t CItemConduitSync::RemoteCreator() const
{
    return kCreatorTime;
}

std::uint32_t CItemConduitSync::RemoteType() const
{
    return kTypeItem;
}

std::int32_t CItemConduitSync::CreateTable(std::unique_ptr<hvtable::CBaseTable> &table)
{
    // With std::nothrow, lack of memory for the object gives a null pointer and so -1, where plain
    // new would throw.
    table.reset(new (std::nothrow) CItemTable);
    return table ? 0 : -1;
}

std::int32_t CItemConduitSync::CreateRecord(std::unique_ptr<CConduitRecord> &record,
                                            hvtable::CBaseTable &table, int)
{
    record.reset(new (std::nothrow) CItemRecord(table));
    return record ? 0 : -1;
}

void CItemConduitSync::SetArchiveExtension()
{
    m_archiveExtension = ".ARC";
}

std::int32_t CItemConduitSync::OpenLocalTables()
{
    const std::int32_t type = m_rSyncProperties.syncType;
    if (CreateTable(m_pArchiveTable) != 0)
        return kLocalTables;
    SetArchiveExtension();
    // Only the fast and slow synchronisations get a backup table; for other types m_pBackupTable
    // is not created here.
    if ((type == eFast || type == eSlow) && CreateTable(m_pBackupTable) != 0)
        return kLocalTables;
    if (CreateTable(m_pNewRecordsTable) != 0 || CreateTable(m_pLocalTable) != 0)
        return kLocalTables;
    // A copy from the handheld starts from an empty table: the handheld's records are added to
    // it, and what the file held before would be doubled.
    if (type == eHHtoPC)
        return 0;
    if (integrated())
        return loadDesktopItems();
    const int r = m_pLocalTable->ReadFrom(LocalFileName());
    // A missing items.dat counts as success and leaves the new table empty, as on a first
    // synchronisation. Any other read error becomes kLocalTables, whereas the integrated path
    // above passes on the loader's own code.
    return r == 0 || r == hvtable::kTblFileMissing ? 0 : kLocalTables;
}

std::int32_t CItemConduitSync::loadDesktopItems()
{
    // All the lists are loaded into the one local table, and the first failure stops the loading
    // with the earlier lists' records already in it.
    for (CDbApiItemBase *access : ItemAccessClasses())
        if (const std::int32_t r = access->LoadTable(*this, *m_pLocalTable))
            return r;
    return 0;
}

std::int32_t CItemConduitSync::AddRemoteRecord(CConduitRecord &record)
{
    const std::int32_t r = CConduitSync::AddRemoteRecord(record);
    // The mark is set only after the engine's write has succeeded; a failed write leaves the
    // record's mark as it was.
    if (r == 0)
        record.SetToSave(true);
    return r;
}

std::int32_t CItemConduitSync::ChangeRemoteRecord(CConduitRecord &record)
{
    const std::int32_t r = CConduitSync::ChangeRemoteRecord(record);
    if (r == 0)
        record.SetToSave(true);
    return r;
}

std::int32_t CItemConduitSync::ProcessDeletedRecords()
{
    // This pass has to come before the engine's purge: the purge removes the rows, and with them
    // the desktop id and kind needed to find the desktop item.
    if (integrated() && m_pLocalTable) {
        CItemRecord record(*m_pLocalTable);
        hvtable::CBaseIterator it(*m_pLocalTable, record);
        for (bool more = it.First(); more; more = it.Next()) {
            // Moving the iterator binds this one record object to the next row, so the values are
            // read afresh on each turn.
            const std::int32_t status = record.GetStatusValue();
            const std::int32_t itemId = record.GetItemId();
            // Id 0 means that no desktop item is known for the record, so there is nothing to
            // mark.
            if ((status != hvtable::eStatusDeleted && status != hvtable::eStatusPending)
                || itemId == 0)
                continue;
            CDbApiItemBase *access = ItemAccessForKind(record.GetKind());
            // Here 0 means failure, the reverse of the status codes used elsewhere in this class.
            // Returning at this point skips the purge, so the deleted rows stay in the local
            // table.
            if (access && access->DeleteRecord(itemId) == 0)
                return kLocalTables;
        }
    }
    return CConduitSync::ProcessDeletedRecords();
}

std::int32_t CItemConduitSync::ApplyPositionMap()
{
    return 0;
}

std::int32_t CItemConduitSync::ArchiveRecords()
{
    return 0;
}

std::int32_t CItemConduitSync::SynchronizeCategories()
{
    m_pItemCategories = std::make_unique<CSyncCategoryMgr>();
    // The engine gets a plain pointer while m_pItemCategories owns the manager. Both have to be
    // replaced together, or the engine would be left with a dangling pointer.
    m_pLocalCategories = m_pItemCategories.get();
    // The position in this array is the item kind, so the order must follow ItemKind: entry 1 is
    // the project term and entry 6 the client term. The null in entry 0 gives ikClient10 an empty
    // name.
    const QString *terms[ikKindCount] = {nullptr,
                                         &g_user.AliasProject,
                                         &g_user.AliasActivity,
                                         &g_user.AliasExpenseType,
                                         &g_user.AliasPaidby,
                                         &g_user.AliasPayee,
                                         &g_user.AliasClient};
    for (int kind = 0; kind < ikKindCount; ++kind) {
        const std::string name =
            terms[kind] ? hvsys::toCp1252(*terms[kind]).toStdString() : std::string();
        m_pItemCategories->Add(std::make_unique<CSyncCategory>(kind, kind, name));
    }
    return WriteRemoteCategories(*m_pItemCategories);
}

std::int32_t CItemConduitSync::SaveLocalTables(const std::string &fileName)
{
    const std::int32_t saved = CConduitSync::SaveLocalTables(fileName);
    // The exports are written whether or not the lists are integrated, and before the desktop is
    // saved, so a failure there does not prevent them.
    if (g_settings.ExportTextFiles)
        writeExports();
    if (!integrated())
        return saved;
    for (hvtable::CBaseTable *table : {m_pLocalTable.get(), m_pArchiveTable.get()}) {
        if (!table)
            continue;
        // Every list's access class is given both tables in turn; the second argument tells it
        // that the records come from the archive table.
        for (CDbApiItemBase *access : ItemAccessClasses()) {
            SyncYieldCycles(1);
            if (const std::int32_t r = access->SaveTable(*table, table == m_pArchiveTable.get()))
                return r;
        }
    }
    return 0;
}

void CItemConduitSync::writeExports()
{
    const char separator = g_settings.fieldSeparator();
    const std::string extension = separator == ',' ? ".csv" : ".txt";
    // The length is bounded by the array's size, so a path that fills it without a closing zero is
    // not read past its end. File names are appended directly, so the path must end with its own
    // separator.
    const std::string folder(
        m_rSyncProperties.pathName,
        strnlen(m_rSyncProperties.pathName, sizeof m_rSyncProperties.pathName));
    // Stands in where a category manager has not been set up, so that the lines can still be
    // formatted.
    const CSyncCategoryMgr none;
    const hvtable::CCategoryMgr *remote = RemoteCategories();
    if (m_pNewRecordsTable)
        writeExport(folder + "NewItems" + extension, *m_pNewRecordsTable, remote ? *remote : none);
    SyncYieldCycles(10);
    std::string stamp;
    if (g_settings.TimestampTextFiles) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // The stamp takes nine characters and a zero: 14 March, 09:05 gives "0314-0905" and the
        // file item0314-0905.csv. Only the local table's file gets it; NewItems keeps one name and
        // is overwritten.
        char text[16] = {};
        std::strftime(text, sizeof text, "%m%d-%H%M", &local);
        stamp = text;
    }
    if (m_pLocalTable)
        writeExport(folder + "item" + stamp + extension, *m_pLocalTable,
                    m_pItemCategories ? *m_pItemCategories : none);
}

// A file that cannot be created is passed over. Lines end in CR LF, as a text-mode write gives.
void CItemConduitSync::writeExport(const std::string &path, hvtable::CBaseTable &table,
                                   const hvtable::CCategoryMgr &categories)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    // The file is opened in binary mode, so the carriage return has to be added here before each
    // line feed.
    const auto put = [file](const std::string &line) {
        for (const char c : line) {
            if (c == '\n')
                std::fputc('\r', file);
            std::fputc(c, file);
        }
    };
    const char separator = g_settings.fieldSeparator();
    std::string line;
    if (g_settings.ColNameHeader && m_pItemConverter->FormatHeader(line, separator) == 0)
        put(line);
    CItemRecord record(table);
    hvtable::CBaseIterator it(table, record);
    // A record that cannot be formatted is left out and the export goes on with the next one.
    for (bool more = it.First(); more; more = it.Next())
        if (m_pItemConverter->FormatTextLine(record, categories, line, separator) == 0)
            put(line);
    std::fclose(file);
}

void CItemConduitSync::GetRecordLogText(hvtable::CBaseRecord &record, char *text)
{
    const auto *item = dynamic_cast<const CConduitRecord *>(&record);
    if (!item)
        return;
    std::string name;
    item->GetString(name, ifName);
    // The starting values are what the line shows for a field that cannot be read; kind -1 has an
    // empty label.
    std::int32_t id = 0, kind = -1, itemId = 0;
    item->GetRecordId(id);
    item->GetCategoryId(kind);
    item->GetInteger(itemId, ifItemId);
    // The caller's buffer must hold at least 128 bytes. The longest line needs 72 with its zero: 7
    // spaces, 20 of the name, 14 for " [ExpenseType]", and 15 for each id with its label.
    std::snprintf(text, 128, "       %.20s%s hh=%d pc=%d", name.c_str(), ItemKindLabel(kind),
                  int(id), int(itemId));
}

void CItemConduitSync::GetDatabaseLabel(char *text, int size)
{
    CopyLabel(text, size, LoadConduitString(IDS_ITEM_LABEL));
}

std::int32_t FlushItemTables()
{
    if (!g_settings.MSAccessIntegrate)
        return 0;
    // Projects go before clients: a client is deleted only once the projects that name it are.
    CDbApiItemBase *const order[] = {&g_dbApiProject,     &g_dbApiClient, &g_dbApiActivity,
                                     &g_dbApiExpenseType, &g_dbApiPaidBy, &g_dbApiVendor};
    std::int32_t r = 0;
    for (CDbApiItemBase *access : order) {
        SyncYieldCycles(1);
        // After a failure the remaining lists are not flushed, but the loop still yields for them;
        // the first code is kept.
        if (r == 0)
            r = access->FlushMarkedForDelete();
    }
    return r;
}
