// The item grid's writes, additions, deletions and handheld marking, for every list.
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/EmbeddedChildDlg.h"
#include "ui/lists/ItemList.h"

#include "hvgrid/GridCell.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

using namespace liststest;

namespace {

// Checks what the item grid stores when cells are written, items are added or deleted, and text is
// dropped on it. Items are put in with addItem() before open(), which fills the grid, and results
// are compared in three places: the item's own table, its tblSync row, and what grid and pane
// show. Tests that loop over kListKinds take table, name column and table id from the ListKind, so
// one body serves all of the lists. An entry of syncRows() reads as sync id, table id, deleted
// mark and dirty bits, so "0 1" at its end means changed and "1 1" means deleted.
class ItemGrid : public ListsFixture
{
protected:
    QString paneName(CItemList *v) const
    {
        return qobject_cast<QLineEdit *>(v->Pane()->GetDlgItem(IDC_PANE_NAME))->text();
    }
    bool paneHandheld(CItemList *v) const
    {
        return qobject_cast<QCheckBox *>(v->Pane()->GetDlgItem(IDC_PANE_HANDHELD))->isChecked();
    }
    // Writes a cell as the in-cell editor, a paste or a drop does.
    static void writeText(CItemList *v, int col, long row, const QString &text)
    {
        // The cell is read first and only its text replaced, so whatever else GetCell() filled in
        // goes back to SetCell() as it was. Column comes before row in both calls.
        GridCell cell;
        v->Grid()->GetCell(col, row, &cell);
        cell.SetText(text);
        v->Grid()->SetCell(col, row, &cell);
    }
    long long stampCount(std::int32_t syncId)
    {
        // A row counts as stamped only with the dirty bit set and a time present. A handheld item
        // fresh from addItem() counts 0, and the tests use that as their starting point.
        return count(QStringLiteral("SELECT count(*) FROM tblSync WHERE SyncId = %1 AND "
                                    "DirtyBits = 1 AND ModTime IS NOT NULL")
                         .arg(syncId));
    }
};

} // namespace

TEST_F(ItemGrid, TheHandheldBoxMarksEveryListsItemsWithItsTableId)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        const qint64 id = addItem(list, QStringLiteral("alpha"), QStringLiteral("A"));
        CItemList *v = open(list.viewId);
        ASSERT_EQ(names(v), QStringList({"alpha"}));
        // A click on the box: the row goes into the pane first, then the box is written.
        clickRow(v, 0, 2);
        // Ticking the box gives the item a SyncId and a tblSync row ending in "0 1": not deleted,
        // and changed.
        const QVariant syncId = itemField(list, id, QStringLiteral("SyncId"));
        ASSERT_TRUE(syncId.isValid());
        EXPECT_TRUE(
            syncRows().contains(QStringLiteral("%1 %2 0 1").arg(syncId.toInt()).arg(list.tableId)))
            << syncRows().join(u'|').toStdString();
        EXPECT_TRUE(paneHandheld(v)); // the pane shows what was stored, at once
        EXPECT_EQ(paneName(v), u"alpha");

        // The second click unticks the box. The item loses its SyncId, but the tblSync row stays
        // and goes from "0 1" to "1 1", so the id read before this click is still needed to find
        // it.
        clickRow(v, 0, 2);
        EXPECT_FALSE(itemField(list, id, QStringLiteral("SyncId")).isValid());
        EXPECT_TRUE(
            syncRows().contains(QStringLiteral("%1 %2 1 1").arg(syncId.toInt()).arg(list.tableId)))
            << syncRows().join(u'|').toStdString();
        EXPECT_FALSE(paneHandheld(v));
        EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    }
}

