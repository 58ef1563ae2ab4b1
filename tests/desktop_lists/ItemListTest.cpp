// The list form: letter tabs, Find, the columns, the layout and the grid's looks, for every list.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/EmbeddedChildDlg.h"
#include "ui/lists/ItemList.h"

#include "hvgrid/GridCell.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace liststest;

namespace {

// Checks what the list form shows: the names picked by letter tabs and Find, the columns, the
// placing of its parts, and the grid's colours, menus and selection. Items are added before
// open(), and names() then gives the visible rows. Tab and Find replace each other's result: a tab
// empties the look-up box, while Find searches all names and leaves the tab selected. The private
// switch is a global that counts when a list is opened or told to query again, so tests set it
// before either.
class ItemListForm : public ListsFixture
{};

// Chosen to meet the edge cases: mixed letter case, a leading digit, a leading blank, two names
// beginning with "ap", and an unbalanced bracket, which could upset a pattern match.
const QStringList kNames = {QStringLiteral("apple"),  QStringLiteral("Banana"),
                            QStringLiteral("cherry"), QStringLiteral("7up"),
                            QStringLiteral(" blank"), QStringLiteral("Apricot crumble"),
                            QStringLiteral("xyz[1")};
// kNames in the lists' order (by name, letter case aside).
const QStringList kAll = {QStringLiteral(" blank"), QStringLiteral("7up"),
                          QStringLiteral("apple"),  QStringLiteral("Apricot crumble"),
                          QStringLiteral("Banana"), QStringLiteral("cherry"),
                          QStringLiteral("xyz[1")};

} // namespace

TEST_F(ItemListForm, LetterTabsAndFindFilterTheNamesOfEveryList)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        for (const QString &name : kNames)
            addItem(list, name);
        CItemList *v = open(list.viewId);
        // A new list starts on "ab" (the project list on "All").
        if (list.viewId == IDV_PROJECTS) {
            EXPECT_EQ(v->LetterTabs()->GetCurSel(), 0);
            EXPECT_EQ(names(v), kAll);
        } else {
            EXPECT_EQ(v->LetterTabs()->GetItemText(v->LetterTabs()->GetCurSel()), u"ab");
            // The tab takes both of its letters, whatever their case. The name " blank" is missing
            // because its first character is the blank and not the "b".
            EXPECT_EQ(names(v), QStringList({"apple", "Apricot crumble", "Banana"}));
        }
        clickTab(v, QStringLiteral("0-9"));
        EXPECT_EQ(names(v), QStringList({"7up"}));
        clickTab(v, QStringLiteral("All"));
        EXPECT_EQ(names(v), kAll);

        // The trimmed length decides how a text is matched. "RUM" has three characters and is
        // found inside "Apricot crumble"; "[" has one and is looked for only at the start, so
        // "xyz[1" is not listed, whereas "z[1" finds it. Blanks alone trim to nothing and list all
        // names.
        const struct {
            const char *typed;
            QStringList shown;
        } finds[] = {
            {"ap", {"apple", "Apricot crumble"}},  // two letters: the names beginning with them
            {"RUM", {"Apricot crumble"}},          // three: the names containing them
            {"   ", kAll},                         // blanks: every name
            {"a*e", {"apple", "Apricot crumble"}}, // a wildcard typed keeps its meaning
            {"z[1", {"xyz[1"}},                    // an unbalanced bracket is itself
            {"[", {}},                             // ... also at the start of a name
            {" ch ", {"cherry"}},                  // the blanks around go
        };
        // On its own this tab would show only "cherry". Names such as "apple" in the results below
        // therefore prove that Find looks through the whole list and not just through the tab's
        // share.
        clickTab(v, QStringLiteral("cd"));
        for (const auto &f : finds) {
            SCOPED_TRACE(f.typed);
            find(v, QString::fromLatin1(f.typed));
            EXPECT_EQ(names(v), f.shown);
            // Find leaves the tab as it was.
            EXPECT_EQ(v->LetterTabs()->GetItemText(v->LetterTabs()->GetCurSel()), u"cd");
        }
        // A tab empties the look-up box.
        clickTab(v, QStringLiteral("ab"));
        EXPECT_TRUE(qobject_cast<QLineEdit *>(v->GetDlgItem(IDC_LOOKUP_EDIT))->text().isEmpty());
        EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    }
}

