// Mouse and keyboard turned into the program's notifications, in the order the grid calls
// them, and the popup menu by section.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTest>

using namespace gridtest;

namespace {

// The log without the cell reads that drawing and the pipeline make.
QStringList events(const QStringList &log)
{
    QStringList out;
    for (const QString &entry : log) {
        // Entries are matched by their first word, so the arguments don't matter. SetCell entries
        // pass the filter, which lets the click tests see where a check box write falls among the
        // clicks.
        if (!entry.startsWith(QLatin1String("GetCell"))
            && !entry.startsWith(QLatin1String("OnCellFetched"))
            && !entry.startsWith(QLatin1String("FetchMoreRows"))
            && !entry.startsWith(QLatin1String("OnPastLastRow")))
            out.append(entry);
    }
    return out;
}

// Columns: 0 text, 1 check box, 2 read-only check box, 3 button cell.
void setUpCellTypes(GridControl *grid, GridButtonType *button)
{
    GridCell cell;
    // One GridCell serves all three columns. The check box type and style set for column 1 carry
    // over to column 2, where read-only is added; column 3 starts again from its own default.
    grid->GetColDefault(1, &cell);
    cell.SetCellType(GridCell::TypeCheckBox);
    cell.SetCellTypeEx(GridCell::FlagCheckBox3DRecess);
    grid->SetColDefault(1, &cell);
    cell.SetReadOnly(true);
    grid->SetColDefault(2, &cell);
    grid->GetColDefault(3, &cell);
    // The column's type is the number that AddCellType hands back, so the button has to be
    // registered before the type can be set.
    cell.SetCellType(grid->AddCellType(button));
    cell.SetReadOnly(true);
    grid->SetColDefault(3, &cell);
}

// Searches all descendants of the grid by object name and gives null when there is none, which is
// why the heading test asserts on the result before clicking.
QAbstractButton *corner(GridControl *grid)
{
    return grid->findChild<QAbstractButton *>(QStringLiteral("cornerButton"));
}

} // namespace

TEST(GridClicks, ReportPressAndReleaseAndActOnTheCellType)
{
    struct Case {
        const char *name;
        int col;
        QStringList log;
    };
    // Entries read column, row, then 1 for the press and 0 for the release. The place of the extra
    // entry matters: a check box writes between press and release, while the button cell sends its
    // event after the release. Read-only stops the check box from writing but not the button,
    // whose column is read-only too.
    const Case cases[] = {
        {"text", 0, {"OnCellClick 0 1 1", "OnCellClick 0 1 0"}},
        {"check box", 1, {"OnCellClick 1 1 1", "SetCell 1 1 '1'", "OnCellClick 1 1 0"}},
        {"read-only check box", 2, {"OnCellClick 2 1 1", "OnCellClick 2 1 0"}},
        {"button", 3, {"OnCellClick 3 1 1", "OnCellClick 3 1 0", "OnCellTypeEvent 3 1 1002 100"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(4, 3);
        GridButtonType button;
        setUpCellTypes(w.grid, &button);
        // The boxes start at 0, so the click on column 1 has to write '1'.
        w.source->fill = [](int col, long, GridCell *cell) {
            if (col == 1 || col == 2)
                cell->SetNumber(0);
        };
        // Throws away what building and setting up the window logged, so that the comparison sees
        // the click alone.
        w.take();
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellPoint(c.col, 1));
        EXPECT_EQ(events(w.take()), c.log);
        EXPECT_EQ(w.grid->GetCurrentCol(), c.col);
        EXPECT_EQ(w.grid->GetCurrentRow(), 1);
        // The click makes its cell current, yet Qt's own selection model must stay empty.
        EXPECT_FALSE(w.grid->selectionModel()->hasSelection());
    }
}

TEST(GridClicks, AButtonReleasedElsewhereIsNoClick)
{
    GridWindow w(4, 3);
    GridButtonType button;
    setUpCellTypes(w.grid, &button);
    w.take();
    // Press and release fall on two button cells of the same column. Each notification names the
    // cell under the pointer at that moment, rows 0 and 2, and no OnCellTypeEvent follows.
    QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, w.cellPoint(3, 0));
    QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, w.cellPoint(3, 2));
    EXPECT_EQ(events(w.take()), QStringList({"OnCellClick 3 0 1", "OnCellClick 3 2 0"}));
}

