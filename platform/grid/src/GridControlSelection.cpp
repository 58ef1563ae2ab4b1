// The program's selection, its walk, and the clipboard texts built from it.
#include "hvgrid/GridControl.h"

#include "GridDelegate.h"
#include "hvgrid/GridDataSource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>

#include <algorithm>
#include <climits>

namespace {

// The first selected cell after (col, row) in reading order (rows top to bottom, columns left
// to right), over any set of ranges; false when there is none.
bool nextSelected(const QItemSelection &ranges, int col, long row, int *outCol, long *outRow)
{
    // Cells further right on the same row come first. Ranges may overlap or start left of col, so
    // each offers its first column past col and the smallest wins. After (2, 5), a range over
    // columns 1 to 4 offers qMax(1, 3) = 3.
    int bestCol = INT_MAX;
    for (const QItemSelectionRange &r : ranges) {
        if (r.isValid() && r.top() <= row && row <= r.bottom() && r.right() > col)
            bestCol = qMin(bestCol, qMax(r.left(), col + 1));
    }
    if (bestCol != INT_MAX) {
        *outCol = bestCol;
        *outRow = row;
        return true;
    }
    // Nothing is left on this row, so find the nearest lower row that a range touches. A range
    // begun further up offers row + 1. Starting from row -1 skips the first search and makes row 0
    // the earliest answer.
    long nextRow = LONG_MAX;
    for (const QItemSelectionRange &r : ranges) {
        if (r.isValid() && r.bottom() > row)
            nextRow = qMin(nextRow, qMax(long(r.top()), row + 1));
    }
    if (nextRow == LONG_MAX)
        return false;
    // On the new row the walk starts again at the leftmost selected column.
    bestCol = INT_MAX;
    for (const QItemSelectionRange &r : ranges) {
        if (r.isValid() && r.top() <= nextRow && nextRow <= r.bottom())
            bestCol = qMin(bestCol, r.left());
    }
    *outCol = bestCol;
    *outRow = nextRow;
    return true;
}

// Splits clipboard text into rows of cell texts; a final line end ends the last row.
QList<QStringList> splitCells(QString text)
{
    // The pair must go first: replacing a lone \r before it would turn each \r\n into two line
    // ends and add an empty row.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    // Only one line end is dropped, so "a\n\n" still gives two rows, the second holding one empty
    // cell.
    if (text.endsWith(u'\n'))
        text.chop(1);
    QList<QStringList> rows;
    for (const QString &line : text.split(u'\n'))
        rows.append(line.split(u'\t'));
    return rows;
}

} // namespace

void GridControl::SetMultiSelectMode(bool on)
{
    m_multiSelect = on;
    if (!on)
        ClearSelections();
}

void GridControl::ClearSelections()
{
    selectionModel()->clearSelection();
    viewport()->update();
}

// Adds a block to the selection without clearing what is already selected. The corners may come in
// any order. It returns 1 when multiple selection is off or a corner is not a cell, and 0 on
// success.
int GridControl::SelectRange(int startCol, long startRow, int endCol, long endRow)
{
    if (!m_multiSelect)
        return 1;
    const QModelIndex a = CellIndex(qMin(startCol, endCol), qMin(startRow, endRow));
    const QModelIndex b = CellIndex(qMax(startCol, endCol), qMax(startRow, endRow));
    if (!a.isValid() || !b.isValid())
        return 1;
    selectionModel()->select(QItemSelection(a, b), QItemSelectionModel::Select);
    return 0;
}

// Toggles one cell, so a second call with the same cell deselects it.
int GridControl::Select(int col, long row)
{
    const QModelIndex index = CellIndex(col, row);
    if (!m_multiSelect || !index.isValid())
        return 1;
    selectionModel()->select(index, QItemSelectionModel::Toggle);
    return 0;
}

bool GridControl::IsSelected(int col, long row) const
{
    const QModelIndex index = CellIndex(col, row);
    return index.isValid() && selectionModel()->isSelected(index);
}

// Starts a walk over a copy of the selection, so selecting or deselecting between steps does not
// change which cells are visited. With nothing selected, or multiple selection off, the current
// cell alone is the answer. Returns 0 when a cell was found, 1 otherwise.
int GridControl::EnumFirstSelected(int *col, long *row)
{
    m_enumSelection = m_multiSelect ? selectionModel()->selection() : QItemSelection();
    m_enumCurrentOnly = m_enumSelection.isEmpty();
    if (m_enumCurrentOnly) {
        if (!currentIndex().isValid())
            return 1;
        *col = GetCurrentCol();
        *row = GetCurrentRow();
        return 0;
    }
    // (-1, -1) lies before the first cell in reading order, so cell (0, 0) can be found too.
    if (!nextSelected(m_enumSelection, -1, -1, &m_enumCol, &m_enumRow))
        return 1;
    *col = m_enumCol;
    *row = m_enumRow;
    return 0;
}

