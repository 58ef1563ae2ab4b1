#include "GridHeaderView.h"

#include "hvgrid/GridControl.h"

#include <QPainter>
#include <qdrawutil.h>

GridHeaderView::GridHeaderView(Qt::Orientation orientation, GridControl *grid)
    : QHeaderView(orientation, grid), m_grid(grid)
{}

void GridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    GridCell cell;
    if (orientation() == Qt::Horizontal)
        m_grid->GetCell(logicalIndex, -1, &cell);
    else
        m_grid->GetCell(-1, logicalIndex, &cell);
    if (cell.GetBorder() & GridCell::BorderRecessed) {
        painter->save();
        painter->fillRect(rect.adjusted(1, 1, -1, -1), palette().color(QPalette::Mid));
        qDrawShadePanel(painter, rect, palette(), true, 1);
        painter->restore();
    } else if (cell.GetBorder() & GridCell::BorderRaised) {
        painter->save();
        qDrawShadePanel(painter, rect, palette(), false, 1);
        painter->restore();
    }
}
