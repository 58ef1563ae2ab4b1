/*
 * Turns mouse, menu and button events of the time grid into changes of time entries. Button cells
 * open a dialog and write its result through m_pSource, while menu commands pass through
 * RunCommand to a method for each task. Timer and handheld changes are made on a separate
 * CTimeEntry, after which the source is told with NoteWritten. Once something has changed, the
 * owner is asked to adjust its count or hours, recount its totals or refresh the list.
 */
#include "ui/grids/TimeGrid.h"

#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/SyncMarkSnapshot.h"
#include "core/TestSeam.h"
#include "core/TimeEntry.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/F2SelectDlg.h"
#include "ui/dialogs/SelectTimeDlg.h"
#include "ui/grids/TimeCUGDataSource.h"
#include "ui/grids/TimeGridOwner.h"

#include "hvgrid/GridButtonType.h"

#include <algorithm>

namespace {

constexpr int kReferenceLimit = 255;

// The stored look-up queries of the button columns 2, 3 and 4, and the field each writes.
struct PickColumn {
    const char *query;
    const char *field;
};
// Indexed by column minus ColClient, so the rows must keep the order of the columns: ColProject
// (3) gives index 1, the project query.
const PickColumn kPickColumns[] = {
    {"qryGetClientsLike", "ClientId"},
    {"qryGetProjectPopup", "ProjectId"},
    {"qryGetActivitiesLike", "ActivityId"},
};

void reportFailure(const char *format, const hvdb::CDaoException &e)
{
    AfxMessageBox(DaoErrorText(format, e), MB_ICONSTOP);
}

// A value of a date field, or `fallback` when it is NULL.
hvdb::OleDate dateOr(const hvdb::Value &value, const hvdb::OleDate &fallback)
{
    return value.isNull() ? fallback : value.toDate();
}

} // namespace

CTimeGrid::CTimeGrid(QWidget *parent) : CEntryGrid(parent, QColor(255, 255, 180)) {}

CTimeGrid::~CTimeGrid() = default;

void CTimeGrid::paintEvent(QPaintEvent *event)
{
    GridControl::paintEvent(event);
    // Traced once, at the first paint with columns; a paint of the still empty grid does not use
    // up the flag.
    if (!m_bPainted && GetNumberCols() > 0) {
        m_bPainted = true;
        TestSeam::Trace(QStringLiteral("time grid painted %1").arg(GetNumberRows()));
    }
}

// The base class reaches the owner and the source through this method and the next. Both are null
// until SetOwner and SetTimeSource are called, and the grid deletes neither.
CEntryGridOwner *CTimeGrid::EntryOwner() const
{
    return m_pOwner;
}

CDaoCUGDataSource *CTimeGrid::EntrySource() const
{
    return m_pSource;
}

// ---- mouse and keyboard -------------------------------------------------------------------

void CTimeGrid::OnCellClick(int col, long, int updn)
{
    // The selection is dropped for every updn value, while an edit starts on the press (1) alone.
    ClearSelections();
    if (updn == 1
        && (col == CTimeCUGDataSource::ColDate || col == CTimeCUGDataSource::ColReference
            || col == CTimeCUGDataSource::ColTotal))
        StartEdit();
}

void CTimeGrid::OnSideHeadingClick(long row, int updn, int keyFlags)
{
    // The heading is recessed on the press and raised on the release; everything after the redraw
    // belongs to the press only.
    GridCell heading;
    GetCell(-1, row, &heading);
    heading.SetBorder(updn ? GridCell::BorderRecessed : GridCell::BorderRaised);
    SetCell(-1, row, &heading);
    RedrawSideHeading();
    if (!updn)
        return;
    // With Ctrl held the press begins a drag and returns before the row is selected.
    if (keyFlags & KeyFlagControl) {
        StartDragDrop();
        return;
    }
    // A row is selected cell by cell over all columns. Nothing here clears rows selected earlier,
    // so they can add up.
    for (int col = 0; col < GetNumberCols(); ++col)
        Select(col, row);
    RedrawRow(row);
}

