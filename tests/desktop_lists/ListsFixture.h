#pragma once

// Shared pieces of the item list tests: a fresh database made by the shipped database's
// generator and opened by the document, the seven lists described by their tables, captured
// message boxes, and a window that shows one list view as the main frame's pane would.

#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/QtPrinters.h"
#include "support/RawDb.h"
#include "support/TestSupport.h"

#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <memory>

class CItemList;
class CEmbeddedChildDlg;
class QLineEdit;

namespace liststest {

// One of the seven lists: its tree node, table and columns, tblSync table id, the entries that
// can depend on its items, and its pane's template.
struct ListKind {
    const char *name;
    int viewId;
    const char *table;
    const char *nameColumn;
    const char *codeColumn;
    const char *idColumn;
    std::int32_t tableId;
    const char *entryTable; // tblTime or tblExpense
    const char *entryColumn;
    int paneTemplate;
};
extern const ListKind kListKinds[7];
const ListKind &kind(int viewId);

// A window of the size the frame's pane would have, with one list view in it.
struct ListWindow {
    explicit ListWindow(int viewId, QSize size = QSize(900, 640));
    ~ListWindow();
    QWidget window;
    CItemList *view = nullptr;
};

class ListsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An item of the list's table (through a connection of the test's own); its id.
    qint64 addItem(const ListKind &list, const QString &name, const QString &code = QString(),
                   bool onHandheld = false, bool isPrivate = false);
    // A time or expense entry of the logged-on user naming the item.
    void addEntryFor(const ListKind &list, qint64 itemId);
    std::int32_t addSyncRow(std::int32_t tableId);

    // A column of an item, NULL as an invalid value.
    QVariant itemField(const ListKind &list, qint64 id, const QString &column);
    long long count(const QString &sql) { return m_raw->count(sql); }
    // Every tblSync row as "SyncId TableId Deleted DirtyBits".
    QStringList syncRows();

    // Opens the list in a shown, active window.
    CItemList *open(int viewId, QSize size = QSize(900, 640));
    CItemList *view() const { return m_window ? m_window->view : nullptr; }
    // The grid's Name column, row by row (as drawn).
    QStringList names(CItemList *list) const;
    // Mouse actions as the user does them.
    void clickRow(CItemList *list, long row, int col = 0);
    void clickTab(CItemList *list, const QString &text);
    void find(CItemList *list, const QString &text);
    // Types into a pane's field, replacing its text.
    void typeInto(QLineEdit *edit, const QString &text);

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<hvtest::RawDb> m_raw;
    std::unique_ptr<CMessageBoxCapture> m_boxes;
    std::unique_ptr<ListWindow> m_window;
    std::int32_t m_userId = 0;
};

} // namespace liststest
