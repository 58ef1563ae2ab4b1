/*
 * Draws a heading section in the normal style, then reads its heading cell from the grid and adds
 * a sunken or raised frame on top if the cell's border asks for one.
 */
#include "GridHeaderView.h"

#include "hvgrid/GridControl.h"

#include <QPainter>
#include <qdrawutil.h>

GridHeaderView::GridHeaderView(Qt::Orientation orientation, GridControl *grid)
    : QHeaderView(orientation, grid), m_grid(grid)
{}

void GridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base leaves the painter clipped to nothing (Qt 6.4): draw over it with its state back.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    GridCell cell;
    // Heading cells share the grid's addressing: row -1 holds the column headings and column -1
    // the row headings.
    if (orientation() == Qt::Horizontal)
        m_grid->GetCell(logicalIndex, -1, &cell);
    else
        m_grid->GetCell(-1, logicalIndex, &cell);
    // The recessed border is tested first, so it wins if both bits are set.
    if (cell.GetBorder() & GridCell::BorderRecessed) {
        painter->save();
        if (orientation() == Qt::Vertical)
            painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().color(QPalette::Midlight));
        qDrawShadePanel(painter, rect, palette(), true, 1);
        painter->restore();
    } else if (cell.GetBorder() & GridCell::BorderRaised) {
        painter->save();
        qDrawShadePanel(painter, rect, palette(), false, 1);
        painter->restore();
    }
}