int GridControl::EnumNextSelected(int *col, long *row)
{
    if (m_enumCurrentOnly || m_enumRow < 0)
        return 1;
    // The position goes in by value and comes out through the same fields, so the search does not
    // see its own result.
    if (!nextSelected(m_enumSelection, m_enumCol, m_enumRow, &m_enumCol, &m_enumRow)) {
        // Marks the walk as ended: further calls return 1 until EnumFirstSelected finds a cell
        // again.
        m_enumRow = -1;
        return 1;
    }
    *col = m_enumCol;
    *row = m_enumRow;
    return 0;
}

// Rows that hold a selected cell, each once, top to bottom (the current cell does not count).
static QList<long> selectedRows(const QItemSelection &selection)
{
    QList<std::pair<long, long>> spans;
    for (const QItemSelectionRange &r : selection) {
        if (r.isValid())
            spans.append({r.top(), r.bottom()});
    }
    std::sort(spans.begin(), spans.end());
    QList<long> rows;
    // next is the first row not yet listed. Spans 2 to 5 and 4 to 7 give 2, 3, 4, 5, then start at
    // qMax(4, 6) and add 6 and 7. This relies on the spans being sorted by top.
    long next = 0;
    for (const auto &[top, bottom] : spans) {
        for (long r = qMax(top, next); r <= bottom; ++r)
            rows.append(r);
        next = qMax(next, bottom + 1);
    }
    return rows;
}

// Goes from the bottom up, because deleting a row moves those below it up: with rows 2 and 5,
// deleting 5 first leaves 2 in place. Without selected rows it returns 1.
int GridControl::DeleteSelectedRows()
{
    const QList<long> rows = selectedRows(selectionModel()->selection());
    int answer = 1;
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        answer = DeleteRow(*it);
    return answer;
}

// Joins cells of one row with tabs and rows with line ends, such as "a\tb\nc\n". It uses the
// enumeration methods and so takes over their shared position. With nothing selected it gives the
// current cell's text.
QString GridControl::GetSelectionText()
{
    QString text;
    int col = -1;
    long row = -1;
    long lastRow = -1;
    for (int got = EnumFirstSelected(&col, &row); got == 0; got = EnumNextSelected(&col, &row)) {
        if (lastRow >= 0)
            text += row == lastRow ? u'\t' : u'\n';
        lastRow = row;
        QString cellText;
        // The source may supply its own text for a copied cell; a non-zero answer means it did
        // not, and the cell's displayed text is used.
        if (source()->GetCellSelectedString(col, row, &cellText) != 0)
            cellText = FetchCell(col, row).GetText();
        text += cellText;
    }
    if (lastRow >= 0)
        text += u'\n';
    return text;
}

int GridControl::CopySelected()
{
    const QString text = GetSelectionText();
    // A walked cell adds at least a line end, so empty text means there was no cell, and the
    // clipboard keeps its content.
    if (text.isEmpty())
        return 1;
    QGuiApplication::clipboard()->setText(text);
    return 0;
}

int GridControl::PasteText(int col, long row, const QString &text)
{
    if (!ValidCell(col, row) || text.isEmpty())
        return 1;
    // An open edit is stored first, so that it cannot later overwrite a pasted cell.
    if (IsEditing())
        m_delegate->FinishEditing(true);
    const QList<QStringList> rows = splitCells(text);
    // Text that reaches past the last row or column is dropped: three lines pasted at row 8 of 10
    // fill rows 8 and 9.
    for (int i = 0; i < rows.size() && row + i < GetNumberRows(); ++i) {
        const QStringList &cells = rows.at(i);
        for (int j = 0; j < cells.size() && col + j < GetNumberCols(); ++j) {
            // Starting from the present cell keeps its type and formatting; only the number or
            // text is replaced.
            GridCell cell = FetchCell(col + j, row + i);
            if (cell.GetCellType() == GridCell::TypeCheckBox) {
                const QString v = cells.at(j).trimmed();
                // Empty text and "0" clear the box, and other text ticks it.
                cell.SetNumber(v.isEmpty() || v == QLatin1String("0") ? 0 : 1);
            } else {
                cell.SetText(cells.at(j));
            }
            SetCell(col + j, row + i, &cell);
        }
    }
    return 0;
}

int GridControl::Paste()
{
    if (!currentIndex().isValid())
        return 1;
    return PasteText(GetCurrentCol(), GetCurrentRow(), QGuiApplication::clipboard()->text());
}
