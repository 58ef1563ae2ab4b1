// The expense grid's commands: New and the automobile-log entry (with the odometer currency's
// rate), Delete, the handheld marks on the first selected row, the side heading's selection,
// the context menu by section, and the view's accelerators; the frame's File/New/Automobile
// Log Expense Entry from another view.
#include "desktop_expenses/ExpensesFixture.h"
#include "desktop_ui/uitest/OverviewDriver.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SelectionTree.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandActions.h"

#include "hvgrid/GridCell.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace expenses {
namespace {

using Col = CExpenseCUGDataSource::Column;

// Both helpers build the same four-part text, so one comparison covers the user, currency, expense
// type and rate of a new row.
class ExpenseGridCommands : public Expenses
{
protected:
    // The newest expense's columns: "UserId CurrencyId ExpenseTypeId ExchangeRate".
    QString newest()
    {
        // In SQLite, || gives NULL as soon as one operand is NULL, so each column needs its own
        // IFNULL; otherwise a row without a rate would come back as nothing at all.
        return value(QStringLiteral(
                         "SELECT IFNULL(UserId, '-') || ' ' || IFNULL(CurrencyId, '-') || ' ' || "
                         "IFNULL(ExpenseTypeId, '-') || ' ' || IFNULL(ExchangeRate, '-') FROM "
                         "tblExpense ORDER BY ExpenseId DESC LIMIT 1"))
            .toString();
    }
    QString ids(const char *a, const char *b, const char *rate)
    {
        // An empty name becomes "-", the mark newest() uses for NULL, so ids("USD", "", "-")
        // expects no expense type and no rate. The user is m_userId in each case. The names must
        // be keys that SetUp stored: operator[] would quietly yield 0 for an unknown one.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(m_userId)
            .arg(*a ? QString::number(m_ids[QLatin1String(a)]) : QStringLiteral("-"))
            .arg(*b ? QString::number(m_ids[QLatin1String(b)]) : QStringLiteral("-"))
            .arg(QLatin1String(rate));
    }
};

TEST_F(ExpenseGridCommands, NewAndAutomobileLogRowsTakeTheUsersCurrencies)
{
    add({.purpose = "one", .when = at(1998, 3, 2), .amount = 1.0});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    command(ID_EDIT_NEW);
    EXPECT_EQ(newest(), ids("USD", "", "-")) << "the default currency, no rate";
    EXPECT_EQ(rows(), 2);
    // Rows count from 0, so the current row has moved from the existing expense to the appended
    // one.
    EXPECT_EQ(grid()->GetCurrentRow(), 1);
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));

    // The odometer currency with its rate (EUR, 2.0), the odometer expense type.
    command(ID_FILE_NEW_AUTOLOG_ENTRY);
    // The rate is compared as text: SQLite turns the stored real into "2.0", not "2".
    EXPECT_EQ(newest(), ids("EUR", "Mileage", "2.0"));
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(grid()->GetCurrentRow(), 2);
    EXPECT_EQ(cell(2, Col::ColExpenseType), QStringLiteral("Auto mileage"));
    EXPECT_EQ(countText(), QStringLiteral("3 items found"));

    // A currency without a rate leaves the database's default; one without a row is refused
    // by the database, reported, and adds nothing.
    g_lOdometerCurrencyId = m_ids[QStringLiteral("XXX")];
    command(ID_FILE_NEW_AUTOLOG_ENTRY);
    EXPECT_EQ(newest(), ids("XXX", "Mileage", "-"));
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    // The currency row goes, but m_ids still holds its id, so the next command uses an id that no
    // longer matches a row.
    hvtest::RawDb(m_path).exec(
        QStringLiteral("DELETE FROM tblCurrency WHERE CurrencySymbol = 'GBP'"));
    g_lOdometerCurrencyId = m_ids[QStringLiteral("GBP")];
    command(ID_FILE_NEW_AUTOLOG_ENTRY);
    // The newest expense is still the XXX one from the step before, which shows that the refused
    // insert left no row behind.
    EXPECT_EQ(newest(), ids("XXX", "Mileage", "-"));
    // This has to be an ASSERT, since lastText() is only worth checking once a box has been shown.
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(
        QStringLiteral("CExpenseCUGDataSource::AppendAutoLogRow() ")));
    // The new rows (without a date) stay listed and counted until the next query.
    EXPECT_EQ(rows(), 4);
    // Four rows are the one added at the start plus the USD, EUR and XXX rows; the GBP attempt
    // does not count. Recounting must not drop the three that have no date.
    m_view->RecountTotals();
    EXPECT_EQ(countText(), QStringLiteral("4 items found"));
}

