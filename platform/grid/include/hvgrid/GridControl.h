#pragma once

#include "hvgrid/GridCell.h"

#include <QHash>
#include <QItemSelection>
#include <QList>
#include <QPointer>
#include <QTableView>

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class GridButtonType;
class GridDataSource;
class GridDelegate;
class GridHeaderView;
class GridMemDataSource;
class GridModel;
class QAbstractButton;
class QMimeData;

// One entry of the grid's popup menu; a separator has id 0 and no text.
struct GridMenuItem {
    int id = 0;
    QString text;
    bool separator = false;
};

// A grid window over one of its data sources: a table of cells read through the source, with
// a top heading (column names), a side heading (one cell per row) and a corner button.
//
// The grid owns its row and column counts: they change only when it is shaped from the
// source, when the program sets them, through its own append and delete, and when the source
// reports more rows on the way past the last row (FetchMoreRows). Nothing of the source is
// read until it is drawn, so a source of a million rows opens as fast as one of a hundred.
//
// Answers of int operations: 0 done, 1 refused or out of range (unless a comment says other).
// The notifications (the "On..." members) are the program's to override; their own bodies do
// what their comments say.
class GridControl : public QTableView
{
    Q_OBJECT

public:
    // Sections of the popup menu.
    static constexpr int SectionCells = 1;
    static constexpr int SectionTopHeading = 2;
    static constexpr int SectionSideHeading = 3;
    static constexpr int SectionCorner = 4;
    // Key flags of OnSideHeadingClick.
    static constexpr int KeyFlagLeftButton = 1;
    static constexpr int KeyFlagShift = 4;
    static constexpr int KeyFlagControl = 8;
    // Editor styles of OnEditorSetup.
    static constexpr unsigned EditMultiLine = 0x0004;
    static constexpr unsigned EditAutoVScroll = 0x0040;
    static constexpr unsigned EditAutoHScroll = 0x0080;

    explicit GridControl(QWidget *parent = nullptr);
    ~GridControl() override;

    // Put the grid in place of the child of parent whose objectName is placeholderId (its
    // geometry taken, the placeholder hidden), then call OnGridSetup once. 1 when there is no
    // such child (nothing changes).
    int AttachGrid(QWidget *parent, int placeholderId);

    // Data sources: index 0 is the grid's own in-memory source. AddDataSource answers the
    // index (1 to 4) or -1 when all are taken; it does not select the source.
    int AddDataSource(GridDataSource *source);
    int SetDefDataSource(int index);
    int GetDefDataSource() const { return m_current; }
    GridDataSource *GetDataSource(int index) const;
    // The selected source falls back to index 0 when it is removed.
    int RemoveDataSource(int index);
    // Columns from GetColumnCount (unless 0 or less), rows from GetRowCount (unless negative),
    // top-heading texts from GetColumnName; then redraw.
    int ShapeFromDataSource();

    // Shape. Changing the row count keeps the cells of the remaining rows.
    int SetNumberCols(int cols);
    int GetNumberCols() const;
    int SetNumberRows(long rows);
    long GetNumberRows() const;

    // Geometry, in pixels.
    int SetColWidth(int col, int width);
    int GetColWidth(int col) const;
    void SetSH_Width(int width);
    int GetSH_Width() const;
    void SetTH_Height(int height);
    int GetTH_Height() const;
    void SetDefRowHeight(int height);
    void SetUniformRowHeight(bool uniform);
    void SetHS_Height(int height); // 0: no horizontal scroll bar
    // Scale the widths of columns startCol..endCol so that all columns fill the grid's width.
    int FitToWindow(int startCol, int endCol);
    // Keep the widths as proportions of the grid's width; re-applied at every resize.
    void RememberColumnProportions();
    void ApplyColumnProportions();

    // Default cells: every data cell starts as its column's default, which is the grid's
    // default until the column gets one of its own. Heading cells start as the heading default.
    int GetGridDefault(GridCell *cell) const;
    int SetGridDefault(const GridCell *cell);
    int GetColDefault(int col, GridCell *cell) const;
    int SetColDefault(int col, const GridCell *cell);
    int GetHeadingDefault(GridCell *cell) const;
    int SetHeadingDefault(const GridCell *cell);
    // Cells: row -1 is the top heading, col -1 the side heading, (-1, -1) the corner. Data
    // cells are read through the source (column default, GetCell, OnCellFetched) and written
    // to it with SetCell; SetCell answers the source's answer.
    int GetCell(int col, long row, GridCell *cell);
    int SetCell(int col, long row, GridCell *cell);
    // Register a cell type: its id (1002 for the first).
    int AddCellType(GridButtonType *type);
    // The grid's font, for cells and headings without one of their own.
    void SetDefFont(const QFont &font);

