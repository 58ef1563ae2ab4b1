#pragma once

#include <QAbstractTableModel>

class GridControl;

// The grid's cells as a Qt table model. Its row and column counts are the grid's own, changed
// only through the set-functions below; every cell comes from the grid's cell pipeline.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(GridControl *grid);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    long rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Rows and columns are added or removed at the end.
    void setRows(long rows);
    void setCols(int cols);
    void removeRowAt(long row);
    void cellsChanged(long firstRow, long lastRow);
    void headingChanged(Qt::Orientation orientation, int first, int last);

private:
    GridControl *m_grid;
    int m_rows = 0;
    int m_cols = 0;
    bool m_changing = false; // between the begin and end of a change of shape
};