TEST_F(ItemListForm, ItemsWithoutANameAreListedUnderAllAndAnEmptyFind)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        // Names left empty by the program of old, or by another program.
        const qint64 unnamed = addItem(list, QString());
        addItem(list, QString(), QStringLiteral("P"), false, true); // private: stays hidden
        addItem(list, QStringLiteral("apple"));
        CItemList *v = open(list.viewId);
        clickTab(v, QStringLiteral("ab"));
        // A name that is empty has no first letter, so a letter tab cannot match it, and neither
        // can a Find with text in it.
        EXPECT_EQ(names(v), QStringList({"apple"}));
        clickTab(v, QStringLiteral("All"));
        // One "(Empty)" and not two: the private item without a name stays out, and as both would
        // look alike, only the number of rows tells.
        EXPECT_EQ(names(v), QStringList({"(Empty)", "apple"}));
        find(v, QStringLiteral("ap"));
        EXPECT_EQ(names(v), QStringList({"apple"}));
        find(v, QStringLiteral(" "));
        EXPECT_EQ(names(v), QStringList({"(Empty)", "apple"}));

        // Reached, it can be given a name.
        clickRow(v, 0);
        auto *name = qobject_cast<QLineEdit *>(v->Pane()->GetDlgItem(IDC_PANE_NAME));
        // "(Empty)" is only the grid's way of showing such a name; the pane gives the stored,
        // empty one, so nothing has to be erased before typing.
        EXPECT_TRUE(name->text().isEmpty());
        typeInto(name, QStringLiteral("banana"));
        QTest::mouseClick(v->Pane()->GetDlgItem(IDC_PANE_APPLY), Qt::LeftButton);
        // Looked up by the id from addItem(), which shows that the public item got the name and
        // not the hidden private one.
        EXPECT_EQ(itemField(list, unnamed, QLatin1String(list.nameColumn)).toString(), u"banana");
        EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    }
}

TEST_F(ItemListForm, EnterInTheLookUpBoxAndCtrlFFind)
{
    const ListKind &list = kind(IDV_ACTIVITIES);
    for (const QString &name : kNames)
        addItem(list, name);
    CItemList *v = open(list.viewId);
    auto *edit = qobject_cast<QLineEdit *>(v->GetDlgItem(IDC_LOOKUP_EDIT));
    // Return, Ctrl+F and the command are three ways into the same search. Each step looks for a
    // text with a different single match, so a way that did nothing would leave the previous
    // step's name on show and fail.
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ch"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(names(v), QStringList({"cherry"}));
    edit->setText(QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(names(v), QStringList({"7up"}));
    // The main frame's Find reaches the list as command 32789.
    edit->setText(QStringLiteral("xy"));
    v->SendCommand(ID_EDIT_FIND);
    EXPECT_EQ(names(v), QStringList({"xyz[1"}));
}

TEST_F(ItemListForm, PrivateItemsAndThePrivateColumnFollowTheSwitch)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        addItem(list, QStringLiteral("alpha"));
        addItem(list, QStringLiteral("beta"), QString(), false, true);
        // Set before open(), since the first filling of the list and its columns depend on it.
        g_bShowPrivateRecords = false;
        CItemList *v = open(list.viewId);
        CItemListGrid *grid = v->Grid();
        EXPECT_EQ(names(v), QStringList({"alpha"}));
        ASSERT_EQ(grid->model()->columnCount(), 3);
        QStringList headings;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            headings << grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headings, QStringList({"Name", "Code", "HH"}));

        g_bShowPrivateRecords = true;
        // The switch is a plain global that an open list does not notice by itself; this command
        // makes it query again and add the fourth column.
        v->SendCommand(ID_PRIVATE_REQUERY);
        EXPECT_EQ(names(v), QStringList({"alpha", "beta"}));
        ASSERT_EQ(grid->model()->columnCount(), 4);
        EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal).toString(), u"Private");
        // Row 1 is "beta", the private item, and column 3 is the one just added, so its box has to
        // be ticked.
        EXPECT_EQ(grid->model()->data(grid->model()->index(1, 3), Qt::CheckStateRole).toInt(),
                  int(Qt::Checked));
        // Switched back because the global outlives both the list and the test.
        g_bShowPrivateRecords = false;
    }
}

