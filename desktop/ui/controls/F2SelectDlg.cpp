/*
 * Runs a stored query for a name pattern and lets the user pick one of the rows it returns. The
 * look-up box and the letter tabs each write m_strPattern and then call FillList, which replaces
 * the query object and rebuilds the list from it. Each list entry carries its EntryId, which OnOK
 * copies into the results together with the text. List rows and query rows share one numbering,
 * which OnDelete depends on, so entries have to stay in the order in which the query delivered
 * them.
 */
#include "ui/controls/F2SelectDlg.h"

#include "resources/StringTable.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/framework/DataExchange.h"

#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The document's connection; none while no document is open.
hvdb::CDaoDatabase *documentDatabase()
{
    return g_pDoc ? &g_pDoc->m_db : nullptr;
}

const char *const kLetterTabs[] = {"ab", "cd", "ef", "gh", "ij", "kl", "mn",
                                   "op", "qr", "st", "uv", "wx", "yz"};

} // namespace

// The query object exists from construction on but is opened only by FillList, so Query() has
// something to refer to before the first fill.
CF2SelectDlg::CF2SelectDlg(QWidget *pParentWnd)
    : CDialog(IDD, pParentWnd), m_pQuery(std::make_unique<CLookupQuery>(documentDatabase()))
{
    setWindowTitle(LoadString(IDS_FIELD_ENTRY));

    QListWidget *list = AddListBox(IDC_F2_LIST);
    list->setAccessibleName(tr("Items"));
    list->setUniformItemSizes(true);
    list->setMinimumSize(MapDialogSize(114, 201));
    list->installEventFilter(this);
    m_pTabs = new CLetterTabCtrl(IDC_F2_LETTER_TABS, this);
    QLineEdit *box = AddEdit(IDC_F2_LOOKUP_TEXT);
    box->setAccessibleName(tr("Look up"));
    box->installEventFilter(this);

    QPushButton *select = AddButton(IDOK, tr("Select"), true);
    QPushButton *cancel = AddButton(IDCANCEL, tr("Cancel"));
    QPushButton *newButton = AddButton(IDC_NEW, tr("New..."));
    QPushButton *edit = AddButton(IDC_F2_EDIT, tr("Edit..."));
    QPushButton *del = AddButton(IDC_F2_DELETE, tr("Delete"));
    QPushButton *clear = AddButton(IDC_F2_CLEAR, tr("Clear"));
    QPushButton *lookup = AddButton(IDC_F2_LOOKUP, tr("Lookup"));
    for (QPushButton *b : {newButton, edit, del})
        b->setEnabled(false);
    // Enter belongs to Select (or, in the look-up box, to Lookup), never to the last button.
    for (QPushButton *b : {cancel, newButton, edit, del, clear, lookup})
        b->setAutoDefault(false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {select, cancel, newButton, edit, del})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(clear);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_pTabs, 0, 0);
    grid->addWidget(list, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(box, 1, 1);
    grid->addWidget(lookup, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);

    setTabOrder(list, m_pTabs);
    setTabOrder(m_pTabs, select);
    setTabOrder(select, cancel);
    setTabOrder(cancel, newButton);
    setTabOrder(newButton, edit);
    setTabOrder(edit, del);
    setTabOrder(del, box);
    setTabOrder(box, clear);
    setTabOrder(clear, lookup);

    // A double click takes the same path as Select, including its handling of a missing selection.
    OnNotify(IDC_F2_LIST, LBN_DBLCLK, [this] { OnOK(); });
    OnCommand(IDC_F2_LOOKUP, [this] { OnLookup(); });
    OnCommand(IDC_F2_DELETE, [this] { OnDelete(); });
    OnCommand(IDC_F2_CLEAR, [this] { OnClear(); });
    connect(m_pTabs, &CLetterTabCtrl::selChanged, this, [this](int index) { OnLetterTab(index); });
}

CF2SelectDlg::~CF2SelectDlg() = default;

bool CF2SelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Inserting at the current count appends. InsertItem emits no selChanged, so building the
    // strip does not trigger a fill for each tab.
    for (const char *text : kLetterTabs)
        m_pTabs->InsertItem(m_pTabs->GetItemCount(), QString::fromLatin1(text)); // none chosen
    FillList();
    ListBox()->setFocus();
    return true;
}

void CF2SelectDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_F2_LOOKUP_TEXT, m_strPattern);
}

QListWidget *CF2SelectDlg::ListBox() const
{
    return DlgItem<QListWidget>(IDC_F2_LIST);
}

