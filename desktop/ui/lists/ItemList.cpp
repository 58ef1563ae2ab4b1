/*
 * Runs an item list: a letter tab or a look-up text becomes a name pattern, the pattern a query,
 * and the query's rows fill a grid beside a detail pane. OnInitialUpdate creates the data source
 * and pane, attaches the grid and runs the first query; no layout happens before that. The pane
 * works on the data source's own recordset, so RequeryList empties it before opening another.
 * Choosing another row or tab and adding a record go through SaveIfDirty, which offers to store
 * pending edits and can hold the step back.
 */
#include "ui/lists/ItemList.h"

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/framework/AcceleratorTable.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/DialogUnits.h"
#include "ui/lists/EmbeddedChildDlg.h"

#include "hvgrid/GridCell.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <set>

// Static, so the item list views share one value. -10 is no row number, and SelectRow ignores
// negative rows, so the first selection counts as a change of row.
long CItemList::s_lLastSelectedRow = -10;

namespace {

// The letter tabs, "All" first.
const char *const kLetterTabs[] = {"All", "ab", "cd", "ef", "gh", "ij", "kl", "mn",
                                   "op",  "qr", "st", "uv", "wx", "yz", "0-9"};

constexpr int kFirstLetterTab = 1; // "ab"

// The form templates in dialog units: 375 by 275, with the letter tabs and the grid's
// placeholder lower in the project list's, below its client filter.
constexpr int kFormWidth = 375;
constexpr int kFormHeight = 275;

// Only vertical values differ between the templates; left edges and widths are fixed in BuildForm.
struct FormGeometry {
    int tabsY, tabsH, gridY, gridH;
};

FormGeometry formGeometry(int nTemplateID)
{
    if (nTemplateID == IDD_PROJECT_LIST)
        return {20, 221, 20, 214};
    return {5, 228, 5, 229};
}

// Pixels the form's layout works in (the list's own rules, not dialog units).
constexpr int kGridLeft = 36;
constexpr int kGap = 6;
constexpr int kEdge = 2; // between the controls and the form's edge

} // namespace

CItemList::CItemList(const ItemListDefinition &list, int nTemplateID)
    : m_list(list), m_strPrivateClause(QLatin1String(list.privateClause)),
      m_nTemplateID(nTemplateID), m_pScroll(new QScrollArea(this)), m_pForm(new QWidget),
      m_pGrid(new CItemListGrid)
{
    setObjectName(QStringLiteral("ItemList%1").arg(nTemplateID));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pScroll);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    // The form keeps the size LayoutToViewport gives it, and scrolls when the viewport is smaller.
    m_pScroll->setWidgetResizable(false);
    // The scroll area takes ownership of the form, which was created without a parent.
    m_pScroll->setWidget(m_pForm);
    // The viewport is watched rather than the view, because a scroll bar that appears changes the
    // viewport alone.
    m_pScroll->viewport()->installEventFilter(this);
    m_pForm->setObjectName(QStringLiteral("form%1").arg(nTemplateID));
    m_pForm->resize(DialogUnitSize(m_pForm->font(), kFormWidth, kFormHeight));
    BuildForm();

    CAcceleratorTable::Attach(this, IDR_LIST_ACCEL, this);
    OnCommand(IDC_FIND, [this] { OnFind(); });
    OnCommand(ID_EDIT_FIND, [this] { OnFind(); });
    OnCommand(IDC_NEW, [this] { OnNew(); });
    OnCommand(ID_EDIT_NEW, [this] { OnNew(); });
    OnCommand(ID_EDIT_DELETE, [this] { OnDelete(); });
    // Queries again so that the current g_bShowPrivateRecords takes effect in both the condition
    // and the columns.
    OnCommand(ID_PRIVATE_REQUERY, [this] {
        RequeryList();
        RefreshPane();
    });
    // F2 outside the pane: a look-up edit of the form opens its pick list.
    OnCommand(ID_APPLY_OR_PICK, [] { ForwardCommandToFocusedEdit(ID_APPLY_OR_PICK); });
}

CItemList::~CItemList()
{
    // The pane refers to the data source's recordset and, as a child of the form, outlives this
    // destructor's body, so it must let go before the source is destroyed.
    if (m_pPane)
        m_pPane->ClearFields();
    m_pDataSource.reset();
}

