/*
 * Starts the real main frame and checks that the tree on the left and the view on the right agree.
 * The tests move the tree by row or through its own calls, then compare the id stored on the
 * current node, the tree's current view id and the id of the right-hand view. The LastView profile
 * entry links one frame to the next: a filled tree writes it when its frame is destroyed and the
 * next start reads it, so the order of reset and start is part of what is tested.
 */
#include "desktop_ui/MainFrameTestFixture.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

using namespace frametest;

class SelectionTreeTest : public FrameFixture
{
protected:
    QTreeWidget *tree() const { return m_frame->GetSelectionTree()->GetTreeCtrl(); }
    // Gives 0 when no item is current, so that a lost selection shows up as a failed comparison
    // and not as a null access.
    int selectedId() const
    {
        QTreeWidgetItem *item = tree()->currentItem();
        return item ? item->data(0, Qt::UserRole).toInt() : 0;
    }
    // Sets the current item directly instead of sending a mouse event. The events are then
    // processed so that work posted by the selection is finished before the caller looks at the
    // right-hand side.
    void click(int row)
    {
        tree()->setCurrentItem(tree()->topLevelItem(row));
        QCoreApplication::processEvents();
    }
    void storeLastView(int id)
    {
        hvreg::Profile::WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("LastView"), id);
    }
};

TEST_F(SelectionTreeTest, NodesCarryTheUsersTermsTheirImagesAndViewIds)
{
    startFrame();
    const struct {
        const char *text;
        int id;
    } expected[] = {{"Time", IDV_TIME_ENTRIES},  {"Expense", IDV_EXPENSE_ENTRIES},
                    {"Customer", IDV_CLIENTS},   {"Job", IDV_PROJECTS},
                    {"Task", IDV_ACTIVITIES},    {"Cost Kind", IDV_EXPENSE_TYPES},
                    {"Card", IDV_ACCOUNTS},      {"Shop", IDV_VENDORS},
                    {"Currency", IDV_CURRENCIES}};
    // Must stop the test on failure: the loop below indexes both the nodes and the expected table
    // up to 8.
    ASSERT_EQ(tree()->topLevelItemCount(), 9);
    QList<qint64> images;
    for (int i = 0; i < 9; ++i) {
        QTreeWidgetItem *item = tree()->topLevelItem(i);
        EXPECT_EQ(item->text(0), QString::fromLatin1(expected[i].text));
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), expected[i].id);
        EXPECT_EQ(item->childCount(), 0);
        const QPixmap pixmap = item->icon(0).pixmap(22, 22);
        ASSERT_FALSE(pixmap.isNull()) << "node " << i;
        EXPECT_EQ(pixmap.size(), QSize(22, 22));
        images << pixmap.toImage().cacheKey();
        // The corner pixel must be at least partly transparent; a picture drawn without its mask
        // would have alpha 255 there.
        EXPECT_NE(pixmap.toImage().pixelColor(0, 0).alpha(), 255) << "node " << i << " has no mask";
    }

    // Terms changed in the preferences show when the tree is built again (the next start).
    g_strAliasClient = QStringLiteral("Patient");
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), QStringLiteral("Customer"));
    m_frame.reset();
    startFrame();
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), QStringLiteral("Patient"));
}

TEST_F(SelectionTreeTest, LastViewIsRestoredAndUnknownIdsGiveTheTimeOverview)
{
    const struct {
        int stored; // 0: none stored
        int shown;
    } cases[] = {{0, IDV_TIME_ENTRIES},      {IDV_EXPENSE_ENTRIES, IDV_EXPENSE_ENTRIES},
                 {IDV_CLIENTS, IDV_CLIENTS}, {IDV_CURRENCIES, IDV_CURRENCIES},
                 {999, IDV_TIME_ENTRIES},    {IDV_TIME_ENTRIES, IDV_TIME_ENTRIES}};
    // The row with nothing stored has to come first. Each m_frame.reset() stores the view that was
    // shown, so from the second row on the entry exists and storeLastView overwrites it. For 999
    // the tree, its selection and the right-hand view must all fall back to IDV_TIME_ENTRIES.
    for (const auto &c : cases) {
        if (c.stored)
            storeLastView(c.stored);
        startFrame();
        EXPECT_EQ(m_frame->GetSelectionTree()->GetCurrentViewId(), c.shown) << c.stored;
        EXPECT_EQ(selectedId(), c.shown) << c.stored;
        EXPECT_EQ(rightViewId(), c.shown) << c.stored;
        m_frame.reset();
    }
}