TEST_F(ExpenseGridCommands, AFailedAppendIsReported)
{
    open();
    // The trigger aborts each insert into tblExpense, so both commands fail in the database itself
    // and not on a missing currency or type.
    hvtest::RawDb(m_path).exec(QStringLiteral("CREATE TRIGGER noadd BEFORE INSERT ON tblExpense "
                                              "BEGIN SELECT RAISE(ABORT, 'no'); END;"));
    command(ID_FILE_NEW_AUTOLOG_ENTRY);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(
        QStringLiteral("CExpenseCUGDataSource::AppendAutoLogRow() ")));
    command(ID_EDIT_NEW);
    // The method name at the start of the message tells which of the two append paths reported the
    // failure.
    EXPECT_TRUE(
        m_boxes->lastText().startsWith(QStringLiteral("CExpenseCUGDataSource::AppendRow() ")));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(countText(), QStringLiteral("0 items found"));
}

TEST_F(ExpenseGridCommands, HandheldMarksOnlyTheFirstSelectedRow)
{
    add({.purpose = "a", .when = at(1998, 3, 2)});
    add({.purpose = "b", .when = at(1998, 3, 3)});
    add({.purpose = "c", .when = at(1998, 3, 4)});
    open();
    // The arguments are start column, start row, end column, end row: here all columns of rows 0
    // to 2.
    grid()->SelectRange(0, 0, Col::ColumnCount - 1, 2);
    grid()->RunCommand(ID_SET_HANDHELD);
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblExpense WHERE SyncId IS NOT NULL")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT BusinessPurpose FROM tblExpense WHERE SyncId IS NOT "
                                   "NULL"))
                  .toString(),
              QStringLiteral("a"));
    // None of the three expenses was added with a sync row, so the single mark is the one the
    // command created.
    EXPECT_EQ(syncMarks().size(), 1);

    // Showing only desktop records, the marked row leaves the list; Clear puts it back.
    g_nRecordOrigin = 2;
    command(ID_PRIVATE_REQUERY);
    EXPECT_EQ(purposes(), QStringList({"b", "c"}));
    g_nRecordOrigin = 1;
    command(ID_PRIVATE_REQUERY);
    ASSERT_EQ(purposes(), QStringList({"a"}));
    grid()->SelectRange(0, 0, Col::ColumnCount - 1, 0);
    grid()->RunCommand(ID_CLEAR_HANDHELD);
    // No requery is sent here: the clear command itself has to refresh the list.
    EXPECT_EQ(purposes(), QStringList()) << "off the handheld, out of the list";
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblExpense WHERE SyncId IS NOT NULL")), 0);
    // A mark reads "SyncId Deleted DirtyBits UserId", so " 1 1 " means deleted and dirty. The
    // tblSync row outlives the expense's link to it.
    EXPECT_TRUE(syncMarks().at(0).contains(QStringLiteral(" 1 1 ")))
        << syncMarks().at(0).toStdString();
}

