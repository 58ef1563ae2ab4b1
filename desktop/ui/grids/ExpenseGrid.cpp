/*
 * Handles what the user does in the expense grid: editing cells, picking look-up items, the
 * context menu and its commands. Menu items and double clicks arrive in RunCommand, which checks
 * the source once for the handlers behind it. Changes go through the data source, except the
 * handheld mark, which is written through a CExpenseEntry. The owner is then told to recount,
 * adjust its figures or read the list again, and it may be absent, so it is tested before use.
 */
#include "ui/grids/ExpenseGrid.h"

#include "core/DaoErrorText.h"
#include "core/ExpenseEntry.h"
#include "core/ExpenseListTotals.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/controls/F2SelectDlg.h"
#include "ui/grids/ExpenseCUGDataSource.h"
#include "ui/grids/ExpenseGridOwner.h"

#include "hvgrid/GridButtonType.h"

#include <algorithm>

namespace {

constexpr int kPurposeLimit = 255;

// The stored look-up queries of the button columns 1, 2 and 3, and the field each writes.
struct PickColumn {
    const char *query;
    const char *field;
};
// In the order of grid columns 1 to 3, since OnPickItem indexes it by column: ColPayee (3) takes
// index 2, the vendor query and VendorId.
const PickColumn kPickColumns[] = {
    {"qryGetExpenseTypesLike", "ExpenseTypeId"},
    {"qryGetPaidBysLike", "PaidById"},
    {"qryGetVendorsLike", "VendorId"},
};

void reportFailure(const char *format, const hvdb::CDaoException &e)
{
    AfxMessageBox(DaoErrorText(format, e), MB_ICONSTOP);
}

} // namespace

CExpenseGrid::CExpenseGrid(QWidget *parent) : CEntryGrid(parent, QColor(230, 240, 255)) {}

CExpenseGrid::~CExpenseGrid()
{
    // The handler captures this grid, so a source that outlives the grid must not keep it.
    if (m_pSource)
        m_pSource->SetCellStoredHandler({});
}

void CExpenseGrid::SetExpenseSource(CExpenseCUGDataSource *source)
{
    // The old source is released before the pointer changes, otherwise its edits would still reach
    // this grid. Passing the same source again just installs the handler afresh.
    if (m_pSource)
        m_pSource->SetCellStoredHandler({});
    m_pSource = source;
    if (m_pSource)
        m_pSource->SetCellStoredHandler([this](int col) {
            // Only an amount changes the totals; date and purpose edits need no recount. The owner
            // is tested when the handler runs, so it may be set after the source.
            if (col == CExpenseCUGDataSource::ColAmount && m_pOwner)
                m_pOwner->RecountTotals();
        });
}

CEntryGridOwner *CExpenseGrid::EntryOwner() const
{
    return m_pOwner;
}

CDaoCUGDataSource *CExpenseGrid::EntrySource() const
{
    return m_pSource;
}

// ---- mouse and keyboard -------------------------------------------------------------------

void CExpenseGrid::OnCellClick(int col, long, int updn)
{
    // Acts on the press (updn 1) only. The look-up columns open no editor, as their cells are
    // changed through their buttons.
    if (updn != 1)
        return;
    ClearSelections();
    if (col == CExpenseCUGDataSource::ColDate || col == CExpenseCUGDataSource::ColPurpose
        || col == CExpenseCUGDataSource::ColAmount)
        StartEdit();
}

void CExpenseGrid::OnSideHeadingClick(long row, int updn, int keyFlags)
{
    if (!updn)
        return; // the release does nothing
    if (keyFlags & KeyFlagControl) {
        StartDragDrop();
        return;
    }
    for (int col = 0; col < GetNumberCols(); ++col)
        Select(col, row);
    GridCell heading;
    GetCell(-1, row, &heading);
    // The border follows the selection as it stands after the loop, read back from column 0, so
    // the heading looks pressed in exactly when its row is selected.
    heading.SetBorder(IsSelected(0, row) ? GridCell::BorderRecessed : GridCell::BorderRaised);
    SetCell(-1, row, &heading);
    RedrawSideHeading();
    RedrawRow(row);
}

int CExpenseGrid::OnEditBegin(int col, long)
{
    switch (col) {
    case CExpenseCUGDataSource::ColDate:
    case CExpenseCUGDataSource::ColAmount:
        return 1;
    case CExpenseCUGDataSource::ColPurpose:
        SetEditLimit(kPurposeLimit);
        return 1;
    // A typed key asks for an editor in whatever column is current (OnGridChar), so the look-up
    // columns are refused here.
    default:
        return 0;
    }
}

int CExpenseGrid::OnEditorSetup(int col, long, unsigned *styles)
{
    // Without horizontal scrolling a long purpose wraps onto further lines and stays visible while
    // it is typed.
    if (col == CExpenseCUGDataSource::ColPurpose)
        *styles = (*styles | EditMultiLine | EditAutoVScroll) & ~EditAutoHScroll;
    return 1;
}

// ---- button cells ---------------------------------------------------------------------------

int CExpenseGrid::OnCellTypeEvent(int col, long row, long type, long event)
{
    if (type != GridCell::TypeButton || event != GridButtonType::EventClick || !m_pSource)
        return 0;
    // The range check also keeps OnPickItem's array index within 0 to 2.
    if (col >= CExpenseCUGDataSource::ColExpenseType && col <= CExpenseCUGDataSource::ColPayee)
        OnPickItem(col, row);
    return 0;
}