    // Navigation. A move to a row at or past the row count first asks the source for more rows
    // (FetchMoreRows, then OnPastLastRow) and is refused while the row is still past the end.
    int GotoRow(long row);
    int GotoCell(int col, long row);
    int GetCurrentCol() const;
    long GetCurrentRow() const;
    void ClearCurrentCell();
    long GetTopRow() const;
    int SetTopRow(long row);

    // Drawing.
    void RedrawAll();
    void RedrawRow(long row);
    void RedrawCell(int col, long row);
    void RedrawSideHeading();

    // Selection, driven only by the program (a click selects nothing by itself).
    void SetMultiSelectMode(bool on);
    void ClearSelections();
    int SelectRange(int startCol, long startRow, int endCol, long endRow);
    int Select(int col, long row); // toggles the cell
    bool IsSelected(int col, long row) const;
    // The selected cells, rows top to bottom and columns left to right: 0 = one given, 1 = no
    // more. With nothing selected the current cell is the one selected cell.
    int EnumFirstSelected(int *col, long *row);
    int EnumNextSelected(int *col, long *row);

    // In-cell editing of the current cell, with its text or with key as its whole text.
    // 1 when the cell is read-only, not a text cell, or OnEditBegin/OnEditorSetup refused.
    int StartEdit();
    int StartEdit(int key);
    // Length limit of the editor being opened (from OnEditBegin or OnEditorSetup); 0 none.
    void SetEditLimit(int maxChars);
    bool IsEditing() const;
    // Ends an open in-cell edit: commit stores its text through SetCell, as Enter does;
    // otherwise it is dropped, as Escape does. A grid destroyed while editing drops the edit.
    void EndEdit(bool commit);

    // Rows through the source. DeleteSelectedRows asks DeleteRow for each row holding a
    // selected cell, last row first, and answers the last answer (1 when none is selected).
    int AppendRow();
    int DeleteRow(long row);
    int DeleteSelectedRows();

    // Clipboard and drag. The text of the selection: per row, its selected cells' texts joined
    // by tabs (GetCellSelectedString, else the cell's own text), each row ended by a newline.
    QString GetSelectionText();
    int CopySelected();
    // Write text (tabs between cells, newlines between rows) into the existing cells from
    // (col, row) on, through SetCell. A check box is ticked by any text but "" and "0".
    int PasteText(int col, long row, const QString &text);
    int Paste(); // the clipboard's text at the current cell
    int StartDragDrop();

    // Popup menu, built by the program (usually in OnPopupOpen) and kept until emptied.
    void EnableMenu(bool enable);
    void EmptyMenu();
    void AddMenuItem(int id, const QString &text);
    void AddMenuSeparator();
    const QList<GridMenuItem> &GetMenuItems() const { return m_menu; }

