// The program's selection and what is built from it: the enumeration, deleting the selected
// rows, the copy text, paste and drop.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace gridtest;

namespace {

QStringList enumerate(GridControl *grid)
{
    QStringList cells;
    int col = -1;
    long row = -1;
    // A result of 0 means that col and row hold a cell; the first other value ends the walk. Cells
    // are listed as "column,row".
    for (int got = grid->EnumFirstSelected(&col, &row); got == 0;
         got = grid->EnumNextSelected(&col, &row))
        cells.append(QStringLiteral("%1,%2").arg(col).arg(row));
    return cells;
}

QStringList writes(const QStringList &log)
{
    QStringList out;
    for (const QString &entry : log) {
        // Leaves the writes alone, so the paste and drop tests don't depend on the reads and
        // notifications around them.
        if (entry.startsWith(QLatin1String("SetCell")))
            out.append(entry);
    }
    return out;
}

} // namespace

TEST(GridSelection, EnumeratesRowsTopToBottomAndColumnsLeftToRight)
{
    GridWindow w(5, 6);
    // Ranges are given as start column, start row, end column, end row. The cells are selected out
    // of order on purpose, so the sorted result can't come from the order of the calls.
    w.grid->SelectRange(2, 1, 3, 2);
    w.grid->Select(0, 2);
    w.grid->Select(4, 0);
    w.grid->SelectRange(1, 4, 1, 4);
    w.grid->SelectRange(3, 1, 4, 1); // overlaps (3, 1)
    // The four by SelectRange(2, 1, 3, 2), three single cells and (4, 1) make 8. The cell (3, 1)
    // lies in two ranges but is listed once.
    EXPECT_EQ(enumerate(w.grid),
              QStringList({"4,0", "2,1", "3,1", "4,1", "0,2", "2,2", "3,2", "1,4"}));
    w.grid->Select(3, 2); // a second Select deselects
    EXPECT_FALSE(w.grid->IsSelected(3, 2));
    EXPECT_EQ(enumerate(w.grid).size(), 7);
}

TEST(GridSelection, WithNothingSelectedTheCurrentCellCounts)
{
    GridWindow w(3, 4);
    w.grid->ClearCurrentCell();
    EXPECT_TRUE(enumerate(w.grid).isEmpty()); // no current cell either
    w.grid->GotoCell(2, 3);
    EXPECT_EQ(enumerate(w.grid), QStringList({"2,3"}));
    // One selected cell is enough to replace the current cell in the enumeration. (2, 3) stays
    // current all the same and counts again once the selection is cleared.
    w.grid->Select(0, 0);
    EXPECT_EQ(enumerate(w.grid), QStringList({"0,0"}));
    w.grid->ClearSelections();
    EXPECT_EQ(enumerate(w.grid), QStringList({"2,3"}));
}

TEST(GridSelection, IsTheProgramsOnlyInMultiSelectMode)
{
    GridWindow w(3, 4);
    w.grid->SetMultiSelectMode(false);
    w.grid->GotoCell(1, 1);
    // Outside multi-select mode the selecting calls answer 1 and change nothing, so the
    // enumeration falls back to the current cell.
    EXPECT_EQ(w.grid->SelectRange(0, 0, 2, 3), 1);
    EXPECT_EQ(w.grid->Select(0, 0), 1);
    EXPECT_EQ(enumerate(w.grid), QStringList({"1,1"}));
    EXPECT_EQ(w.grid->SelectRange(0, 0, 2, 9), 1) << "out of range";
}

// Each row holding a selected cell is asked once, last row first; a refused row stays and the
// others are still tried; the answer is that of the last (topmost) row.
TEST(GridSelection, DeleteSelectedRowsGoesFromTheLastRowUp)
{
    GridWindow w(3, 6);
    // Rows 1, 3 and 4 hold selected cells, row 1 three of them and row 3 two, yet the log must
    // show one DeleteRow for each row. Working upwards keeps the numbers of the rows still to come
    // valid, since a delete shifts only the rows below it.
    w.grid->SelectRange(0, 1, 2, 1);
    w.grid->Select(1, 3);
    w.grid->Select(2, 3);
    w.grid->SelectRange(0, 4, 0, 4);
    w.source->deleteAnswers = {{3, 1}};
    w.take();
    // The answer is 0 although row 3 was refused, because row 1 is asked last and is deleted.
    EXPECT_EQ(w.grid->DeleteSelectedRows(), 0);
    EXPECT_EQ(w.take(), QStringList({"DeleteRow 4", "DeleteRow 3", "DeleteRow 1"}));
    EXPECT_EQ(w.grid->GetNumberRows(), 4);
    // Rows 1 and 4 are gone, which leaves the old rows 0, 2, 3 and 5; the refused row 3 is now at
    // index 2.
    EXPECT_EQ(w.grid->model()->index(2, 0).data().toString(), QStringLiteral("r3c0"));

    w.source->deleteAnswers = {{0, 1}};
    w.grid->ClearSelections();
    w.grid->Select(0, 0);
    EXPECT_EQ(w.grid->DeleteSelectedRows(), 1);
}