TEST(GridClicks, RightClickAndDoubleClick)
{
    GridWindow w(3, 3);
    QTest::mouseClick(w.grid->viewport(), Qt::RightButton, {}, w.cellPoint(2, 1));
    // The double click logs a single entry with no OnCellClick pair, and it leaves the current
    // column at 2.
    QTest::mouseDClick(w.grid->viewport(), Qt::LeftButton, {}, w.cellPoint(1, 2));
    EXPECT_EQ(
        events(w.take()),
        QStringList({"OnCellRightClick 2 1 1", "OnCellRightClick 2 1 0", "OnCellDoubleClick 1 2"}));
    EXPECT_EQ(w.grid->GetCurrentCol(), 2); // the right press made its cell current
}

TEST(GridHeadings, SideHeadingClicksCarryTheKeyFlagsAndSelectNothing)
{
    GridWindow w(3, 4);
    w.grid->GotoCell(0, 0);
    QWidget *side = w.grid->verticalHeader()->viewport();
    QTest::mouseClick(side, Qt::LeftButton, Qt::ControlModifier, w.sideHeadingPoint(2));
    QTest::mouseClick(side, Qt::LeftButton, Qt::ShiftModifier, w.sideHeadingPoint(3));
    QTest::mouseClick(side, Qt::LeftButton, {}, w.sideHeadingPoint(1));
    // Entries read row, press state, then flags. Control counts 8, Shift 4 and the held left
    // button 1, so the Control press gives 8 + 1 = 9 and its release, with the button up, 8.
    EXPECT_EQ(events(w.take()),
              QStringList({"OnSideHeadingClick 2 1 9", "OnSideHeadingClick 2 0 8",
                           "OnSideHeadingClick 3 1 5", "OnSideHeadingClick 3 0 4",
                           "OnSideHeadingClick 1 1 1", "OnSideHeadingClick 1 0 0"}));
    // In a plain Qt table view a side heading click selects the row and the modifiers extend the
    // selection. Here neither the selection nor the current row set by GotoCell may change.
    EXPECT_FALSE(w.grid->selectionModel()->hasSelection());
    EXPECT_EQ(w.grid->GetCurrentRow(), 0);
}

TEST(GridHeadings, TopHeadingAndCornerReportTheirClicksOnly)
{
    GridWindow w(3, 4);
    QTest::mouseClick(w.grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      w.topHeadingPoint(1));
    ASSERT_NE(corner(w.grid), nullptr);
    // Without a position QTest clicks the middle of the widget. The corner belongs to no column or
    // row, so its entries carry the press state alone.
    QTest::mouseClick(corner(w.grid), Qt::LeftButton);
    EXPECT_EQ(events(w.take()),
              QStringList({"OnTopHeadingClick 1 1", "OnTopHeadingClick 1 0",
                           "OnCornerButtonClick 1", "OnCornerButtonClick 0"}));
    EXPECT_FALSE(w.grid->selectionModel()->hasSelection()); // the view's select-all is gone
}

