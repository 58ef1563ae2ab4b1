/*
 * Runs the time entry list: it turns the filter members into a selection, opens the data source
 * with it, fills the grid and keeps the count and hours in step. Search, the date presets, a new
 * sort column and a successful purge all end in RefreshList(true), which rebuilds m_selection. The
 * totals, Purge and Copy to Excel take GetSelectionCondition(), so they work on what is listed.
 * OnInitialUpdate() has to run first, since it attaches the grid and loads the first list.
 */
#include "ui/overviews/TimeOverview.h"

#include "core/CopyToExcel.h"
#include "core/DaoErrorText.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "core/TimeListPurge.h"
#include "core/TimeListTotals.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/dialogs/PurgeConfirmDlg.h"
#include "ui/entry/TimeEntryDlg.h"
#include "ui/framework/AcceleratorTable.h"
#include "ui/grids/TimeCUGDataSource.h"
#include "ui/grids/TimeGrid.h"

#include "hvgrid/GridCell.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>

namespace {

// A wait cursor for the length of a scope.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, so each set needs exactly one restore; a copy would restore
    // twice.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A null or invalid document date becomes nullopt, the members' form of "no date".
std::optional<QDate> documentDate(const hvdb::OleDate &value)
{
    const QDate d = value.date();
    if (value.isNull() || !d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

CTimeOverview::CTimeOverview(QWidget *parent)
    : CView(parent), m_lCategoryId(hvdb::kNoId),
      m_pDataSource(std::make_unique<CTimeCUGDataSource>())
{
    CreateControls();
    RegisterCommands();
    CAcceleratorTable::Attach(this, IDR_OVERVIEW_ACCEL, this);
}

// A child widget left to the base class destructor would be deleted only after the members,
// m_pDataSource among them, hence the explicit delete.
CTimeOverview::~CTimeOverview()
{
    CAcceleratorTable::Detach(this);
    // The grid goes before its source.
    delete m_pGrid;
    m_pGrid = nullptr;
}

void CTimeOverview::RegisterCommands()
{
    OnCommand(IDC_SEARCH, [this] { OnSearch(); });
    OnCommand(IDC_PURGE, [this] { OnPurge(); });
    // The grid takes the focus first, so typing goes to the grid and not to the button or field
    // used before.
    OnCommand(ID_EDIT_NEW, [this] {
        m_pGrid->setFocus();
        m_pGrid->RunCommand(ID_EDIT_NEW);
    });
    OnCommand(ID_EDIT_OPEN, [this] { m_pGrid->RunCommand(ID_EDIT_OPEN); });
    OnCommand(ID_EDIT_DELETE, [this] { m_pGrid->RunCommand(ID_EDIT_DELETE); });
    OnCommand(ID_SELECT_ALL, [this] { m_pGrid->SelectAll(); });
    OnCommand(ID_APPLY_OR_PICK, [this] { OnApplyOrPick(); });
    // One handler serves all the presets, which relies on their ids lying between these two; the
    // id tells it which was picked.
    OnCommandRange(ID_DATE_TODAY, ID_DATE_ALL, [this](int id) { OnDatePreset(id); });
    OnCommand(ID_PRIVATE_REQUERY, [this] { RefreshList(true); });
    OnCommand(ID_TOOLS_COPY_TO_EXCEL, [this] { OnCopyToExcel(); });
    OnCommand(ID_TOOLS_QB_READ_LIST, [this] { OnQuickbooksImport(); });
    OnCommand(ID_TOOLS_QB_TIMER_EXPORT, [this] { OnQuickbooksExport(); });
    OnCommand(ID_TOOLS_TIMESLIPS_EXPORT, [this] { OnTimeslipsExport(); });
}

void CTimeOverview::OnInitialUpdate()
{
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    WaitCursor wait;
    SetLabelTexts();
    m_pGrid->AttachGrid(this, IDC_TIME_GRID);
    // The range comes from the document, where Search and the presets leave it, so a newly opened
    // view starts with the dates last used.
    if (g_pDoc) {
        m_dtBeginDate = documentDate(g_pDoc->m_dtBeginDate);
        m_dtEndDate = documentDate(g_pDoc->m_dtEndDate);
    }
    // RefreshList() filters by the members and not by the controls, so the band is filled from the
    // same members to agree with the first list.
    WriteMembersToControls();
    m_nButtonTypeId = m_pGrid->AddCellType(&m_buttonType);
    GridCell cell;
    m_pGrid->GetGridDefault(&cell);
    cell.SetBorderColor(QPen(QColor(128, 128, 128), 1));
    m_pGrid->SetGridDefault(&cell);
    const QScreen *shown = screen();
    // A screen with 8 bits of colour or fewer gets plain cyan for the alternate rows; others, or
    // no known screen, get pale yellow.
    m_pGrid->SetAlternateRowColor(shown && shown->depth() <= 8 ? QColor(0, 255, 255)
                                                               : QColor(255, 255, 180));
    m_pGrid->SetNumberCols(0);
    RefreshList(true);
    LayOut();
    m_pDatesButton->setMenu(m_pDatesMenu);
}

// ---- the list -------------------------------------------------------------------------------

TimeSelection CTimeOverview::GetSelectionCondition() const
{
    // The written ids are added at each call and not kept in m_selection, so the result can grow
    // between two queries.
    return CTimeListFilter::WithShownIds(m_selection, m_pDataSource->WrittenIds());
}

CTimeListFilter CTimeOverview::CurrentFilter() const
{
    CTimeListFilter filter;
    filter.m_strClientName = m_strClientName;
    filter.m_strClientCode = m_strClientCode;
    filter.m_strProject = m_strProject;
    filter.m_strActivity = m_strActivity;
    filter.m_lCategoryId = m_lCategoryId;
    filter.m_begin = m_dtBeginDate;
    filter.m_end = m_dtEndDate;
    // Read afresh at each build, which is why ID_PRIVATE_REQUERY needs no more than
    // RefreshList(true).
    filter.TakeDisplayFilters();
    return filter;
}

// With newQuery the selection is rebuilt, the source reopened and the grid returned to the first
// row. Without it the same query runs again and the scroll position is kept, which suits a change
// to a listed entry.
void CTimeOverview::RefreshList(bool newQuery)
{
    // Read before the rows are cleared, because the position is lost with them.
    const long top = m_pGrid->GetTopRow();
    m_pGrid->SetNumberRows(0);
    if (newQuery) {
        // Index 0 means that no source is attached. Resetting it here keeps a failed Open() from
        // causing a second removal next time.
        if (m_nDataSourceIndex > 0) {
            m_pGrid->RemoveDataSource(m_nDataSourceIndex);
            m_nDataSourceIndex = 0;
        }
        m_selection = CurrentFilter().Build();
        const QString sql =
            CTimeListFilter::ListSelect(m_selection.where, CTimeListFilter::OrderBy(m_nSortCol));
        if (m_pDataSource->Open(sql, m_selection.params) != 0)
            return; // reported; the grid stays empty, the totals keep their texts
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

void CTimeOverview::RecountTotals()
{
    if (!m_pDataSource->IsOpen())
        return;
    // The members are assigned only after Count() returns, so an exception leaves the previous
    // figures in place and on screen.
    try {
        const CTimeListTotals totals =
            CTimeListTotals::Count(GetSelectionCondition(), TestSeam::Now());
        m_nCount = totals.m_nCount;
        m_dHours = totals.m_dHours;
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeOverview::RecountTotals() %d: %s\n", e), MB_ICONSTOP);
        return;
    }
    ShowTotals();
}

// Adjusts the shown figure without a query; a negative n lowers it.
void CTimeOverview::AddToCount(long n)
{
    m_nCount += n;
    ShowTotals();
}

void CTimeOverview::AddToHours(double hours)
{
    m_dHours += hours;
    ShowTotals();
}

void CTimeOverview::SortOnColumn(int col)
{
    if (col == CTimeCUGDataSource::ColTotal) {
        AfxMessageBox(LoadString(IDS_CANNOT_SORT));
        return;
    }
    // Choosing the current column again does nothing, so it does not reverse the order. Negative
    // columns, which are not data columns, are ignored too.
    if (col == m_nSortCol || col < 0)
        return;
    m_nSortCol = col;
    RefreshList(true);
}

int CTimeOverview::OpenTimeEntry(std::int32_t timeId, long)
{
    // IDOK (something was written): the grid requeries and returns to the row, and the totals
    // are recounted; IDC_DELETE: the grid deletes the row with its mark.
    return CTimeEntryDlg::EditEntry(this, timeId);
}

// ---- the commands -----------------------------------------------------------------------------

void CTimeOverview::OnSearch()
{
    // When a date cannot be read, the members and the list stay as they were.
    if (!ReadControlsIntoMembers())
        return;
    if (g_pDoc) {
        g_pDoc->m_dtBeginDate = hvdb::OleDate::fromDate(*m_dtBeginDate);
        g_pDoc->m_dtEndDate = hvdb::OleDate::fromDate(*m_dtEndDate);
    }
    RefreshList(true);
}

void CTimeOverview::OnDatePreset(int command)
{
    hvdb::OleDate begin;
    hvdb::OleDate end;
    SetDateRangeFromCommand(begin, end, command, TestSeam::Now().toDateTime());
    m_dtBeginDate = begin.date();
    // Shown with the end day included; Search then lists exactly the preset's days.
    m_dtEndDate = CTimeListFilter::ShownEndOfPreset(end.date());
    // The band is rewritten from the members without being read first, so texts typed since the
    // last Search are replaced by those the list really uses.
    WriteMembersToControls();
    if (g_pDoc) {
        g_pDoc->m_dtBeginDate = hvdb::OleDate::fromDate(*m_dtBeginDate);
        g_pDoc->m_dtEndDate = hvdb::OleDate::fromDate(*m_dtEndDate);
    }
    RefreshList(true);
}

void CTimeOverview::OnPurge()
{
    CPurgeConfirmDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    try {
        PurgeTimeList(GetSelectionCondition(), g_lUserId);
    } catch (const hvdb::CDaoException &e) {
        // After a failed purge the list is not queried again and keeps its rows.
        AfxMessageBox(DaoErrorText("CTimeOverview::OnPurge() %d: %s\n", e), MB_ICONSTOP);
        return;
    }
    RefreshList(true);
}

void CTimeOverview::OnCopyToExcel()
{
    if (!g_pDoc)
        return;
    CopyTimeReportToExcel(g_pDoc->m_db.GetName(),
                          CTimeListFilter::ExcelSelect(GetSelectionCondition().literalWhere,
                                                       CTimeListFilter::OrderBy(m_nSortCol)));
}

void CTimeOverview::OnApplyOrPick()
{
    ForwardCommandToFocusedEdit(ID_APPLY_OR_PICK);
}
