#pragma once

#include "QtPrinters.h"

#include "hvgrid/GridButtonType.h"
#include "hvgrid/GridCell.h"
#include "hvgrid/GridControl.h"
#include "hvgrid/GridDataSource.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace gridtest {

// The text of the last exception that left an event handler (the test application keeps it).
QString &lastEventException();

// An in-memory source that records every call the grid makes, in one log it may share with a
// RecordingGrid, so that the order of source calls and notifications can be checked.
class FakeSource : public GridDataSource
{
public:
    FakeSource(int cols, int rows, QStringList *log);

    long GetRowCount() override;
    int GetColumnCount() override;
    int GetColumnName(int col, QString *text) override;
    int AppendRow() override;
    int DeleteRow(long row) override;
    int GetCell(int col, long row, GridCell *cell) override;
    int SetCell(int col, long row, GridCell *cell) override;
    int FetchMoreRows(long known, long wanted, long *found) override;
    int GetCellSelectedString(int col, long row, QString *text) override;

    QString text(int col, long row) const { return m_rows.at(row).at(col); }
    long rows() const { return long(m_rows.size()); }
    void touch() { CellsChanged(); }

    // What the grid is told; an unset value means "what the source holds".
    long reportedRows = -2;
    int reportedCols = -2;
    int fetchAnswer = -2;           // -2: 0 or 1 by the rows there are
    QHash<long, int> deleteAnswers; // default 0
    int appendAnswer = 0;
    QHash<QPair<int, long>, QString> copyTexts;
    QHash<int, QString> columnNames;                 // a column without one answers -1
    std::function<void(int, long, GridCell *)> fill; // extra cell setup in GetCell
    bool logCells = true;
    int getCellCalls = 0;

private:
    QList<QStringList> m_rows;
    QStringList *m_log;
};

// A grid whose notifications are logged and whose answers can be scripted.
class RecordingGrid : public GridControl
{
public:
    explicit RecordingGrid(QStringList *log, QWidget *parent = nullptr);

    QHash<int, int> editBeginAnswers; // by column; default 1
    QHash<int, int> editLimits;       // by column: SetEditLimit in OnEditBegin
    unsigned editorStylesToAdd = 0;
    unsigned editorStylesToRemove = 0;
    int editorSetupAnswer = 1;
    int popupOpenAnswer = 1;
    int dragAnswer = 1;
    int menuChoice = 0; // the id ExecPopupMenu picks
    QList<QList<GridMenuItem>> shownMenus;
    std::function<void(int, long, int)> onPopupOpen; // builds the menu
    std::function<void(int, long, GridCell *)> onFetched;
    bool logFetched = true;
    int setupCalls = 0;

    using GridControl::ExecPopupMenu;

protected:
    void OnGridSetup() override;
    void OnCellClick(int col, long row, int updn) override;
    void OnCellRightClick(int col, long row, int updn) override;
    void OnCellDoubleClick(int col, long row) override;
    void OnTopHeadingClick(int col, int updn) override;
    void OnSideHeadingClick(long row, int updn, int keyFlags) override;
    void OnCornerButtonClick(int updn) override;
    void OnCellFetched(int col, long row, GridCell *cell) override;
    int OnCellTypeEvent(int col, long row, long type, long event) override;
    int OnEditBegin(int col, long row) override;
    int OnEditorSetup(int col, long row, unsigned *styles) override;
    void OnGridChar(int key, int processed) override;
    int OnPopupOpen(int col, long row, int section) override;
    void OnPopupCommand(int col, long row, int section, int item) override;
    void OnColumnWidthDragged(int col, int width) override;
    int OnGridDragEnter(const QMimeData *data) override;
    int OnGridDragOver(const QMimeData *data, int col, long row) override;
    int OnGridDrop(const QMimeData *data, int col, long row) override;
    void OnPastLastRow(long known, long wanted, long found) override;
    int ExecPopupMenu(const QPoint &globalPos) override;

private:
    QStringList *m_log;
};

// A shown window holding a grid over a FakeSource (selected and shaped), with the grid's
// row height 18 and its top heading 17 pixels high.
struct GridWindow {
    GridWindow(int cols, int rows, QSize size = QSize(400, 300));
    QStringList log;
    QWidget window;
    RecordingGrid *grid;
    std::unique_ptr<FakeSource> source;

    // The log since the last call, then emptied.
    QStringList take();
    // The centre of a data cell, of a top-heading section and of a side-heading section, in
    // the coordinates of the widget that receives the mouse there.
    QPoint cellPoint(int col, long row) const;
    QPoint topHeadingPoint(int col) const;
    QPoint sideHeadingPoint(long row) const;
};

} // namespace gridtest
