/*
 * Presents the grid to Qt's views as a table, holding the row and column counts but no cells.
 * Reads go to the grid's CachedCell and GetCell, and edits go back through CommitEdit or
 * ToggleCheckBox. setRows, setCols and removeRowAt change a count between Qt's begin and end
 * calls. They hold m_changing meanwhile, so that fetchMore can put off a request made during the
 * change.
 */
#include "GridModel.h"

#include "hvgrid/GridControl.h"

#include <QBrush>
#include <QScopedValueRollback>

#include <climits>

namespace {

// Rows asked of the source at a time when the view scrolls towards the end.
constexpr long kFetchBatch = 256;

// Qt counts rows in int: a count of -1 becomes 0, and one above INT_MAX is cut to it.
int clampRows(long rows)
{
    return int(qBound(0L, rows, long(INT_MAX)));
}

// An empty QVariant tells the view to use its own default. Check boxes give a check state and no
// text, and other cells the reverse.
QVariant cellRole(const GridCell &cell, int role)
{
    const bool checkBox = cell.GetCellType() == GridCell::TypeCheckBox;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return checkBox ? QVariant() : QVariant(cell.GetText());
    case Qt::CheckStateRole:
        if (!checkBox)
            return QVariant();
        return int(cell.GetNumber() != 0 ? Qt::Checked : Qt::Unchecked);
    case Qt::TextAlignmentRole:
        return int(cell.QtAlignment());
    case Qt::FontRole:
        return cell.HasFont() ? QVariant(cell.GetFont()) : QVariant();
    case Qt::BackgroundRole:
        return cell.GetBackColor().isValid() ? QVariant(QBrush(cell.GetBackColor())) : QVariant();
    case Qt::ForegroundRole:
        return cell.GetTextColor().isValid() ? QVariant(QBrush(cell.GetTextColor())) : QVariant();
    default:
        return QVariant();
    }
}

} // namespace

GridModel::GridModel(GridControl *grid) : QAbstractTableModel(grid), m_grid(grid) {}

// A table's cells have no children, so a valid parent has no rows.
int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return QVariant();
    return cellRole(m_grid->CachedCell(index.column(), index.row()), role);
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this)
        return false;
    if (role == Qt::EditRole) {
        m_grid->CommitEdit(index.column(), index.row(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        const GridCell &cell = m_grid->CachedCell(index.column(), index.row());
        const bool checked = value.toInt() == Qt::Checked;
        if (cell.GetCellType() != GridCell::TypeCheckBox)
            return false;
        // The grid offers a toggle, not a set, so it is called only when the state differs. Asking
        // for checked on a box that is already ticked changes nothing and still returns true.
        if ((cell.GetNumber() != 0) != checked)
            m_grid->ToggleCheckBox(index.column(), index.row());
        return true;
    }
    return false;
}

// Column headings are read as row -1 and row headings as column -1. Without a font of its own a
// heading uses the grid's.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    GridCell cell;
    if (orientation == Qt::Horizontal)
        m_grid->GetCell(section, -1, &cell);
    else
        m_grid->GetCell(-1, section, &cell);
    switch (role) {
    case Qt::DisplayRole:
        return cell.GetText();
    case Qt::TextAlignmentRole:
        return int(cell.QtAlignment());
    case Qt::FontRole:
        return cell.HasFont() ? QVariant(cell.GetFont()) : QVariant(m_grid->font());
    case Qt::ForegroundRole:
        return cell.GetTextColor().isValid() ? QVariant(QBrush(cell.GetTextColor())) : QVariant();
    default:
        return QVariant();
    }
}

// Read-only cells can still be selected. Only text cells open an editor and only check boxes can
// be ticked, so a button gets neither flag.
Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridCell &cell = m_grid->CachedCell(index.column(), index.row());
    if (!cell.GetReadOnly()) {
        if (cell.GetCellType() == GridCell::TypeText)
            f |= Qt::ItemIsEditable;
        else if (cell.GetCellType() == GridCell::TypeCheckBox)
            f |= Qt::ItemIsUserCheckable;
    }
    return f;
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_grid->CanFetchRows();
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    // Asked by an observer of one of the model's own changes: a second change may not start
    // inside the first one, so the rows come once it is done.
    if (m_changing) {
        QMetaObject::invokeMethod(
            this, [this] { m_grid->FetchRows(kFetchBatch); }, Qt::QueuedConnection);
        return;
    }
    m_grid->FetchRows(kFetchBatch);
}

void GridModel::setRows(long rows)
{
    // Restores the earlier value on leaving, so a change nested in another does not clear the mark
    // too soon.
    const QScopedValueRollback changing(m_changing, true);
    const int n = clampRows(rows);
    if (n > m_rows) {
        // Qt takes the first and last new row, both inclusive: growing from 10 to 15 announces
        // rows 10 to 14. The count must change between begin and end, as observers read the old
        // size before and the new one after.
        beginInsertRows(QModelIndex(), m_rows, n - 1);
        m_rows = n;
        endInsertRows();
    } else if (n < m_rows) {
        // Rows go from the end: shrinking from 15 to 10 removes rows 10 to 14.
        beginRemoveRows(QModelIndex(), n, m_rows - 1);
        m_rows = n;
        endRemoveRows();
    }
}

// Works like setRows for columns; a negative count becomes 0.
void GridModel::setCols(int cols)
{
    const QScopedValueRollback changing(m_changing, true);
    const int n = qMax(0, cols);
    if (n > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, n - 1);
        m_cols = n;
        endInsertColumns();
    } else if (n < m_cols) {
        beginRemoveColumns(QModelIndex(), n, m_cols - 1);
        m_cols = n;
        endRemoveColumns();
    }
}

void GridModel::removeRowAt(long row)
{
    if (row < 0 || row >= m_rows)
        return;
    const QScopedValueRollback changing(m_changing, true);
    // The source has already dropped the row: until the views have been told, the grid's rows
    // below it are the source's rows one up.
    m_grid->SetRemovedRow(row);
    beginRemoveRows(QModelIndex(), int(row), int(row));
    // beginRemoveRows has let the views react under the old numbering, so the grid's shift ends
    // here. Left on, it would also move the reads that follow endRemoveRows.
    m_grid->SetRemovedRow(-1);
    // The count drops only after the announcement, during which rowCount must still include the
    // row.
    --m_rows;
    endRemoveRows();
}

// Cuts the span to rows that exist, so callers may pass a wide one: 5 to 1000 in a model of 20
// rows reports 5 to 19. Without columns there is no valid index to report.
void GridModel::cellsChanged(long firstRow, long lastRow)
{
    firstRow = qMax(0L, firstRow);
    lastRow = qMin(long(m_rows) - 1, lastRow);
    if (m_cols == 0 || firstRow > lastRow)
        return;
    emit dataChanged(index(int(firstRow), 0), index(int(lastRow), m_cols - 1));
}

// Sections are columns or rows depending on the orientation, and the span is cut to that count. If
// nothing remains, no signal is sent.
void GridModel::headingChanged(Qt::Orientation orientation, int first, int last)
{
    const int count = orientation == Qt::Horizontal ? m_cols : m_rows;
    first = qMax(0, first);
    last = qMin(count - 1, last);
    if (first <= last)
        emit headerDataChanged(orientation, first, last);
}
