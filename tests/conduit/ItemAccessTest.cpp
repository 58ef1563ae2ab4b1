// The item access classes on their own: the look-up by name the time and expense synchronisers
// use, and the loading of the desktop lists into the local item table.

#include "ConduitSettings.h"
#include "DbApiItems.h"
#include "ItemConduitSync.h"
#include "ItemFixture.h"
#include "ItemKinds.h"
#include "ItemRecord.h"
#include "ItemTable.h"
#include "hvtable/BaseIterator.h"

using namespace itest;

namespace {

// What the look-up answers when it has no item to give, as for an empty name below.
constexpr std::int32_t kNoId = CDbApiDataSource::kNoId;

// The fixture's SetUp has already opened the desktop database, so the global access objects work
// on the file at dbPath. Counting goes through a RawDb made for the one query, apart from the
// objects under test.
class ItemAccess : public ItemSyncTest
{
protected:
    long long count(const QString &sql) { return hvtest::RawDb(dbPath).count(sql); }
};

TEST_F(ItemAccess, FindOrCreateMatchesANameAsItStands)
{
    // The names are chosen as bait: "AB" would answer to "A_", "A?" or "[A]B", and both clients to
    // "A*" or "A%", if the look-up took its argument for a pattern.
    const int acme = addItem(ikClient, "Acme", 5);
    addItem(ikClient, "AB", std::nullopt);
    CDbApiItemBase &clients = g_dbApiClient;
    // Case does not count in the comparison, so "ACME" gives the key of "Acme".
    EXPECT_EQ(clients.FindOrCreate(QStringLiteral("ACME")), acme);
    // An empty name is no item: it gives kNoId and adds no row, so the count below is still 2.
    EXPECT_EQ(clients.FindOrCreate(QString()), kNoId);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblClient")), 2);
    // Wildcards of either dialect and quotes are ordinary characters: each name is a new client,
    // found again as itself.
    for (const char *name : {"A*", "A%", "A_", "A?", "A#", "[A]B", "O'Brien", "\"Q\""}) {
        SCOPED_TRACE(name);
        const std::int32_t id = clients.FindOrCreate(QString::fromUtf8(name));
        ASSERT_NE(id, kNoId);
        EXPECT_NE(id, acme);
        EXPECT_EQ(clients.FindOrCreate(QString::fromUtf8(name)), id);
        // Reading the stored text back shows that a quote went in once, not doubled by the
        // escaping.
        EXPECT_EQ(hvtest::RawDb(dbPath).text(
                      QStringLiteral("SELECT ClientName FROM tblClient WHERE ClientId=%1").arg(id)),
                  QString::fromUtf8(name));
    }
    // The 2 clients from the start and the 8 names of the loop. A second look-up that created
    // instead of finding would push this above 10.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tblClient")), 10);
}

// Each kind's look-up creates an item of its own list with a handheld row of its table id that
// has not reached the handheld; the next item synchronisation sends it.
TEST_F(ItemAccess, ANewItemIsMadeInItsListAndSentWithTheNextItemSync)
{
    // Pairs each access object with the kind whose entry in the fixture's list table names the
    // desktop table that object must write to.
    const struct {
        CDbApiItemBase *access;
        int kind;
    } kinds[] = {{&g_dbApiClient, ikClient},     {&g_dbApiProject, ikProject},
                 {&g_dbApiActivity, ikActivity}, {&g_dbApiExpenseType, ikExpenseType},
                 {&g_dbApiPaidBy, ikPaidBy},     {&g_dbApiVendor, ikPayee}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(listOf(k.kind).table);
        // The accented letter shows which encoding is in use: U+00E9 is the two bytes C3 A9 in
        // UTF-8 and the single byte E9 in Windows-1252.
        const std::int32_t id = k.access->FindOrCreate(QStringLiteral("Caf\u00E9 New"));
        ASSERT_NE(id, kNoId);
        const std::vector<DesktopItem> items = desktopItems(k.kind);
        // back() needs a non-empty vector. The items come ordered by key, so the last one is the
        // newest.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().id, id);
        EXPECT_EQ(items.back().name, "Caf\xC3\xA9 New"); // stored as UTF-8
        // Zero, not an absent value: the tblSync row exists and its id is still open. DirtyBits
        // stays 0, so the zero id alone has to get the item sent.
        EXPECT_EQ(items.back().hpcId, 0);
        EXPECT_EQ(items.back().dirtyBits, 0);
        // DesktopItem does not carry TableId, hence the query of its own. A wrong TableId would
        // tie the item to another list's handheld rows.
        EXPECT_EQ(
            hvtest::RawDb(dbPath)
                .value(QStringLiteral(
                           "SELECT s.TableId FROM %1 i JOIN tblSync s ON i.SyncId=s.SyncId WHERE "
                           "i.%2Id=%3")
                           .arg(QLatin1String(listOf(k.kind).table),
                                QLatin1String(listOf(k.kind).prefix))
                           .arg(id))
                .toInt(),
            listOf(k.kind).tableId);
    }
    ASSERT_EQ(runSync(eFast), 0);
    // The loop passes on an empty handheld too, so the count is what proves that one item of each
    // of the six kinds arrived and nothing else.
    int sent = 0;
    for (const HHItem &item : handheld()) {
        EXPECT_EQ(item.name, "Caf\xE9 New"); // Windows-1252 on the handheld
        ++sent;
    }
    EXPECT_EQ(sent, 6);
}

// The fields of one loaded record, copied out because the iteration uses a single record object
// for all rows.
struct Loaded {
    std::int32_t id, status, kind, itemId;
    std::string name;
    double rate;
    bool toSave;
};

// The iterator is made over both the table and r, so the getters answer for the row First or Next
// has just reached. The result keeps the table's order, which the tests rely on when they compare
// by index.
std::vector<Loaded> loadedRecords(hvtable::CBaseTable &table)
{
    std::vector<Loaded> out;
    CItemRecord r(table);
    hvtable::CBaseIterator it(table, r);
    for (bool more = it.First(); more; more = it.Next()) {
        Loaded l{};
        r.GetRecordId(l.id);
        l.status = r.GetStatusValue();
        l.kind = r.GetKind();
        l.itemId = r.GetItemId();
        l.name = r.GetName();
        l.rate = r.GetRate();
        l.toSave = r.IsToSave();
        out.push_back(l);
    }
    return out;
}

TEST_F(ItemAccess, LoadingGivesEachItemItsHandheldState)
{
    // Four linked items cover the states: an id without a mark, a mark without an id, a zero id,
    // and both an id and a mark. 12.345 is picked because single precision cannot hold it exactly.
    const int sent = addItem(ikActivity, "Sent", 5, 0, "", 12.345);
    const int marked = addItem(ikActivity, "Marked", std::nullopt, 1);
    const int newOne = addItem(ikActivity, "New", 0);
    const int changed = addItem(ikActivity, "Changed", 6, 1);
    // With neither an id nor a mark, addItem makes no tblSync row, and the item must stay out of
    // the loaded table.
    addItem(ikActivity, "Desktop only", std::nullopt);
    // Deletion marks: of this list (HpcId 7), never sent (NULL, 0) and of another list.
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted) VALUES (1, 7, 1, 1), "
        "(1, NULL, 1, 1), (1, 0, 1, 1), (5, 8, 1, 1)"));
    CItemConduitSync sync(nullptr, props, nullptr);
    CItemTable table;
    ASSERT_EQ(g_dbApiActivity.LoadTable(sync, table), 0);
    const std::vector<Loaded> loaded = loadedRecords(table);
    // Four linked items and one deletion mark. The unlinked item, the two marks without a usable
    // id and the mark of table 5 are left out. The assertion also guards the indexing of expected
    // below.
    ASSERT_EQ(loaded.size(), 5u);
    // Status 0 is unchanged, 1 new, 2 changed and 4 deleted. A mark outweighs a missing id, so
    // "Marked" has id 0 but status 2. The rate passes through a float, so 12.345 comes back as
    // about 12.34500027, and -1.0 means no rate. The deletion has only its handheld id, since no
    // desktop item is left to describe it.
    const Loaded expected[] = {{5, 0, ikActivity, sent, "Sent", double(12.345f), false},
                               {0, 2, ikActivity, marked, "Marked", -1.0, false},
                               {0, 1, ikActivity, newOne, "New", -1.0, false},
                               {6, 2, ikActivity, changed, "Changed", -1.0, false},
                               {7, 4, 0, 0, "", -1.0, false}};
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(loaded[i].id, expected[i].id);
        EXPECT_EQ(loaded[i].status, expected[i].status);
        EXPECT_EQ(loaded[i].kind, expected[i].kind);
        EXPECT_EQ(loaded[i].itemId, expected[i].itemId);
        EXPECT_EQ(loaded[i].name, expected[i].name);
        EXPECT_EQ(loaded[i].rate, expected[i].rate);
        EXPECT_EQ(loaded[i].toSave, expected[i].toSave);
    }
    // The flag is global and outlives the table, so loading has to leave it down for whatever runs
    // next.
    EXPECT_FALSE(g_bLoadingDesktopRecords);
}

