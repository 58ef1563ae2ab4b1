// The detail panes: Apply for every list, the questions about pending changes, the refusals
// that keep what the user typed, and the keys and menu of a pane.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/EmbeddedChildDlg.h"
#include "ui/lists/ItemList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace liststest;

namespace {

// Drives the detail pane of the list views with simulated clicks and keys, then compares the
// pane's controls, the stored rows and the logged message boxes. Selecting a row loads the pane,
// typing into it makes it dirty and enables Apply, and leaving it dirty raises a question. The
// answer to a question has to be queued with m_boxes->Answer before the action that raises the
// box. The box log grows until it is cleared, so a count covers everything since the last clear.
class Pane : public ListsFixture
{
protected:
    // The cast gives nullptr when the id belongs to another kind of widget, and the callers use
    // the result unchecked, so an id has to match its helper.
    static QLineEdit *edit(CItemList *v, int id)
    {
        return qobject_cast<QLineEdit *>(v->Pane()->GetDlgItem(id));
    }
    static QCheckBox *box(CItemList *v, int id)
    {
        return qobject_cast<QCheckBox *>(v->Pane()->GetDlgItem(id));
    }
    static QPushButton *apply(CItemList *v)
    {
        return qobject_cast<QPushButton *>(v->Pane()->GetDlgItem(IDC_PANE_APPLY));
    }
    // Reads the stored row, not the grid or the pane, so a comparison with it shows what Apply
    // really wrote. The column to read differs from list to list and comes from the ListKind.
    QString name(const ListKind &list, qint64 id)
    {
        return itemField(list, id, QLatin1String(list.nameColumn)).toString();
    }
};

} // namespace

TEST_F(Pane, ApplyStoresEveryListsFieldsWithTheHandheldMark)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        const qint64 id = addItem(list, QStringLiteral("alpha"), QStringLiteral("A"));
        CItemList *v = open(list.viewId);
        // Row 0 can only be the item just added: the names check further down expects the grid to
        // hold this one row.
        clickRow(v, 0);
        EXPECT_EQ(edit(v, IDC_PANE_NAME)->text(), u"alpha");
        EXPECT_EQ(edit(v, IDC_PANE_CODE)->text(), u"A");
        EXPECT_FALSE(apply(v)->isEnabled()) << "a load is no change";

        // The blanks around the name are typed on purpose: "  Alpha Two " has to be stored as
        // "Alpha Two", with the blank in the middle kept.
        typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("  Alpha Two "));
        EXPECT_TRUE(apply(v)->isEnabled());
        // A code made of blanks counts as no code, so the field is expected to read back without a
        // value, not as a blank string.
        typeInto(edit(v, IDC_PANE_CODE), QStringLiteral(" "));
        // The currency list is the one whose pane has Private disabled. The flag decides whether
        // the box is clicked and whether 1 or 0 is expected in the row afterwards.
        const bool canBePrivate = box(v, IDC_PANE_PRIVATE)->isEnabled();
        EXPECT_EQ(canBePrivate, list.viewId != IDV_CURRENCIES);
        if (canBePrivate)
            QTest::mouseClick(box(v, IDC_PANE_PRIVATE), Qt::LeftButton);
        QTest::mouseClick(box(v, IDC_PANE_HANDHELD), Qt::LeftButton);
        QTest::mouseClick(apply(v), Qt::LeftButton);

        EXPECT_EQ(name(list, id), u"Alpha Two");
        EXPECT_FALSE(itemField(list, id, QLatin1String(list.codeColumn)).isValid());
        EXPECT_EQ(itemField(list, id, QStringLiteral("Private")).toInt(), canBePrivate ? 1 : 0);
        // The number is kept in a variable because the item loses its SyncId further down, while
        // the sync row must still be found under it.
        const QVariant syncId = itemField(list, id, QStringLiteral("SyncId"));
        ASSERT_TRUE(syncId.isValid());
        // The row text is the sync id, the table id and two more numbers. The third number is 0
        // here and 1 once Handheld has been switched off; the fourth is 1 both times.
        EXPECT_TRUE(
            syncRows().contains(QStringLiteral("%1 %2 0 1").arg(syncId.toInt()).arg(list.tableId)))
            << syncRows().join(u'|').toStdString();
        // A successful Apply leaves the pane clean, with the stored values as the new starting
        // point for changes.
        EXPECT_FALSE(apply(v)->isEnabled());
        EXPECT_EQ(names(v), QStringList({"Alpha Two"})) << "the grid shows what was stored";

        // Handheld off again: the row is marked deleted and the item holds no SyncId.
        QTest::mouseClick(box(v, IDC_PANE_HANDHELD), Qt::LeftButton);
        QTest::mouseClick(apply(v), Qt::LeftButton);
        EXPECT_FALSE(itemField(list, id, QStringLiteral("SyncId")).isValid());
        // The sync row is kept under its old id although the item no longer refers to it; only its
        // third number has changed.
        EXPECT_TRUE(
            syncRows().contains(QStringLiteral("%1 %2 1 1").arg(syncId.toInt()).arg(list.tableId)));
        EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    }
}

