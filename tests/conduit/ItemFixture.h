#pragma once

// The item synchroniser's tests run CItemConduitSync against an emulated handheld (the host's
// sync manager), a fresh desktop database from the shipped database's generator and a HotSync
// user folder of their own; after a successful run FlushItemTables runs as OpenConduit runs it
// after the time and expense databases.

#include "ConduitTestSupport.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "hvhs/ConduitAbi.h"
#include "hvhs/SyncSession.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace itest {

// An item as a test puts it on the handheld or finds it there (texts in Windows-1252).
struct HHItem {
    std::uint32_t id = 0;
    int kind = 6;
    std::string name;
    std::string code;
    std::string client;
    std::optional<double> rate;
    bool dirty = false;
    bool deleted = false;  // the data dropped
    bool archived = false; // deleted with the data kept
    bool secret = false;
    bool locked = false;
};

// The item bytes as the handheld application writes them (new number form), made here apart from
// the conduit's converter.
std::vector<std::uint8_t> encodeItem(const HHItem &item);
HHItem decodeItem(const std::vector<std::uint8_t> &data);

// A desktop list: its table and columns.
struct ListTable {
    const char *table;  // "tblClient"
    const char *prefix; // "Client": ClientId, ClientName, ClientCode
    int tableId;
    bool rate;
};
const ListTable &listOf(int kind);

// A desktop item with its tblSync row.
struct DesktopItem {
    int id = 0;
    std::string name;
    std::string code;
    std::optional<double> rate;
    std::optional<int> clientId; // projects
    bool secret = false;
    std::optional<int> syncId;
    std::optional<int> hpcId;
    int dirtyBits = 0;
    bool deleted = false;
};

class ItemSyncTest : public ctest::ConduitTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The handheld's item database before the run (none when `create` is false and there are no
    // records); the categories' names at index 0-15 when given.
    void putHandheld(const std::vector<HHItem> &items, bool create = true,
                     const std::vector<std::string> &categories = {});
    // One synchronisation of the item database, then FlushItemTables when it succeeded: the item
    // synchroniser's result, else the flush's. The session ends (the handheld's files are written).
    std::int32_t runSync(std::int32_t syncType, std::int32_t firstSync = eNotFirstSync);
    std::int32_t lastFlush = 0;

    std::vector<HHItem> handheld() const;
    bool handheldHasDatabase() const;
    // The handheld's categories as "index:id:name".
    std::vector<std::string> handheldCategories() const;

    // A desktop item of the kind, linked to the handheld (a tblSync row) when hpcId or dirtyBits
    // is given: its key.
    int addItem(int kind, const std::string &name, std::optional<int> hpcId, int dirtyBits = 0,
                const std::string &code = {}, std::optional<double> rate = {},
                std::optional<int> clientId = {});
    // The desktop deletes an item as the desktop program does: the row goes, its tblSync row is
    // marked deleted.
    void deleteOnDesktop(int kind, int id);
    // The desktop renames an item and marks it for the handheld.
    void renameOnDesktop(int kind, int id, const std::string &name);
    std::vector<DesktopItem> desktopItems(int kind);
    // "name hh=N" (hh=- without a link, * when DirtyBits is set) of the kind's desktop items.
    std::multiset<std::string> desktopNames(int kind);
    // A time entry of the conduit user naming the items.
    void addTimeEntry(std::optional<int> clientId, std::optional<int> activityId = {});

    // The log's lines other than the database's start and result lines.
    std::vector<ctest::LogLine> problemLines() const { return ctest::problemLogLines(); }
    QString userFile(const QString &name) const { return userFolder + name; }

    hvtest::TempDir dir;
    QString dbPath;
    QString handheldFolder;
    QString userFolder;
    HotSyncProperties props{};
};

// "id:name[*][ deleted][ archived]" with ids outside `known` shown as "new".
std::multiset<std::string> describe(const std::vector<HHItem> &items,
                                    const std::set<std::uint32_t> &known);

} // namespace itest
