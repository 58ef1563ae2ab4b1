// The expense desktop access on its own: which expense a record stands for (after a conflict
// both versions stay, whatever their order; another user's expense is never taken), and a
// record that cannot be written.

#include "ConduitSync.h"
#include "ConduitUser.h"
#include "DbApiExpense.h"
#include "ExpenseSyncFixture.h"
#include "ExpenseTestSupport.h"

using namespace ctest;

namespace {

// Saves small expense tables through the global desktop access object and then reads the database
// back with SQL. Each test prepares rows or a trigger first, binds records to a table, fills them,
// marks them to save and calls SaveTable once. One test covers the matching of records to stored
// expenses in both record orders, the other the undoing of a record that the database refuses. The
// date constant is shared, so rows and records fall on the same day.
constexpr std::int64_t kMar3 = 888883200; // 1998-03-03 00:00 UTC

class ExpenseConflictOrder : public ExpenseSyncTest, public ::testing::WithParamInterface<bool>
{};

TEST_P(ExpenseConflictOrder, BothVersionsSurviveAndNoOtherUsersExpenseIsTaken)
{
    const int desktopId = addExpense(oleUtc(kMar3), QStringLiteral("ExpenseAmount, Notes"),
                                     QStringLiteral("1, 'desktop'"));
    // Runs before Ann's row is inserted, so her row is not touched by this update. The stored
    // desktop expense now carries the handheld id that the handheld version will also claim.
    exec(QStringLiteral("UPDATE tblSync SET HpcId = 77 WHERE TableId = 10"));
    // Ann's expense with the same handheld id.
    exec(QStringLiteral("INSERT INTO tblSync (TableId, HpcId, DirtyBits, Deleted, UserId) VALUES "
                        "(10, 77, 0, 0, 2)"));
    // 35857 is the same day as kMar3, counted in days from 1899-12-30: 888883200 / 86400 = 10288,
    // plus 25569. Ann's row thus matches in handheld id and day, and the user alone tells it
    // apart.
    exec(QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseTime, ExpenseAmount, Notes, "
                        "SyncId) VALUES (2, 35857, 9, 'ann', (SELECT max(SyncId) FROM tblSync))"));

    CExpenseTable table;
    CExpenseRecord l(table), h(table);
    xtest::Expense lv;
    lv.date = kMar3;
    lv.amount = 1.0;
    lv.notes = "desktop";
    lv.expenseId = desktopId;
    lv.recordId = 90; // its new handheld id
    xtest::Expense hv = lv;
    hv.amount = 2.0;
    hv.notes = "handheld";
    // With no expense id, this version can be matched by its handheld id 77 alone. When it is
    // saved first, the desktop expense still has that id in the database and must not be
    // overwritten.
    hv.expenseId = 0;
    hv.recordId = 77;
    const bool handheldFirst = GetParam();
    table.AppendBlankRecord(handheldFirst ? h : l);
    table.AppendBlankRecord(handheldFirst ? l : h);
    // The records are filled after they are appended, because a record has to be bound to a table
    // row before it can hold values.
    xtest::setExpense(l, lv);
    xtest::setExpense(h, hv);
    l.SetToSave(true);
    h.SetToSave(true);

    ASSERT_EQ(g_dbApiExpense.SaveTable(table, false), 0);
    const std::vector<int> ids = expenseIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], desktopId);
    EXPECT_EQ(expense(ids[0]).mid(13, 1), QStringList{"desktop"});
    EXPECT_EQ(expense(ids[0])[16], QStringLiteral("90"));
    EXPECT_EQ(expense(ids[1]).mid(13, 1), QStringList{"handheld"});
    EXPECT_EQ(expense(ids[1])[16], QStringLiteral("77"));
    std::int32_t made = 0;
    // The id of the newly inserted expense has to be written back into the record that produced
    // it.
    h.GetExpenseId(made);
    EXPECT_EQ(made, ids[1]);
    EXPECT_EQ(
        value(QStringLiteral("SELECT Notes || ExpenseAmount FROM tblExpense WHERE UserId = 2"))
            .toString(),
        QStringLiteral("ann9"));
}

INSTANTIATE_TEST_SUITE_P(ExpenseAccess, ExpenseConflictOrder, ::testing::Bool(),
                         [](const auto &info) {
                             return std::string(info.param ? "HandheldFirst" : "DesktopFirst");
                         });

// A record the database refuses is undone whole (no item made for it stays), reported with its
// log line, and the save fails; the other records are written.
TEST_F(ExpenseSyncTest, ARefusedRecordIsUndoneAndTheSaveFails)
{
    // ABORT takes back the failing INSERT alone, not earlier statements of the same transaction. A
    // type or sync row already added for the record therefore stays unless the save undoes it.
    exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblExpense WHEN "
                        "NEW.BusinessPurpose = 'refused' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    CExpenseTable table;
    CExpenseRecord bad(table), good(table);
    // The refused record comes first, so the good one is written only if the save carries on after
    // the failure.
    table.AppendBlankRecord(bad);
    table.AppendBlankRecord(good);
    xtest::Expense e;
    e.date = kMar3;
    e.amount = 5.0;
    e.type = "Parking";
    e.purpose = "refused";
    e.recordId = 0x3000;
    xtest::setExpense(bad, e);
    e.type = "Taxi";
    e.purpose = "fine";
    e.recordId = 0x3001;
    xtest::setExpense(good, e);
    bad.SetToSave(true);
    good.SetToSave(true);
    hvhs::HotSyncLog::instance().clear();

    EXPECT_EQ(g_dbApiExpense.SaveTable(table, false), CConduitSync::kLocalTables);
    const std::vector<int> ids = expenseIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(expense(ids[0])[12], QStringLiteral("fine"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblExpenseType WHERE ExpenseTypeName = "
                                   "'Parking'"))
                  .toInt(),
              0);
    // The one row left belongs to the good record.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblSync WHERE TableId = 10")).toInt(), 1);
    bool logged = false;
    for (const LogLine &line : logLines())
        logged = logged || line.second == "03/03/98\tParking\trefused";
    EXPECT_TRUE(logged) << testing::PrintToString(logLines());
}

} // namespace