TEST_F(Pane, ApplyIsEnabledOnlyWhileARecordIsShown)
{
    const ListKind &list = kind(IDV_ACTIVITIES);
    addItem(list, QStringLiteral("alpha"));
    CItemList *v = open(list.viewId);
    // No row has been clicked yet, so there is no record to write this text to and Apply has to
    // stay off.
    typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("typed without a record"));
    EXPECT_FALSE(apply(v)->isEnabled());
    clickRow(v, 0);
    typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("changed"));
    EXPECT_TRUE(apply(v)->isEnabled());
    // Clear takes away the record together with the pending text, so the pane is back in the state
    // it had before the first click on a row.
    v->Pane()->SendCommand(ID_PANE_CLEAR);
    EXPECT_FALSE(v->Pane()->HasRecord());
    EXPECT_TRUE(edit(v, IDC_PANE_NAME)->text().isEmpty());
    // A change made with the mouse is held to the same rule as typing: without a record it must
    // not enable Apply.
    QTest::mouseClick(box(v, IDC_PANE_PRIVATE), Qt::LeftButton);
    EXPECT_FALSE(apply(v)->isEnabled());
}

TEST_F(Pane, PendingChangesAreAskedAboutBeforeAnotherRowTabOrNew)
{
    const ListKind &list = kind(IDV_VENDORS);
    const qint64 a = addItem(list, QStringLiteral("a-one"));
    addItem(list, QStringLiteral("a-two"));
    addItem(list, QStringLiteral("b-three"));
    CItemList *v = open(list.viewId);
    // Selects the row first, because typing counts as a change only while a record is shown. A
    // failed ASSERT in here leaves just the lambda; the test body goes on with the failure
    // recorded.
    const auto dirty = [&](long row, const QString &text) {
        clickRow(v, row);
        typeInto(edit(v, IDC_PANE_NAME), text);
        ASSERT_TRUE(apply(v)->isEnabled());
    };

    struct Case {
        const char *what;
        int answer;
        bool stored;
    };
    // Both cases work on the same row. Yes stores "a-one row, Yes"; in the second pass No leaves
    // that name in place, so it differs from "a-one row, No" and the comparison gives false, as
    // c.stored says.
    for (const Case &c : {Case{"row, Yes", IDYES, true}, Case{"row, No", IDNO, false}}) {
        SCOPED_TRACE(c.what);
        dirty(0, QStringLiteral("a-one ") + QLatin1String(c.what));
        // Cleared after the typing, so that the count below covers just the click on the other
        // row.
        m_boxes->clear();
        m_boxes->Answer(c.answer);
        clickRow(v, 1);
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_EQ(m_boxes->lastText(), u"Entry has changed. Save changes?");
        EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_YESNO | MB_ICONQUESTION));
        // The equality is itself compared with the expected flag, which lets one line check both
        // that Yes stores and that No does not.
        EXPECT_EQ(name(list, a) == QStringLiteral("a-one ") + QLatin1String(c.what), c.stored);
        EXPECT_EQ(edit(v, IDC_PANE_NAME)->text(), u"a-two"); // the other row, in any case
    }

    // A tab asks too; either way the pane is empty afterwards.
    dirty(0, QStringLiteral("a-one by tab"));
    m_boxes->clear();
    m_boxes->Answer(IDYES);
    clickTab(v, QStringLiteral("All"));
    EXPECT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(name(list, a), u"a-one by tab");
    EXPECT_FALSE(v->Pane()->HasRecord());

    // New asks as well.
    dirty(0, QStringLiteral("a-one by new"));
    m_boxes->clear();
    m_boxes->Answer(IDNO);
    v->SendCommand(ID_EDIT_NEW);
    EXPECT_EQ(m_boxes->count(), 1u);
    // The name is still the one from the tab step: No threw the new text away before the command
    // went on.
    EXPECT_EQ(name(list, a), u"a-one by tab");

    // A second press on the row the pane shows stores without asking.
    clickTab(v, QStringLiteral("All"));
    dirty(0, QStringLiteral("a-one again"));
    m_boxes->clear();
    // No answer is queued, since a question here would be an error and would show in the count.
    clickRow(v, 0);
    EXPECT_EQ(m_boxes->count(), 0u);
    EXPECT_EQ(name(list, a), u"a-one again");
    EXPECT_FALSE(apply(v)->isEnabled());

    // Find and the requery command drop the changes without a word.
    for (int step = 0; step < 2; ++step) {
        // The box log is not cleared inside the loop, so the zero below covers both passes. In the
        // second pass the pane starts out empty, and selecting the row again raises no question.
        dirty(0, QStringLiteral("dropped"));
        if (step == 0)
            find(v, QString());
        else
            v->SendCommand(ID_PRIVATE_REQUERY);
        EXPECT_EQ(m_boxes->count(), 0u);
        EXPECT_FALSE(v->Pane()->HasRecord());
        EXPECT_EQ(name(list, a), u"a-one again");
    }
}