TEST_F(ExpenseGridCommands, DeleteTakesEverySelectedRowAndRecounts)
{
    add({.purpose = "a", .when = at(1998, 3, 2), .amount = 1.0});
    const qint64 b =
        add({.purpose = "b", .when = at(1998, 3, 3), .amount = 2.0, .onHandheld = true});
    add({.purpose = "c", .when = at(1998, 3, 4), .amount = 4.0});
    open();
    EXPECT_EQ(totalText(), QStringLiteral("7.00"));
    // Only column 0 of rows 1 and 2 is selected, yet the whole expenses b and c must go. The total
    // then drops from 1 + 2 + 4 = 7.00 to 1.00.
    grid()->SelectRange(0, 1, 0, 2);
    command(ID_EDIT_DELETE);
    EXPECT_EQ(purposes(), QStringList({"a"}));
    EXPECT_EQ(totalText(), QStringLiteral("1.00"));
    EXPECT_EQ(countText(), QStringLiteral("1 items found"));
    // The lookup by id finds no row, which comes back as a null value.
    EXPECT_TRUE(expenseField(b, QStringLiteral("ExpenseId")).isNull());
    // Only b had a sync row, so it is the first mark. It must stay in tblSync as deleted and
    // dirty, with the current user's id at the end.
    EXPECT_TRUE(syncMarks().at(0).endsWith(QStringLiteral(" 1 1 %1").arg(m_userId)));
}

TEST_F(ExpenseGridCommands, TheSideHeadingTogglesItsRowOnThePress)
{
    add({.purpose = "a", .when = at(1998, 3, 2)});
    add({.purpose = "b", .when = at(1998, 3, 3)});
    open();
    // Column -1 addresses the side heading, whose border shows whether its row is selected:
    // recessed when it is, raised when not.
    auto border = [this](long row) {
        GridCell heading;
        grid()->GetCell(-1, row, &heading);
        return heading.GetBorder();
    };
    clickSideHeading(1);
    for (int col = 0; col < Col::ColumnCount; ++col)
        EXPECT_TRUE(grid()->IsSelected(col, 1)) << col;
    EXPECT_FALSE(grid()->IsSelected(0, 0));
    EXPECT_EQ(border(1), GridCell::BorderRecessed);
    clickSideHeading(1);
    EXPECT_FALSE(grid()->IsSelected(0, 1));
    EXPECT_EQ(border(1), GridCell::BorderRaised) << "deselected: raised";
    // A press on a data cell clears the selection.
    clickSideHeading(0);
    ASSERT_TRUE(grid()->IsSelected(0, 0));
    // The click lands on row 1 while row 0 is selected, so the selection has to be cleared across
    // rows, not only in the row clicked.
    clickCell(1, Col::ColDate);
    EXPECT_FALSE(grid()->IsSelected(0, 0));
}

TEST_F(ExpenseGridCommands, ContextMenuBySection)
{
    add({.purpose = "one", .when = at(1998, 3, 2)});
    open();
    // Returns the command ids of the menu after a right click at a point given in the target
    // widget's own coordinates.
    const auto menuAfterRightClick = [this](QWidget *target, QPoint p) {
        return hvuitest::MenuAfterRightClick(grid(), target, p);
    };
    const QList<int> side = {ID_EDIT_NEW, ID_FILE_NEW_AUTOLOG_ENTRY, ID_EDIT_OPEN, ID_EDIT_DELETE};
    const QPoint cellPoint = grid()->visualRect(grid()->model()->index(0, 2)).center();
    // A data cell offers the side heading's commands and, after a 0 entry, the two handheld ones.
    EXPECT_EQ(menuAfterRightClick(grid()->viewport(), cellPoint),
              side + QList<int>({0, ID_SET_HANDHELD, ID_CLEAR_HANDHELD}));
    EXPECT_EQ(grid()->GetMenuItems().at(1).text, QStringLiteral("New automobile log entry"));
    QHeaderView *top = grid()->horizontalHeader();
    // The point lies 5 pixels inside column 2, wherever that column currently starts.
    EXPECT_EQ(menuAfterRightClick(top->viewport(), QPoint(top->sectionViewportPosition(2) + 5, 5)),
              QList<int>({ID_EDIT_NEW}));
    QHeaderView *sideHeading = grid()->verticalHeader();
    EXPECT_EQ(menuAfterRightClick(sideHeading->viewport(), QPoint(5, 4)), side);
    auto *corner = grid()->findChild<QWidget *>(QStringLiteral("cornerButton"));
    ASSERT_NE(corner, nullptr);
    // The corner builds no menu of its own, so the side heading's list is still there. This check
    // must therefore come right after the side heading's; after the top heading's it would see
    // only New.
    EXPECT_EQ(menuAfterRightClick(corner, QPoint(3, 3)), side) << "the menu built last";
}