TEST_F(ItemListForm, LayoutPlacesGridPaneAndButtons)
{
    const ListKind &list = kind(IDV_CLIENTS);
    for (const QSize size : {QSize(1000, 700), QSize(520, 420)}) {
        SCOPED_TRACE(size.width());
        CItemList *v = open(list.viewId, size);
        const QSize client = v->ClientSize();
        const int paneWidth = v->Pane()->width();
        const QRect grid = v->Grid()->geometry();
        EXPECT_EQ(grid.x(), 36);
        EXPECT_EQ(grid.y(), v->TopOffset());
        // Both layouts meet at this width. With a client width of pane + 310 the grid gets 310 -
        // 40 = 270, and the pane starts at 36 + 270 + 2 = 308, the same values as in the narrow
        // case. Below it the grid stops shrinking and the pane stays put.
        if (client.width() < paneWidth + 310) {
            EXPECT_EQ(grid.width(), 270);
            EXPECT_EQ(v->Pane()->x(), 308);
        } else {
            EXPECT_EQ(grid.width(), client.width() - paneWidth - 40);
            EXPECT_EQ(v->Pane()->x(), grid.x() + grid.width() + 2);
        }
        // The grid begins at TopOffset(), so the second term keeps its lower edge from rising
        // above y = 376. In a tall view the first term wins: a client height of 700 and a bottom
        // margin of 65 put that edge at 700 + 8 - 65 = 643.
        EXPECT_EQ(
            grid.height(),
            qMax(client.height() + 8 - v->BottomMargin() - v->TopOffset(), 376 - v->TopOffset()));
        EXPECT_GE(v->BottomMargin(), 65);
        const QRect edit = v->GetDlgItem(IDC_LOOKUP_EDIT)->geometry();
        const QRect findButton = v->GetDlgItem(IDC_FIND)->geometry();
        const QRect newButton = v->GetDlgItem(IDC_NEW)->geometry();
        // The look-up box hangs from the grid and the buttons from the look-up box, 6 pixels apart
        // each time, so whatever changes the grid's height moves all of them.
        EXPECT_EQ(edit.y(), grid.y() + grid.height() + 6);
        EXPECT_EQ(findButton.y(), edit.y() + edit.height() + 6);
        EXPECT_EQ(newButton.y(), findButton.y());
        // Everything lies on the form, which scrolls only when the view is smaller.
        EXPECT_TRUE(v->Form()->rect().contains(newButton));
        EXPECT_TRUE(v->Form()->rect().contains(v->Pane()->geometry()));
        // The larger size needs no scroll bar and the smaller one needs both, so each bar is
        // checked in both states.
        const bool roomy = size.width() >= 1000;
        EXPECT_EQ(v->ScrollArea()->verticalScrollBar()->isVisible(), !roomy);
        EXPECT_EQ(v->ScrollArea()->horizontalScrollBar()->isVisible(), !roomy);
    }
}

