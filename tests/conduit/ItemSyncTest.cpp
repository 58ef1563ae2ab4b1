// The item synchroniser on the engine: the six desktop lists and the handheld's item database in
// every sync type, the categories from the user's terms, items.dat, its backup and the exports,
// and the deletions flushed after the entries.

#include "ConduitSettings.h"
#include "ConduitUser.h"
#include "ItemFixture.h"
#include "ItemKinds.h"
#include "hvhs/SyncManager.h"

#include <QDir>
#include <QFile>

using namespace itest;
using Set = std::multiset<std::string>;

namespace {

HHItem hh(std::uint32_t id, int kind, const std::string &name, bool dirty = false)
{
    HHItem item;
    item.id = id;
    item.kind = kind;
    item.name = name;
    item.dirty = dirty;
    return item;
}

std::set<std::uint32_t> ids(const std::vector<HHItem> &items)
{
    std::set<std::uint32_t> out;
    for (const HHItem &i : items)
        out.insert(i.id);
    return out;
}

const HHItem *find(const std::vector<HHItem> &items, const std::string &name)
{
    for (const HHItem &i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

class ItemSync : public ItemSyncTest
{
protected:
    void useTerms()
    {
        g_user.AliasClient = QStringLiteral("Customer");
        g_user.AliasProject = QStringLiteral("Job");
        g_user.AliasActivity = QStringLiteral("Task");
        g_user.AliasExpenseType = QStringLiteral("Expense");
        g_user.AliasPaidby = QStringLiteral("Account");
        g_user.AliasPayee = QStringLiteral("Vendor");
    }
    // One item of every list, all new for the handheld (marked on the desktop).
    void sixItems()
    {
        acme = addItem(ikClient, "Acme", std::nullopt, 1, "A1", 90.0);
        web = addItem(ikProject, "Web", std::nullopt, 1, "", 120.5, acme);
        consulting = addItem(ikActivity, "Consulting", std::nullopt, 1, "C1", 75.0);
        meals = addItem(ikExpenseType, "Meals", std::nullopt, 1);
        visa = addItem(ikPaidBy, "Visa", std::nullopt, 1);
        hotel = addItem(ikPayee, "Hotel", std::nullopt, 1);
    }
    int acme = 0, web = 0, consulting = 0, meals = 0, visa = 0, hotel = 0;
};

TEST_F(ItemSync, TheDesktopsListsReachTheHandheldUnderTheUsersTerms)
{
    useTerms();
    sixItems();
    // Categories renamed on the handheld get the user's terms back.
    putHandheld({}, true, {"Unfiled", "Jobs!", "", "", "", "", "Clients", "Personal"});
    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<HHItem> items = handheld();
    ASSERT_EQ(items.size(), 6u);
    const struct {
        const char *name;
        int kind;
        const char *code;
        const char *client;
        std::optional<double> rate;
    } expected[] = {
        {"Acme", ikClient, "A1", "", 90.0},         {"Web", ikProject, "", "Acme", 120.5},
        {"Consulting", ikActivity, "C1", "", 75.0}, {"Meals", ikExpenseType, "", "", std::nullopt},
        {"Visa", ikPaidBy, "", "", std::nullopt},   {"Hotel", ikPayee, "", "", std::nullopt}};
    for (const auto &e : expected) {
        SCOPED_TRACE(e.name);
        const HHItem *item = find(items, e.name);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->kind, e.kind);
        EXPECT_EQ(item->code, e.code);
        EXPECT_EQ(item->client, e.client);
        EXPECT_EQ(item->rate, e.rate);
        EXPECT_FALSE(item->dirty);
        EXPECT_FALSE(item->locked);
    }
    EXPECT_EQ(handheldCategories(),
              (std::vector<std::string>{"0:0:", "1:1:Job", "2:2:Task", "3:3:Expense", "4:4:Account",
                                        "5:5:Vendor", "6:6:Customer"}));
    // Every item is linked to its handheld record; the seeded expense type without a handheld
    // row stays a desktop-only item.
    for (int kind = ikProject; kind <= ikClient; ++kind)
        for (const DesktopItem &d : desktopItems(kind)) {
            if (d.name == "Mileage") {
                EXPECT_FALSE(d.syncId);
                continue;
            }
            SCOPED_TRACE(d.name);
            const HHItem *item = find(items, d.name);
            ASSERT_TRUE(item);
            EXPECT_EQ(d.hpcId, int(item->id));
            EXPECT_EQ(d.dirtyBits, 0);
        }
    // The local file and its backup, beside each other in the dotted user folder.
    EXPECT_FALSE(hvtest::fileBytes(userFile(QStringLiteral("items.dat"))).isEmpty());
    EXPECT_EQ(hvtest::fileBytes(userFile(QStringLiteral("items.bak"))),
              hvtest::fileBytes(userFile(QStringLiteral("items.dat"))));
    EXPECT_TRUE(problemLines().empty());

    // Nothing changed: nothing moves.
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(describe(handheld(), ids(items)), describe(items, ids(items)));
}

TEST_F(ItemSync, AVersion10HandheldKeepsClientsAsKindZeroInTheOldNumberForm)
{
    g_settings.TenDoubles = 1;
    addItem(ikClient, "Design", 0, 1, "D1", 12.5);
    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<HHItem> items = handheld();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, ikClient10);
    // The rate in the old form (decoded here as the new one would be, it is not 12.5).
    EXPECT_NE(items[0].rate, 12.5);
    EXPECT_EQ(items[0].name, "Design");
    // A kind-0 client changed on the handheld is written to tblClient, as a kind-6 one would be.
    EXPECT_EQ(desktopNames(ikClient), (Set{"Design hh=" + std::to_string(items[0].id)}));
}

// Items added, renamed and deleted on either side between two fast syncs.
TEST_F(ItemSync, ChangesOnEitherSideMeetOnBoth)
{
    sixItems();
    ASSERT_EQ(runSync(eFast), 0);
    std::vector<HHItem> items = handheld();
    const std::uint32_t consultingId = find(items, "Consulting")->id;
    const std::uint32_t hotelId = find(items, "Hotel")->id;
    const std::uint32_t webId = find(items, "Web")->id;

    // The handheld: an activity renamed (its rate dropped), a new client, a payee deleted.
    std::vector<HHItem> next;
    for (HHItem item : items) {
        if (item.id == consultingId) {
            item.name = "Advice";
            item.rate.reset();
            item.dirty = true;
        }
        if (item.id == hotelId) {
            item.deleted = true;
            item.dirty = true;
        }
        next.push_back(item);
    }
    HHItem newco = hh(9001, ikClient, "NewCo", true);
    newco.code = "N1";
    newco.rate = 10.0;
    next.push_back(newco);
    putHandheld(next);
    // The desktop: a project renamed, an expense type deleted, an account added.
    renameOnDesktop(ikProject, web, "Website");
    deleteOnDesktop(ikExpenseType, meals);
    addItem(ikPaidBy, "Amex", std::nullopt, 1);

    ASSERT_EQ(runSync(eFast), 0);
    items = handheld();
    EXPECT_EQ(describe(items, ids(next)),
              (Set{std::to_string(find(next, "Acme")->id) + ":Acme",
                   std::to_string(webId) + ":Website", std::to_string(consultingId) + ":Advice",
                   std::to_string(find(next, "Visa")->id) + ":Visa", "9001:NewCo", "new:Amex"}));
    EXPECT_FALSE(find(items, "Advice")->rate);

    EXPECT_EQ(desktopNames(ikActivity), (Set{"Advice hh=" + std::to_string(consultingId)}));
    EXPECT_FALSE(desktopItems(ikActivity)[0].rate);
    EXPECT_EQ(desktopItems(ikActivity)[0].id, consulting); // the same item, renamed
    EXPECT_EQ(desktopNames(ikProject), (Set{"Website hh=" + std::to_string(webId)}));
    EXPECT_EQ(desktopNames(ikPayee), Set{});
    EXPECT_EQ(desktopNames(ikExpenseType), (Set{"Mileage hh=-"}));
    EXPECT_EQ(desktopNames(ikPaidBy),
              (Set{"Visa hh=" + std::to_string(find(next, "Visa")->id),
                   "Amex hh=" + std::to_string(find(items, "Amex")->id)}));
    const std::vector<DesktopItem> clients = desktopItems(ikClient);
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[1].name, "NewCo");
    EXPECT_EQ(clients[1].code, "N1");
    EXPECT_EQ(clients[1].rate, 10.0);
    EXPECT_EQ(clients[1].hpcId, 9001);
    EXPECT_FALSE(clients[1].secret);
    // No deletion marks are left behind.
    EXPECT_EQ(hvtest::RawDb(dbPath).count(
                  QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE Deleted<>0")),
              0);
    EXPECT_TRUE(problemLines().empty());
}

// A record changed differently on both sides is duplicated: the desktop's version goes to the
// handheld as a new record, the handheld's becomes a new desktop item.
TEST_F(ItemSync, AnItemChangedOnBothSidesIsDuplicatedOnBoth)
{
    const int id = addItem(ikActivity, "Consulting", 5, 1);
    renameOnDesktop(ikActivity, id, "Desk name");
    putHandheld({hh(5, ikActivity, "Handheld name", true)});
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(describe(handheld(), {5}), (Set{"5:Handheld name", "new:Desk name"}));
    const std::uint32_t newId = find(handheld(), "Desk name")->id;
    EXPECT_EQ(desktopNames(ikActivity),
              (Set{"Desk name hh=" + std::to_string(newId), "Handheld name hh=5"}));
    EXPECT_EQ(desktopItems(ikActivity)[0].id, id);
    const std::vector<ctest::LogLine> lines = problemLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], ctest::LogLine(-1, "-- Item Entries"));
    EXPECT_EQ(lines[2], ctest::LogLine(-1, "       Handheld name [Activity] hh=5 pc=0"));
}