TEST_F(Pane, AnEmptiedNameIsRefusedAndTheTypingKept)
{
    const ListKind &list = kind(IDV_CLIENTS);
    const qint64 a = addItem(list, QStringLiteral("alpha"), QStringLiteral("A"));
    addItem(list, QStringLiteral("beta"));
    CItemList *v = open(list.viewId);
    clickRow(v, 0);
    // The new code is valid by itself. It is typed to show that a refused name holds back the
    // whole record: the stored code must still be "A" afterwards.
    typeInto(edit(v, IDC_PANE_CODE), QStringLiteral("A2"));
    typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("   "));
    QTest::mouseClick(apply(v), Qt::LeftButton);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_NAME_REQUIRED));
    EXPECT_EQ(name(list, a), u"alpha");
    EXPECT_EQ(itemField(list, a, QStringLiteral("ClientCode")).toString(), u"A");
    // The refusal leaves the pane dirty, which the steps below depend on: a clean pane would raise
    // no question.
    EXPECT_TRUE(apply(v)->isEnabled());

    // Asked about it on the way to another row, tab or New: Yes cannot store it, so the pane
    // keeps the typing and the list stays where it was.
    const QString tabBefore = v->LetterTabs()->GetItemText(v->LetterTabs()->GetCurSel());
    // The three steps run on the same dirty pane without typing again, so each also relies on the
    // one before having kept the text.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        m_boxes->clear();
        m_boxes->Answer(IDYES);
        if (step == 0)
            clickRow(v, 1);
        else if (step == 1)
            clickTab(v, QStringLiteral("All"));
        else
            v->SendCommand(ID_EDIT_NEW);
        ASSERT_EQ(m_boxes->count(), 2u); // the question, then why it was not stored
        EXPECT_EQ(m_boxes->boxes()[1].text, LoadString(IDS_NAME_REQUIRED));
        EXPECT_TRUE(v->Pane()->HasRecord());
        EXPECT_EQ(edit(v, IDC_PANE_CODE)->text(), u"A2");
        EXPECT_TRUE(apply(v)->isEnabled());
        EXPECT_EQ(v->LetterTabs()->GetItemText(v->LetterTabs()->GetCurSel()), tabBefore);
        // The unchanged names also show that New added no row after the failed store.
        EXPECT_EQ(names(v), QStringList({"alpha", "beta"}));
    }
    // Nor does a check box of another row get written, or a cell edited, meanwhile.
    m_boxes->clear();
    m_boxes->Answer(IDYES);
    // The click goes to the check box in column 2 of the second row. The change of row is refused,
    // so the click must not reach that row's handheld mark.
    clickRow(v, 1, 2);
    // "beta" was added directly after "alpha" and therefore has the id a + 1.
    EXPECT_FALSE(itemField(list, a + 1, QStringLiteral("SyncId")).isValid());
    EXPECT_EQ(edit(v, IDC_PANE_CODE)->text(), u"A2");
    m_boxes->Answer(IDYES);
    v->Grid()->GotoCell(0, 1);
    // StartEdit returns 1 here and opens no editor, because the pending record could not be stored
    // first.
    EXPECT_EQ(v->Grid()->StartEdit(), 1);
    EXPECT_FALSE(v->Grid()->IsEditing());
    EXPECT_EQ(edit(v, IDC_PANE_CODE)->text(), u"A2");
}

