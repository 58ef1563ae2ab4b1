#pragma once

#include "EntryConduitSync.h"

class CExpenseRecordConverter;

// The synchroniser of the handheld's expense database "ExpenseDB-PEMRIK" (creator 'Xpns', type
// 'Data'; local file expense.dat): the desktop's expenses of the conduit user through
// CDbApiExpense when integrated, the expense categories (trips) through
// CDbApiExpenseCategory, the currencies of the application information through the converter
// (CDbApiCurrency), the exports "NewXpns" and "xpns"[stamp], the QIF files and the log texts.
class CExpenseConduitSync : public CEntryConduitSync
{
public:
    static constexpr const char *kLocalName = "expense.dat";
    static constexpr const char *kRemoteName = "ExpenseDB-PEMRIK";

    CExpenseConduitSync(void *progress, const HotSyncProperties &properties, void *module);
    ~CExpenseConduitSync() override;

    // 0, or -1 when it cannot be made.
    std::int32_t CreateTable(std::unique_ptr<hvtable::CBaseTable> &table) override;
    std::int32_t CreateRecord(std::unique_ptr<CConduitRecord> &record, hvtable::CBaseTable &table,
                              int reserved = 0) override;
    // As for time; the local categories are always the local table's own.
    std::int32_t OpenLocalTables() override;
    // Integrated and not a copy from the handheld: the desktop's expenses (CDbApiExpense); a
    // failure ends the synchronisation before any record is decided. 0 otherwise.
    std::int32_t LoadDesktopRecords() override;
    // The local file, the exports (ExportTextFiles), the QIF files (QIFIntegrate), then
    // integrated, in one transaction, the local table and the archive table (both or neither
    // stay), then the flushes of the deleted expenses and currencies, each after the one before
    // succeeded: 0, the file's code, or 4101.
    std::int32_t SaveLocalTables(const std::string &fileName) override;
    // Seven spaces, the date (DateFormat), ", ", the first 20 characters of the expense type,
    // ", ", the amount "%.2f"; at most 127 characters.
    void GetRecordLogText(hvtable::CBaseRecord &record, char *text) override;
    // "Expense Entries", cut to the size less one.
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
    CExpenseRecordConverter *converter() const;
    // The QIF files: the folder "QIF"[stamp] of the HotSync user's folder, made when missing
    // and, unstamped, emptied of its .QIF files first; each record of the table appended to its
    // paid-by account's file, until a file can be neither opened nor created. Silent.
    void writeQifFiles(hvtable::CBaseTable *table);
    std::int32_t saveDesktop();
};
