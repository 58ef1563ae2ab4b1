/*
 * Gives the entry grids their common look and turns mouse, keyboard and menu events into commands,
 * selections or calls to the owner. Commands end in the derived class's RunCommand, whose handlers
 * come back here for SelectedRows, FirstSelectedEntry and OnDelete.
 */
#include "ui/grids/EntryGrid.h"

#include "resources/CommandIds.h"
#include "ui/grids/DaoCUGDataSource.h"
#include "ui/grids/EntryGridOwner.h"

#include <algorithm>

namespace {

constexpr int kTopHeadingHeight = 17;
constexpr int kRowHeight = 16;

} // namespace

CEntryGrid::CEntryGrid(QWidget *parent, const QColor &alternate)
    : GridControl(parent), m_crAlternate(alternate)
{}

void CEntryGrid::OnGridSetup()
{
    EnableMenu(true);
    SetUniformRowHeight(true);
    SetTH_Height(kTopHeadingHeight);
    SetDefRowHeight(kRowHeight);
    // "MS Sans Serif", height 15 (cell height with its leading), normal weight.
    m_font = QFont();
    // The widget's own family is the fallback where the first one is not installed.
    m_font.setFamilies({QStringLiteral("MS Sans Serif"), font().family()});
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Normal);
    SetDefFont(m_font);
    GridCell heading;
    GetHeadingDefault(&heading);
    heading.SetFont(m_font);
    heading.SetAlignment(GridCell::AlignLeft | GridCell::AlignVCenter);
    SetHeadingDefault(&heading);
    SetMultiSelectMode(true);
}

// ---- mouse and keyboard -------------------------------------------------------------------

void CEntryGrid::OnCellDoubleClick(int, long)
{
    RunCommand(ID_EDIT_OPEN);
}

void CEntryGrid::OnTopHeadingClick(int col, int updn)
{
    // Sorting waits for the button's release (updn 0), while the corner button below acts on the
    // press.
    if (updn == 0 && EntryOwner())
        EntryOwner()->SortOnColumn(col);
}

void CEntryGrid::OnCornerButtonClick(int updn)
{
    if (updn)
        SelectAll();
}

void CEntryGrid::SelectAll()
{
    if (GetNumberCols() > 0 && GetNumberRows() > 0)
        SelectRange(0, 0, GetNumberCols() - 1, GetNumberRows() - 1);
}

void CEntryGrid::OnCellFetched(int, long row, GridCell *cell)
{
    // Rows 1, 3, 5 are coloured. A heading row of -1 is not, because -1 % 2 is -1 in C++.
    if (row % 2 == 1)
        cell->SetBackColor(m_crAlternate);
}

void CEntryGrid::OnGridChar(int key, int processed)
{
    if (!processed)
        StartEdit(key);
}

int CEntryGrid::OnGridDragEnter(const QMimeData *)
{
    return 1;
}

int CEntryGrid::OnGridDragOver(const QMimeData *, int, long)
{
    return 1;
}

int CEntryGrid::OnGridDrop(const QMimeData *, int, long)
{
    return 1;
}

void CEntryGrid::OnPopupCommand(int, long, int, int item)
{
    RunCommand(item);
}

// ---- selection ------------------------------------------------------------------------------

std::vector<long> CEntryGrid::SelectedRows()
{
    std::vector<long> rows;
    int col = 0;
    long row = 0;
    for (int more = EnumFirstSelected(&col, &row); more == 0; more = EnumNextSelected(&col, &row)) {
        // The enumeration goes cell by cell, so a row with six selected cells comes up six times
        // and is kept once. Rows outside the grid's range are dropped.
        if (row >= 0 && row < GetNumberRows()
            && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    return rows;
}

bool CEntryGrid::FirstSelectedEntry(long *row, std::int32_t *entryId)
{
    // Needs a source to be set. The row is filled in even when its id cannot be read and the
    // answer is false.
    const std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return false;
    *row = rows.front();
    const long id = EntrySource()->GetRowEntryId(*row);
    *entryId = std::int32_t(id);
    return id != -1;
}

void CEntryGrid::OnDelete()
{
    std::vector<long> rows = SelectedRows();
    if (rows.empty())
        return;
    bool any = false;
    // Going from the bottom keeps the remaining numbers valid: with rows 2 and 5 selected,
    // deleting 2 first would turn 5 into 4. DeleteRow stands left of the || so that it runs for
    // every row, also once any is true.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        any = DeleteRow(*it) == 0 || any;
    ClearSelections();
    if (any && EntryOwner())
        EntryOwner()->RecountTotals();
}