TEST_F(Pane, ADatabaseErrorRollsEverythingBackAndKeepsTheFields)
{
    const ListKind &list = kind(IDV_ACCOUNTS);
    const qint64 a = addItem(list, QStringLiteral("alpha"));
    const qint64 b = addItem(list, QStringLiteral("amber"));
    CItemList *v = open(list.viewId);

    // A name the table refuses (longer than 64 characters), with Handheld ticked: the handheld
    // mark made before the name is written goes with the rollback.
    clickRow(v, 0);
    // One character more than the table takes. The pane lets the text through, so the error comes
    // from the database and not from a check of the fields.
    const QString tooLong(65, u'x');
    typeInto(edit(v, IDC_PANE_NAME), tooLong);
    QTest::mouseClick(box(v, IDC_PANE_HANDHELD), Qt::LeftButton);
    QTest::mouseClick(apply(v), Qt::LeftButton);
    ASSERT_EQ(m_boxes->count(), 1u);
    // Only the start of the text is compared; what follows the method name belongs to the error
    // itself.
    EXPECT_TRUE(m_boxes->lastText().startsWith(u"CEmbeddedChildDlg::OnApply() "))
        << m_boxes->lastText().toStdString();
    // MB_OK is 0, so the plain icon value means a box with a single OK button.
    EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_ICONSTOP));
    EXPECT_EQ(name(list, a), u"alpha");
    EXPECT_FALSE(itemField(list, a, QStringLiteral("SyncId")).isValid());
    // No sync row is made earlier in this test, so a single one left here would be a remainder of
    // the rolled back transaction.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync")), 0);
    EXPECT_TRUE(apply(v)->isEnabled());
    EXPECT_EQ(edit(v, IDC_PANE_NAME)->text(), tooLong);
    EXPECT_TRUE(box(v, IDC_PANE_HANDHELD)->isChecked());

    // The row deleted by another program behind the pane's back.
    m_boxes->clear();
    // The pane still holds the refused name, so the click on row 1 asks about it. No drops it and
    // lets the second row load.
    m_boxes->Answer(IDNO);
    clickRow(v, 1);
    typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("amber two"));
    // The row has to vanish after the pane has loaded it and before Apply, so that the store finds
    // nothing to update.
    m_raw->exec(QStringLiteral("DELETE FROM tblPaidBy WHERE PaidById = %1").arg(b));
    // Removes the question raised by the change of row from the log, leaving just the error to be
    // counted.
    m_boxes->clear();
    QTest::mouseClick(apply(v), Qt::LeftButton);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(u"CEmbeddedChildDlg::OnApply() 3167: "))
        << m_boxes->lastText().toStdString();
    EXPECT_TRUE(apply(v)->isEnabled());
    EXPECT_EQ(edit(v, IDC_PANE_NAME)->text(), u"amber two");
}

