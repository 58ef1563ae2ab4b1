// In-cell editing: who may refuse it, what the editor starts with and is limited to, and how
// every finished edit reaches the source.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace gridtest;

namespace {

// Keeps the edit callbacks and the writes in their order, so that other logged calls do not
// disturb the comparison.
QStringList editLog(const QStringList &log)
{
    QStringList out;
    for (const QString &entry : log) {
        if (entry.startsWith(QLatin1String("OnEdit")) || entry.startsWith(QLatin1String("SetCell")))
            out.append(entry);
    }
    return out;
}

// Returns null while no single-line editor exists, which is how the tests see that an edit was
// refused. A multi-line editor has the same object name but another class and is not found here.
QLineEdit *lineEditor(GridControl *grid)
{
    return grid->findChild<QLineEdit *>(QStringLiteral("gridEditor"));
}

} // namespace

TEST(GridEdit, EveryWayOfEndingAnEdit)
{
    // finish ends the running edit in its own way, and writes lists the SetCell entries that must
    // follow the two opening callbacks. Enter without a change still writes the old text; only
    // Escape writes nothing.
    struct Case {
        const char *name;
        std::function<void(GridWindow &, QLineEdit *)> finish;
        QStringList writes;
    };
    const Case cases[] = {
        {"Enter",
         [](GridWindow &, QLineEdit *e) {
             // The editor opens with its whole text selected, so without End the typed character
             // would replace r1c0 instead of following it.
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("!"));
             QTest::keyClick(e, Qt::Key_Return);
         },
         {"SetCell 0 1 'r1c0!'"}},
        {"Enter without a change",
         [](GridWindow &, QLineEdit *e) { QTest::keyClick(e, Qt::Key_Enter); },
         {"SetCell 0 1 'r1c0'"}},
        {"Tab",
         [](GridWindow &, QLineEdit *e) {
             e->selectAll();
             QTest::keyClicks(e, QStringLiteral("new"));
             QTest::keyClick(e, Qt::Key_Tab);
         },
         {"SetCell 0 1 'new'"}},
        {"Escape",
         [](GridWindow &, QLineEdit *e) {
             QTest::keyClicks(e, QStringLiteral("lost"));
             QTest::keyClick(e, Qt::Key_Escape);
         },
         {}},
        {"focus elsewhere",
         [](GridWindow &w, QLineEdit *e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("?"));
             // The focus moves to a second widget in the same window, and that alone has to end
             // the edit and store its text.
             auto *other = new QLineEdit(&w.window);
             other->show();
             other->setFocus();
             QCoreApplication::processEvents();
         },
         {"SetCell 0 1 'r1c0?'"}},
        {"another current cell",
         [](GridWindow &w, QLineEdit *e) {
             QTest::keyClick(e, Qt::Key_End);
             QTest::keyClicks(e, QStringLiteral("#"));
             // The write must go to the edited cell, column 0 row 1, and not to the cell that has
             // just become current.
             w.grid->GotoCell(1, 2);
         },
         {"SetCell 0 1 'r1c0#'"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(2, 3);
        w.grid->GotoCell(0, 1);
        // Empties the log, so that entries from building the grid and moving to the cell do not
        // count as part of the edit.
        w.take();
        ASSERT_EQ(w.grid->StartEdit(), 0);
        QLineEdit *editor = lineEditor(w.grid);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("r1c0"));
        EXPECT_EQ(editor->selectedText(), QStringLiteral("r1c0"));
        c.finish(w, editor);
        QStringList expected = {"OnEditBegin 0 1", "OnEditorSetup 0 1"};
        expected += c.writes;
        EXPECT_EQ(editLog(w.take()), expected);
        EXPECT_FALSE(w.grid->IsEditing());
    }
}