int CTimeGrid::OnEditBegin(int col, long)
{
    switch (col) {
    case CTimeCUGDataSource::ColDate:
    case CTimeCUGDataSource::ColTime:
        return 1;
    case CTimeCUGDataSource::ColReference:
        // The limit is set anew as each edit of the reference begins; the date column gets none
        // here.
        SetEditLimit(kReferenceLimit);
        return 1;
    default:
        return 0;
    }
}

int CTimeGrid::OnEditorSetup(int, long, unsigned *)
{
    return 1;
}

// ---- button cells ---------------------------------------------------------------------------

int CTimeGrid::OnCellTypeEvent(int col, long row, long type, long event)
{
    // The answer is 0 on every path, also after a dialog has run. The source is checked here
    // because OnSelectTime and OnPickItem use it unchecked.
    if (type != GridCell::TypeButton || event != GridButtonType::EventClick || !m_pSource)
        return 0;
    if (col == CTimeCUGDataSource::ColTime)
        OnSelectTime(row);
    else if (col >= CTimeCUGDataSource::ColClient && col <= CTimeCUGDataSource::ColActivity)
        OnPickItem(col, row);
    return 0;
}

void CTimeGrid::OnSelectTime(long row)
{
    // Both times are read before the dialog is built; if either read fails, the method ends
    // without showing it.
    hvdb::Value start;
    hvdb::Value end;
    if (m_pSource->GetRowField(row, QStringLiteral("StartTime"), &start) != 0
        || m_pSource->GetRowField(row, QStringLiteral("EndTime"), &end) != 0)
        return;
    // An entry without times yet starts from now.
    const hvdb::OleDate now = TestSeam::Now();
    CSelectTimeDlg dlg(window());
    dlg.m_dtStart = dateOr(start, now);
    // A missing end opens equal to the start, so the dialog begins with a span of zero. An entry
    // started at 9:00 without an end shows 9:00 twice.
    dlg.m_dtEnd = dateOr(end, dlg.m_dtStart);
    if (dlg.DoModal() != IDOK)
        return;
    // The end is written only after the start was stored, so a refused start leaves both old times
    // in place.
    if (m_pSource->SetRowField(row, QStringLiteral("StartTime"), hvdb::Value(dlg.m_dtStart)) == 0)
        m_pSource->SetRowField(row, QStringLiteral("EndTime"), hvdb::Value(dlg.m_dtEnd));
    // Done whether or not the writes succeeded, so that the row is drawn again from its present
    // values.
    RedrawRow(row);
    // The list's hours changed with the entry's length.
    if (m_pOwner)
        m_pOwner->RecountTotals();
}

void CTimeGrid::OnPickItem(int col, long row)
{
    // The index stays within the table only because OnCellTypeEvent passes on no column outside
    // ColClient to ColActivity.
    const PickColumn &pick = kPickColumns[col - CTimeCUGDataSource::ColClient];
    GridCell cell;
    GetCell(col, row, &cell);
    CF2SelectDlg dlg(window());
    dlg.m_strQuery = QLatin1String(pick.query);
    dlg.m_strDisplayField = QStringLiteral("Name");
    dlg.m_strParamName = QStringLiteral("strLike");
    // The cell's text becomes a prefix pattern: "Ab" searches for "Ab*", and an empty cell gives
    // "*", which matches any name.
    dlg.m_strPattern = cell.GetText() + QLatin1Char('*');
    // Projects are looked up with the row's client as filter; kNoId is passed when the entry has
    // no client.
    if (col == CTimeCUGDataSource::ColProject) {
        hvdb::Value client;
        m_pSource->GetRowField(row, QStringLiteral("ClientId"), &client);
        dlg.m_lFilterId = client.isNull() ? hvdb::kNoId : client.toLong();
    }
    if (dlg.DoModal() != IDOK)
        return;
    if (m_pSource->SetRowField(row, QLatin1String(pick.field), long(dlg.m_lResultId)) != 0)
        return;
    // Every row of the entry is read again, with the item's name.
    if (m_pOwner)
        m_pOwner->RefreshList(false);
}