TEST_F(Pane, EnterAndF2ApplyAndEscapeChangesNothing)
{
    const ListKind &list = kind(IDV_EXPENSE_TYPES);
    const qint64 a = addItem(list, QStringLiteral("alpha"), QStringLiteral("A"));
    CItemList *v = open(list.viewId);
    clickRow(v, 0);
    typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("by Enter"));
    // The key goes to the edit itself, so the pane has to catch it there; the Apply button is
    // never clicked in this test.
    QTest::keyClick(edit(v, IDC_PANE_NAME), Qt::Key_Return);
    EXPECT_EQ(name(list, a), u"by Enter");
    typeInto(edit(v, IDC_PANE_CODE), QStringLiteral("F2"));
    QTest::keyClick(edit(v, IDC_PANE_CODE), Qt::Key_F2);
    EXPECT_EQ(itemField(list, a, QStringLiteral("ExpenseTypeCode")).toString(), u"F2");
    typeInto(edit(v, IDC_PANE_CODE), QStringLiteral("kept"));
    // In an ordinary dialog Escape closes the window. The pane is part of the list view, so it has
    // to stay visible, and the unsaved text and the enabled Apply stay with it.
    QTest::keyClick(edit(v, IDC_PANE_CODE), Qt::Key_Escape);
    EXPECT_TRUE(v->Pane()->isVisible());
    EXPECT_EQ(edit(v, IDC_PANE_CODE)->text(), u"kept");
    EXPECT_TRUE(apply(v)->isEnabled());
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(Pane, ContextMenuAndKeysOfThePaneReachTheList)
{
    const ListKind &list = kind(IDV_ACTIVITIES);
    const qint64 a = addItem(list, QStringLiteral("alpha"));
    addItem(list, QStringLiteral("amber"));
    CItemList *v = open(list.viewId);
    clickRow(v, 0);
    typeInto(edit(v, IDC_PANE_NAME), QStringLiteral("by menu"));
    // The event is sent to the pane itself, so no edit field gets it and shows a menu of its own.
    QTest::mouseClick(v->Pane(), Qt::RightButton, {}, QPoint(3, 3));
    QMenu *menu = v->Pane()->ContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), u"ItemDialog");
    QStringList items;
    // The separator is an action too and counts in the positions used below: New is 0, Delete 1,
    // the separator 2, Apply 3 and Clear 4.
    for (QAction *action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, QStringList({"&New", "&Delete", "-", "Apply", "Clear"}));
    menu->actions().at(3)->trigger(); // Apply
    EXPECT_EQ(name(list, a), u"by menu");
    menu->close();

    // Ctrl+N and Ctrl+F do nothing in the pane; Ctrl+D deletes the list's selected rows.
    const long long before = count(QStringLiteral("SELECT count(*) FROM tblActivity"));
    edit(v, IDC_PANE_NAME)->setFocus();
    QTest::keyClick(edit(v, IDC_PANE_NAME), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblActivity")), before);
    // Selects the second row, "amber". With two rows before, one is left after Ctrl+D, and it is
    // "by menu", so the key goes by the grid's selection although the focus is in the pane.
    v->Grid()->SelectRange(0, 1, 0, 1);
    QTest::keyClick(edit(v, IDC_PANE_NAME), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblActivity")), before - 1);
    EXPECT_EQ(names(v), QStringList({"by menu"}));

    // The menu's New adds an item through the list, Clear empties the pane.
    QTest::mouseClick(v->Pane(), Qt::RightButton, {}, QPoint(3, 3));
    v->Pane()->ContextMenu()->actions().at(0)->trigger();
    // Two rows at first, one after the deletion and two again now, hence the comparison with the
    // first count.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblActivity")), before);
    EXPECT_TRUE(v->Pane()->HasRecord());
    // The menu is opened and fetched again for each command instead of using the earlier pointer.
    QTest::mouseClick(v->Pane(), Qt::RightButton, {}, QPoint(3, 3));
    v->Pane()->ContextMenu()->actions().at(4)->trigger();
    EXPECT_FALSE(v->Pane()->HasRecord());
}