void CItemList::BuildForm()
{
    const FormGeometry g = formGeometry(m_nTemplateID);
    m_pTabs = new CLetterTabCtrl(IDC_LIST_LETTER_TABS, m_pForm);
    m_pTabs->setAccessibleName(tr("Letter tabs"));
    Place(m_pTabs, 5, g.tabsY, 18, g.tabsH);
    // Marks the grid's place under the id that OnInitialUpdate passes to AttachGrid.
    auto *placeholder = new QLabel(QStringLiteral("UG30 grid ctrl"), m_pForm);
    placeholder->setObjectName(QString::number(IDC_LIST_GRID));
    Place(placeholder, 24, g.gridY, 180, g.gridH);
    m_pLookupLabel = new QLabel(tr("Look up"), m_pForm);
    m_pLookupLabel->setObjectName(QString::number(IDC_LOOKUP_LABEL));
    Place(m_pLookupLabel, 10, 241, 27, 8);
    m_pLookupEdit = new QLineEdit(m_pForm);
    m_pLookupEdit->setObjectName(QString::number(IDC_LOOKUP_EDIT));
    m_pLookupEdit->setAccessibleName(tr("Look up"));
    m_pLookupLabel->setBuddy(m_pLookupEdit);
    Place(m_pLookupEdit, 42, 238, 162, 13);
    m_pFind = new QPushButton(tr("&Find"), m_pForm);
    m_pFind->setObjectName(QString::number(IDC_FIND));
    Place(m_pFind, 101, 255, 47, 14);
    m_pNew = new QPushButton(tr("&New..."), m_pForm);
    m_pNew->setObjectName(QString::number(IDC_NEW));
    Place(m_pNew, 157, 255, 47, 14);

    connect(m_pTabs, &CLetterTabCtrl::selChanged, this, [this] { OnTabChange(); });
    // Clicks are sent as commands, so they end in the handlers registered in the constructor.
    connect(m_pFind, &QPushButton::clicked, this, [this] { SendCommand(IDC_FIND); });
    connect(m_pNew, &QPushButton::clicked, this, [this] { SendCommand(IDC_NEW); });
    // Enter in the look-up box finds, as the Find button does.
    connect(m_pLookupEdit, &QLineEdit::returnPressed, this, [this] { SendCommand(IDC_FIND); });
}

void CItemList::Place(QWidget *w, int x, int y, int cx, int cy)
{
    QRect r = DialogUnitRect(m_pForm->font(), x, y, cx, cy);
    if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)) {
        const QSize hint = w->sizeHint();
        // A label may widen for its text but keeps the template's height; a button may grow both
        // ways.
        r.setWidth(qMax(r.width(), hint.width()));
        r.setHeight(qMax(r.height(), qobject_cast<QLabel *>(w) ? 0 : hint.height()));
    } else if (qobject_cast<QLineEdit *>(w)) {
        r.setHeight(qMax(r.height(), w->sizeHint().height()));
    }
    w->setGeometry(r);
}

QWidget *CItemList::GetDlgItem(int nID) const
{
    const QString name = QString::number(nID);
    for (QWidget *w : m_pForm->findChildren<QWidget *>(name)) {
        // The pane is a descendant of the form too, so the pane and its controls are skipped; null
        // means the form itself has no such control.
        if (!qobject_cast<CEmbeddedChildDlg *>(w) && (!m_pPane || !m_pPane->isAncestorOf(w)))
            return w;
    }
    return nullptr;
}

void CItemList::EnsureCreated()
{
    if (m_bCreated)
        return;
    // Set before the creation, so that a call made during it does not start a second one.
    m_bCreated = true;
    CreateDataSourceAndPane();
}

int CItemList::CreateDataSourceAndPane()
{
    // The base creates nothing, so the data source and pane can stay null; the query and pane
    // methods check for that.
    return -1;
}

void CItemList::MeasureMargins()
{
    const QRect grid = m_pGrid->geometry();
    m_nTopOffset = grid.top();
    // The space below the grid, held between 65 and 75 pixels: 60 becomes 65 and 90 becomes 75.
    m_nBottomMargin = std::clamp(m_pForm->height() - (grid.top() + grid.height()), 65, 75);
    // A font larger than the system's of old needs more room for the controls below the grid,
    // which ends 8 pixels above the margin.
    const int below = 8 + kGap + m_pLookupEdit->height() + kGap + m_pFind->height() + kEdge;
    // With an edit 22 and a button 25 pixels high, below is 8 + 6 + 22 + 6 + 25 + 2 = 69, so a
    // margin of 65 becomes 69.
    m_nBottomMargin = qMax(m_nBottomMargin, below);
}