// A list item the handheld deleted is deleted on the desktop after the entries; one that entries
// still use stays, without its handheld link, and the log says why.
TEST_F(ItemSync, AnItemThatEntriesStillUseIsUnlinkedInsteadOfDeleted)
{
    const int used = addItem(ikActivity, "Used", 5);
    addItem(ikActivity, "Unused", 6);
    addTimeEntry(std::nullopt, used);
    HHItem gone5 = hh(5, ikActivity, "");
    gone5.deleted = gone5.dirty = true;
    HHItem gone6 = hh(6, ikActivity, "");
    gone6.deleted = gone6.dirty = true;
    putHandheld({gone5, gone6});
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_TRUE(handheld().empty());
    const std::vector<DesktopItem> left = desktopItems(ikActivity);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, used);
    EXPECT_FALSE(left[0].syncId);
    hvtest::RawDb db(dbPath);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 0);
    EXPECT_EQ(
        db.count(QStringLiteral("SELECT COUNT(*) FROM tblTime WHERE ActivityId=%1").arg(used)), 1);
    const std::vector<ctest::LogLine> lines = problemLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].second.rfind("\nYou deleted an item on the PalmPilot", 0), 0u);
    EXPECT_NE(lines[0].second.find("\n\n**"), std::string::npos);

    // The kept item is a desktop-only item now: the next sync leaves both sides alone.
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_TRUE(handheld().empty());
    EXPECT_EQ(desktopNames(ikActivity), (Set{"Used hh=-"}));
}

