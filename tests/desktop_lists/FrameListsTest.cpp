// The lists inside the main frame: File/New/<item> opens the list and adds an item for the pane
// to edit; the private-records switch reaches an open list through the frame's requery.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SelectionTree.h"
#include "ui/framework/CommandActions.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/EmbeddedChildDlg.h"
#include "ui/lists/ItemList.h"

#include "hvreg/Profile.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace liststest;

namespace {

// Runs the lists inside a real main frame, so that menu commands, the selection tree and the right
// view work together. A test first adds its items, then calls startFrame(), which leaves the
// wanted view in the profile and builds the frame on the fixture's document. choose() triggers a
// menu command and lets the posted ones run, and list() then asks the frame for its right view
// afresh, since the command may have put another list there.
class FrameLists : public ListsFixture
{
protected:
    void startFrame(int lastView)
    {
        // The start view is handed over through the profile and not by a call, so it has to be
        // written before the frame is built and its tree filled.
        hvreg::Profile::WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("LastView"),
                                        lastView);
        m_frame = std::make_unique<CMainFrame>(m_doc.get());
        m_frame->GetSelectionTree()->FillTree();
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    }
    void TearDown() override
    {
        // The frame was given a plain pointer to the fixture's document, so it has to go before
        // the base class takes its own things down.
        m_frame.reset();
        ListsFixture::TearDown();
    }
    // Runs a menu command as the user's choice does, with the posted commands it leads to.
    void choose(int id)
    {
        QAction *action = m_frame->FindCommandAction(id);
        ASSERT_NE(action, nullptr) << id;
        // Brings the action's enabled state up to date; otherwise the check below would see
        // whatever state it was last left in.
        UpdateCommandActions({action}, m_frame.get());
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QApplication::processEvents();
        // The second round serves what the handlers of the first have posted in turn.
        QApplication::processEvents();
    }
    CItemList *list() const { return dynamic_cast<CItemList *>(m_frame->GetRightView()); }

    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace

TEST_F(FrameLists, FileNewOpensTheListAndAddsAnItemForThePane)
{
    const struct {
        int command;
        int viewId;
    } cases[] = {
        {ID_FILE_NEW_CLIENT, IDV_CLIENTS},      {ID_FILE_NEW_PROJECT, IDV_PROJECTS},
        {ID_FILE_NEW_ACTIVITY, IDV_ACTIVITIES}, {ID_FILE_NEW_EXPENSE_TYPE, IDV_EXPENSE_TYPES},
        {ID_FILE_NEW_ACCOUNT, IDV_ACCOUNTS},    {ID_FILE_NEW_PAYEE, IDV_VENDORS},
        {ID_FILE_NEW_CURRENCY, IDV_CURRENCIES},
    };
    // Starts on a view that is not in the table above, so that the first command has to switch
    // views too.
    startFrame(IDV_TIME_ENTRIES);
    for (const auto &c : cases) {
        const ListKind &kindOf = kind(c.viewId);
        SCOPED_TRACE(kindOf.name);
        addItem(kindOf, QStringLiteral("alpha"));
        choose(c.command);
        CItemList *v = list();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(m_frame->GetSelectionTree()->GetCurrentViewId(), c.viewId);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(kindOf.table)), 2);
        EXPECT_EQ(names(v), QStringList({"alpha", "(Empty)"})) << "the new item is the last row";
        // The pane shows the new item, ready for its name.
        EXPECT_TRUE(v->Pane()->HasRecord());
        auto *name = qobject_cast<QLineEdit *>(v->Pane()->GetDlgItem(IDC_PANE_NAME));
        // The grid writes "(Empty)" for a name that is empty, but the pane shows the empty name
        // itself, ready to be typed over.
        EXPECT_TRUE(name->text().isEmpty());
        typeInto(name, QStringLiteral("added"));
        QTest::mouseClick(v->Pane()->GetDlgItem(IDC_PANE_APPLY), Qt::LeftButton);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'added'")
                            .arg(QLatin1String(kindOf.table), QLatin1String(kindOf.nameColumn))),
                  1);
    }
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(FrameLists, ThePrivateSwitchRequeriesTheOpenList)
{
    const ListKind &activities = kind(IDV_ACTIVITIES);
    addItem(activities, QStringLiteral("alpha"));
    addItem(activities, QStringLiteral("beta"), QString(), false, true);
    // Set before the frame starts, because its list is filled and its columns are laid out during
    // startFrame().
    g_bShowPrivateRecords = false;
    startFrame(IDV_ACTIVITIES);
    CItemList *v = list();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(names(v), QStringList({"alpha"}));
    EXPECT_EQ(v->Grid()->model()->columnCount(), 3);
    choose(ID_VIEW_SHOW_PRIVATE);
    EXPECT_EQ(names(v), QStringList({"alpha", "beta"}));
    // The Private column comes and goes with the private rows: three columns while they are
    // hidden, four while they are shown.
    EXPECT_EQ(v->Grid()->model()->columnCount(), 4);
    choose(ID_VIEW_HIDE_PRIVATE);
    EXPECT_EQ(names(v), QStringList({"alpha"}));
    EXPECT_EQ(v->Grid()->model()->columnCount(), 3);
    EXPECT_FALSE(v->Pane()->HasRecord());
    // The switch is a global and outlives the frame, so it is put back for whatever test runs
    // next.
    g_bShowPrivateRecords = false;
}
