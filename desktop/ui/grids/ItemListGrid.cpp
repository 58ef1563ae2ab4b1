/*
 * Translates the mouse, key and menu events of an item list's grid into selections, edits and
 * commands on the list view. Pressing a row first goes to the view's SelectRow(), so that the pane
 * follows the grid, and editing begins only if the pane is left without unsaved changes. Handlers
 * that need the view check m_pView, since the grid can exist before a view is attached.
 */
#include "ui/grids/ItemListGrid.h"

#include "core/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/lists/ItemList.h"

#include "hvgrid/GridCell.h"

#include <QFontMetrics>

CItemListGrid::CItemListGrid(QWidget *parent) : GridControl(parent) {}

QFont CItemListGrid::GridFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setWeight(QFont::Normal);
    // Height 15 is the cell of the font, ascent and descent together.
    int pixels = 12;
    // Takes the largest size whose line height still fits 15 pixels. If sizes 11, 12 and 13
    // measure 13, 15 and 16, the loop stops at 13 and keeps 12. The initial 12 remains only when
    // even size 10 is too tall.
    for (int size = 10; size <= 15; ++size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() > 15)
            break;
        pixels = size;
    }
    font.setPixelSize(pixels);
    return font;
}

void CItemListGrid::OnGridSetup()
{
    m_font = GridFont();
    SetDefFont(m_font);
    SetTH_Height(17);
    GridCell heading;
    GetHeadingDefault(&heading);
    heading.SetFont(m_font);
    heading.SetAlignment(GridCell::AlignLeft | GridCell::AlignVCenter);
    SetHeadingDefault(&heading);
    SetMultiSelectMode(true);
}

void CItemListGrid::OnCellClick(int, long row, int updn)
{
    if (updn && m_pView)
        m_pView->SelectRow(row);
}

void CItemListGrid::OnCellRightClick(int, long row, int)
{
    // The row is selected on press and release alike, so the popup menu's commands meet the row
    // under the mouse.
    if (m_pView)
        m_pView->SelectRow(row);
}

void CItemListGrid::OnCellDoubleClick(int, long)
{
    ClearSelections();
    StartEdit();
}

void CItemListGrid::OnTopHeadingClick(int, int updn)
{
    if (updn)
        AfxMessageBox(LoadString(IDS_CANNOT_SORT), MB_OK);
}

void CItemListGrid::SetSideHeadingBorder(long row, short border)
{
    // Column -1 is the side heading. The cell is read, changed and written back so that its other
    // attributes survive.
    GridCell cell;
    if (GetCell(-1, row, &cell) != 0)
        return;
    cell.SetBorder(border);
    SetCell(-1, row, &cell);
    RedrawSideHeading();
}

void CItemListGrid::OnSideHeadingClick(long row, int updn, int keyFlags)
{
    // The release only raises the heading again; selecting and dragging belong to the press.
    if (!updn) {
        SetSideHeadingBorder(row, GridCell::BorderRaised);
        return;
    }
    if (m_pView)
        m_pView->SelectRow(row);
    SetSideHeadingBorder(row, GridCell::BorderRecessed);
    if (row < 0)
        return;
    // With Ctrl held the press starts a drag and leaves the selection as it is; otherwise the row
    // is selected cell by cell across its columns.
    if (keyFlags & KeyFlagControl) {
        StartDragDrop();
    } else {
        for (int col = 0; col < GetNumberCols(); ++col)
            Select(col, row);
    }
    RedrawAll();
}

void CItemListGrid::OnCornerButtonClick(int updn)
{
    if (!updn)
        return;
    ClearCurrentCell();
    // The old selection is dropped first, and an empty grid stays unselected, as its last row or
    // column would be -1.
    ClearSelections();
    if (GetNumberCols() > 0 && GetNumberRows() > 0)
        SelectRange(0, 0, GetNumberCols() - 1, GetNumberRows() - 1);
    RedrawAll();
}

void CItemListGrid::OnGridChar(int key, int processed)
{
    // A key the grid has already handled, for instance to move the cell, must not open an editor
    // as well.
    if (!processed)
        StartEdit(key);
}

int CItemListGrid::OnEditBegin(int, long row)
{
    if (!m_pView)
        return 1;
    // SelectRow() comes before the question, so that the answer describes the pane after the move
    // to this row.
    m_pView->SelectRow(row);
    // Changes of the pane the user wanted stored and that could not be: no editing meanwhile.
    return m_pView->PaneHoldsChanges() ? 0 : 1;
}

void CItemListGrid::OnCellFetched(int col, long row, GridCell *cell)
{
    // Rows count from 0, so the second, fourth and sixth rows are banded; the box columns keep
    // their colour.
    if ((col == 0 || col == 1) && row % 2 == 1)
        cell->SetBackColor(m_crBanding);
}

int CItemListGrid::OnEditorSetup(int, long, unsigned *)
{
    return 1;
}

int CItemListGrid::OnPopupOpen(int, long, int section)
{
    switch (section) {
    case SectionCells:
    case SectionSideHeading:
        // The menu persists between openings, so it is emptied before items are added, or they
        // would pile up.
        EmptyMenu();
        AddMenuItem(ID_EDIT_NEW, LoadString(IDS_MENU_NEW));
        AddMenuItem(ID_EDIT_DELETE, LoadString(IDS_MENU_DELETE));
        break;
    case SectionTopHeading:
        EmptyMenu();
        AddMenuItem(ID_EDIT_NEW, LoadString(IDS_MENU_NEW));
        break;
    default:
        break; // the corner keeps the menu built last
    }
    return 1;
}

void CItemListGrid::OnPopupCommand(int, long, int, int item)
{
    if (!m_pView)
        return;
    if (item == ID_EDIT_NEW)
        m_pView->OnNew();
    else if (item == ID_EDIT_DELETE && DeleteSelectedRows() == 0)
        m_pView->RefreshPane();
}

int CItemListGrid::OnGridDragEnter(const QMimeData *)
{
    return 1;
}

int CItemListGrid::OnGridDragOver(const QMimeData *, int, long)
{
    return 1;
}

int CItemListGrid::OnGridDrop(const QMimeData *, int, long)
{
    return 1;
}