// ---- context menu -----------------------------------------------------------------------------

int CTimeGrid::OnPopupOpen(int, long, int section)
{
    if (section == SectionCorner)
        return 1; // the menu built last
    // The menu is built afresh at each opening, as otherwise the items would pile up. The sections
    // get more or less of it: the top heading has New alone, and only cells have the timer
    // commands.
    EmptyMenu();
    AddMenuItem(ID_EDIT_NEW, LoadString(IDS_MENU_NEW));
    if (section == SectionTopHeading)
        return 1;
    AddMenuItem(ID_EDIT_OPEN, LoadString(IDS_MENU_OPEN));
    AddMenuItem(ID_EDIT_DELETE, LoadString(IDS_MENU_DELETE));
    AddMenuSeparator();
    if (section == SectionCells) {
        AddMenuItem(ID_TIMER_ON, LoadString(IDS_TIMER_ON));
        AddMenuItem(ID_TIMER_OFF, LoadString(IDS_TIMER_OFF));
        AddMenuSeparator();
    }
    AddMenuItem(ID_SET_HANDHELD, LoadString(IDS_SET_HANDHELD));
    AddMenuItem(ID_CLEAR_HANDHELD, LoadString(IDS_CLEAR_HANDHELD));
    return 1;
}

void CTimeGrid::RunCommand(int command)
{
    // This one check covers the command methods below, which use m_pSource without testing it.
    if (!m_pSource)
        return;
    switch (command) {
    case ID_EDIT_NEW:
        OnNew();
        break;
    case ID_EDIT_OPEN:
        OnOpen();
        break;
    case ID_EDIT_DELETE:
        OnDelete();
        break;
    case ID_TIMER_ON:
    case ID_TIMER_OFF:
        OnTimer(command == ID_TIMER_ON);
        break;
    case ID_SET_HANDHELD:
    case ID_CLEAR_HANDHELD:
        OnHandheld(command == ID_SET_HANDHELD);
        break;
    default:
        break;
    }
}

// ---- the commands -------------------------------------------------------------------------

void CTimeGrid::OnNew()
{
    setFocus();
    if (AppendRow() != 0)
        return;
    // The appended record is taken to be the last row. It has no times yet, so the owner's count
    // changes but not its hours.
    GotoRow(GetNumberRows() - 1);
    if (m_pOwner)
        m_pOwner->AddToCount(1);
}

void CTimeGrid::OnOpen()
{
    long row = 0;
    std::int32_t timeId = hvdb::kNoId;
    if (!m_pOwner || !FirstSelectedEntry(&row, &timeId))
        return;
    hvdb::Value syncId;
    m_pSource->GetRowField(row, QStringLiteral("SyncId"), &syncId);
    // Taken before the dialog opens, because the dialog may write a mark of its own. If DeleteRow
    // then fails, Restore brings back the state held here.
    const std::optional<CSyncMarkSnapshot> mark =
        CSyncMarkSnapshot::Take(syncId.isNull() ? hvdb::kNoId : syncId.toLong());
    const int result = m_pOwner->OpenTimeEntry(timeId, row);
    if (result == IDOK) {
        m_pOwner->RefreshList(false);
        GotoRow(row);
    } else if (result == IDC_DELETE) {
        // Read before the deletion, since afterwards this row number no longer stands for the
        // entry.
        const double hours = ShownHours(row);
        if (DeleteRow(row) == 0) {
            m_pOwner->AddToCount(-1);
            m_pOwner->AddToHours(-hours);
        } else if (mark) {
            // A mark the dialog wrote itself goes with the failed deletion.
            try {
                mark->Restore();
            } catch (const hvdb::CDaoException &e) {
                reportFailure("CTimeGrid::OnOpen() %d: %s\n", e);
            }
        }
    }
}