// Deleting a client and its project on the handheld deletes both on the desktop, and a client's
// contact information goes with it.
TEST_F(ItemSync, ItemsDeletedTogetherGoTogether)
{
    const int acmeId = addItem(ikClient, "Acme", 5);
    addItem(ikProject, "Web", 6, 0, "", std::nullopt, acmeId);
    const int otherId = addItem(ikClient, "Other", 7);
    hvtest::RawDb(dbPath).exec(
        QStringLiteral(
            "INSERT INTO tblClientInfo (ClientId, Phone1) VALUES (%1, '555'), (%2, '666')")
            .arg(acmeId)
            .arg(otherId));
    std::vector<HHItem> items;
    for (std::uint32_t id : {5u, 6u}) {
        HHItem gone = hh(id, id == 5 ? ikClient : ikProject, "");
        gone.deleted = gone.dirty = true;
        items.push_back(gone);
    }
    items.push_back(hh(7, ikClient, "Other"));
    putHandheld(items);
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_TRUE(problemLines().empty());
    EXPECT_EQ(desktopNames(ikClient), (Set{"Other hh=7"}));
    EXPECT_EQ(desktopNames(ikProject), Set{});
    EXPECT_EQ(hvtest::RawDb(dbPath).text(QStringLiteral("SELECT group_concat(Phone1) FROM "
                                                        "tblClientInfo")),
              QStringLiteral("666"));
}

