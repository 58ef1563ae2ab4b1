#pragma once

#include <QHeaderView>

class GridControl;

// A heading of the grid: the sections drawn by the style, and a heading cell's border style
// (recessed or raised) drawn over its section.
class GridHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    GridHeaderView(Qt::Orientation orientation, GridControl *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    GridControl *m_grid;
};
