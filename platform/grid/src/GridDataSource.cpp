/*
 * Gives a grid data source its default answers: the operations return -1, so a derived source
 * overrides just those it supports. The link to the grid is m_grid, which may be null; through it
 * the source reports changed cells and its own destruction.
 */
#include "hvgrid/GridDataSource.h"

#include "hvgrid/GridControl.h"

// Tells the grid to forget this source, which would otherwise be left with a pointer to a
// destroyed object.
GridDataSource::~GridDataSource()
{
    if (m_grid)
        m_grid->ForgetDataSource(this);
}

int GridDataSource::Close()
{
    return -1;
}

long GridDataSource::GetRowCount()
{
    return -1;
}

int GridDataSource::GetColumnCount()
{
    return -1;
}

int GridDataSource::GetColumnName(int, QString *)
{
    return -1;
}

int GridDataSource::GetColumnType(int)
{
    return -1;
}

int GridDataSource::AppendRow()
{
    return -1;
}

int GridDataSource::DeleteRow(long)
{
    return -1;
}

int GridDataSource::GetCell(int, long, GridCell *)
{
    return -1;
}

int GridDataSource::SetCell(int, long, GridCell *)
{
    return -1;
}

int GridDataSource::FindFirstMatch(int, QString *, long *)
{
    return -1;
}

int GridDataSource::FindNextMatch(int, QString *, long *)
{
    return -1;
}

int GridDataSource::FetchMoreRows(long, long, long *)
{
    return -1;
}

int GridDataSource::Requery()
{
    return -1;
}

int GridDataSource::SetRowField(long, const QString &, const hvdb::Value &)
{
    return -1;
}

int GridDataSource::SetRowField(long, const QString &, long)
{
    return -1;
}

long GridDataSource::GetRowEntryId(long)
{
    return -1;
}

// The non-zero answer makes GridControl::GetSelectionText fall back to the cell's own text.
int GridDataSource::GetCellSelectedString(int, long, QString *)
{
    return -1;
}

int GridDataSource::GetRowBookmark(long, hvdb::Value *)
{
    return -1;
}

int GridDataSource::GetRowField(long, const QString &, hvdb::Value *)
{
    return -1;
}

// Does nothing while the source belongs to no grid.
void GridDataSource::CellsChanged()
{
    if (m_grid)
        m_grid->InvalidateCells();
}