TEST_F(ItemAccess, ClientsLoadAsTheKindTheHandheldKeeps)
{
    addItem(ikClient, "Acme", 5, 0, "A", 20.0);
    // The same desktop row is loaded under both settings: the kind changes from ikClient to
    // ikClient10, the rate of 20.0 does not. TearDown puts g_settings back.
    for (const std::uint32_t tenDoubles : {0u, 1u}) {
        g_settings.TenDoubles = tenDoubles;
        CItemConduitSync sync(nullptr, props, nullptr);
        CItemTable table;
        ASSERT_EQ(g_dbApiClient.LoadTable(sync, table), 0);
        const std::vector<Loaded> loaded = loadedRecords(table);
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].kind, tenDoubles ? ikClient10 : ikClient);
        EXPECT_EQ(loaded[0].rate, 20.0);
    }
}

// The record text of the log: seven spaces, 20 characters of the name, the kind's label, the
// handheld and desktop ids.
TEST_F(ItemAccess, TheLogTextNamesTheItemAndItsKind)
{
    CItemConduitSync sync(nullptr, props, nullptr);
    CItemTable table;
    CItemRecord record(table);
    // The setters need a row to write to, and this gives the record one. Ids 5 and 9 are set once
    // and stay for all the cases, as the loop changes only the kind and the name.
    table.AppendBlankRecord(record);
    record.SetRecordId(5);
    record.SetItemId(9);
    const struct {
        int kind;
        const char *name;
        const char *text;
    } cases[] = {
        {ikActivity, "Consulting", "       Consulting [Activity] hh=5 pc=9"},
        {ikClient, "Acme", "       Acme [Client] hh=5 pc=9"},
        {ikClient10, "Acme", "       Acme [Client] hh=5 pc=9"},
        {ikProject, "Consulting and advice services",
         "       Consulting and advic [Project] hh=5 pc=9"},
        {ikExpenseType, "Meals", "       Meals [ExpenseType] hh=5 pc=9"},
        {ikPaidBy, "Visa", "       Visa [Account] hh=5 pc=9"},
        {ikPayee, "Hotel", "       Hotel [Payee] hh=5 pc=9"},
        {9, "Odd", "       Odd hh=5 pc=9"},
    };
    // The long project name is cut after 20 characters, to "Consulting and advic". Kind 9 has no
    // label, and then the brackets go as well.
    for (const auto &c : cases) {
        record.SetCategoryId(c.kind);
        record.SetName(c.name);
        // Cleared for each case, so text left from the case before cannot satisfy the comparison.
        char text[128] = {};
        sync.GetRecordLogText(record, text);
        EXPECT_STREQ(text, c.text);
    }
}

} // namespace
