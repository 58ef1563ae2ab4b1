// The category access twins (time "T", expense "E") between tblCategory and a category manager,
// driven in the order the time and expense synchronisers call them for each sync type.

#include "ConduitCategory.h"
#include "DbApiExpenseCategory.h"
#include "DbApiTimeCategory.h"
#include "ItemFixture.h"
#include "SyncCategoryMgr.h"

#include <functional>

using namespace itest;
using Set = std::multiset<std::string>;

namespace {

struct Twin {
    const char *label;
    const char *code;
    int tableId;
    const char *entryTable; // the entries that name a category
    std::function<std::int32_t()> markAll;
    std::function<std::int32_t(hvtable::CCategoryMgr &)> load;
    std::function<std::int32_t(hvtable::CCategoryMgr &)> removeDeleted;
    std::function<std::int32_t(hvtable::CCategoryMgr &)> addRecords;
    std::function<std::int32_t()> flush;
    std::function<void()> discard;
};

Twin timeTwin()
{
    CDbApiTimeCategory &c = g_dbApiTimeCategory;
    return {"Time",
            "T",
            37,
            "tblTime",
            [&c] { return c.PurgeLocalRecords(); },
            [&c](hvtable::CCategoryMgr &m) { return c.UpLoadCategories(m); },
            [&c](hvtable::CCategoryMgr &m) { return c.RemoveDeletedItems(m); },
            [&c](hvtable::CCategoryMgr &m) { return c.AddRecords(m); },
            [&c] { return c.FlushMarkedForDelete(); },
            [&c] { c.DiscardSyncDeleteInfo(); }};
}

Twin expenseTwin()
{
    CDbApiExpenseCategory &c = g_dbApiExpenseCategory;
    return {"Expense",
            "E",
            38,
            "tblExpense",
            [&c] { return c.DeleteAll(); },
            [&c](hvtable::CCategoryMgr &m) { return c.LoadCategories(m); },
            [&c](hvtable::CCategoryMgr &m) { return c.RemoveDeletedItems(m); },
            [&c](hvtable::CCategoryMgr &m) { return c.AddRecords(m); },
            [&c] { return c.FlushMarkedForDelete(); },
            [&c] { c.DiscardSyncDeleteInfo(); }};
}

struct Category {
    int index;
    int id;
    std::string name;
    bool renamed = false;
};

class CategoryAccess : public ItemSyncTest, public ::testing::WithParamInterface<Twin (*)()>
{
protected:
    void SetUp() override
    {
        ItemSyncTest::SetUp();
        twin = GetParam()();
    }
    // A desktop category of the twin's kind, with a tblSync row when linked or marked.
    int addCategory(const std::string &name, std::optional<int> hpcId, int dirtyBits = 0,
                    bool withSync = true)
    {
        hvtest::RawDb db(dbPath);
        QString syncId = QStringLiteral("NULL");
        if (withSync) {
            db.exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted) "
                                   "VALUES (%1, %2, %3, 0)")
                        .arg(twin.tableId)
                        .arg(hpcId ? QString::number(*hpcId) : QStringLiteral("NULL"))
                        .arg(dirtyBits));
            syncId = db.value(QStringLiteral("SELECT last_insert_rowid()")).toString();
        }
        db.exec(QStringLiteral("INSERT INTO tblCategory (CategoryName, CategoryCode, SyncId) "
                               "VALUES ('%1', '%2', %3)")
                    .arg(QString::fromStdString(name), QLatin1String(twin.code), syncId));
        return db.value(QStringLiteral("SELECT last_insert_rowid()")).toInt();
    }
    void renameOnDesktop(int id, const std::string &name)
    {
        hvtest::RawDb db(dbPath);
        db.exec(QStringLiteral("UPDATE tblCategory SET CategoryName='%1' WHERE CategoryId=%2")
                    .arg(QString::fromStdString(name))
                    .arg(id));
        db.exec(QStringLiteral("UPDATE tblSync SET DirtyBits=1 WHERE SyncId=(SELECT SyncId FROM "
                               "tblCategory WHERE CategoryId=%1)")
                    .arg(id));
    }
    void deleteOnDesktop(int id)
    {
        hvtest::RawDb db(dbPath);
        db.exec(QStringLiteral("UPDATE tblSync SET Deleted=1 WHERE SyncId=(SELECT SyncId FROM "
                               "tblCategory WHERE CategoryId=%1)")
                    .arg(id));
        db.exec(QStringLiteral("DELETE FROM tblCategory WHERE CategoryId=%1").arg(id));
    }
    void useInAnEntry(int categoryId)
    {
        hvtest::RawDb(dbPath).exec(
            QStringLiteral("INSERT INTO %1 (UserId, CategoryId) VALUES (1, %2)")
                .arg(QLatin1String(twin.entryTable))
                .arg(categoryId));
    }
    // "name hh=N[*]" of the twin's desktop categories (hh=- without a handheld row).
    Set desktop()
    {
        Set out;
        hvtest::RawDb db(dbPath);
        for (const QVariant &v : db.column(
                 QStringLiteral("SELECT c.CategoryName || ' hh=' || ifnull(s.HpcId, '-') || "
                                "CASE WHEN s.DirtyBits THEN '*' ELSE '' END FROM tblCategory c "
                                "LEFT JOIN tblSync s ON c.SyncId = s.SyncId WHERE "
                                "c.CategoryCode='%1'")
                     .arg(QLatin1String(twin.code))))
            out.insert(v.toString().toStdString());
        return out;
    }
    long long marks()
    {
        return hvtest::RawDb(dbPath).count(
            QStringLiteral("SELECT COUNT(*) FROM tblSync WHERE Deleted<>0 AND TableId=%1")
                .arg(twin.tableId));
    }

    void setHandheld(const std::vector<Category> &categories)
    {
        handheldMgr.RemoveAll();
        for (const Category &c : categories)
            handheldMgr.Add(std::make_unique<CConduitCategory>(c.index, c.id, c.name, c.renamed));
    }
    Set handheldSet() const
    {
        Set out;
        for (int i = 0; i < handheldMgr.GetCount(); ++i) {
            const hvtable::CCategory *c = handheldMgr.GetAt(i);
            out.insert(std::to_string(c->GetIndex()) + ":" + std::to_string(c->GetId()) + ":"
                       + c->GetName());
        }
        return out;
    }
    // The category step of a fast or slow sync; the local manager goes to the handheld.
    void fastSync()
    {
        ASSERT_EQ(twin.removeDeleted(handheldMgr), 0);
        CSyncCategoryMgr local(handheldMgr);
        ASSERT_EQ(twin.addRecords(local), 0);
        ASSERT_EQ(twin.load(local), 0);
        handheldMgr = local;
    }
    std::int32_t handheldToDesktop()
    {
        EXPECT_EQ(twin.markAll(), 0);
        CSyncCategoryMgr local(handheldMgr);
        if (const std::int32_t r = twin.addRecords(local))
            return r;
        return twin.flush();
    }
    void desktopToHandheld()
    {
        twin.discard();
        CSyncCategoryMgr local;
        ASSERT_EQ(twin.load(local), 0);
        handheldMgr = local;
    }

    Twin twin;
    CSyncCategoryMgr handheldMgr;
};