TEST_F(ItemListForm, GridHeadingsBandingAndMenus)
{
    const ListKind &list = kind(IDV_CLIENTS);
    addItem(list, QStringLiteral("Alpha"), QStringLiteral("A"), true);
    addItem(list, QStringLiteral("Beta"), QStringLiteral("B"));
    CItemList *v = open(list.viewId);
    CItemListGrid *grid = v->Grid();
    const QAbstractItemModel *model = grid->model();
    // Rows 1, 3, ... are banded in Name and Code; the boxes are not.
    EXPECT_EQ(model->data(model->index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(225, 240, 225));
    EXPECT_EQ(model->data(model->index(1, 1), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(225, 240, 225));
    // Row 0 is the counterpart: without this check a grid coloured all over would pass.
    EXPECT_NE(model->data(model->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(225, 240, 225));
    EXPECT_EQ(model->data(model->index(0, 2), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model->data(model->index(1, 2), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // A column heading says the list cannot be sorted, with OK and no icon.
    grid->OnTopHeadingClick(0, 1);
    // Press and release of the mouse come as two calls, with 1 and then 0. The pair may bring up
    // only one box, hence the count below.
    grid->OnTopHeadingClick(0, 0);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), u"You cannot sort on this field.");
    EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_OK));

    // The popup menus by section; the corner keeps the one built last.
    const auto menu = [grid] {
        QStringList items;
        for (const GridMenuItem &item : grid->GetMenuItems())
            items << QStringLiteral("%1 %2").arg(item.id).arg(item.text);
        return items;
    };
    // The command ids are compared along with the texts, since the id is what the grid is given
    // when an item is chosen. The ampersand marks the access key and belongs to the text.
    const QStringList both = {QStringLiteral("%1 &New").arg(ID_EDIT_NEW),
                              QStringLiteral("%1 &Delete").arg(ID_EDIT_DELETE)};
    grid->OnPopupOpen(0, 0, GridControl::SectionCells);
    EXPECT_EQ(menu(), both);
    grid->OnPopupOpen(0, -1, GridControl::SectionTopHeading);
    // A column heading is opened with row -1: there is no row to delete, so New is offered alone.
    EXPECT_EQ(menu(), QStringList({QStringLiteral("%1 &New").arg(ID_EDIT_NEW)}));
    // The corner builds no menu and keeps the one from the call before, here that of the column
    // heading. The order of these calls matters: after the side heading the corner would offer
    // both commands.
    grid->OnPopupOpen(-1, -1, GridControl::SectionCorner);
    EXPECT_EQ(menu(), QStringList({QStringLiteral("%1 &New").arg(ID_EDIT_NEW)}));
    grid->OnPopupOpen(-1, 0, GridControl::SectionSideHeading);
    EXPECT_EQ(menu(), both);
}

TEST_F(ItemListForm, RowHeadingsSelectRowsAndCopyTheirTexts)
{
    const ListKind &list = kind(IDV_ACTIVITIES);
    addItem(list, QStringLiteral("Alpha"), QStringLiteral("A"), true, true);
    addItem(list, QStringLiteral("Beta"), QString());
    // With the Private column on show each copied row has four cells, which the texts below count
    // on.
    g_bShowPrivateRecords = true;
    CItemList *v = open(list.viewId);
    CItemListGrid *grid = v->Grid();
    grid->OnSideHeadingClick(0, 1, GridControl::KeyFlagLeftButton);
    grid->OnSideHeadingClick(0, 0, GridControl::KeyFlagLeftButton);
    // A plain press on a second heading, with no modifier key, adds that row to the selection
    // instead of replacing it.
    grid->OnSideHeadingClick(1, 1, GridControl::KeyFlagLeftButton);
    grid->OnSideHeadingClick(1, 0, GridControl::KeyFlagLeftButton);
    // Cells are parted by tabs and each row ends with a line break. A ticked box is copied as a
    // word, "HHSync" or "Private", and an unticked one as nothing, so "Beta" with no code and no
    // ticks is followed by three bare tabs.
    EXPECT_EQ(grid->GetSelectionText(), u"Alpha\tA\tHHSync\tPrivate\nBeta\t\t\t\n");
    // A second press takes the row out again; the corner selects everything.
    grid->OnSideHeadingClick(0, 1, GridControl::KeyFlagLeftButton);
    // The press alone has already taken the row out; no release was sent before this check.
    EXPECT_EQ(grid->GetSelectionText(), u"Beta\t\t\t\n");
    grid->OnCornerButtonClick(1);
    // The corner selects and does not toggle: "Beta" was still selected and stays so, while
    // "Alpha" comes back.
    EXPECT_EQ(grid->GetSelectionText(), u"Alpha\tA\tHHSync\tPrivate\nBeta\t\t\t\n");
    // The press showed the row in the pane.
    EXPECT_EQ(qobject_cast<QLineEdit *>(v->Pane()->GetDlgItem(IDC_PANE_NAME))->text(), u"Alpha");
}