TEST_F(ItemSync, DesktopToHandheldRebuildsTheHandheldsItems)
{
    putHandheld({hh(5, ikActivity, "Handheld only", true), hh(6, ikActivity, "Consulting")});
    const int consultingId = addItem(ikActivity, "Consulting", 6);
    const int gone = addItem(ikActivity, "Gone", 7);
    deleteOnDesktop(ikActivity, gone);
    ASSERT_EQ(runSync(ePCtoHH), 0);
    const std::vector<HHItem> items = handheld();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "Consulting");
    EXPECT_EQ(desktopNames(ikActivity), (Set{"Consulting hh=" + std::to_string(items[0].id)}));
    EXPECT_EQ(desktopItems(ikActivity)[0].id, consultingId);
    EXPECT_EQ(hvtest::RawDb(dbPath).count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 1);
}

TEST_F(ItemSync, HandheldToDesktopWritesEveryHandheldItem)
{
    const int kept = addItem(ikPayee, "Desktop only", 3);
    const int linked = addItem(ikPayee, "Old name", 5);
    putHandheld({hh(5, ikPayee, "New name"), hh(6, ikPayee, "Hotel")});
    ASSERT_EQ(runSync(eHHtoPC), 0);
    EXPECT_EQ(desktopNames(ikPayee), (Set{"Desktop only hh=3", "New name hh=5", "Hotel hh=6"}));
    const std::vector<DesktopItem> rows = desktopItems(ikPayee);
    EXPECT_EQ(rows[0].id, kept);
    EXPECT_EQ(rows[1].id, linked);
    EXPECT_EQ(describe(handheld(), {5, 6}), (Set{"5:New name", "6:Hotel"}));

    // Without the handheld's database the copy fails with the manager's code, and none is made.
    putHandheld({}, false);
    EXPECT_EQ(runSync(eHHtoPC), SYNCERR_NOT_FOUND);
    EXPECT_FALSE(handheldHasDatabase());
}

// A slow sync compares with the backup: an item the handheld no longer holds is deleted on the
// desktop; one that changed against the backup counts as changed.
TEST_F(ItemSync, ASlowSyncFindsWhatTheHandheldLostAndChanged)
{
    addItem(ikExpenseType, "Meals", 5);
    addItem(ikExpenseType, "Taxi", 6);
    putHandheld({hh(5, ikExpenseType, "Meals"), hh(6, ikExpenseType, "Taxi")});
    ASSERT_EQ(runSync(eFast), 0);
    // The handheld lost Taxi without a trace and renamed Meals without a dirty mark.
    putHandheld({hh(5, ikExpenseType, "Food")});
    ASSERT_EQ(runSync(eSlow), 0);
    EXPECT_EQ(desktopNames(ikExpenseType), (Set{"Mileage hh=-", "Food hh=5"}));
    EXPECT_EQ(describe(handheld(), {5}), (Set{"5:Food"}));
}

// A reset handheld gets every desktop item again, under new ids.
TEST_F(ItemSync, AResetHandheldGetsEveryItemAgain)
{
    addItem(ikClient, "Acme", 5);
    addItem(ikClient, "Beta", 6);
    putHandheld({});
    ASSERT_EQ(runSync(eSlow, eFirstSync), 0);
    const std::vector<HHItem> items = handheld();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(desktopNames(ikClient),
              (Set{"Acme hh=" + std::to_string(find(items, "Acme")->id),
                   "Beta hh=" + std::to_string(find(items, "Beta")->id)}));
}