TEST_F(SelectionTreeTest, TheCurrentViewIsStoredWhenTheTreeGoes)
{
    startFrame();
    click(4); // Task → 104
    EXPECT_EQ(rightViewId(), IDV_ACTIVITIES);
    // The entry is written while the frame goes down, so it can be read back only after this.
    m_frame.reset();
    EXPECT_EQ(
        hvreg::Profile::GetProfileInt(QStringLiteral("Settings"), QStringLiteral("LastView"), 0),
        IDV_ACTIVITIES);
    startFrame();
    EXPECT_EQ(rightViewId(), IDV_ACTIVITIES);
    EXPECT_EQ(selectedId(), IDV_ACTIVITIES);
}

TEST_F(SelectionTreeTest, AFrameWhoseTreeWasNeverFilledLeavesLastViewAlone)
{
    // A start for automation makes the frame but never fills the tree.
    storeLastView(IDV_VENDORS);
    // Made directly and not through startFrame, which leaves the tree without nodes. Its
    // destruction must not replace the stored id with an empty choice.
    m_frame = std::make_unique<CMainFrame>(m_doc.get());
    m_frame.reset();
    EXPECT_EQ(
        hvreg::Profile::GetProfileInt(QStringLiteral("Settings"), QStringLiteral("LastView"), 0),
        IDV_VENDORS);
}

TEST_F(SelectionTreeTest, SelectingTheShownNodeAgainRecreatesNothing)
{
    startFrame();
    CView *shown = m_frame->GetRightView();
    m_frame->GetSelectionTree()->SwitchToView(IDV_TIME_ENTRIES);
    EXPECT_EQ(m_frame->GetRightView(), shown);
    // ReplaceView returns false when the pane already holds a view of the wanted class; row 0,
    // column 1 is the right-hand pane.
    EXPECT_FALSE(
        m_frame->GetSplitter()->ReplaceView(0, 1, ViewClassForId(IDV_TIME_ENTRIES), QSize(10, 10)));
    click(1);
    // The old pointer serves only as an address to compare with; the view behind it has been
    // replaced and must not be used any more.
    EXPECT_NE(m_frame->GetRightView(), shown);
    EXPECT_EQ(rightViewId(), IDV_EXPENSE_ENTRIES);
}

TEST_F(SelectionTreeTest, WithoutADatabaseTheEmptyFormStaysUntilOneIsChosen)
{
    // Closed before the frame starts, so the start itself has to cope with a missing database.
    m_doc->m_db.Close();
    startFrame();
    EXPECT_TRUE(rightIsEmptyForm());
    EXPECT_EQ(selectedId(), IDV_TIME_ENTRIES);
    click(2);
    // The tree notes the new choice although the pane keeps the empty form. This remembered id
    // decides which view appears once a database is open.
    EXPECT_EQ(m_frame->GetSelectionTree()->GetCurrentViewId(), IDV_CLIENTS);
    EXPECT_TRUE(rightIsEmptyForm());

    // A database is chosen: the document posts 122, 123 and 119. The current node's view
    // comes at once, not at the next click.
    m_doc->m_db.Open(m_path);
    // Posted commands wait in the event queue, so nothing changes until processEvents runs them.
    for (int id : {ID_PRIVATE_FILLUSERCOMBO, ID_PRIVATE_UPDATETITLE, ID_PRIVATE_REQUERY})
        m_frame->PostCommand(id);
    QCoreApplication::processEvents();
    EXPECT_EQ(rightViewId(), IDV_CLIENTS);
    EXPECT_EQ(selectedId(), IDV_CLIENTS);
    EXPECT_EQ(m_frame->GetUserCombo()->count(), 5);
    // The view that came was asked to requery as well.
    ASSERT_EQ(viewLog().requeries.size(), 1u);
    EXPECT_EQ(viewLog().requeries[0].viewId, IDV_CLIENTS);
}

TEST_F(SelectionTreeTest, ReplacingTheViewKeepsTheActiveViewWhereItWas)
{
    startFrame();
    // The tree is active: the new right-hand view does not take that over.
    click(1);
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->GetSelectionTree());
    // The right-hand view active: its successor is.
    m_frame->SetActiveView(m_frame->GetRightView());
    click(2);
    // GetRightView is asked again here because click(2) replaced the view that was made active
    // above.
    EXPECT_EQ(m_frame->GetActiveView(), m_frame->GetRightView());
    EXPECT_EQ(rightViewId(), IDV_CLIENTS);
}

TEST_F(SelectionTreeTest, CompactShowsTheEmptyFormThenTheCurrentViewAgain)
{
    startFrame();
    click(3);
    CSelectionTree *t = m_frame->GetSelectionTree();
    // Swaps the right-hand pane only. The tree keeps its current node, which is how
    // RestoreCurrentView finds its way back to IDV_PROJECTS.
    t->ShowEmptyForm();
    EXPECT_TRUE(rightIsEmptyForm());
    t->RestoreCurrentView();
    EXPECT_EQ(rightViewId(), IDV_PROJECTS);
    EXPECT_EQ(selectedId(), IDV_PROJECTS);
}

} // namespace
