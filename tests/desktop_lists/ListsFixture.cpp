/*
 * Sets up a new database, the document and the globals for each test, then shows one list view in
 * a real window and drives it by mouse and keyboard. Tests write and check rows through m_raw, a
 * connection apart from the document's, so a check sees what is stored and not what a view holds.
 * The SQL is put together from the table and column names in kListKinds, which lets the same
 * helpers serve all seven lists. Rows are normally added before open(), which creates the view and
 * fills it. TearDown takes things apart in the opposite direction, window before document.
 */
#include "desktop_lists/ListsFixture.h"

#include "core/Globals.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/frame/ViewClasses.h"
#include "ui/framework/RuntimeClass.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/ItemList.h"

#include "hvdb/DaoWorkspace.h"
#include "hvdb/Value.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace liststest {

// Names do not always follow the list: accounts are kept in tblPaidBy, and the currency's code
// column is CurrencySymbol. Payees and accounts share one pane template. The first three lists are
// used by time entries, the other four by expenses.
const ListKind kListKinds[7] = {
    {"clients", IDV_CLIENTS, "tblClient", "ClientName", "ClientCode", "ClientId", 5, "tblTime",
     "ClientId", IDD_CLIENT_PANE},
    {"projects", IDV_PROJECTS, "tblProject", "ProjectName", "ProjectCode", "ProjectId", 20,
     "tblTime", "ProjectId", IDD_PROJECT_PANE},
    {"activities", IDV_ACTIVITIES, "tblActivity", "ActivityName", "ActivityCode", "ActivityId", 1,
     "tblTime", "ActivityId", IDD_ACTIVITY_PANE},
    {"payees", IDV_VENDORS, "tblVendor", "VendorName", "VendorCode", "VendorId", 32, "tblExpense",
     "VendorId", IDD_PAYEE_PANE},
    {"expense types", IDV_EXPENSE_TYPES, "tblExpenseType", "ExpenseTypeName", "ExpenseTypeCode",
     "ExpenseTypeId", 13, "tblExpense", "ExpenseTypeId", IDD_EXPENSE_TYPE_PANE},
    {"accounts", IDV_ACCOUNTS, "tblPaidBy", "PaidByName", "PaidByCode", "PaidById", 19,
     "tblExpense", "PaidById", IDD_PAYEE_PANE},
    {"currencies", IDV_CURRENCIES, "tblCurrency", "CurrencyName", "CurrencySymbol", "CurrencyId", 8,
     "tblExpense", "CurrencyId", IDD_CURRENCY_PANE},
};

// An unknown id records a failure but does not stop the test, so the first list is returned to
// keep the reference valid.
const ListKind &kind(int viewId)
{
    for (const ListKind &k : kListKinds) {
        if (k.viewId == viewId)
            return k;
    }
    ADD_FAILURE() << "no list " << viewId;
    return kListKinds[0];
}

ListWindow::ListWindow(int viewId, QSize size)
{
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The view is created from its runtime class by id, as a QWidget without a parent. Adding it
    // to the layout makes it a child of the window.
    view = dynamic_cast<CItemList *>(ViewClassForId(viewId)->CreateObject());
    layout->addWidget(view);
    window.resize(size);
    window.show();
    window.activateWindow();
    // Key events and focus depend on an active window. EXPECT is used because ASSERT returns from
    // the function, which a constructor does not allow.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Runs once the view has its final size and is shown; the events it posts are handled before a
    // test touches the grid.
    view->OnInitialUpdate();
    QApplication::processEvents();
}

// The view is not deleted here: it is a child of the window, and Qt deletes it together with the
// window member.
ListWindow::~ListWindow() = default;

void ListsFixture::SetUp()
{
    // Without the seed rows, so that every list holds only the test's items.
    m_path = hvtest::makeDatabase(m_dir, QStringLiteral("test.mdb"), hvmkdb::SchemaLevel::Current,
                                  false);
    m_raw = std::make_unique<hvtest::RawDb>(m_path);
    // Without seed rows there is no user either, so one is added; its id becomes the logged-on
    // user below and the owner of the entries made by addEntryFor().
    m_raw->exec(QStringLiteral("INSERT INTO tblUser (UserName, UserCode) VALUES ('tester', 'T');"));
    m_userId = m_raw->value(QStringLiteral("SELECT UserId FROM tblUser")).toInt();
    m_doc = std::make_unique<CHoravantDoc>();
    m_doc->m_db.Open(m_path);
    m_doc->m_strDBPath = m_path;
    // Globals outlive a test, so they are set again each time and nothing carries over from the
    // test before.
    g_lUserId = m_userId;
    g_bShowPrivateRecords = false;
    g_strAliasClient = QStringLiteral("Client");
    m_boxes = std::make_unique<CMessageBoxCapture>();
}

void ListsFixture::TearDown()
{
    // The window goes first, because its view works on the document. Pending events are then
    // handled while the document still exists.
    m_window.reset();
    QApplication::processEvents();
    m_boxes.reset();
    // A test can end with a transaction still open; it is rolled back before the document is
    // released.
    if (m_doc && m_doc->m_db.workspace()->InTransaction())
        m_doc->m_db.workspace()->Rollback();
    m_doc.reset();
    m_raw.reset();
}

