/*
 * Checks the keyboard tables at two levels: first the plain lookup from a key to a command number,
 * then the path of real key presses through nested widgets. The lookup tests hand a key event
 * directly to a table. The routing tests click keys into line edits and read which host recorded a
 * command, so both the receiver and the order of commands are visible. Each routing test gets new
 * hosts with empty records.
 */
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "support/QtPrinters.h"
#include "ui/framework/AcceleratorTable.h"
#include "ui/framework/CmdTarget.h"
#include "ui/framework/View.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace {

// Keeps two failures apart: -1 means that no table has this number, 0 that the table exists but
// does not contain the key.
int translate(int table, Qt::KeyboardModifiers mods, int key)
{
    const CAcceleratorTable *t = CAcceleratorTable::Load(table);
    if (!t)
        return -1;
    QKeyEvent e(QEvent::KeyPress, key, mods);
    return t->Translate(&e);
}

TEST(AcceleratorTables, BuiltInTablesTranslateTheirKeys)
{
    struct Case {
        int table;
        Qt::KeyboardModifiers mods;
        int key;
        int command;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The table matters as much as the key: Ctrl+D gives IDC_DELETE in the entry table but
    // ID_EDIT_DELETE in the list and overview tables. Modifiers must match exactly, so an extra
    // Shift yields 0.
    const Case cases[] = {
        {IDR_ENTRY_ACCEL, ctrl, Qt::Key_D, IDC_DELETE},
        {IDR_ENTRY_ACCEL, ctrl, Qt::Key_M, IDC_MORE_LESS},
        {IDR_ENTRY_ACCEL, none, Qt::Key_F2, ID_APPLY_OR_PICK},
        {IDR_LIST_ACCEL, ctrl, Qt::Key_D, ID_EDIT_DELETE},
        {IDR_LIST_ACCEL, ctrl, Qt::Key_F, IDC_FIND},
        {IDR_LIST_ACCEL, ctrl, Qt::Key_L, IDC_LIST_CTRL_L},
        {IDR_LIST_ACCEL, ctrl, Qt::Key_N, IDC_NEW},
        {IDR_LIST_ACCEL, none, Qt::Key_F2, ID_APPLY_OR_PICK},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_A, ID_SELECT_ALL},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_D, ID_EDIT_DELETE},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_E, ID_EDIT_OPEN},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_N, ID_EDIT_NEW},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_S, IDC_SEARCH},
        {IDR_OVERVIEW_ACCEL, none, Qt::Key_F2, ID_APPLY_OR_PICK},
        // Not in the tables: a plain D, Ctrl+Shift+D, Ctrl+F2, Ctrl+M in the overviews'.
        {IDR_ENTRY_ACCEL, none, Qt::Key_D, 0},
        {IDR_ENTRY_ACCEL, ctrl | Qt::ShiftModifier, Qt::Key_D, 0},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_F2, 0},
        {IDR_OVERVIEW_ACCEL, ctrl, Qt::Key_M, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate(c.table, c.mods, c.key), c.command) << c.table << " " << c.key;
    EXPECT_EQ(CAcceleratorTable::Load(IDR_MAINFRAME), nullptr) << "the main frame has no table";
}

// A second registration under the same number replaces the whole table and does not merge with it:
// Ctrl+Q gives 77 at first and 0 afterwards, when F5 alone is left.
TEST(AcceleratorTables, RegisteredTableReplacesByNumber)
{
    CAcceleratorTable::Register(500, {{Qt::ControlModifier, Qt::Key_Q, 77}});
    EXPECT_EQ(translate(500, Qt::ControlModifier, Qt::Key_Q), 77);
    CAcceleratorTable::Register(500, {{Qt::NoModifier, Qt::Key_F5, 78}});
    EXPECT_EQ(translate(500, Qt::ControlModifier, Qt::Key_Q), 0);
    EXPECT_EQ(translate(500, Qt::NoModifier, Qt::Key_F5), 78);
}