// Without desktop integration items.dat is the desktop side; the categories have no names, since
// the user's terms are not read, and the desktop database is not touched.
TEST_F(ItemSync, WithoutIntegrationTheLocalFileIsTheDesktop)
{
    g_settings.MSAccessIntegrate = 0;
    addItem(ikClient, "Desktop client", std::nullopt, 1);
    putHandheld({hh(5, ikClient, "Acme", true), hh(6, ikActivity, "Consulting", true)}, true,
                {"Unfiled", "Renamed"});
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(handheldCategories(),
              (std::vector<std::string>{"0:0:", "1:1:", "2:2:", "3:3:", "4:4:", "5:5:", "6:6:"}));
    EXPECT_EQ(desktopNames(ikClient), (Set{"Desktop client hh=-*"}));
    const QByteArray saved = hvtest::fileBytes(userFile(QStringLiteral("items.dat")));
    EXPECT_FALSE(saved.isEmpty());

    // The next sync reads the file: a record changed on the handheld is decided against it.
    putHandheld({hh(5, ikClient, "Acme Ltd", true), hh(6, ikActivity, "Consulting")});
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(describe(handheld(), {5, 6}), (Set{"5:Acme Ltd", "6:Consulting"}));
    EXPECT_TRUE(problemLines().empty());

    // Copies from the handheld start from an empty table: the file never holds a record twice.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(runSync(eHHtoPC), 0);
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_TRUE(problemLines().empty()) << problemLines().front().second;
    EXPECT_EQ(describe(handheld(), {5, 6}), (Set{"5:Acme Ltd", "6:Consulting"}));
}

QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

TEST_F(ItemSync, TheTextExportsFollowTheSettings)
{
    useTerms();
    addItem(ikClient, "Design", 5, 0, "D1", 12.5);
    addItem(ikActivity, "Consulting", 6);
    g_settings.FieldSeparator = ',';
    g_settings.TimestampTextFiles = 0;
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(hvtest::fileBytes(userFile(QStringLiteral("NewItems.csv"))),
              crlf("Type,Secret,Description,Code,Rate,\n"));
    EXPECT_EQ(hvtest::fileBytes(userFile(QStringLiteral("item.csv"))),
              crlf("Type,Secret,Description,Code,Rate,\nCustomer,False,Design,D1,12.50,\n"
                   "Task,False,Consulting,,,\n"));

    // A tab, a time stamp and no header.
    g_settings.FieldSeparator = 9;
    g_settings.TimestampTextFiles = 1;
    g_settings.ColNameHeader = 0;
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(hvtest::fileBytes(userFile(QStringLiteral("NewItems.txt"))), QByteArray());
    const QStringList stamped =
        QDir(userFolder).entryList({QStringLiteral("item???\?-????.txt")}, QDir::Files);
    ASSERT_EQ(stamped.size(), 1) << stamped.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(hvtest::fileBytes(userFile(stamped[0])),
              crlf("Customer\tFalse\tDesign\tD1\t12.50\t\nTask\tFalse\tConsulting\t\t\t\n"));

    g_settings.ExportTextFiles = 0;
    QFile::remove(userFile(QStringLiteral("item.csv")));
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_FALSE(QFile::exists(userFile(QStringLiteral("item.csv"))));
}

// Multi-user mode: the items sent are locked, and with DeleteAfterSync the desktop keeps no
// handheld link.
TEST_F(ItemSync, MultiUserLocksAndUnlinksTheItemsItSends)
{
    g_user.LockAfterSync = true;
    g_user.DeleteAfterSync = true;
    addItem(ikProject, "Web", std::nullopt, 1);
    putHandheld({hh(5, ikProject, "Stale")});
    ASSERT_EQ(runSync(ePCtoHH), 0);
    const std::vector<HHItem> items = handheld();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "Web");
    EXPECT_TRUE(items[0].locked);
    EXPECT_EQ(desktopNames(ikProject), (Set{"Web hh=-"}));
    EXPECT_EQ(hvtest::RawDb(dbPath).count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 0);
}