TEST_P(CategoryAccess, NewCategoriesOfEitherSideReachTheOther)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Meals"}, {2, 6, "Both"}});
    addCategory("Hotel", std::nullopt, 1);
    addCategory("BOTH", std::nullopt, 1);                // the same name, letter case aside
    addCategory("Desktop only", std::nullopt, 0, false); // not for the handheld
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:5:Meals", "2:6:Both", "3:128:Hotel"}));
    // The desktop's name stays where the desktop changed it last (it was marked).
    EXPECT_EQ(desktop(), (Set{"Meals hh=5", "BOTH hh=6", "Hotel hh=128*", "Desktop only hh=-"}));
    // The desktop's id is kept with the handheld's categories.
    const auto *hotel = dynamic_cast<const CConduitCategory *>(handheldMgr.FindById(128));
    ASSERT_TRUE(hotel);
    EXPECT_EQ(hotel->GetDesktopId(),
              hvtest::RawDb(dbPath)
                  .value(QStringLiteral("SELECT CategoryId FROM tblCategory WHERE "
                                        "CategoryName='Hotel'"))
                  .toInt());
    EXPECT_EQ(hvtest::RawDb(dbPath).count(
                  QStringLiteral("SELECT COUNT(*) FROM tblCategory WHERE CategoryName='Meals' AND "
                                 "CategoryCode='%1'")
                      .arg(QLatin1String(twin.code))),
              1);
}

TEST_P(CategoryAccess, RenamesOnEitherSideReachTheOther)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Trips"}, {2, 6, "Office"}});
    addCategory("Travel", 5); // renamed on the handheld
    const int office = addCategory("Office", 6);
    renameOnDesktop(office, "Head office");
    handheldMgr.FindById(5)->SetNameChanged(true);
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:5:Trips", "2:6:Head office"}));
    EXPECT_EQ(desktop(), (Set{"Trips hh=5", "Head office hh=6"}));
}

TEST_P(CategoryAccess, DeletionsOnTheDesktopLeaveTheHandheldUnlessItRenamedThem)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Gone"}, {2, 6, "Renamed", true}, {3, 7, "Kept"}});
    deleteOnDesktop(addCategory("Gone", 5));
    deleteOnDesktop(addCategory("Old name", 6));
    addCategory("Kept", 7);
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "2:6:Renamed", "3:7:Kept"}));
    // The handheld's rename comes back to the desktop as a new category; the marks are gone.
    EXPECT_EQ(desktop(), (Set{"Renamed hh=6", "Kept hh=7"}));
    EXPECT_EQ(marks(), 0);
}