void CItemList::OnInitialUpdate()
{
    // A second run would insert the letter tabs again.
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    EnsureCreated();
    // Has to come before MeasureMargins, which reads the grid's geometry.
    m_pGrid->AttachGrid(m_pForm, IDC_LIST_GRID);
    m_pGrid->m_pView = this;
    MeasureMargins();
    for (const char *text : kLetterTabs)
        m_pTabs->InsertItem(m_pTabs->GetItemCount(), QString::fromLatin1(text));
    // Needs the tabs just inserted, and sets the name pattern the first query uses.
    SelectInitialTab();
    // The tab OnTabChange goes back to when pending edits could not be stored.
    m_nCurrentTab = m_pTabs->GetCurSel();

    GridCell cell;
    m_pGrid->GetGridDefault(&cell);
    cell.SetBorderColor(QPen(QColor(128, 128, 128), 1));
    m_pGrid->SetGridDefault(&cell);
    const QScreen *display = screen() ? screen() : QGuiApplication::primaryScreen();
    // Displays with 8 bits or less, at most 256 colours, get yellow bands, others a pale green.
    m_pGrid->m_crBanding =
        display && display->depth() <= 8 ? QColor(255, 255, 128) : QColor(225, 240, 225);
    m_pGrid->EnableMenu(true);
    m_pGrid->SetUniformRowHeight(true);
    m_pGrid->SetDefRowHeight(18);

    RequeryList();
    // Follows the query, because the layout applies the column proportions that RequeryList
    // remembers.
    LayoutToViewport();
}

void CItemList::SelectInitialTab()
{
    // Index 1 is "ab"; the list does not start on "All", which is index 0.
    m_pTabs->SetCurSel(kFirstLetterTab);
    m_strNamePattern = LetterTabPattern(m_pTabs->GetItemText(kFirstLetterTab));
}

// ---- the query ------------------------------------------------------------------------------

bool CItemList::OpenListQuery(const QString &condition)
{
    if (!m_pDataSource)
        return false;
    // The pattern travels as a query parameter, not inside the SQL text. Open answers 0 on
    // success.
    return m_pDataSource->Open(ItemListSql(m_list, condition),
                               {{ItemListPatternParam(), hvdb::Value(m_strNamePattern)}})
        == 0;
}

bool CItemList::OpenQuery()
{
    // An empty condition lets private records through; otherwise the list's own clause is added.
    return OpenListQuery(g_bShowPrivateRecords ? QString() : m_strPrivateClause);
}

void CItemList::RequeryList()
{
    // The pane lets go of the recordset about to be replaced.
    RefreshPane();
    // Emptied before the query, so that a failed one leaves an empty grid and not the old rows.
    m_pGrid->SetNumberCols(0);
    m_pGrid->SetNumberRows(0);
    if (!OpenQuery())
        return;
    m_pDataSource->SetView(this);
    // An index above 0 is the registration of an earlier query, which is removed before the source
    // is added again.
    if (m_pGrid->m_nDataSourceIndex > 0)
        m_pGrid->RemoveDataSource(m_pGrid->m_nDataSourceIndex);
    m_pGrid->m_nDataSourceIndex = m_pGrid->AddDataSource(m_pDataSource.get());
    m_pGrid->SetDefDataSource(m_pGrid->m_nDataSourceIndex);
    m_pGrid->ShapeFromDataSource();
    m_pGrid->SetSH_Width(15);
    // The column count was reset to 0 above, so widths and cell types can be set only once the
    // source has shaped the grid.
    SetupColumns();
    m_pGrid->FitToWindow(0, m_pGrid->GetNumberCols() - 1);
    m_pGrid->SetHS_Height(0);
    m_pGrid->GotoRow(0);
    m_pGrid->RedrawAll();
    // Taken last, from the final widths, for Layout to apply whenever the grid's width changes.
    m_pGrid->RememberColumnProportions();
}