void CExpenseGrid::OnPickItem(int col, long row)
{
    const PickColumn &pick = kPickColumns[col - CExpenseCUGDataSource::ColExpenseType];
    GridCell cell;
    GetCell(col, row, &cell);
    CF2SelectDlg dlg(window());
    dlg.m_strQuery = QLatin1String(pick.query);
    dlg.m_strDisplayField = QStringLiteral("Name");
    dlg.m_strParamName = QStringLiteral("strLike");
    // The cell's present text becomes a prefix pattern: "Tra" gives "Tra*", and an empty cell
    // gives "*".
    dlg.m_strPattern = cell.GetText() + QLatin1Char('*');
    if (dlg.DoModal() != IDOK)
        return;
    // Stores the id, not the name. When the write does not succeed the list is left as it is.
    if (m_pSource->SetRowField(row, QLatin1String(pick.field), long(dlg.m_lResultId)) != 0)
        return;
    // Every row of the expense is read again, with the item's name.
    if (m_pOwner)
        m_pOwner->RefreshList(false);
}

// ---- context menu -----------------------------------------------------------------------------

int CExpenseGrid::OnPopupOpen(int, long, int section)
{
    if (section == SectionCorner)
        return 1; // the menu built last
    // The menu grows by section and each return ends it: a top heading offers New only, a side
    // heading adds the entry commands, and a cell also gets the handheld pair.
    EmptyMenu();
    AddMenuItem(ID_EDIT_NEW, LoadString(IDS_MENU_NEW));
    if (section == SectionTopHeading)
        return 1;
    AddMenuItem(ID_FILE_NEW_AUTOLOG_ENTRY, LoadString(IDS_NEW_AUTOLOG_ENTRY));
    AddMenuItem(ID_EDIT_OPEN, LoadString(IDS_MENU_OPEN));
    AddMenuItem(ID_EDIT_DELETE, LoadString(IDS_MENU_DELETE));
    if (section == SectionSideHeading)
        return 1;
    AddMenuSeparator();
    AddMenuItem(ID_SET_HANDHELD, LoadString(IDS_SET_HANDHELD));
    AddMenuItem(ID_CLEAR_HANDHELD, LoadString(IDS_CLEAR_HANDHELD));
    return 1;
}

void CExpenseGrid::RunCommand(int command)
{
    // OnNew, RowTotal and FirstSelectedEntry use the source without a test of their own and rely
    // on this one.
    if (!m_pSource)
        return;
    switch (command) {
    case ID_EDIT_NEW:
    case ID_FILE_NEW_AUTOLOG_ENTRY:
        OnNew(command == ID_FILE_NEW_AUTOLOG_ENTRY);
        break;
    case ID_EDIT_OPEN:
        OnOpen();
        break;
    case ID_EDIT_DELETE:
        OnDelete();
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

void CExpenseGrid::OnNew(bool autoLog)
{
    setFocus();
    // The flag holds just for this one append and is cleared before the answer is looked at, so a
    // failed append cannot turn a later ordinary one into an automobile-log record.
    m_pSource->SetAppendAutoLog(autoLog);
    const int answer = AppendRow();
    m_pSource->SetAppendAutoLog(false);
    if (answer != 0)
        return;
    GotoRow(GetNumberRows() - 1);
    if (m_pOwner)
        m_pOwner->AddToCount(1);
}

void CExpenseGrid::OnOpen()
{
    long row = 0;
    std::int32_t expenseId = hvdb::kNoId;
    if (!m_pOwner || !FirstSelectedEntry(&row, &expenseId))
        return;
    const int result = m_pOwner->OpenExpenseEntry(expenseId, row);
    if (result == IDOK) {
        // Remembered before the refresh, which reshapes the grid, so that the user lands on the
        // same row number afterwards.
        const long current = GetCurrentRow();
        m_pOwner->RefreshList(false);
        GotoRow(current);
    } else if (result == IDC_DELETE) {
        // Must be taken before the delete, since afterwards the row number no longer stands for
        // this expense. The owner's count and total are then adjusted by the difference instead of
        // being recounted.
        const double total = RowTotal(row);
        if (DeleteRow(row) == 0) {
            m_pOwner->AddToCount(-1);
            m_pOwner->AddToTotal(-total);
        }
    }
}

double CExpenseGrid::RowTotal(long row)
{
    GridCell cell;
    GetCell(CExpenseCUGDataSource::ColAmount, row, &cell);
    hvdb::Value rate;
    m_pSource->GetRowField(row, QStringLiteral("ExchangeRate"), &rate);
    // A NULL rate is passed on as 0.0.
    return CExpenseListTotals::Converted(cell.GetNumber(), rate.isNull() ? 0.0 : rate.toDouble());
}

void CExpenseGrid::OnHandheld(bool on)
{
    long row = 0;
    std::int32_t expenseId = hvdb::kNoId;
    // Works on the first selected row only, however many are selected.
    if (!FirstSelectedEntry(&row, &expenseId))
        return;
    CExpenseEntry entry;
    if (!entry.Create(expenseId))
        return;
    try {
        entry.BeginEdit();
        entry.SetHH(on);
        if (!entry.Update())
            entry.CancelEdit();
    } catch (const hvdb::CDaoException &e) {
        entry.CancelEdit();
        reportFailure("CExpenseGrid::OnHandheld() %d: %s\n", e);
        return;
    }
    // This write went past the source, so the source has to be told of the entry.
    m_pSource->NoteWritten(expenseId);
    // With origin 1 an entry drops out when switched off, with origin 2 when switched on, and the
    // list must be read again. In the other cases the row stays, so reading the cells afresh is
    // enough.
    const bool leavesView = (g_nRecordOrigin == 1 && !on) || (g_nRecordOrigin == 2 && on);
    if (leavesView && m_pOwner) {
        SetNumberRows(0);
        m_pOwner->RefreshList(false);
    } else {
        InvalidateCells();
        RedrawAll();
    }
}
