#pragma once

#include "ConduitSync.h"

#include <memory>
#include <string>

namespace hvtable {
class CCategoryMgr;
}

// The base of the twins CTimeConduitSync and CExpenseConduitSync: a database of entries
// synchronised with the desktop's entries of the conduit user. What they share is here; each
// gives its tables, records, converter, desktop access and texts.
//
// - The properties name the database and its local file for the object's lifetime (sync
//   types 0-3), and the archive extension is ".ARC" (no archive file is written).
// - The local tables: archive, backup (fast and slow), the new-records table and the local
//   table; integrated, the local categories are the local table's own, otherwise the local
//   table is read from the local file (not for a copy from the handheld, which rebuilds it).
// - The new-records table holds copies of the records that this synchronisation added or
//   changed on either side (the "new and changed" exports read it).
// - Records written to the handheld are to be saved, so that the desktop learns their ids.
// - Deletions reach the desktop in one transaction; the categories are merged with the
//   desktop by sync type (below).
class CEntryConduitSync : public CConduitSync
{
public:
    CEntryConduitSync(void *progress, const HotSyncProperties &properties, void *module,
                      const char *localName, const char *remoteName);
    ~CEntryConduitSync() override;

    void SetArchiveExtension() override;
    // 0, or 4101 when a table cannot be made or the local file cannot be read (a missing one
    // is no failure).
    std::int32_t OpenLocalTables() override;
    // The engine's writes; on success the record is to be saved (and a changed one counts as
    // changed in this synchronisation).
    std::int32_t AddRemoteRecord(CConduitRecord &record) override;
    std::int32_t ChangeRemoteRecord(CConduitRecord &record) override;
    // Integrated: every deleted or pending local record's desktop entry is marked deleted,
    // all in one transaction (the first failure undoes them: 4101); then the local table's
    // deleted records are purged.
    std::int32_t ProcessDeletedRecords() override;
    std::int32_t ApplyPositionMap() override;
    // Not integrated: the handheld's categories are the local ones. Integrated, by sync type:
    // handheld to desktop: the desktop's categories become the handheld's (the result is that
    // of adding them, 4101); desktop to handheld: the handheld's become the desktop's; fast
    // and slow: the desktop's deletions leave the handheld's list, the handheld's categories
    // reach the desktop, the desktop's reach the handheld. The last two give the handheld
    // write's result. The converter then maps the local categories.
    std::int32_t SynchronizeCategories() override;
    std::int32_t ArchiveRecords() override;
    std::int32_t OnRecordAdded(CConduitRecord &record, int row) override;
    std::int32_t OnRecordChanged(CConduitRecord &record, int row) override;
    std::int32_t OnRecordSent(CConduitRecord &record, int row) override;

    hvtable::CBaseTable *NewRecordsTable() const { return m_pNewRecordsTable.get(); }

protected:
    static bool Integrated();

    // The desktop side of the database.
    virtual bool DeleteDesktopEntry(std::int32_t entryId) = 0; // true when marked deleted
    virtual int DesktopIdField() const = 0;
    // The category access of the kind (the operations of CDbApiTimeCategory and its twin).
    virtual std::int32_t MarkAllDesktopCategoriesDeleted() = 0;
    virtual std::int32_t AddDesktopCategories(hvtable::CCategoryMgr &categories) = 0;
    virtual std::int32_t FlushDesktopCategories() = 0;
    virtual void DiscardDesktopCategoryDeletions() = 0;
    virtual std::int32_t LoadDesktopCategories(hvtable::CCategoryMgr &categories) = 0;
    virtual std::int32_t RemoveDeletedCategories(hvtable::CCategoryMgr &categories) = 0;
    // The manager the converter maps categories through.
    virtual void UseCategories(const hvtable::CCategoryMgr *categories) = 0;

    // The two text exports in the HotSync user's folder: newName + extension from the
    // new-records table with the handheld's categories, a yield, then stampedName + the
    // optional stamp + extension from the local table with the local categories. Each is
    // replaced, in text mode: the header (ColNameHeader), then a line per record. A file that
    // cannot be written is skipped without a report.
    void WriteTextExports(const char *newName, const char *stampedName, int yieldCycles);
    // The handheld's categories copied into the local manager (same id, index, name and
    // desktop id, the name-changed flag cleared).
    void CopyHandheldCategories();

    std::unique_ptr<hvtable::CBaseTable> m_pNewRecordsTable;

private:
    void writeExport(const std::string &path, hvtable::CBaseTable *table,
                     const hvtable::CCategoryMgr &categories);
    void noteNewOrChanged(CConduitRecord &record);

    char m_savedLocalName[256] = {};
    char m_savedRemoteName[32] = {};
};