TEST_F(ItemGrid, NamesAndCodesAreWrittenTrimmedAndOnlyWhenTheyChange)
{
    const ListKind &list = kind(IDV_VENDORS);
    // The vendor is a handheld item, so a write also shows in its tblSync row. That tells a write
    // of the same text from no write at all, which the name alone could not.
    const qint64 id = addItem(list, QStringLiteral("acme"), QStringLiteral("AC"), true);
    const std::int32_t syncId = itemField(list, id, QStringLiteral("SyncId")).toInt();
    CItemList *v = open(list.viewId);
    const auto name = [&] { return itemField(list, id, QStringLiteral("VendorName")); };
    const auto code = [&] { return itemField(list, id, QStringLiteral("VendorCode")); };

    // Trimmed, "  acme " equals the stored "acme", so the comparison has to come after the
    // trimming.
    writeText(v, 0, 0, QStringLiteral("  acme "));
    EXPECT_EQ(stampCount(syncId), 0) << "the same name: nothing written, nothing stamped";
    writeText(v, 0, 0, QStringLiteral("Acme"));
    EXPECT_EQ(name().toString(), u"Acme") << "a change of case is a change";
    // This counts rows and not writes: it stays at 1 however many writes follow, so only the step
    // from 0 to 1 tells anything.
    EXPECT_EQ(stampCount(syncId), 1);
    writeText(v, 0, 0, QString());
    // A name that is cleared in the grid is stored as the text "(Empty)", while a cleared code
    // becomes NULL. The pane therefore shows "(Empty)" here, unlike for an item just added, whose
    // stored name is an empty string.
    EXPECT_EQ(name().toString(), u"(Empty)");
    writeText(v, 1, 0, QStringLiteral("  "));
    EXPECT_FALSE(code().isValid()) << "an emptied code is NULL";
    EXPECT_EQ(names(v), QStringList({"(Empty)"}));
    EXPECT_EQ(paneName(v), u"(Empty)");

    // The in-cell editor writes through the same path.
    CItemListGrid *grid = v->Grid();
    // The editor opens on the current cell and only if the grid gets the key, so both the cell and
    // the focus are set first.
    grid->GotoCell(0, 0);
    grid->setFocus();
    QTest::keyClicks(grid, QStringLiteral("Z")); // starts the editor with "Z"
    // The first key has opened the editor and moved the focus there, so the remaining keys and
    // Return go to the focus widget and no longer to the grid.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("enith"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(name().toString(), u"Zenith");
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(ItemGrid, PrivateBoxOfAHandheldItemStampsItsSyncRow)
{
    const ListKind &list = kind(IDV_EXPENSE_TYPES);
    const qint64 id = addItem(list, QStringLiteral("Airfare"), QString(), true);
    const std::int32_t syncId = itemField(list, id, QStringLiteral("SyncId")).toInt();
    // Column 3, the Private box, exists only while private records are shown, so the switch has to
    // be on before the list is opened.
    g_bShowPrivateRecords = true;
    CItemList *v = open(list.viewId);
    clickRow(v, 0, 3);
    EXPECT_EQ(itemField(list, id, QStringLiteral("Private")).toInt(), 1);
    // A change of the Private box counts as a change of the item, so the tblSync row of a handheld
    // item is stamped just as for a new name.
    EXPECT_EQ(stampCount(syncId), 1);
}

TEST_F(ItemGrid, NewAddsAnEmptyItemAndShowsItInThePane)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        addItem(list, QStringLiteral("alpha"));
        CItemList *v = open(list.viewId);
        const long long before = count(QStringLiteral("SELECT count(*) FROM %1").arg(list.table));
        QTest::mouseClick(v->GetDlgItem(IDC_NEW), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(list.table)), before + 1);
        // New stores an empty string as the name, and the grid merely displays it as "(Empty)".
        // The item has no SyncId, so it is not marked for the handheld.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '' AND SyncId IS NULL")
                            .arg(QLatin1String(list.table), QLatin1String(list.nameColumn))),
                  1);
        EXPECT_EQ(names(v), QStringList({"alpha", "(Empty)"})) << "the new item is the last row";
        EXPECT_TRUE(v->Pane()->HasRecord());
        EXPECT_TRUE(paneName(v).isEmpty());
        // Named in the pane and applied: the new item, not another, gets the name.
        typeInto(qobject_cast<QLineEdit *>(v->Pane()->GetDlgItem(IDC_PANE_NAME)),
                 QStringLiteral("beta"));
        EXPECT_TRUE(v->Pane()->OnApply());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'beta'")
                            .arg(QLatin1String(list.table), QLatin1String(list.nameColumn))),
                  1);
        // Together with the count for "beta" this shows which row was written: had the pane still
        // pointed at the first item, "alpha" would have been renamed and this count would be 0.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'alpha'")
                            .arg(QLatin1String(list.table), QLatin1String(list.nameColumn))),
                  1);
        EXPECT_EQ(names(v), QStringList({"alpha", "beta"}));
        EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
    }
    // Ctrl+N does the same, and so does the command the main frame posts.
    CItemList *v = view();
    // The list is the one opened last by the loop and holds "alpha" and "beta". The key and the
    // command add one item each, hence 2 + 2 = 4 rows below.
    v->Grid()->setFocus();
    QTest::keyClick(v->Grid(), Qt::Key_N, Qt::ControlModifier);
    v->SendCommand(ID_EDIT_NEW);
    EXPECT_EQ(names(v).size(), 4);
}