void CItemList::SetupColumns()
{
    m_pGrid->SetColWidth(0, 100);
    m_pGrid->SetColWidth(1, 70);
    m_pGrid->SetColWidth(2, 18);
    if (g_bShowPrivateRecords)
        m_pGrid->SetColWidth(3, 28);
    // The columns from 2 on are shown as check boxes: with four columns, 2 and 3.
    for (int col = 2; col < m_pGrid->GetNumberCols(); ++col) {
        GridCell cell;
        m_pGrid->GetColDefault(col, &cell);
        cell.SetCellType(GridCell::TypeCheckBox);
        cell.SetCellTypeEx(GridCell::FlagCheckBox3DRecess);
        cell.SetAlignment(GridCell::AlignCenter | GridCell::AlignVCenter);
        cell.SetBackColor(QApplication::palette().color(QPalette::Button));
        m_pGrid->SetColDefault(col, &cell);
    }
}

// ---- the user's choices ---------------------------------------------------------------------

void CItemList::OnTabChange()
{
    // The control already stands on the new tab while m_nCurrentTab still names the old one, so a
    // failed store can put the selection back.
    const int tab = m_pTabs->GetCurSel();
    if (!SaveIfDirty()) {
        m_pTabs->SetCurSel(m_nCurrentTab);
        return;
    }
    m_nCurrentTab = tab;
    m_strNamePattern = LetterTabPattern(m_pTabs->GetItemText(tab));
    RequeryList();
    // The list follows the tab from here on, so the text of an earlier search is removed.
    m_pLookupEdit->clear();
}

void CItemList::OnFind()
{
    // Replaces the tab's pattern while the selected tab stays as it is; the next tab change sets a
    // tab pattern again.
    m_strNamePattern = FindPattern(m_pLookupEdit->text());
    RequeryList();
    RefreshPane();
}

void CItemList::SelectRow(long row)
{
    if (row < 0)
        return;
    if (row != s_lLastSelectedRow) {
        // Another row asks before pending edits are stored; choosing the same row again stores
        // them without asking, in the branch below.
        if (!SaveIfDirty())
            return;
        // The remembered row may come from a longer list or another view, so it is checked against
        // this grid's row count.
        if (s_lLastSelectedRow >= 0 && s_lLastSelectedRow < m_pGrid->GetNumberRows())
            m_pGrid->RedrawRow(s_lLastSelectedRow);
    } else if (m_pPane && m_pPane->IsApplyEnabled()) {
        // Not stored (a message said why): the pane keeps the changes and the record.
        if (!m_pPane->OnApply())
            return;
    }
    if (!m_pDataSource || !m_pDataSource->MoveToRecord(row))
        return;
    // Remembered only after the move succeeded.
    s_lLastSelectedRow = row;
    ShowCurrentRecord();
}

bool CItemList::SaveIfDirty()
{
    // Evaluated in order: the question comes only with pending edits, the store only after Yes,
    // and false only when that store failed. After No the edits are dropped, because RefreshPane
    // empties the pane.
    if (m_pPane && m_pPane->IsApplyEnabled()
        && AfxMessageBox(LoadString(IDS_SAVE_CHANGES), MB_YESNO | MB_ICONQUESTION) == IDYES
        && !m_pPane->OnApply())
        return false;
    RefreshPane();
    return true;
}

bool CItemList::PaneHoldsChanges() const
{
    return m_pPane && m_pPane->IsApplyEnabled();
}

bool CItemList::PaneAllowsCellWrite(long row)
{
    if (!PaneHoldsChanges())
        return true;
    // SelectRow settles the pending edits: it asks if the row differs and stores if it is the
    // same. Edits still there afterwards mean that nothing was stored, and the answer is false.
    SelectRow(row);
    return !PaneHoldsChanges();
}

void CItemList::OnNew()
{
    if (!SaveIfDirty())
        return;
    // A record that could not be added leaves the pane empty: no other record may pass for it.
    if (m_pGrid->AppendRow() != 0)
        return;
    m_pGrid->setFocus();
    // The appended record is the last row: with 5 rows it is row 4.
    const long last = m_pGrid->GetNumberRows() - 1;
    m_pGrid->GotoRow(last);
    m_pGrid->RedrawRow(last);
    // The pane is loaded only once the data source stands on the new record; otherwise it stays as
    // SaveIfDirty left it, empty.
    if (m_pDataSource->MoveToRecord(last))
        ShowCurrentRecord();
}