// Archived on the handheld: the item leaves the handheld and stays on the desktop with the
// handheld's values, without a link.
TEST_F(ItemSync, AnArchivedItemIsKeptOnTheDesktopUnlinked)
{
    const int id = addItem(ikPaidBy, "Visa", 5);
    HHItem archived = hh(5, ikPaidBy, "Visa card", true);
    archived.archived = true;
    putHandheld({archived, hh(6, ikPaidBy, "Cash")});
    addItem(ikPaidBy, "Cash", 6);
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(describe(handheld(), {6}), (Set{"6:Cash"}));
    EXPECT_EQ(desktopNames(ikPaidBy), (Set{"Visa card hh=-", "Cash hh=6"}));
    EXPECT_EQ(desktopItems(ikPaidBy)[0].id, id);
    EXPECT_EQ(hvtest::RawDb(dbPath).count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 1);
}

// A project names its client by name: an unknown client is created (once), no name gives none.
TEST_F(ItemSync, AProjectsClientIsFoundOrCreatedByName)
{
    const int acme = addItem(ikClient, "Acme", 5);
    HHItem known = hh(6, ikProject, "Known", true);
    known.client = "ACME"; // letter case aside
    HHItem unknown = hh(7, ikProject, "Unknown", true);
    unknown.client = "Newcomer";
    HHItem second = hh(8, ikProject, "Second", true);
    second.client = "Newcomer";
    putHandheld({hh(5, ikClient, "Acme"), known, unknown, second, hh(9, ikProject, "None", true)});
    ASSERT_EQ(runSync(eFast), 0);
    const std::vector<DesktopItem> clients = desktopItems(ikClient);
    ASSERT_EQ(clients.size(), 2u);
    EXPECT_EQ(clients[1].name, "Newcomer");
    const std::vector<DesktopItem> projects = desktopItems(ikProject);
    ASSERT_EQ(projects.size(), 4u);
    EXPECT_EQ(projects[0].clientId, acme);
    EXPECT_EQ(projects[1].clientId, clients[1].id);
    EXPECT_EQ(projects[2].clientId, clients[1].id);
    EXPECT_FALSE(projects[3].clientId);
    // The new client reaches the handheld with the next sync, the projects with their clients.
    ASSERT_EQ(runSync(eFast), 0);
    const HHItem *newcomer = find(handheld(), "Newcomer");
    ASSERT_TRUE(newcomer);
    EXPECT_EQ(newcomer->kind, ikClient);
    EXPECT_EQ(find(handheld(), "Known")->client, "ACME");
}

// A rate no currency value can hold is stored as none; the item keeps its handheld link, so the
// next sync finds it again instead of adding it once more.
TEST_F(ItemSync, ARateTooLargeForACurrencyKeepsTheItemLinked)
{
    HHItem huge = hh(5, ikActivity, "Huge", true);
    huge.rate = 1e20;
    putHandheld({huge});
    ASSERT_EQ(runSync(eFast), 0);
    std::vector<DesktopItem> rows = desktopItems(ikActivity);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].rate);
    EXPECT_EQ(hvtest::RawDb(dbPath).value(QStringLiteral("SELECT TableId FROM tblSync")).toInt(),
              1);
    huge.name = "Huge again";
    putHandheld({huge});
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(desktopNames(ikActivity), (Set{"Huge again hh=5"}));
}

// A desktop rate of 12.345 reaches the handheld through single precision; the desktop keeps its
// own until the handheld changes the item.
TEST_F(ItemSync, RatesTravelInSinglePrecision)
{
    addItem(ikClient, "Client", std::nullopt, 1, "", 12.345);
    addItem(ikProject, "Project", std::nullopt, 1, "", 12.345);
    ASSERT_EQ(runSync(eFast), 0);
    for (const HHItem &item : handheld())
        EXPECT_EQ(item.rate, double(12.345f)) << item.name;
    EXPECT_EQ(desktopItems(ikProject)[0].rate, 12.345);
}