TEST_F(ItemGrid, AnItemThatEntriesUseIsKeptAndExplained)
{
    for (const ListKind &list : kListKinds) {
        SCOPED_TRACE(list.name);
        // Each pass leaves a message box on record, so the record is emptied first; the check for
        // exactly one box further down would fail from the second list on.
        m_boxes->clear();
        const qint64 used = addItem(list, QStringLiteral("used"), QString(), true);
        const qint64 free = addItem(list, QStringLiteral("unused"), QString(), true);
        // An entry that refers to the item is what makes its deletion fail; "unused" gets none.
        addEntryFor(list, used);
        const std::int32_t usedSync = itemField(list, used, QStringLiteral("SyncId")).toInt();
        const std::int32_t freeSync = itemField(list, free, QStringLiteral("SyncId")).toInt();
        // Links of another table that happen to carry the same id.
        const int otherTable = 100 + list.tableId;
        // Each item gets two links, one under the list's table id and one under that id plus 100.
        // For table id 3 and item 7 these are (3, 7) and (103, 7), so a delete that matched
        // EntryId alone would take both.
        for (qint64 id : {used, free})
            m_raw->exec(QStringLiteral("INSERT INTO tblQuickBooks (TableId, EntryId) VALUES "
                                       "(%1, %2), (%3, %2);")
                            .arg(list.tableId)
                            .arg(id)
                            .arg(otherTable));
        if (list.viewId == IDV_CLIENTS) {
            for (qint64 id : {used, free})
                m_raw->exec(QStringLiteral("INSERT INTO tblClientInfo (ClientId, Address) VALUES "
                                           "(%1, 'Main St');")
                                .arg(id));
        }
        CItemList *v = open(list.viewId);
        // Neither name begins with "a" or "b", so a list that opens on the "ab" tab would show
        // nothing to select.
        clickTab(v, QStringLiteral("All"));
        ASSERT_EQ(names(v), QStringList({"unused", "used"}));
        CItemListGrid *grid = v->Grid();
        // Column 0 over rows 0 and 1, that is "unused" and "used". One command thus has to delete
        // one item and refuse the other.
        grid->SelectRange(0, 0, 0, 1);
        v->SendCommand(ID_EDIT_DELETE); // Ctrl+D's command

        // The used item and everything of it stays; string 1024 says why.
        ASSERT_EQ(m_boxes->count(), 1u);
        EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_DELETE_INTEGRITY));
        EXPECT_EQ(m_boxes->boxes().back().type, unsigned(MB_ICONSTOP));
        EXPECT_TRUE(itemField(list, used, QLatin1String(list.nameColumn)).isValid());
        // The entry still ends in "0 0", as the item was set up: a refused deletion may leave
        // neither a deleted mark nor a dirty bit behind.
        EXPECT_TRUE(
            syncRows().contains(QStringLiteral("%1 %2 0 0").arg(usedSync).arg(list.tableId)));
        // Both links of the kept item are still there, so the links may not be removed for good
        // before it is certain that the item itself can go.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblQuickBooks WHERE EntryId = %1 AND "
                                       "TableId IN (%2, %3)")
                            .arg(used)
                            .arg(list.tableId)
                            .arg(otherTable)),
                  2);
        // The other one is gone with its links of this table (not those of another) and its
        // tblSync row marked deleted, in the list's table and without a user.
        EXPECT_FALSE(itemField(list, free, QLatin1String(list.nameColumn)).isValid());
        EXPECT_TRUE(
            syncRows().contains(QStringLiteral("%1 %2 1 1").arg(freeSync).arg(list.tableId)))
            << syncRows().join(u'|').toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblSync WHERE SyncId = %1 AND "
                                       "UserId IS NULL")
                            .arg(freeSync)),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblQuickBooks WHERE EntryId = %1 AND "
                                       "TableId = %2")
                            .arg(free)
                            .arg(list.tableId)),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblQuickBooks WHERE EntryId = %1 AND "
                                       "TableId = %2")
                            .arg(free)
                            .arg(otherTable)),
                  1);
        if (list.viewId == IDV_CLIENTS) {
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblClientInfo WHERE ClientId = %1")
                                .arg(used)),
                      1)
                << "the contact row is deleted only with its client";
            EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblClientInfo WHERE ClientId = %1")
                                .arg(free)),
                      0);
        }
        EXPECT_EQ(names(v), QStringList({"used"}));
        // After the deletion the pane has no record, although one row is left in the list; it does
        // not move on to the remaining item by itself.
        EXPECT_FALSE(v->Pane()->HasRecord());
    }
}

