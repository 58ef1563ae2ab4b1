#pragma once

#include "EntryConduitSync.h"

class CTimeRecordConverter;

// The synchroniser of the handheld's time database "TimeDB-PEMRIK" (creator 'Time', type
// 'Data'; local file time.dat): the desktop's time entries of the conduit user through
// CDbApiTime when integrated, the time categories through CDbApiTimeCategory, the exports
// "NewTime" and "time"[stamp] (".csv" for a comma separator, else ".txt") and the log texts.
class CTimeConduitSync : public CEntryConduitSync
{
public:
    static constexpr const char *kLocalName = "time.dat";
    static constexpr const char *kRemoteName = "TimeDB-PEMRIK";

    CTimeConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    ~CTimeConduitSync() override;

    // 0, or -1 when it cannot be made.
    std::int32_t CreateTable(std::unique_ptr<hvtable::CBaseTable> &table) override;
    std::int32_t CreateRecord(std::unique_ptr<CConduitRecord> &record, hvtable::CBaseTable &table,
                              int reserved = 0) override;
    // Integrated and not a copy from the handheld: the desktop's entries (CDbApiTime); a
    // failure ends the synchronisation before any record is decided. 0 otherwise.
    std::int32_t LoadDesktopRecords() override;
    // The local file, the exports (ExportTextFiles), then integrated the desktop: the local
    // table, the archive table and the flush of the deletions, each after the one before
    // succeeded: 0, the file's code, or 4101.
    std::int32_t SaveLocalTables(const std::string &fileName) override;
    // Seven spaces, the start date (DateFormat), a space, the first 20 characters of the
    // client, " <handheld id> (<TimeId>)"; at most 127 characters.
    void GetRecordLogText(hvtable::CBaseRecord &record, char *text) override;
    // "Time Entries", cut to the size less one.
    void GetDatabaseLabel(char *text, int size) override;

protected:
    std::uint32_t RemoteCreator() const override;
    std::uint32_t RemoteType() const override;

    bool DeleteDesktopEntry(std::int32_t entryId) override;
    int DesktopIdField() const override;
    std::int32_t MarkAllDesktopCategoriesDeleted() override;
    std::int32_t AddDesktopCategories(hvtable::CCategoryMgr &categories) override;
    std::int32_t FlushDesktopCategories() override;
    void DiscardDesktopCategoryDeletions() override;
    std::int32_t LoadDesktopCategories(hvtable::CCategoryMgr &categories) override;
    std::int32_t RemoveDeletedCategories(hvtable::CCategoryMgr &categories) override;
    void UseCategories(const hvtable::CCategoryMgr *categories) override;

private:
    CTimeRecordConverter *converter() const;
};