TEST_F(ExpenseGridCommands, TheViewsCommandsAndAccelerators)
{
    add({.purpose = "one", .when = at(1998, 3, 2)});
    open();
    // The calls only ask whether the view handles each id. If New ran here, the count of 2 rows at
    // the end of the test would no longer hold.
    for (int id : std::initializer_list<int>{
             IDC_SEARCH, IDC_EXPENSE_PURGE, ID_EDIT_NEW, ID_FILE_NEW_AUTOLOG_ENTRY, ID_EDIT_OPEN,
             ID_EDIT_DELETE, ID_SELECT_ALL, ID_APPLY_OR_PICK, ID_DATE_TODAY, ID_DATE_ALL,
             ID_PRIVATE_REQUERY, ID_TOOLS_QIF_EXPORT, ID_TOOLS_TIMESLIPS_EXPORT,
             ID_TOOLS_COPY_TO_EXCEL})
        EXPECT_TRUE(m_view->OnCmdMsg(id, CN_COMMAND, nullptr, true)) << id;
    EXPECT_FALSE(m_view->OnCmdMsg(ID_TOOLS_QB_TIMER_EXPORT, CN_COMMAND, nullptr, true));
    // Ctrl+A selects every cell; Ctrl+N adds a row.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(grid()->IsSelected(Col::ColAmount, 0));
    QTest::keyClick(grid(), Qt::Key_N, Qt::ControlModifier);
    // Lets whatever the shortcut has queued run before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(rows(), 2);
}

// The frame's File/New/Automobile Log Expense Entry from another node: the expense view is
// shown and adds the row.
TEST_F(ExpenseGridCommands, TheFramesAutomobileLogCommandSwitchesToTheExpenseView)
{
    // The frame creates its own views, so open() is not used and the document needs the path and a
    // date range covering the expense here. SetUp opens m_db but does not set m_strDBPath.
    m_doc->m_strDBPath = m_path;
    m_doc->m_dtBeginDate = hvdb::OleDate::fromDate(QDate(1998, 1, 1));
    m_doc->m_dtEndDate = hvdb::OleDate::fromDate(QDate(1998, 12, 31));
    add({.purpose = "one", .when = at(1998, 3, 2)});
    // The frame uses the document, so it lives on the stack and is gone before TearDown() releases
    // m_doc.
    CMainFrame frame(m_doc.get());
    frame.GetSelectionTree()->FillTree();
    // Starting on the clients node makes sure that an expense view found at the end was brought up
    // by the command.
    frame.GetSelectionTree()->SelectNodeById(IDV_CLIENTS);
    QCoreApplication::processEvents();
    QAction *a = frame.FindCommandAction(ID_FILE_NEW_AUTOLOG_ENTRY);
    ASSERT_NE(a, nullptr);
    // trigger() does nothing on a disabled action, so the enabled state is brought up to date and
    // checked first.
    UpdateCommandActions({a}, &frame);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    QCoreApplication::processEvents();
    auto *view = dynamic_cast<CExpenseOverview *>(frame.GetRightView());
    ASSERT_NE(view, nullptr);
    // The existing expense and the new one, which is listed although it has no date within the
    // range.
    EXPECT_EQ(view->Grid()->GetNumberRows(), 2);
    EXPECT_EQ(newest(), ids("EUR", "Mileage", "2.0"));
    EXPECT_EQ(view->Count(), 2);
}

} // namespace
} // namespace expenses
