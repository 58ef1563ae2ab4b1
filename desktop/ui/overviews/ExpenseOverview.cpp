/*
 * Runs the expense list: the filter members become a selection, the selection opens the data
 * source, and the grid takes its shape from that source. Search and the date presets change the
 * members first and then call RefreshList, which also recounts the totals. Totals and purge share
 * one condition, built from the last selection and the ids the data source has written. The date
 * range is read from the document at start-up and handed back when a search or preset sets it.
 */
#include "ui/overviews/ExpenseOverview.h"

#include "core/DaoErrorText.h"
#include "core/DateHelpers.h"
#include "core/ExpenseListFilter.h"
#include "core/ExpenseListPurge.h"
#include "core/ExpenseListTotals.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "resources/CommandIds.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/dialogs/PurgeConfirmDlg.h"
#include "ui/entry/ExpenseEntryDlg.h"
#include "ui/framework/AcceleratorTable.h"
#include "ui/grids/ExpenseCUGDataSource.h"
#include "ui/grids/ExpenseGrid.h"

#include "hvgrid/GridCell.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>

namespace {

// A wait cursor for the length of a scope.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so this call must be matched by exactly one restore,
    // also when the scope is left early.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single set.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A null or invalid date becomes nullopt, so a range read from the document holds real days or
// nothing.
std::optional<QDate> documentDate(const hvdb::OleDate &value)
{
    const QDate d = value.date();
    if (value.isNull() || !d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

CExpenseOverview::CExpenseOverview(QWidget *parent)
    : CView(parent), m_pDataSource(std::make_unique<CExpenseCUGDataSource>())
{
    CreateControls();
    RegisterCommands();
    CAcceleratorTable::Attach(this, IDR_OVERVIEW_ACCEL, this);
}

// The data source is a member and is destroyed right after this body, while child widgets would go
// only later, in the QWidget destructor. The grid is therefore deleted by hand, after its edit has
// ended with both still alive.
CExpenseOverview::~CExpenseOverview()
{
    // What is typed in a cell is stored as when the focus leaves it.
    m_pGrid->EndEdit(true);
    CAcceleratorTable::Detach(this);
    // The grid goes before its source.
    delete m_pGrid;
    m_pGrid = nullptr;
}

void CExpenseOverview::RegisterCommands()
{
    OnCommand(IDC_SEARCH, [this] { OnSearch(); });
    OnCommand(IDC_EXPENSE_PURGE, [this] { OnPurge(); });
    OnCommand(ID_EDIT_NEW, [this] { OnNewEntry(ID_EDIT_NEW); });
    OnCommand(ID_FILE_NEW_AUTOLOG_ENTRY, [this] { OnNewEntry(ID_FILE_NEW_AUTOLOG_ENTRY); });
    OnCommand(ID_EDIT_OPEN, [this] { m_pGrid->RunCommand(ID_EDIT_OPEN); });
    OnCommand(ID_EDIT_DELETE, [this] { m_pGrid->RunCommand(ID_EDIT_DELETE); });
    OnCommand(ID_SELECT_ALL, [this] { m_pGrid->SelectAll(); });
    OnCommand(ID_APPLY_OR_PICK, [this] { OnApplyOrPick(); });
    OnCommandRange(ID_DATE_TODAY, ID_DATE_ALL, [this](int id) { OnDatePreset(id); });
    OnCommand(ID_PRIVATE_REQUERY, [this] { OnPrivateRequery(); });
    OnCommand(ID_TOOLS_QIF_EXPORT, [this] { OnQifExport(); });
    OnCommand(ID_TOOLS_TIMESLIPS_EXPORT, [this] { OnTimeslipsExport(); });
    OnCommand(ID_TOOLS_COPY_TO_EXCEL, [this] { OnCopyToExcel(); });
}

void CExpenseOverview::OnInitialUpdate()
{
    // A second call must not attach the grid or add the button cell type again.
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    WaitCursor wait;
    SetLabelTexts();
    m_pGrid->AttachGrid(this, IDC_EXPENSE_GRID);
    if (g_pDoc) {
        m_dtBeginDate = documentDate(g_pDoc->m_dtBeginDate);
        m_dtEndDate = documentDate(g_pDoc->m_dtEndDate);
    }
    WriteMembersToControls();
    m_nButtonTypeId = m_pGrid->AddCellType(&m_buttonType);
    // The default cell is read, changed and written back, so its other settings survive the new
    // border colour.
    GridCell cell;
    m_pGrid->GetGridDefault(&cell);
    cell.SetBorderColor(QPen(QColor(128, 128, 128), 1));
    m_pGrid->SetGridDefault(&cell);
    const QScreen *shown = screen();
    // Screens of 8 bits or fewer, at most 256 colours, get yellow stripes; others, or no known
    // screen, get pale blue.
    m_pGrid->SetAlternateRowColor(shown && shown->depth() <= 8 ? QColor(255, 255, 128)
                                                               : QColor(230, 240, 255));
    m_pGrid->SetNumberCols(0);
    RefreshList(true);
    LayOut();
    m_pDatesButton->setMenu(m_pDatesMenu);
}

// ---- the list -------------------------------------------------------------------------------

ListSelection CExpenseOverview::GetSelectionCondition() const
{
    // Totals and purge both take their condition from here, so they cover the same entries.
    return WithShownIds(m_selection, "tblExpense.ExpenseId", m_pDataSource->WrittenIds());
}

// With newQuery the filter and SQL are built afresh and the grid goes to its first row; without it
// the open query is read again and the scroll position is kept.
void CExpenseOverview::RefreshList(bool newQuery)
{
    // Must be read before the rows are dropped on the next line, or the position to restore would
    // be lost.
    const long top = m_pGrid->GetTopRow();
    m_pGrid->SetNumberRows(0);
    if (newQuery) {
        CExpenseListFilter filter;
        filter.m_strClientName = m_strClientName;
        filter.m_strClientCode = m_strClientCode;
        filter.m_strAccount = m_strAccount;
        filter.m_strPayee = m_strPayee;
        filter.m_strTrip = m_strTrip;
        filter.m_begin = m_dtBeginDate;
        filter.m_end = m_dtEndDate;
        filter.TakeDisplayFilters();
        m_selection = filter.Build();
        const QString sql = CExpenseListFilter::ListSelect(m_selection.where,
                                                           CExpenseListFilter::OrderBy(m_nSortCol));
        if (m_pDataSource->Open(sql, m_selection.params) != 0)
            return; // reported; the grid stays empty, the totals keep their texts
        // The same source is registered anew after each successful open, so its earlier
        // registration is removed first; only an index above 0 counts as one.
        if (m_nDataSourceIndex > 0)
            m_pGrid->RemoveDataSource(m_nDataSourceIndex);
        m_nDataSourceIndex = m_pGrid->AddDataSource(m_pDataSource.get());
        m_pGrid->SetDefDataSource(m_nDataSourceIndex);
    } else {
        m_pDataSource->Requery();
    }
    m_pGrid->ShapeFromDataSource();
    SetUpColumns();
    if (newQuery)
        m_pGrid->GotoRow(0);
    else
        m_pGrid->SetTopRow(top);
    m_pGrid->RedrawAll();
    RecountTotals();
    m_pGrid->RememberColumnProportions();
}

void CExpenseOverview::RecountTotals()
{
    if (!m_pDataSource->IsOpen())
        return;
    try {
        // The members are assigned only after Count has returned, so a database error leaves the
        // previous count and total in place.
        const CExpenseListTotals totals = CExpenseListTotals::Count(GetSelectionCondition());
        m_nCount = totals.m_nCount;
        m_dTotal = totals.m_dTotal;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseOverview::RecountTotals() %d: %s\n", e), MB_ICONSTOP);
        return;
    }
    ShowTotals();
}

// Adjusts the shown figure without a query; the next successful recount replaces it.
void CExpenseOverview::AddToCount(long n)
{
    m_nCount += n;
    ShowTotals();
}

void CExpenseOverview::AddToTotal(double amount)
{
    m_dTotal += amount;
    ShowTotals();
}

void CExpenseOverview::SortOnColumn(int col)
{
    // The column already sorted on is ignored, not reversed, which also saves a query.
    if (col == m_nSortCol || col < 0)
        return;
    m_nSortCol = col;
    RefreshList(true);
}

int CExpenseOverview::OpenExpenseEntry(std::int32_t expenseId, long)
{
    return CExpenseEntryDlg::EditEntry(this, expenseId);
}

// ---- the commands -----------------------------------------------------------------------------

void CExpenseOverview::OnSearch()
{
    ReadControlsIntoMembers();
    // The document takes the range only when both ends are set; with one missing it keeps its
    // former pair.
    if (g_pDoc && m_dtBeginDate && m_dtEndDate) {
        g_pDoc->m_dtBeginDate = hvdb::OleDate::fromDate(*m_dtBeginDate);
        g_pDoc->m_dtEndDate = hvdb::OleDate::fromDate(*m_dtEndDate);
    }
    RefreshList(true);
}

void CExpenseOverview::OnDatePreset(int command)
{
    hvdb::OleDate begin;
    hvdb::OleDate end;
    SetDateRangeFromCommand(begin, end, command, TestSeam::Now().toDateTime());
    m_dtBeginDate = begin.date();
    // Shown as the preset's last day: the list takes the days up to it, so that a preset ends
    // before the next period's first day.
    m_dtEndDate = ShownEndOfPreset(end.date());
    // OnSearch reads the controls back into the members, so without this a later search would
    // bring back the old range.
    WriteMembersToControls();
    if (g_pDoc) {
        g_pDoc->m_dtBeginDate = hvdb::OleDate::fromDate(*m_dtBeginDate);
        g_pDoc->m_dtEndDate = hvdb::OleDate::fromDate(*m_dtEndDate);
    }
    RefreshList(true);
}

void CExpenseOverview::OnNewEntry(int command)
{
    m_pGrid->setFocus();
    m_pGrid->RunCommand(command);
}

void CExpenseOverview::OnPrivateRequery()
{
    m_pGrid->SetNumberRows(0);
    // A full new query is needed because the display filters are taken up only while the filter is
    // being built.
    RefreshList(true);
}

void CExpenseOverview::OnPurge()
{
    CPurgeConfirmDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    try {
        // Uses the selection of the last refresh: filter text typed since then without a search
        // does not change what is purged. On an error the list is left as it was.
        PurgeExpenseList(GetSelectionCondition(), g_lUserId);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CExpenseOverview::OnPurge() %d: %s\n", e), MB_ICONSTOP);
        return;
    }
    RefreshList(true);
}

void CExpenseOverview::OnApplyOrPick()
{
    ForwardCommandToFocusedEdit(ID_APPLY_OR_PICK);
}