    // Kit insides for its model, delegate and sources.
    const GridCell &CachedCell(int col, long row);
    GridCell FetchCell(int col, long row);
    void InvalidateCells();
    void SetRemovedRow(long row);
    void ForgetDataSource(GridDataSource *source);
    bool IsButtonPressed(int col, long row) const;
    int CommitEdit(int col, long row, const QString &text);
    int ToggleCheckBox(int col, long row);
    void FetchRows(long wanted);
    bool CanFetchRows() const;
    unsigned PendingEditStyles() const { return m_editStyles; }
    int PendingEditLimit() const { return m_editLimit; }
    bool TakePendingEditText(QString *text);

protected:
    // Notifications.
    virtual void OnGridSetup() {}
    virtual void OnCellClick(int col, long row, int updn);
    virtual void OnCellRightClick(int col, long row, int updn);
    virtual void OnCellDoubleClick(int col, long row);
    virtual void OnTopHeadingClick(int col, int updn);
    virtual void OnSideHeadingClick(long row, int updn, int keyFlags);
    virtual void OnCornerButtonClick(int updn);
    // After a data cell was read: may change it before it is used or drawn.
    virtual void OnCellFetched(int col, long row, GridCell *cell);
    // A click on a registered cell type (event GridButtonType::EventClick); the answer is
    // not used.
    virtual int OnCellTypeEvent(int col, long row, long type, long event);
    // Before the editor opens: 0 refuses editing.
    virtual int OnEditBegin(int col, long row);
    // May change the editor's styles (EditMultiLine, EditAutoVScroll, EditAutoHScroll);
    // 0 refuses editing.
    virtual int OnEditorSetup(int col, long row, unsigned *styles);
    // A typed character; processed is 1 when the grid used it itself.
    virtual void OnGridChar(int key, int processed);
    // 1 shows the menu (when enabled and not empty).
    virtual int OnPopupOpen(int col, long row, int section);
    virtual void OnPopupCommand(int col, long row, int section, int item);
    // The user dragged a column's width: the widths are remembered as proportions.
    virtual void OnColumnWidthDragged(int col, int width);
    // Whether the headings' sizes may be dragged: 0 (they never are).
    virtual int CanDragTopHeadingHeight() { return 0; }
    virtual int CanDragSideHeadingWidth() { return 0; }
    // Text dragged over the grid: 1 accepts (the grid then pastes it at the drop cell).
    virtual int OnGridDragEnter(const QMimeData *data);
    virtual int OnGridDragOver(const QMimeData *data, int col, long row);
    virtual int OnGridDrop(const QMimeData *data, int col, long row);
    // After FetchMoreRows on the way past the last row, with the same values.
    virtual void OnPastLastRow(long known, long wanted, long found);

    // Show the popup menu at pos; the chosen item's id, 0 for none.
    virtual int ExecPopupMenu(const QPoint &globalPos);

    // Qt events.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    GridDataSource *source() const;
    bool ValidCell(int col, long row) const;
    long ReachRow(long row);
    void FetchAllRows();
    void MoveCurrent(int col, long row);
    bool HandleNavigationKey(QKeyEvent *event);
    bool TopHeadingEvent(QEvent *event);
    bool SideHeadingEvent(QEvent *event);
    bool CornerEvent(QEvent *event);
    void RunPopup(int col, long row, int section, const QPoint &globalPos);
    bool AtColumnGrip(int x) const;
    void CellEvent(QMouseEvent *event, int updn);
    void ReportLater(std::exception_ptr error);
    QModelIndex CellIndex(int col, long row) const;
    void RowsRemoved(long row);

    GridModel *m_model = nullptr;
    GridDelegate *m_delegate = nullptr;
    GridHeaderView *m_topHeading = nullptr;
    GridHeaderView *m_sideHeading = nullptr;
    QPointer<QAbstractButton> m_corner;
    std::unique_ptr<GridMemDataSource> m_memSource;
    std::array<GridDataSource *, 5> m_sources{};
    int m_current = 0;
    bool m_sourceExhausted = false;

    GridCell m_gridDefault;
    GridCell m_headingDefault;
    std::vector<std::optional<GridCell>> m_colDefaults;
    std::vector<GridCell> m_topCells;
    QHash<long, GridCell> m_sideCells;
    GridCell m_cornerCell;
    QHash<qint64, GridCell> m_cache;
    std::exception_ptr m_pendingError;
    int m_cellTypes = 0;
    long m_removedRow = -1;

    std::vector<double> m_proportions;
    bool m_multiSelect = false;
    QItemSelection m_enumSelection;
    int m_enumCol = -1;
    long m_enumRow = -1;
    bool m_enumCurrentOnly = false;

    bool m_startingEdit = false;
    QString m_editText;
    bool m_editTextPending = false;
    unsigned m_editStyles = 0;
    int m_editLimit = 0;

    int m_pressedCol = -1;
    long m_pressedRow = -1;
    bool m_buttonDown = false;
    bool m_buttonInside = false;
    int m_thPressCol = -1;
    bool m_thResizing = false;
    int m_thResizedCol = -1;
    bool m_menuEnabled = false;
    QList<GridMenuItem> m_menu;

    friend class GridModel;
    friend class GridDelegate;
};
