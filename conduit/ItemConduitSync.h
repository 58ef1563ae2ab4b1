#pragma once

#include "ConduitSync.h"

#include <memory>
#include <string>

class CItemRecordConverter;
class CItemTable;
class CSyncCategoryMgr;

// The synchroniser of the handheld's item database "ItemDB-PEMRIK" (creator 'Time', type 'Item';
// local file items.dat), which carries the six item lists as its categories (ItemKinds.h).
// Integrated, the local table is loaded from and saved to the desktop's lists through the item
// access classes (DbApiItems.h); otherwise items.dat is the desktop side. The item categories are
// rebuilt from the user's terms at every synchronisation. The item text exports are written to
// the HotSync user's folder when ExportTextFiles is on.
class CItemConduitSync : public CConduitSync
{
public:
    static constexpr const char *kLocalName = "items.dat";
    static constexpr const char *kRemoteName = "ItemDB-PEMRIK";

    CItemConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    ~CItemConduitSync() override;

    // 0: a new CItemTable; 1: a new CItemRecord on the table. 0.
    std::int32_t CreateTable(std::unique_ptr<hvtable::CBaseTable> &table) override;
    std::int32_t CreateRecord(std::unique_ptr<CConduitRecord> &record, hvtable::CBaseTable &table,
                              int reserved = 0) override;
    // ".ARC" (no archive file is written).
    void SetArchiveExtension() override;
    // The archive, backup (types 0 and 1), new-records and local tables; then the local table
    // from items.dat (not integrated; not for type 2, which starts empty) or from the desktop's
    // lists (integrated; not for type 2). 0, 4101, or the first loader's failure.
    std::int32_t OpenLocalTables() override;
    // The engine's write; on success the record is marked to be saved (its handheld id reaches
    // the desktop).
    std::int32_t AddRemoteRecord(CConduitRecord &record) override;
    std::int32_t ChangeRemoteRecord(CConduitRecord &record) override;
    // Saves items.dat, writes the text exports, then (integrated) the local and the archive
    // table's records to the desktop's lists: items.dat's result when not integrated, else 0 or
    // the first list's failure.
    std::int32_t SaveLocalTables(const std::string &fileName) override;
    // Integrated: marks the desktop item of every deleted or pending local record that has a
    // desktop id deleted (4101 on the first failure). Then purges the local table's deleted
    // records.
    std::int32_t ProcessDeletedRecords() override;
    std::int32_t ApplyPositionMap() override; // nothing, 0
    // Writes the seven item categories, index and id = kind, named by the user's terms (kind 0
    // has no name), to the handheld: the write's result. The handheld's own names are not read.
    std::int32_t SynchronizeCategories() override;
    std::int32_t ArchiveRecords() override; // nothing, 0
    // Seven spaces, the name's first 20 characters, the kind's label, " hh=%d pc=%d" (handheld
    // id, desktop id).
    void GetRecordLogText(hvtable::CBaseRecord &record, char *text) override;
    // "Item Entries".
    void GetDatabaseLabel(char *text, int size) override;

protected:
    std::uint32_t RemoteCreator() const override;
    std::uint32_t RemoteType() const override;

private:
    bool integrated() const;
    std::int32_t loadDesktopItems();
    void writeExports();
    void writeExport(const std::string &path, hvtable::CBaseTable &table,
                     const hvtable::CCategoryMgr &categories);

    CItemRecordConverter *m_pItemConverter;                  // owned by the engine
    std::unique_ptr<hvtable::CBaseTable> m_pNewRecordsTable; // stays empty
    std::unique_ptr<CSyncCategoryMgr> m_pItemCategories;
    std::string m_archiveExtension;
    char m_savedLocalName[256] = {};
    char m_savedRemoteName[32] = {};
};

// After the time and expense databases: deletes from the desktop the list items that the
// handheld deleted (an item that entries still use is unlinked and kept, with a log line). 0
// without integration; else 0 or the first failure (-1, reported).
std::int32_t FlushItemTables();
