#pragma once

#include "hvgrid/GridCell.h"
#include "hvgrid/GridDataSource.h"

#include <QHash>

// The grid's own source at index 0: cells kept in memory as they were set.
class GridMemDataSource : public GridDataSource
{
public:
    int GetCell(int col, long row, GridCell *cell) override;
    int SetCell(int col, long row, GridCell *cell) override;
    int DeleteRow(long row) override;

private:
    static qint64 key(int col, long row) { return (qint64(row) << 16) | quint16(col); }
    QHash<qint64, GridCell> m_cells;
};