TEST(GridSelection, DeleteSelectedRowsIgnoresTheCurrentCell)
{
    GridWindow w(3, 6);
    w.grid->GotoCell(1, 2);
    w.take();
    // Enumerating and copying fall back to the current cell, but deleting does not: the answer is
    // 1 and the source is never asked.
    EXPECT_EQ(w.grid->DeleteSelectedRows(), 1);
    EXPECT_TRUE(w.take().isEmpty());
}

TEST(GridCopy, JoinsCellsByTabsAndEndsEveryRowWithANewline)
{
    GridWindow w(4, 5);
    w.grid->SelectRange(1, 1, 2, 2);
    w.grid->Select(0, 4);
    // The keys are column, then row. A text with a tab inside goes out as it is, so row 1 has
    // three fields for two cells. An empty text keeps its place, so row 2 begins with a tab. Row 3
    // has nothing selected and gives no line, and row 4 holds just its one cell.
    w.source->copyTexts = {{{2, 1}, QStringLiteral("9:05AM\t10:30AM")}, {{1, 2}, QString()}};
    const QString expected = QStringLiteral("r1c1\t9:05AM\t10:30AM\n"
                                            "\tr2c2\n"
                                            "r4c0\n");
    EXPECT_EQ(w.grid->GetSelectionText(), expected);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // Cleared again so that the check after Control+Insert can't pass on the text that Control+C
    // left.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.grid, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST(GridCopy, CopiesTheCurrentCellWhenNothingIsSelected)
{
    GridWindow w(4, 5);
    w.grid->ClearCurrentCell();
    EXPECT_EQ(w.grid->CopySelected(), 1); // nothing at all
    w.grid->GotoCell(3, 2);
    EXPECT_EQ(w.grid->CopySelected(), 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("r2c3\n"));
}

TEST(GridPaste, WritesFromTheCellOnIntoExistingCellsOnly)
{
    GridWindow w(3, 3);
    w.take();
    // From column 1, row 1 of a 3 by 3 grid there is room for two columns and two rows. The third
    // field and the third line fall outside and are dropped, and the answer is still 0. Lines may
    // end in "\r\n" or "\n".
    EXPECT_EQ(w.grid->PasteText(1, 1, QStringLiteral("p\tq\tdropped\r\nr\ts\nlost\n")), 0);
    EXPECT_EQ(
        writes(w.take()),
        QStringList({"SetCell 1 1 'p'", "SetCell 2 1 'q'", "SetCell 1 2 'r'", "SetCell 2 2 's'"}));
    EXPECT_EQ(w.grid->model()->index(2, 2).data().toString(), QStringLiteral("s"));

    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\n"));
    w.grid->GotoCell(0, 0);
    QTest::keyClick(w.grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(writes(w.take()), QStringList({"SetCell 0 0 'a'", "SetCell 1 0 'b'"}));
}

TEST(GridPaste, TicksACheckBoxForAnyTextButEmptyAndZero)
{
    struct Case {
        const char *text;
        const char *stored;
    };
    // Spaces around a zero don't count, so " 0 " clears the box, while a word such as "no" ticks
    // it like other text.
    const Case cases[] = {{"", "0"},       {"0", "0"},       {" 0 ", "0"}, {"1", "1"},
                          {"HHSync", "1"}, {"Private", "1"}, {"no", "1"}};
    GridWindow w(3, 2);
    GridCell box;
    w.grid->GetColDefault(1, &box);
    box.SetCellType(GridCell::TypeCheckBox);
    w.grid->SetColDefault(1, &box);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        w.take();
        w.grid->PasteText(0, 0, QStringLiteral("name\t%1\tcode\n").arg(QLatin1String(c.text)));
        // The check box is the second field, so its write is at index 1. value() gives an empty
        // string if that write is absent, which fails the check without stopping the test.
        EXPECT_EQ(writes(w.take()).value(1), QStringLiteral("SetCell 1 0 '%1'").arg(c.stored));
    }
}

TEST(GridDrop, PastesAcceptedTextAtTheDropCell)
{
    GridWindow w(3, 4);
    QMimeData mime;
    mime.setText(QStringLiteral("x\ty\n"));
    const QPoint at = w.cellPoint(1, 2);
    // The drag is played by hand as enter, move and drop, sent to the viewport, where Qt delivers
    // the drag events of a scroll area.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid->viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    w.take();
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid->viewport(), &drop);
    const QStringList log = w.take();
    // The program hears of the drop before a cell is written, and gets the text whole, with its
    // tab and newline.
    EXPECT_EQ(log.value(0), QStringLiteral("OnGridDrop 1 2 'x\ty\n'"));
    EXPECT_EQ(writes(log), QStringList({"SetCell 1 2 'x'", "SetCell 2 2 'y'"}));
}

TEST(GridDrop, RefusedByTheProgramNothingIsAccepted)
{
    GridWindow w(3, 4);
    w.grid->dragAnswer = 0;
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    const QPoint at = w.cellPoint(1, 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid->viewport(), &move);
    EXPECT_FALSE(move.isAccepted());
    // In a real drag Qt would not deliver a drop after these refusals. It is sent anyway to show
    // that even then no cell is written.
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.grid->viewport(), &drop);
    EXPECT_TRUE(writes(w.take()).isEmpty());
}
