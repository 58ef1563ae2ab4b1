#pragma once

#include "hvgrid/GridControl.h"

#include <QColor>
#include <QFont>

class CItemList;

// The grid of an item list: Name and Code banded on every second row, the HH and Private boxes,
// several rows selected at once, a popup menu with New and Delete, and the mouse and keys tied to
// the list view (a pressed row is selected into the pane, typing starts editing, a click on a
// column heading says the list cannot be sorted).
class CItemListGrid : public GridControl
{
    Q_OBJECT
public:
    explicit CItemListGrid(QWidget *parent = nullptr);

    // The banding colour of rows 1, 3, 5 ... in the Name and Code columns.
    QColor m_crBanding = QColor(225, 240, 225);
    // The view the grid belongs to (set when the view attaches it).
    CItemList *m_pView = nullptr;
    // The kit's index of the data source the view added last (0 before the first query).
    int m_nDataSourceIndex = 0;

    // The kit's notifications (public, so that the view and tests can raise them as the kit does).
    void OnGridSetup() override;
    int CanDragTopHeadingHeight() override { return 0; }
    int CanDragSideHeadingWidth() override { return 0; }
    void OnCellClick(int col, long row, int updn) override;
    void OnCellRightClick(int col, long row, int updn) override;
    void OnCellDoubleClick(int col, long row) override;
    void OnTopHeadingClick(int col, int updn) override;
    void OnSideHeadingClick(long row, int updn, int keyFlags) override;
    void OnCornerButtonClick(int updn) override;
    void OnGridChar(int key, int processed) override;
    int OnEditBegin(int col, long row) override;
    void OnCellFetched(int col, long row, GridCell *cell) override;
    int OnEditorSetup(int col, long row, unsigned *styles) override;
    int OnPopupOpen(int col, long row, int section) override;
    void OnPopupCommand(int col, long row, int section, int item) override;
    int OnGridDragEnter(const QMimeData *data) override;
    int OnGridDragOver(const QMimeData *data, int col, long row) override;
    int OnGridDrop(const QMimeData *data, int col, long row) override;

    // The grid font: "MS Sans Serif" of 15 pixels, normal weight, or the nearest the system has.
    static QFont GridFont();

private:
    void SetSideHeadingBorder(long row, short border);

    QFont m_font;
};