void CItemList::OnDelete()
{
    m_pGrid->DeleteSelectedRows();
    // The pane's record may be among those deleted, so it is not kept.
    RefreshPane();
}

void CItemList::RedrawSelectedRows()
{
    // The enumeration yields cells and can name a row more than once; the set gives one redraw per
    // row, so columns 0 and 1 of row 4 count once.
    std::set<long> rows;
    int col = 0;
    long row = 0;
    // An answer of 0 means that a selected cell was found.
    for (int more = m_pGrid->EnumFirstSelected(&col, &row); more == 0;
         more = m_pGrid->EnumNextSelected(&col, &row))
        rows.insert(row);
    for (long r : rows)
        m_pGrid->RedrawRow(r);
}

void CItemList::ShowCurrentRecord()
{
    if (!m_pPane || !m_pDataSource)
        return;
    // Handed over at each load, since ClearFields detaches it and a requery can replace it. The
    // data source must already stand on the wanted row.
    m_pPane->SetRecordset(m_pDataSource->GetRecordset());
    m_pPane->LoadFromRecord();
}

void CItemList::RefreshPane()
{
    // Refreshing means emptying: the pane shows a record again only after ShowCurrentRecord.
    if (m_pPane)
        m_pPane->ClearFields();
}

// ---- layout ---------------------------------------------------------------------------------

bool CItemList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pScroll->viewport() && event->type() == QEvent::Resize)
        LayoutToViewport();
    return CView::eventFilter(watched, event);
}

// The form is at least the template's size (the view scrolls when it is smaller) and is laid
// out for the client area the user sees.
void CItemList::LayoutToViewport()
{
    // Before OnInitialUpdate the margins are not measured. The second flag stops resize events
    // caused by the form's own resizing from starting a nested layout.
    if (!m_bInitialized || m_bLayingOut)
        return;
    m_bLayingOut = true;
    // Resizing the form may show or hide a scroll bar, which changes the client area again.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize client = m_pScroll->viewport()->size();
        Layout(client.width(), client.height());
        const QRect used = m_pForm->childrenRect();
        // right() and bottom() are the last pixels inside, hence the + 1: a right of 599 needs 599
        // + 1 + 2 = 602 pixels.
        const QSize needed =
            DialogUnitSize(m_pForm->font(), kFormWidth, kFormHeight)
                .expandedTo(QSize(used.right() + 1 + kEdge, used.bottom() + 1 + kEdge))
                .expandedTo(client);
        m_pForm->resize(needed);
        // An unchanged viewport means the layout fits. Otherwise the next pass takes the new size;
        // the limit of three keeps a scroll bar that comes and goes from looping without end.
        if (m_pScroll->viewport()->size() == client)
            break;
    }
    m_bLayingOut = false;
}

void CItemList::Layout(int w, int h)
{
    m_clientSize = QSize(w, h);
    const int paneWidth = m_pPane ? m_pPane->width() : 0;
    // With a pane 280 wide, a client width of 700 gives 700 - 280 - 40 = 380; below 590 the grid
    // stays at 270 and the form scrolls.
    const int gridWidth = w < paneWidth + 310 ? 270 : w - paneWidth - 40;
    // The grid's bottom edge is at h + 8 minus the margin, but not above 376. With h 500, margin
    // 70 and top 10 the height is the larger of 428 and 366.
    const int gridHeight = qMax(h + 8 - m_nBottomMargin - m_nTopOffset, 376 - m_nTopOffset);
    m_pGrid->setGeometry(kGridLeft, m_nTopOffset, gridWidth, gridHeight);
    const int gridBottom = m_nTopOffset + gridHeight;
    if (m_pPane)
        m_pPane->move(kGridLeft + gridWidth + 2, m_pPane->y());
    // Needs the width the grid was given above.
    m_pGrid->ApplyColumnProportions();

    const int editTop = gridBottom + kGap;
    m_pLookupEdit->move(m_pLookupEdit->x(), editTop);
    // Centres the label on the edit's height.
    m_pLookupLabel->move(m_pLookupLabel->x(),
                         editTop + (m_pLookupEdit->height() - m_pLookupLabel->height()) / 2);
    const int buttonTop = editTop + m_pLookupEdit->height() + kGap;
    m_pFind->move(m_pFind->x(), buttonTop);
    m_pNew->move(m_pNew->x(), buttonTop);
}
