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
    const Case cases[] = {
        {129, ctrl, Qt::Key_D, 1024},
        {129, ctrl, Qt::Key_M, 1054},
        {129, none, Qt::Key_F2, 32776},
        {130, ctrl, Qt::Key_D, 32771},
        {130, ctrl, Qt::Key_F, 1011},
        {130, ctrl, Qt::Key_L, 1022},
        {130, ctrl, Qt::Key_N, 1026},
        {130, none, Qt::Key_F2, 32776},
        {131, ctrl, Qt::Key_A, 32837},
        {131, ctrl, Qt::Key_D, 32771},
        {131, ctrl, Qt::Key_E, 32772},
        {131, ctrl, Qt::Key_N, 32773},
        {131, ctrl, Qt::Key_S, 1051},
        {131, none, Qt::Key_F2, 32776},
        // Not in the tables: a plain D, Ctrl+Shift+D, Ctrl+F2, Ctrl+M in 131.
        {129, none, Qt::Key_D, 0},
        {129, ctrl | Qt::ShiftModifier, Qt::Key_D, 0},
        {131, ctrl, Qt::Key_F2, 0},
        {131, ctrl, Qt::Key_M, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate(c.table, c.mods, c.key), c.command) << c.table << " " << c.key;
    EXPECT_EQ(CAcceleratorTable::Load(128), nullptr);
}

TEST(AcceleratorTables, RegisteredTableReplacesByNumber)
{
    CAcceleratorTable::Register(500, {{Qt::ControlModifier, Qt::Key_Q, 77}});
    EXPECT_EQ(translate(500, Qt::ControlModifier, Qt::Key_Q), 77);
    CAcceleratorTable::Register(500, {{Qt::NoModifier, Qt::Key_F5, 78}});
    EXPECT_EQ(translate(500, Qt::ControlModifier, Qt::Key_Q), 0);
    EXPECT_EQ(translate(500, Qt::NoModifier, Qt::Key_F5), 78);
}

class Host : public CView
{
public:
    Host()
    {
        OnCommandRange(1, 65535, [this](int id) { commands.push_back(id); });
    }
    std::vector<int> commands;
};

// A view with table 131 holding a pane with table 129 holding an edit, and a second edit
// directly in the view.
class AcceleratorRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&view);
        pane = new Host;
        auto *paneLayout = new QVBoxLayout(pane);
        paneEdit = new QLineEdit(pane);
        paneLayout->addWidget(paneEdit);
        viewEdit = new QLineEdit(&view);
        viewEdit->setText(QStringLiteral("filter"));
        layout->addWidget(pane);
        layout->addWidget(viewEdit);
        CAcceleratorTable::Attach(&view, 131, &view);
        CAcceleratorTable::Attach(pane, 129, pane);
        view.show();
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
    viewEdit->setCursorPosition(0);
    QTest::keyClick(viewEdit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.commands, std::vector<int>{32837});
    EXPECT_FALSE(viewEdit->hasSelectedText()) << "the edit must not see Ctrl+A";
    // Keys of no table go to the edit as usual.
    QTest::keyClick(viewEdit, Qt::Key_X);
    EXPECT_EQ(viewEdit->text(), QStringLiteral("xfilter"));
    EXPECT_EQ(view.commands.size(), 1u);
}

TEST_F(AcceleratorRouting, InnermostHostTranslatesFirstThenTheOuterOne)
{
    paneEdit->setFocus();
    QTest::keyClick(paneEdit, Qt::Key_F2);                     // both tables: the pane's
    QTest::keyClick(paneEdit, Qt::Key_N, Qt::ControlModifier); // only the view's table
    EXPECT_EQ(pane->commands, std::vector<int>{32776});
    EXPECT_EQ(view.commands, std::vector<int>{32773});
}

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
    EXPECT_EQ(view.commands, std::vector<int>{32771});
}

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
