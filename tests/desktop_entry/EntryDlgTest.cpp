// The expandable base of the entry dialogs (More/Less, remembered, the accelerators), the
// make-another question, the menu button and the pages made by class name.
#include "desktop_entry/TimeEntryDlgFixture.h"

#include "ui/entry/EntryPageClasses.h"
#include "ui/entry/FieldsPage.h"
#include "ui/entry/LinksPage.h"
#include "ui/entry/MakeAnotherDlg.h"
#include "ui/entry/MenuButton.h"
#include "ui/framework/CommandActions.h"

#include <QMenu>
#include <QTimer>

namespace entrytest {
namespace {

using EntryDlgTest = TimeEntryDlgTest;

// The fallback of -1 tells "nothing stored" apart from a stored 0 (collapsed) and a stored 1
// (expanded). EntryFixture::SetUp writes a null string under this key, so a value left by an
// earlier test does not leak in.
int storedBigDetails()
{
    return hvreg::Profile::GetProfileInt(QStringLiteral("Settings"), QStringLiteral("BigDetails"),
                                         -1);
}

// Walks one setting through three dialogs: the first starts with nothing stored and expands, the
// second must open expanded and collapses again, the third must open collapsed. The stored value
// goes -1, 1, 0.
TEST_F(EntryDlgTest, MoreAndLessAreRememberedForTheNextDialog)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    ASSERT_EQ(storedBigDetails(), -1); // none stored: collapsed
    auto first = open(id);
    EXPECT_FALSE(first->IsExpanded());
    EXPECT_EQ(text(*first, IDC_MORE_LESS), "  &More >>");
    EXPECT_EQ(first->size(), first->CollapsedSize());
    EXPECT_LT(first->CollapsedSize().height(), first->FullSize().height());
    // Collapsing cuts the window off at the divider, so the divider's top edge is the collapsed
    // height. Moving the divider in the layout moves the cut with it.
    EXPECT_EQ(first->CollapsedSize().height(), first->GetDlgItem(IDC_DIVIDER)->y());
    // The cut-off part is disabled as well as out of view; the fields above the divider and the
    // More/Less button itself must stay usable.
    EXPECT_FALSE(first->DetailsPage()->CategoryEdit()->isEnabled());
    EXPECT_FALSE(first->Sheet()->Tabs()->isEnabled());
    EXPECT_TRUE(lookup(*first, IDC_CLIENT_NAME)->isEnabled());
    EXPECT_TRUE(first->GetDlgItem(IDC_MORE_LESS)->isEnabled());

    click(*first, IDC_MORE_LESS);
    EXPECT_TRUE(first->IsExpanded());
    EXPECT_EQ(text(*first, IDC_MORE_LESS), "<< &Less");
    EXPECT_EQ(first->size(), first->FullSize());
    EXPECT_TRUE(first->DetailsPage()->CategoryEdit()->isEnabled());
    EXPECT_EQ(storedBigDetails(), 1);
    // The setting was already stored by the click on More, so leaving with Cancel does not take it
    // back.
    click(*first, IDCANCEL);

    auto second = open(id);
    EXPECT_TRUE(second->IsExpanded());
    EXPECT_EQ(text(*second, IDC_MORE_LESS), "<< &Less");
    EXPECT_EQ(second->size(), second->FullSize());
    click(*second, IDC_MORE_LESS);
    EXPECT_EQ(storedBigDetails(), 0);
    EXPECT_FALSE(open(id)->IsExpanded());
}

// The expanded run is the counter-check: it shows that 40 Tab presses are enough to get from the
// client field into the sheet, so not reaching it when collapsed means something.
TEST_F(EntryDlgTest, CollapsedTheTabKeyNeverReachesTheLowerPart)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    // Collapsed has to come first. The expanded run stores 1, and a dialog opened after it would
    // start expanded without the click.
    for (const bool expanded : {false, true}) {
        auto dlg = open(id);
        if (expanded)
            click(*dlg, IDC_MORE_LESS);
        showActive(dlg.get());
        lookup(*dlg, IDC_CLIENT_NAME)->setFocus();
        bool reachedSheet = false;
        for (int i = 0; i < 40; ++i) {
            // The key goes to whichever widget has the focus now, so each press continues from
            // where the last one ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reachedSheet |= dlg->Sheet()->isAncestorOf(QApplication::focusWidget());
        }
        EXPECT_EQ(reachedSheet, expanded) << (expanded ? "expanded" : "collapsed");
        dlg->close();
    }
}