// A loader that cannot read its list fails the synchronisation before anything is decided.
TEST_F(ItemSync, AListThatCannotBeReadFailsTheSyncWithItsLabel)
{
    addItem(ikActivity, "Consulting", std::nullopt, 1);
    putHandheld({hh(5, ikPayee, "Hotel", true)});
    hvtest::RawDb(dbPath).exec(
        QStringLiteral("DELETE FROM MSysHvQueryDefs WHERE Name='qryGetAllSyncableActivities'; "
                       "DROP VIEW IF EXISTS qryGetAllSyncableActivities"));
    EXPECT_EQ(runSync(eFast), 4101);
    const std::vector<ctest::LogLine> lines = problemLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].second.rfind("CDbApiActivity::LoadTable ", 0), 0u) << lines[0].second;
    EXPECT_EQ(describe(handheld(), {5}), (Set{"5:Hotel*"}));
    EXPECT_EQ(desktopNames(ikPayee), Set{});
}

// An item whose link cannot be written is not written at all (no half-made item stays behind),
// the synchronisation fails, and the handheld keeps it marked for the next one.
TEST_F(ItemSync, AnItemWhoseLinkCannotBeWrittenIsNotWritten)
{
    putHandheld({hh(5, ikPayee, "Hotel", true)});
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblSync BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END"));
    EXPECT_EQ(runSync(eFast), 16642);
    EXPECT_EQ(problemLines().at(0).second.rfind("CDbApiDataSource::SetSyncStatus ", 0), 0u);
    EXPECT_EQ(desktopNames(ikPayee), Set{});
    EXPECT_EQ(describe(handheld(), {5}), (Set{"5:Hotel*"}));

    hvtest::RawDb(dbPath).exec(QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(desktopNames(ikPayee), (Set{"Hotel hh=5"}));
}

// The desktop deleted an item while another of the same list stays: only the deleted one leaves
// the handheld, and a desktop deletion that fails is reported and fails the run.
TEST_F(ItemSync, DesktopDeletionsReachTheHandheldOnly)
{
    const int a = addItem(ikClient, "A", 5);
    addItem(ikClient, "B", 6);
    putHandheld({hh(5, ikClient, "A"), hh(6, ikClient, "B")});
    deleteOnDesktop(ikClient, a);
    ASSERT_EQ(runSync(eFast), 0);
    EXPECT_EQ(describe(handheld(), {6}), (Set{"6:B"}));
    EXPECT_EQ(desktopNames(ikClient), (Set{"B hh=6"}));
    EXPECT_EQ(hvtest::RawDb(dbPath).count(QStringLiteral("SELECT COUNT(*) FROM tblSync")), 1);

    HHItem gone = hh(6, ikClient, "");
    gone.deleted = gone.dirty = true;
    putHandheld({gone});
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF Deleted ON tblSync WHEN NEW.Deleted <> 0 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(runSync(eFast), 4101);
    EXPECT_EQ(problemLines().at(0).second.rfind("CDbApiClient::DeleteRecord ", 0), 0u);
    EXPECT_EQ(desktopNames(ikClient), (Set{"B hh=6"}));
}

// A project whose client cannot be found or made is not written, rather than written without
// its client.
TEST_F(ItemSync, AProjectWhoseClientCannotBeMadeIsNotWritten)
{
    HHItem project = hh(5, ikProject, "Web", true);
    project.client = "Newcomer";
    putHandheld({project});
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblClient BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END"));
    EXPECT_EQ(runSync(eFast), 16642);
    EXPECT_EQ(problemLines().at(0).second.rfind("CDbApiDataSource::GetItemId ", 0), 0u);
    EXPECT_EQ(desktopNames(ikProject), Set{});
    EXPECT_EQ(describe(handheld(), {5}), (Set{"5:Web*"}));
}

} // namespace