TEST(GridKeys, TypedCharactersGoToOnGridChar)
{
    GridWindow w(3, 4);
    w.grid->GotoCell(0, 0);
    w.take();
    QTest::keyClick(w.grid, Qt::Key_X);
    // Control+X and the two arrows must leave no OnGridChar entry. The arrows move the current
    // cell from (0, 0) to (1, 1) instead, as the last two checks confirm.
    QTest::keyClick(w.grid, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(w.grid, Qt::Key_Right);
    QTest::keyClick(w.grid, Qt::Key_Down);
    QTest::keyClick(w.grid, Qt::Key_7);
    // The key code is 0 and the character is in the text alone, so this passes only if the grid
    // goes by the event's text.
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
    QCoreApplication::sendEvent(w.grid, &accented);
    EXPECT_EQ(events(w.take()),
              QStringList({"OnGridChar x 0", "OnGridChar 7 0", "OnGridChar é 0"}));
    EXPECT_EQ(w.grid->GetCurrentCol(), 1);
    EXPECT_EQ(w.grid->GetCurrentRow(), 1);
}

TEST(GridPopup, OpensBySectionAndCommandsComeBackWithTheSameCell)
{
    GridWindow w(3, 4);
    w.grid->EnableMenu(true);
    // This id is in the menu of all four sections, so each case can end with the same command.
    w.grid->menuChoice = 32773;
    w.grid->onPopupOpen = [&w](int, long, int section) {
        if (section == GridControl::SectionCorner)
            return; // the corner shows the last menu built
        w.grid->EmptyMenu();
        w.grid->AddMenuItem(32773, QStringLiteral("&New"));
        if (section != GridControl::SectionTopHeading) {
            w.grid->AddMenuSeparator();
            w.grid->AddMenuItem(32771, QStringLiteral("&Delete"));
        }
    };
    struct Case {
        const char *name;
        std::function<void()> click;
        const char *open;
        int items;
    };
    // The cases share one window and their order counts: the corner shows the menu left by the
    // side heading case, two commands and a separator, hence 3 items. Straight after the top
    // heading it would be 1. The open entries read column, row and section, with -1 where the
    // section has no column or row.
    const Case cases[] = {
        {"cell",
         [&] { QTest::mouseClick(w.grid->viewport(), Qt::RightButton, {}, w.cellPoint(2, 1)); },
         "OnPopupOpen 2 1 1", 3},
        {"top heading",
         [&] {
             QTest::mouseClick(w.grid->horizontalHeader()->viewport(), Qt::RightButton, {},
                               w.topHeadingPoint(1));
         },
         "OnPopupOpen 1 -1 2", 1},
        {"side heading",
         [&] {
             QTest::mouseClick(w.grid->verticalHeader()->viewport(), Qt::RightButton, {},
                               w.sideHeadingPoint(3));
         },
         "OnPopupOpen -1 3 3", 3},
        {"corner", [&] { QTest::mouseClick(corner(w.grid), Qt::RightButton); },
         "OnPopupOpen -1 -1 4", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.grid->shownMenus.clear();
        w.take();
        c.click();
        QStringList log = events(w.take());
        // A right click on a cell also logs its press and release. They are taken out here, which
        // changes nothing for the other sections.
        log.removeAll(QStringLiteral("OnCellRightClick 2 1 1"));
        log.removeAll(QStringLiteral("OnCellRightClick 2 1 0"));
        // Cuts off the first word: "OnPopupOpen 2 1 1" leaves "2 1 1", so the command is expected
        // as "OnPopupCommand 2 1 1 32773", with the same column, row and section.
        const QString args = QString::fromLatin1(c.open).section(u' ', 1);
        EXPECT_EQ(log, QStringList({c.open, "OnPopupCommand " + args + " 32773"}));
        ASSERT_EQ(w.grid->shownMenus.size(), 1);
        EXPECT_EQ(w.grid->shownMenus.first().size(), c.items);
    }
}

TEST(GridPopup, IsNotShownWhenDisabledRefusedOrEmpty)
{
    GridWindow w(3, 4);
    // With an item in the menu, the first two clicks are stopped by the disabled state and by the
    // program's answer, not by an empty menu.
    w.grid->AddMenuItem(1, QStringLiteral("Item"));
    const auto rightClick = [&] {
        QTest::mouseClick(w.grid->viewport(), Qt::RightButton, {}, w.cellPoint(0, 0));
    };
    rightClick(); // the menu is off until enabled
    EXPECT_FALSE(events(w.take()).join(u'|').contains(QLatin1String("OnPopupOpen")));
    w.grid->EnableMenu(true);
    w.grid->popupOpenAnswer = 0;
    rightClick();
    w.grid->popupOpenAnswer = 1;
    w.grid->EmptyMenu();
    // A separator alone offers nothing to choose, so the menu still counts as empty.
    w.grid->AddMenuSeparator();
    rightClick();
    EXPECT_TRUE(w.grid->shownMenus.isEmpty());
}

TEST(GridColumns, ADraggedWidthIsReportedAndKeptAsAProportion)
{
    GridWindow w(3, 4, QSize(417, 300));
    w.grid->SetSH_Width(17);
    for (int c = 0; c < 3; ++c)
        w.grid->SetColWidth(c, 100);
    QWidget *top = w.grid->horizontalHeader()->viewport();
    // The right border of column 0, which is 100 wide, is where the header lets a drag begin.
    const int edge = w.grid->horizontalHeader()->sectionViewportPosition(0) + 100;
    w.take();
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(edge, 8));
    // A move has no button of its own, hence NoButton, but the held buttons must include the left
    // one for the header to treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 50, 8),
                     top->mapToGlobal(QPointF(edge + 50, 8)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(top, &move);
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(edge + 50, 8));
    EXPECT_EQ(events(w.take()), QStringList({"OnColumnWidthDragged 0 150"}));

    const int before = w.grid->viewport()->width();
    // Adding the viewport's own width to the grid doubles the viewport, because the side heading
    // keeps its width. The columns must double with it: 150 becomes 300 and 100 becomes 200.
    w.grid->resize(w.grid->width() + before, w.grid->height());
    EXPECT_EQ(w.grid->viewport()->width(), 2 * before);
    EXPECT_EQ(w.grid->GetColWidth(0), 300);
    EXPECT_EQ(w.grid->GetColWidth(1), 200);
}