// The same key has to work from a field of the dialog itself and from a field inside a page of the
// sheet, which reaches the dialog by a longer way. The first press expands, the second collapses.
TEST_F(EntryDlgTest, CtrlMTogglesTheSizeFromAnyField)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    showActive(dlg.get());
    QWidget *reference = dlg->GetDlgItem(IDC_REFERENCE);
    reference->setFocus();
    QTest::keyClick(reference, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(dlg->IsExpanded());
    EXPECT_EQ(storedBigDetails(), 1);
    // From a field of a page: the page's table, then the sheet and the dialog.
    QWidget *category = dlg->DetailsPage()->CategoryEdit();
    category->setFocus();
    QTest::keyClick(category, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(dlg->IsExpanded());
    // The text typed into the field is not changed by the accelerators.
    EXPECT_EQ(text(*dlg, IDC_REFERENCE), "Kick-off");
}

// Expanding enables the sheet again but not a page's field that its own rule keeps disabled.
TEST_F(EntryDlgTest, ExpandingKeepsThePagesOwnRuleForTheFlatFee)
{
    // Two conditions decide whether the fee can be edited: the dialog is expanded and the billing
    // choice is the flat fee. Toggling the size may change the first but must not override the
    // second.
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    click(*dlg, IDC_MORE_LESS);
    QLineEdit *fee = dlg->DetailsPage()->FlatFee();
    EXPECT_FALSE(fee->isEnabled());
    chooseBilling(*dlg, CTimeDetailsPage::kFlatFee);
    EXPECT_TRUE(fee->isEnabled());
    // Collapsing disables the fee although flat fee is still chosen; expanding again has to bring
    // it back without a new choice.
    click(*dlg, IDC_MORE_LESS);
    EXPECT_FALSE(fee->isEnabled());
    click(*dlg, IDC_MORE_LESS);
    EXPECT_TRUE(fee->isEnabled());
    // The choice changes while the fee is enabled. Collapsing and expanding afterwards must follow
    // the present choice, not bring back the enabled state of an earlier expansion.
    chooseBilling(*dlg, CTimeDetailsPage::kCharge);
    click(*dlg, IDC_MORE_LESS);
    click(*dlg, IDC_MORE_LESS);
    EXPECT_FALSE(fee->isEnabled());
}

TEST_F(EntryDlgTest, TheContextMenuOffersTheDialogsCommands)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    showActive(dlg.get());
    QStringList items;
    // The timer has to be started before the event is sent: the menu runs its own event loop, and
    // the lambda picks from it while sendEvent has not yet returned. That is also why capturing
    // the local list by reference works.
    QTimer::singleShot(50, [&items] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            items << a->text();
        // Index 2 counts from zero and is "&Delete" in the list checked below, which is why the
        // dialog ends with IDC_DELETE.
        menu->setActiveAction(menu->actions().at(2));
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The event is sent to a label rather than to the dialog, so the menu has to come up for a
    // right click on a child control too.
    QWidget *label = dlg->GetDlgItem(IDC_ENTRY_CLIENT_LABEL);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    EXPECT_EQ(items, QStringList({"OK", "Cancel", "&Delete", "&Another..."}));
    EXPECT_EQ(ended(*dlg), IDC_DELETE);
}

// The dialog ends with the id of the pressed button itself, so a caller can tell OK from "at
// current time"; Escape counts as Cancel.
TEST(MakeAnotherDlg, EndsWithTheChoice)
{
    const struct {
        int button; // 0: Escape
        int result;
    } cases[] = {{IDOK, IDOK}, {IDC_AT_CURRENT_TIME, IDC_AT_CURRENT_TIME}, {0, IDCANCEL}};
    for (const auto &c : cases) {
        CMakeAnotherDlg dlg;
        // Registered before DoModal, which does not return until the dialog has ended.
        hvuitest::OnNextModal([&c](QWidget *w) {
            if (c.button)
                hvuitest::Click(w, c.button);
            else
                QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.button;
        EXPECT_EQ(dlg.windowTitle(), "Make Another Related Entry");
    }
}

// A parent that records the command ids it receives, so a test can check both which command came
// and how often.
class MenuHost : public CDialog
{
public:
    MenuHost() : CDialog(0)
    {
        // Ids outside the range from ID_DATE_TODAY to ID_DATE_ALL are not recorded; a menu built
        // for this host needs its ids inside it.
        OnCommandRange(ID_DATE_TODAY, ID_DATE_ALL, [this](int id) { m_received.push_back(id); });
    }
    std::vector<int> m_received;
};

TEST(MenuButton, DropsItsFirstSubmenuBelowItselfAndSendsTheChoiceToItsParent)
{
    MenuHost host;
    auto *button = new CMenuButton(IDC_SEARCH, QStringLiteral("Dates"), &host);
    button->setGeometry(20, 30, 90, 24);
    auto menu = std::make_unique<QMenu>();
    // The attached menu is just a container. What drops down is its first submenu, which the
    // callback below checks by comparing pointers.
    QMenu *dates = menu->addMenu(QStringLiteral("_PopupDates_"));
    dates->addAction(CreateCommandAction(ID_DATE_TODAY, QStringLiteral("Today"), dates));
    dates->addAction(CreateCommandAction(ID_DATE_THIS_MONTH, QStringLiteral("This month"), dates));
    // The button takes over the container here. The raw pointer to the submenu stays usable
    // because the submenu is a child of that container.
    button->AttachMenu(std::move(menu));
    showActive(&host);

    QPoint shownAt;
    bool showingWhileOpen = false;
    QTimer::singleShot(50, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_EQ(popup, dates);
        // Position and state are copied while the popup is open, since neither can be read once
        // the choice has closed it.
        shownAt = popup->pos();
        showingWhileOpen = button->IsMenuShowing();
        popup->setActiveAction(popup->actions().at(1));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    // Comparing the whole vector also proves that the command arrived once and not twice.
    EXPECT_EQ(host.m_received, std::vector<int>{ID_DATE_THIS_MONTH});
    // The popup overlaps the button's last pixel row: with a height of 24 it starts at y = 23 of
    // the button, leaving no gap.
    EXPECT_EQ(shownAt, button->mapToGlobal(QPoint(0, button->height() - 1)));
    EXPECT_TRUE(showingWhileOpen);
    // Once the menu has closed, the button must show neither an open menu nor a pressed state.
    EXPECT_FALSE(button->IsMenuShowing());
    EXPECT_FALSE(button->isDown());

    // Without a submenu nothing drops down; the button paints in every state without one.
    button->AttachMenu(std::make_unique<QMenu>());
    button->DropMenu();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(button->grab().isNull());
}

// The names select the class at run time, so renaming a page class without its entry in
// CreateEntryPage would show up here as a null page.
TEST(EntryPages, TheFieldsAndLinksPagesAreMadeByClassName)
{
    const struct {
        const char *name;
        int list;
    } cases[] = {
        {"CFieldsPage", IDC_FIELDS_LIST}, {"CLinksPage", IDC_LINKS_LIST}, {"CNotesPage", IDC_MEMO}};
    for (const auto &c : cases) {
        // The page is made without a parent, so the caller owns it; here the unique_ptr deletes
        // it.
        std::unique_ptr<CPropertyPage> page(CreateEntryPage(QLatin1String(c.name)));
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_NE(page->GetDlgItem(c.list), nullptr) << c.name;
    }
    // A page class that exists but is not offered by name gives null, not an exception, so a
    // caller has to check the result.
    EXPECT_EQ(CreateEntryPage(QStringLiteral("CTimeDetailsPage")), nullptr);
}

} // namespace
} // namespace entrytest