TEST(GridEdit, IsRefusedByTheCellOrTheProgram)
{
    // Each case starts an edit in its own column, and log shows how far the start came. A
    // read-only or button cell stops it before the program is asked; a 0 from OnEditBegin stops it
    // before OnEditorSetup.
    struct Case {
        const char *name;
        int col;
        QStringList log;
    };
    const Case cases[] = {
        {"read-only cell, OnEditBegin not asked", 0, {}},
        {"button cell", 1, {}},
        {"OnEditBegin answers 0", 2, {"OnEditBegin 2 0"}},
        {"OnEditorSetup answers 0", 3, {"OnEditBegin 3 0", "OnEditorSetup 3 0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(4, 2);
        GridButtonType button;
        GridCell cell;
        w.grid->GetColDefault(0, &cell);
        cell.SetReadOnly(true);
        w.grid->SetColDefault(0, &cell);
        w.grid->GetColDefault(1, &cell);
        cell.SetCellType(w.grid->AddCellType(&button));
        w.grid->SetColDefault(1, &cell);
        // Only column 2 is refused by OnEditBegin, so column 3 gets as far as OnEditorSetup.
        w.grid->editBeginAnswers = {{2, 0}};
        if (c.col == 3)
            w.grid->editorSetupAnswer = 0;
        w.grid->GotoCell(c.col, 0);
        w.take();
        EXPECT_EQ(w.grid->StartEdit(), 1);
        // No editor may be left behind, even when the refusal comes as late as OnEditorSetup.
        EXPECT_EQ(lineEditor(w.grid), nullptr);
        EXPECT_EQ(editLog(w.take()), c.log);
    }
}

TEST(GridEdit, ATypedKeyIsTheEditorsWholeText)
{
    GridWindow w(2, 3);
    w.grid->GotoCell(1, 2);
    // The key takes the place of the cell's text and is not selected, so the next keys go after
    // it: x, then yz, gives xyz.
    ASSERT_EQ(w.grid->StartEdit('x'), 0);
    QLineEdit *editor = lineEditor(w.grid);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("yz"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editLog(w.take()).last(), QStringLiteral("SetCell 1 2 'xyz'"));
}

TEST(GridEdit, TheTextIsLimitedByTheCellOrByOnEditBegin)
{
    // A limit of 0 in the cell means none. A limit set in OnEditBegin replaces the cell's own,
    // even with a larger one: 7 over 5 stores seven letters.
    struct Case {
        const char *name;
        int cellLimit;
        int editBeginLimit; // -1: none set
        const char *stored;
    };
    const Case cases[] = {
        {"no limit", 0, -1, "abcdefgh"},
        {"cell limit", 5, -1, "abcde"},
        {"OnEditBegin limit", 0, 3, "abc"},
        {"OnEditBegin over the cell", 5, 7, "abcdefg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(2, 3);
        GridCell cell;
        w.grid->GetColDefault(0, &cell);
        cell.SetTextLimits(0, c.cellLimit);
        w.grid->SetColDefault(0, &cell);
        if (c.editBeginLimit >= 0)
            w.grid->editLimits = {{0, c.editBeginLimit}};
        w.grid->GotoCell(0, 0);
        // The starting key counts towards the limit: with 5, the a leaves room for bcde and the
        // rest is dropped.
        ASSERT_EQ(w.grid->StartEdit('a'), 0);
        QTest::keyClicks(lineEditor(w.grid), QStringLiteral("bcdefgh"));
        QTest::keyClick(lineEditor(w.grid), Qt::Key_Return);
        EXPECT_EQ(editLog(w.take()).last(), QStringLiteral("SetCell 0 0 '%1'").arg(c.stored));
    }
}

TEST(GridEdit, OnEditorSetupCanAskForAMultiLineEditor)
{
    GridWindow w(2, 3);
    w.grid->editorStylesToAdd = GridControl::EditMultiLine | GridControl::EditAutoVScroll;
    // Without horizontal scrolling the lines wrap at the editor's width, which the line wrap mode
    // below confirms.
    w.grid->editorStylesToRemove = GridControl::EditAutoHScroll;
    w.grid->editLimits = {{1, 6}};
    w.grid->GotoCell(1, 0);
    ASSERT_EQ(w.grid->StartEdit('a'), 0);
    auto *editor = w.grid->findChild<QPlainTextEdit *>(QStringLiteral("gridEditor"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // Ctrl+Return breaks the line, while a plain Return ends the edit. The break counts as one of
    // the 6 characters allowed, so after a and the break only bcde fits.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("bcdefg"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(editLog(w.take()).last(), QStringLiteral("SetCell 1 0 'a\nbcde'"));
}

TEST(GridEdit, EndEditStoresOrDropsAndADestroyedGridDropsIt)
{
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit);
        GridWindow w(2, 3);
        w.grid->GotoCell(0, 1);
        ASSERT_EQ(w.grid->StartEdit('x'), 0);
        // Drops the entries made by starting the edit, so that what remains comes from EndEdit
        // alone.
        w.take();
        w.grid->EndEdit(commit);
        EXPECT_FALSE(w.grid->IsEditing());
        EXPECT_EQ(editLog(w.take()), commit ? QStringList{"SetCell 0 1 'x'"} : QStringList());
    }
    // The window (the view) goes while the editor has the focus: nothing is stored and
    // nothing reaches the half-destroyed grid.
    auto w = std::make_unique<GridWindow>(2, 3);
    w->window.show();
    // A widget gets the keyboard focus only in an active window. Without it the editor would have
    // no focus to lose, and the case under test would not arise.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window));
    w->grid->GotoCell(0, 1);
    ASSERT_EQ(w->grid->StartEdit('y'), 0);
    QCoreApplication::processEvents();
    w->take();
    // Losing the focus normally stores the text, as when another widget takes it, but here it is
    // lost while the grid is being destroyed.
    delete w->grid;
    w->grid = nullptr;
    // The log belongs to w and not to the grid, so it can still be read after the grid is gone.
    EXPECT_EQ(editLog(w->log), QStringList());
}