// A fast sync restores a category the handheld deleted; a copy from the handheld deletes the
// desktop's categories the handheld lacks, unless entries use one: then none goes.
TEST_P(CategoryAccess, DeletionsOnTheHandheldCountOnlyWhenTheHandheldIsCopied)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Meals"}});
    addCategory("Meals", 5);
    addCategory("Hotel", 6);
    const int taxi = addCategory("Taxi", 7);
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:5:Meals", "2:128:Hotel", "3:129:Taxi"}));

    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Meals"}});
    useInAnEntry(taxi);
    EXPECT_EQ(handheldToDesktop(), 0);
    EXPECT_EQ(desktop(), (Set{"Meals hh=5", "Hotel hh=128", "Taxi hh=129"}));
    EXPECT_EQ(marks(), 2); // all marks stay
    ASSERT_FALSE(problemLines().empty());
    EXPECT_EQ(problemLines().back().second.rfind("\nYou deleted an item on the PalmPilot", 0), 0u);

    hvtest::RawDb(dbPath).exec(
        QStringLiteral("UPDATE %1 SET CategoryId=NULL").arg(QLatin1String(twin.entryTable)));
    EXPECT_EQ(handheldToDesktop(), 0);
    EXPECT_EQ(desktop(), (Set{"Meals hh=5"}));
    EXPECT_EQ(marks(), 0);
}

TEST_P(CategoryAccess, DesktopToHandheldTakesTheDesktopsCategories)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Handheld only"}});
    addCategory("Meals", 9);
    deleteOnDesktop(addCategory("Gone", 10));
    desktopToHandheld();
    EXPECT_EQ(handheldSet(), (Set{"1:128:Meals"}));
    EXPECT_EQ(desktop(), (Set{"Meals hh=128"}));
    EXPECT_EQ(marks(), 0);
}

// "Unfiled" never travels: the handheld's is not copied to the desktop, a desktop category of
// that name is not added to the handheld, and no desktop category renames or removes it.
TEST_P(CategoryAccess, UnfiledStaysTheHandheldsOwn)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Meals"}});
    const int unfiled = addCategory("unfiled", std::nullopt, 1);
    addCategory("Unfiled", std::nullopt, 1);
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:5:Meals"}));
    EXPECT_EQ(desktop(), (Set{"Meals hh=5", "unfiled hh=0*", "Unfiled hh=0*"}));
    renameOnDesktop(unfiled, "Misc");
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:5:Meals", "2:128:Misc"}));
    deleteOnDesktop(unfiled);
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:5:Meals"}));
}

// The handheld holds 15 characters of a name; the desktop keeps its longer name until the
// handheld renames the category.
TEST_P(CategoryAccess, ALongDesktopNameSurvivesTheHandhelds15Characters)
{
    setHandheld({{0, 0, "Unfiled"}});
    addCategory("Business travel 2024", std::nullopt, 1);
    fastSync();
    EXPECT_EQ(handheldSet(), (Set{"0:0:Unfiled", "1:128:Business travel"}));
    fastSync();
    fastSync();
    EXPECT_EQ(desktop(), (Set{"Business travel 2024 hh=128"}));
    handheldMgr.FindById(128)->SetName("Travel");
    handheldMgr.FindById(128)->SetNameChanged(true);
    fastSync();
    EXPECT_EQ(desktop(), (Set{"Travel hh=128"}));
}

// With all 16 places taken the walk stops at the first desktop category that needs a place.
TEST_P(CategoryAccess, AFullHandheldTakesNoMoreCategories)
{
    std::vector<Category> full{{0, 0, "Unfiled"}};
    for (int i = 1; i < 15; ++i)
        full.push_back({i, i, "Cat" + std::to_string(i)});
    setHandheld(full);
    addCategory("First", std::nullopt, 1);
    addCategory("Second", std::nullopt, 1);
    addCategory("Cat3", std::nullopt, 1); // after the stop: not linked
    CSyncCategoryMgr local(handheldMgr);
    ASSERT_EQ(twin.load(local), 0);
    EXPECT_EQ(local.GetCount(), 16);
    EXPECT_EQ(desktop(), (Set{"First hh=128*", "Second hh=-*", "Cat3 hh=-*"}));
}

// A category whose link cannot be written is not written at all.
TEST_P(CategoryAccess, ACategoryWhoseLinkCannotBeWrittenIsNotWritten)
{
    setHandheld({{0, 0, "Unfiled"}, {1, 5, "Meals"}});
    hvtest::RawDb(dbPath).exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON tblSync BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END"));
    CSyncCategoryMgr local(handheldMgr);
    EXPECT_EQ(twin.addRecords(local), 4101);
    EXPECT_EQ(problemLines().at(0).second.rfind("CDbApiDataSource::SetSyncStatus ", 0), 0u);
    EXPECT_EQ(desktop(), Set{});
}

INSTANTIATE_TEST_SUITE_P(Twins, CategoryAccess, ::testing::Values(&timeTwin, &expenseTwin),
                         [](const auto &info) { return std::string(info.param().label); });

} // namespace