// Works from the displayed text and not from the stored times, so the hours taken off the total
// are the ones the user saw. In H:MM form "-1:30" becomes 1 + 30 / 60 = 1.5 and is returned as
// -1.5.
double CTimeGrid::ShownHours(long row)
{
    GridCell cell;
    GetCell(CTimeCUGDataSource::ColTotal, row, &cell);
    QString text = cell.GetText().trimmed();
    // The sign is kept apart because "-0:30" would lose it when its hour part is read as an
    // integer.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    double hours = 0.0;
    if (g_bTimeAsDecimal) {
        GridCell plain;
        plain.SetText(text);
        hours = plain.GetNumber();
        return negative ? -hours : hours;
    }
    // Text without a colon, such as an empty Total, counts as 0 hours.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        hours = text.left(colon).toInt() + text.mid(colon + 1).toInt() / 60.0;
    return negative ? -hours : hours;
}

void CTimeGrid::OnTimer(bool on)
{
    long row = 0;
    std::int32_t timeId = hvdb::kNoId;
    if (!FirstSelectedEntry(&row, &timeId))
        return;
    CTimeEntry entry;
    if (!entry.Create(timeId, true))
        return;
    // 1 means that the entry itself changed and its row can be redrawn; 2 means that the timer
    // runs on a new entry, which needs a refreshed list. Stopping always gives 1.
    int result = 0;
    try {
        // A running timer is not started again (its time would be lost), nor a stopped one
        // stopped (its end would move to now).
        if (entry.IsTimerOn() == on)
            return;
        if (on) {
            result = entry.StartTimer();
        } else {
            entry.StopTimer();
            result = 1;
        }
    } catch (const hvdb::CDaoException &e) {
        reportFailure("CTimeGrid::OnTimer() %d: %s\n", e);
        return;
    }
    // The change went through CTimeEntry and not through the source, so the source has to be told
    // which entry was written.
    m_pSource->NoteWritten(timeId);
    if (result == 1) {
        RedrawRow(row);
        if (m_pOwner)
            m_pOwner->RecountTotals();
    } else if (result == 2 && m_pOwner) {
        // The new entry the timer now runs on is listed with the one it was made from.
        m_pOwner->RefreshList(false);
    }
}

void CTimeGrid::OnHandheld(bool on)
{
    std::vector<long> rows = SelectedRows();
    if (rows.size() > 1)
        std::reverse(rows.begin(), rows.end());
    for (const long row : rows) {
        // -1 marks a row without an entry, which is skipped.
        const long timeId = m_pSource->GetRowEntryId(row);
        if (timeId == -1)
            continue;
        CTimeEntry entry;
        if (!entry.Create(std::int32_t(timeId), true))
            continue;
        // Each entry has its own edit and its own error handling, so a failure cancels that edit,
        // is reported and lets the loop go on with the remaining rows.
        try {
            entry.BeginEdit();
            entry.SetHH(on);
            if (!entry.Update())
                entry.CancelEdit();
        } catch (const hvdb::CDaoException &e) {
            entry.CancelEdit();
            reportFailure("CTimeGrid::OnHandheld() %d: %s\n", e);
        }
        m_pSource->NoteWritten(std::int32_t(timeId));
    }
    if (rows.size() > 1)
        ClearSelections();
    // With g_nRecordOrigin 1, clearing the mark takes entries out of the list, and with 2 setting
    // it does. The list is then read again; in the other cases the rows stay and are only
    // repainted.
    const bool leavesView = (g_nRecordOrigin == 1 && !on) || (g_nRecordOrigin == 2 && on);
    if (leavesView && m_pOwner) {
        SetNumberRows(0);
        m_pOwner->RefreshList(false);
    } else {
        InvalidateCells();
        RedrawAll();
        // Saving applied the user's rounding.
        if (m_pOwner)
            m_pOwner->RecountTotals();
    }
}