// Records the commands it receives in order, standing in for a real view so that tests can see
// where a key ended up.
class Host : public CView
{
public:
    Host()
    {
        // The range takes in every 16-bit command number except 0, the value that stands for no
        // command, so the tables' commands need no handlers of their own.
        OnCommandRange(1, 65535, [this](int id) { commands.push_back(id); });
    }
    std::vector<int> commands;
};

// A view with the overviews' table holding a pane with the entry dialogs' table holding an edit,
// and a second edit directly in the view.
class AcceleratorRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&view);
        // The pane starts without a parent; adding it to the layout makes it a child of the view,
        // which then deletes it. The raw pointers below are therefore never deleted by the
        // fixture.
        pane = new Host;
        auto *paneLayout = new QVBoxLayout(pane);
        paneEdit = new QLineEdit(pane);
        paneLayout->addWidget(paneEdit);
        viewEdit = new QLineEdit(&view);
        viewEdit->setText(QStringLiteral("filter"));
        layout->addWidget(pane);
        layout->addWidget(viewEdit);
        CAcceleratorTable::Attach(&view, IDR_OVERVIEW_ACCEL, &view);
        CAcceleratorTable::Attach(pane, IDR_ENTRY_ACCEL, pane);
        view.show();
        // Focus and key delivery depend on an active window. If activation fails here, GoogleTest
        // skips the test body, so no misleading routing errors follow.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    }

    Host view;
    Host *pane = nullptr;
    QLineEdit *paneEdit = nullptr;
    QLineEdit *viewEdit = nullptr;
};

TEST_F(AcceleratorRouting, TableKeysReachTheHostBeforeTheFocusedEdit)
{
    viewEdit->setFocus();
    // setText leaves the cursor at the end, so it is moved to the front to make the later x give
    // "xfilter". Had the edit also seen Ctrl+A, the x would have replaced the selected text.
    viewEdit->setCursorPosition(0);
    QTest::keyClick(viewEdit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.commands, std::vector<int>{ID_SELECT_ALL});
    EXPECT_FALSE(viewEdit->hasSelectedText()) << "the edit must not see Ctrl+A";
    // Keys of no table go to the edit as usual.
    QTest::keyClick(viewEdit, Qt::Key_X);
    EXPECT_EQ(viewEdit->text(), QStringLiteral("xfilter"));
    EXPECT_EQ(view.commands.size(), 1u);
}

// Comparing the complete lists proves both halves: F2 stops at the pane although the view's table
// has it too, and Ctrl+N, unknown to the pane's table, moves on to the view.
TEST_F(AcceleratorRouting, InnermostHostTranslatesFirstThenTheOuterOne)
{
    paneEdit->setFocus();
    QTest::keyClick(paneEdit, Qt::Key_F2);                     // both tables: the pane's
    QTest::keyClick(paneEdit, Qt::Key_N, Qt::ControlModifier); // only the view's table
    EXPECT_EQ(pane->commands, std::vector<int>{ID_APPLY_OR_PICK});
    EXPECT_EQ(view.commands, std::vector<int>{ID_EDIT_NEW});
}

// Qt normally offers a key to matching shortcuts before the focused widget sees it. If the action
// won here, fired would be 1 and the view would record nothing.
TEST_F(AcceleratorRouting, QActionShortcutOfTheSameKeyDoesNotFireFirst)
{
    int fired = 0;
    QAction action(&view);
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    view.addAction(&action);
    QObject::connect(&action, &QAction::triggered, [&] { ++fired; });
    viewEdit->setFocus();
    QTest::keyClick(viewEdit, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(view.commands, std::vector<int>{ID_EDIT_DELETE});
}

// Ctrl+N is in the view's table and the view still exists, but the key goes to an edit in a
// separate top-level window. An attached table must act only on keys from within its own host's
// window.
TEST_F(AcceleratorRouting, AnotherWindowIsNotTranslated)
{
    QWidget other;
    auto *edit = new QLineEdit(&other);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(view.commands.empty());
}

} // namespace