void CF2SelectDlg::FillList()
{
    QListWidget *list = ListBox();
    {
        // Clearing changes the current row; the blocker keeps the list from announcing that. Its
        // scope ends here, so the list's signals are not held back during the query or an error
        // box.
        const QSignalBlocker blocker(list);
        list->clear();
    }
    // An empty pattern and a bare "*" both mean no restriction and share one caption; a pattern
    // such as "Ac*" gets the other.
    setWindowTitle(LoadString(m_strPattern.isEmpty() || m_strPattern == u"*"
                                  ? IDS_FIELD_ENTRY_FIRST_25
                                  : IDS_FIELD_ENTRY));
    std::vector<CLookupQuery::Row> rows;
    try {
        CLookupQuery::Request request{m_strQuery, m_strParamName, m_strPattern, std::nullopt};
        if (m_lFilterId != 0)
            request.filterId = m_lFilterId;
        // Each fill starts with a fresh query object, so after a failed Open, Query() no longer
        // refers to the rows of the previous pattern.
        m_pQuery = std::make_unique<CLookupQuery>(documentDatabase());
        m_pQuery->Open(request, m_nOpenType);
        // Reads the rows completely before adding the first entry: an exception halfway leaves the
        // list empty, not partly filled.
        rows = m_pQuery->ReadAll(m_strDisplayField);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CF2SelectDlg::FillList() %d: %s\n", e), MB_ICONSTOP);
        return;
    }
    const QSignalBlocker blocker(list);
    for (const CLookupQuery::Row &row : rows)
        AppendEntry(row.text, row.entryId);
}

void CF2SelectDlg::AppendEntry(const QString &text, std::int32_t entryId)
{
    auto *item = new QListWidgetItem(text);
    // OnOK reads the id back from this same role.
    item->setData(Qt::UserRole, entryId);
    ListBox()->addItem(item);
}

void CF2SelectDlg::SetEntryText(int row, const QString &text)
{
    if (QListWidgetItem *item = ListBox()->item(row))
        item->setText(text);
}

int CF2SelectDlg::SelectedRow() const
{
    QListWidget *list = ListBox();
    QListWidgetItem *item = list->currentItem();
    // The current item alone is not enough: a list can have a current row, with the focus frame on
    // it, that is not selected.
    return item && item->isSelected() ? list->row(item) : -1;
}

void CF2SelectDlg::OnLookup()
{
    m_strPattern = GetDlgItemText(IDC_F2_LOOKUP_TEXT);
    // "Ac" becomes "Ac*" and an empty box becomes "*", while "A*c" already has its wildcard and is
    // used as typed.
    if (!m_strPattern.contains(u'*'))
        m_strPattern += u'*';
    FillList();
}

void CF2SelectDlg::OnLetterTab(int index)
{
    // Tab "ab" gives "[ab]*", a pattern for names that begin with either letter. The pattern is
    // not shown in the look-up box, which is emptied instead.
    m_strPattern = QStringLiteral("[%1]*").arg(m_pTabs->GetItemText(index));
    FillList();
    SetDlgItemText(IDC_F2_LOOKUP_TEXT, QString());
}

void CF2SelectDlg::OnClear()
{
    // Empties only the box; m_strPattern and the list stay until the next look-up or tab.
    SetDlgItemText(IDC_F2_LOOKUP_TEXT, QString());
}

void CF2SelectDlg::OnOK()
{
    const int row = SelectedRow();
    // With nothing selected there is no result to hand over, so the dialog closes with IDCANCEL
    // and the result members stay untouched.
    if (row < 0) {
        EndDialog(IDCANCEL);
        return;
    }
    const QListWidgetItem *item = ListBox()->item(row);
    m_strResult = item->text();
    m_lResultId = item->data(Qt::UserRole).toInt();
    EndDialog(IDOK);
}

void CF2SelectDlg::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CF2SelectDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    try {
        // The list row is passed as the query row, which holds only while both are in the same
        // order. The entry leaves the list only after the engine has accepted the deletion.
        m_pQuery->DeleteRow(row, m_lTableId);
    } catch (const hvdb::CDaoException &e) {
        // A row that other records still refer to gets its own message in place of the general
        // engine error.
        AfxMessageBox(e.code() == hvdb::errRelatedRecords
                          ? LoadString(IDS_DELETE_INTEGRITY)
                          : DaoErrorText("CF2SelectDlg::OnDelete() %d: %s\n", e),
                      MB_ICONSTOP);
        return;
    }
    // takeItem gives up the list's ownership of the item, so it has to be deleted here.
    delete ListBox()->takeItem(row);
}

bool CF2SelectDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return CDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // In a list without a selection the first arrow press selects the entry under the focus
    // frame, instead of moving past it.
    if (watched == ListBox() && (key == Qt::Key_Down || key == Qt::Key_Up) && SelectedRow() < 0
        && ListBox()->count() > 0) {
        QListWidget *list = ListBox();
        // A current row of 3 that is not selected becomes selected; a current row of -1 becomes 0.
        // The key press is consumed, so the list does not also move on.
        list->setCurrentRow(qMax(list->currentRow(), 0));
        return true;
    }
    if (watched == GetDlgItem(IDC_F2_LOOKUP_TEXT)) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Consuming Enter here keeps it from reaching Select, the default button, which would
            // close the dialog.
            SendCommand(IDC_F2_LOOKUP);
            return true;
        }
        if (key == Qt::Key_Down && ListBox()->count() > 0) {
            QListWidget *list = ListBox();
            list->setFocus();
            if (SelectedRow() < 0)
                list->setCurrentRow(0);
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}