qint64 ListsFixture::addItem(const ListKind &list, const QString &name, const QString &code,
                             bool onHandheld, bool isPrivate)
{
    // The sync row has to exist first, because its id is stored in the item.
    const QString syncId =
        onHandheld ? QString::number(addSyncRow(list.tableId)) : QStringLiteral("NULL");
    // A null name is stored as NULL, but an empty one as an empty string; an empty code is NULL.
    // Quotes in the name are doubled, so O'Neil goes in as 'O''Neil'. All seven values are passed
    // in one arg() call, so a "%1" inside a name is not replaced again.
    m_raw->exec(QStringLiteral("INSERT INTO %1 (%2, %3, Private, SyncId) VALUES (%4, %5, %6, %7);")
                    .arg(QLatin1String(list.table), QLatin1String(list.nameColumn),
                         QLatin1String(list.codeColumn),
                         name.isNull() ? QStringLiteral("NULL")
                                       : QLatin1Char('\'')
                                 + QString(name).replace(QStringLiteral("'"), QStringLiteral("''"))
                                 + QLatin1Char('\''),
                         code.isEmpty() ? QStringLiteral("NULL")
                                        : QLatin1Char('\'') + code + QLatin1Char('\''),
                         isPrivate ? QStringLiteral("1") : QStringLiteral("0"), syncId));
    // Takes the row with the greatest id to be the one just inserted.
    return m_raw
        ->value(QStringLiteral("SELECT max(%1) FROM %2")
                    .arg(QLatin1String(list.idColumn), QLatin1String(list.table)))
        .toLongLong();
}

void ListsFixture::addEntryFor(const ListKind &list, qint64 itemId)
{
    m_raw->exec(QStringLiteral("INSERT INTO %1 (UserId, %2) VALUES (%3, %4);")
                    .arg(QLatin1String(list.entryTable), QLatin1String(list.entryColumn))
                    .arg(m_userId)
                    .arg(itemId));
}

std::int32_t ListsFixture::addSyncRow(std::int32_t tableId)
{
    // Both flags start at 0, so a change made by the application stands out in syncRows().
    m_raw->exec(
        QStringLiteral("INSERT INTO tblSync (TableId, DirtyBits, Deleted) VALUES (%1, 0, 0);")
            .arg(tableId));
    return m_raw->value(QStringLiteral("SELECT max(SyncId) FROM tblSync")).toInt();
}

QVariant ListsFixture::itemField(const ListKind &list, qint64 id, const QString &column)
{
    return m_raw->value(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                            .arg(column, QLatin1String(list.table), QLatin1String(list.idColumn))
                            .arg(id));
}

QStringList ListsFixture::syncRows()
{
    QStringList rows;
    // In SQL, joining with NULL gives NULL, so without ifnull a row with NULL DirtyBits would lose
    // its whole text. A new client row reads, for example, "1 5 0 0".
    for (const QVariant &v : m_raw->column(QStringLiteral(
             "SELECT SyncId || ' ' || TableId || ' ' || Deleted || ' ' || ifnull(DirtyBits, '-') "
             "FROM tblSync ORDER BY SyncId")))
        rows.append(v.toString());
    return rows;
}

CItemList *ListsFixture::open(int viewId, QSize size)
{
    // The view belongs to m_window. Opening another list destroys the previous window, and
    // pointers to its view are then invalid.
    m_window = std::make_unique<ListWindow>(viewId, size);
    return m_window->view;
}

QStringList ListsFixture::names(CItemList *list) const
{
    QStringList result;
    const QAbstractItemModel *model = list->Grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        result.append(model->data(model->index(row, 0)).toString());
    return result;
}

void ListsFixture::clickRow(CItemList *list, long row, int col)
{
    CItemListGrid *grid = list->Grid();
    const QModelIndex index = grid->model()->index(int(row), col);
    // The row must be scrolled into sight first, or the centre of its rectangle could lie outside
    // the viewport that receives the click.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QApplication::processEvents();
}

void ListsFixture::clickTab(CItemList *list, const QString &text)
{
    CLetterTabCtrl *tabs = list->LetterTabs();
    const int n = tabs->GetItemCount();
    for (int i = 0; i < n; ++i) {
        if (tabs->GetItemText(i) != text)
            continue;
        // The height is shared out in whole pixels, and the first tabs get one extra pixel each.
        // With 27 tabs on 640 pixels, base is 23 and extra 19; tab 20 starts at 20 * 23 + 19 = 479
        // and is clicked at 490.
        const int base = tabs->height() / n;
        const int extra = tabs->height() % n;
        const int top = i * base + qMin(i, extra);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(tabs->width() / 2, top + base / 2));
        QApplication::processEvents();
        return;
    }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

void ListsFixture::find(CItemList *list, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(list->GetDlgItem(IDC_LOOKUP_EDIT));
    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    auto *button = qobject_cast<QPushButton *>(list->GetDlgItem(IDC_FIND));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void ListsFixture::typeInto(QLineEdit *edit, const QString &text)
{
    // The focus stays in the field afterwards, so a test can send Enter or F2 to it next. An empty
    // text just clears the field.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace liststest