TEST_F(ItemGrid, DeletingThreeRowsOfWhichTheMiddleIsRefused)
{
    const ListKind &list = kind(IDV_ACTIVITIES);
    addItem(list, QStringLiteral("a1"));
    const qint64 used = addItem(list, QStringLiteral("a2"));
    addItem(list, QStringLiteral("a3"));
    addEntryFor(list, used);
    CItemList *v = open(list.viewId);
    // The popup menu's Delete, after the corner selected every row.
    v->Grid()->OnCornerButtonClick(1);
    // The refusal of "a2" must neither end the run nor undo the rest: "a1" above it and "a3" below
    // it both go, and one box is shown for the one refused row.
    v->Grid()->OnPopupCommand(0, 0, GridControl::SectionCells, ID_EDIT_DELETE);
    EXPECT_EQ(names(v), QStringList({"a2"}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblActivity")), 1);
    EXPECT_EQ(m_boxes->count(), 1u);
}

TEST_F(ItemGrid, NewThatCannotAddShowsNoOtherItemAsTheNewOne)
{
    const ListKind &list = kind(IDV_ACTIVITIES);
    addItem(list, QStringLiteral("alpha"));
    CItemList *v = open(list.viewId);
    // Puts "alpha" into the pane first. With a pane that was empty from the start, the checks at
    // the end would prove nothing.
    clickRow(v, 0);
    ASSERT_EQ(paneName(v), u"alpha");
    // The trigger makes SQLite abort every insert into tblActivity while the table can still be
    // read. New therefore fails in the database itself, and the list can still be queried
    // afterwards.
    m_raw->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblActivity BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END;"));
    v->SendCommand(ID_EDIT_NEW);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_TRUE(m_boxes->lastText().startsWith(u"CItemCUGDataSource::AppendRow() "))
        << m_boxes->lastText().toStdString();
    EXPECT_EQ(names(v), QStringList({"alpha"}));
    // The pane does not offer "alpha" for editing as if it were the new item.
    EXPECT_FALSE(v->Pane()->HasRecord());
    EXPECT_TRUE(paneName(v).isEmpty());
}

TEST_F(ItemGrid, TextDroppedOnTheGridIsWrittenFromTheDropCell)
{
    const ListKind &list = kind(IDV_CLIENTS);
    const qint64 alpha = addItem(list, QStringLiteral("alpha"), QStringLiteral("A"));
    const qint64 beta = addItem(list, QStringLiteral("beta"), QStringLiteral("B"));
    CItemList *v = open(list.viewId);
    ASSERT_EQ(names(v), QStringList({"alpha", "beta"}));
    CItemListGrid *grid = v->Grid();
    // A row copied elsewhere, dropped on beta's Name: the cells to the right and the row below
    // (there is none) take the rest; "HHSync" ticks the box.
    QMimeData mime;
    // Tabs part the columns and line breaks the rows. From row 1, column 0, the pieces land in
    // Name, Code and HH of "beta", and the name is trimmed like a typed one: "  bravo " is stored
    // as "bravo".
    mime.setText(QStringLiteral("  bravo \tBR\tHHSync\nignored\tX\n"));
    // The model takes row before column, the reverse of GetCell() and SetCell(). The rectangle is
    // in viewport coordinates, which is why both events below are sent to the viewport and not to
    // the grid.
    const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    QApplication::processEvents();

    EXPECT_EQ(itemField(list, beta, QStringLiteral("ClientName")).toString(), u"bravo");
    EXPECT_EQ(itemField(list, beta, QStringLiteral("ClientCode")).toString(), u"BR");
    const QVariant syncId = itemField(list, beta, QStringLiteral("SyncId"));
    ASSERT_TRUE(syncId.isValid());
    EXPECT_TRUE(
        syncRows().contains(QStringLiteral("%1 %2 0 1").arg(syncId.toInt()).arg(list.tableId)))
        << syncRows().join(u'|').toStdString();
    // The row above the drop cell stays as it was, in name and in handheld mark.
    EXPECT_EQ(itemField(list, alpha, QStringLiteral("ClientName")).toString(), u"alpha");
    EXPECT_FALSE(itemField(list, alpha, QStringLiteral("SyncId")).isValid());
    EXPECT_EQ(names(v), QStringList({"alpha", "bravo"}));
    EXPECT_EQ(paneName(v), u"bravo"); // the pane shows what was stored
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}
