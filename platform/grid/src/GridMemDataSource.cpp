/*
 * Stores cells in a hash under one packed number, the row above the low 16 bits and the column
 * within them; a cell that was not set has no entry, and reading it returns 1.
 */
#include "GridMemDataSource.h"

int GridMemDataSource::GetCell(int col, long row, GridCell *cell)
{
    const auto it = m_cells.constFind(key(col, row));
    if (it == m_cells.constEnd())
        return 1;
    *cell = *it;
    return 0;
}

int GridMemDataSource::SetCell(int col, long row, GridCell *cell)
{
    m_cells.insert(key(col, row), *cell);
    return 0;
}

// Rebuilds the hash because the row is part of each key: deleting row 3 drops its cells and files
// those of row 7 under 6. Headings in row -1 stay, being below any deleted row number from 0 up.
int GridMemDataSource::DeleteRow(long row)
{
    QHash<qint64, GridCell> kept;
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        const long r = long(it.key() >> 16);
        const int c = int(it.key() & 0xffff);
        if (r < row)
            kept.insert(it.key(), it.value());
        else if (r > row)
            kept.insert(key(c, r - 1), it.value());
    }
    m_cells.swap(kept);
    return 0;
}
