// The grid's shape, data sources, cells and drawing. Input handling is in GridControlInput.cpp,
// selection, clipboard and editing in GridControlSelection.cpp and GridControlEdit.cpp.
#include "hvgrid/GridControl.h"

#include "GridDelegate.h"
#include "GridHeaderView.h"
#include "GridMemDataSource.h"
#include "GridModel.h"
#include "hvgrid/GridButtonType.h"
#include "hvgrid/GridDataSource.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>

#include <climits>
#include <utility>

namespace {

// Cells kept between paint passes are dropped beyond this many (reads outside a paint, such as
// an accessibility walk, must not make the cache grow with the rows).
constexpr int kMaxCachedCells = 20000;

// The row fills the bits from 16 up and the column the low 16: column 3 of row 2 gives 2 * 65536 +
// 3 = 131075. Keys are distinct as long as the column fits in 16 bits. The row is widened before
// the shift, because long may have only 32 bits.
qint64 cacheKey(int col, long row)
{
    return (qint64(row) << 16) | quint16(col);
}

} // namespace

GridControl::GridControl(QWidget *parent)
    : QTableView(parent), m_memSource(std::make_unique<GridMemDataSource>())
{
    // Slot 0 holds the grid's own memory source. AddDataSource never hands this slot out and
    // RemoveDataSource refuses to empty it, so there is a source to fall back on.
    m_sources[0] = m_memSource.get();
    m_memSource->m_grid = this;
    m_model = new GridModel(this);
    m_delegate = new GridDelegate(this);
    m_topHeading = new GridHeaderView(Qt::Horizontal, this);
    m_sideHeading = new GridHeaderView(Qt::Vertical, this);
    setHorizontalHeader(m_topHeading);
    setVerticalHeader(m_sideHeading);
    setModel(m_model);
    setItemDelegate(m_delegate);

    setObjectName(QStringLiteral("grid"));
    setAccessibleName(QStringLiteral("Grid"));
    m_topHeading->setObjectName(QStringLiteral("topHeading"));
    m_topHeading->setAccessibleName(QStringLiteral("Top heading"));
    m_sideHeading->setObjectName(QStringLiteral("sideHeading"));
    m_sideHeading->setAccessibleName(QStringLiteral("Side heading"));

    // Selection and editing are the program's: the view starts neither by itself.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setShowGrid(false); // the delegate draws each cell's borders with the cell's pen
    setWordWrap(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // With this policy a right click reaches the mouse handlers as an ordinary press and release;
    // CellEvent opens the grid's own menu on the release.
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // Scrolling by item makes the vertical bar's value a row number, which GetTopRow and SetTopRow
    // depend on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    for (GridHeaderView *h : {m_topHeading, m_sideHeading}) {
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
        h->setSectionsMovable(false);
        h->setMinimumSectionSize(1);
        h->setContextMenuPolicy(Qt::PreventContextMenu);
        // Mouse events of a heading arrive at its viewport, not at the heading itself, so the
        // filter has to sit there for eventFilter to see them.
        h->viewport()->installEventFilter(this);
    }
    m_topHeading->setSectionResizeMode(QHeaderView::Interactive);
    m_topHeading->setStretchLastSection(false);
    m_topHeading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // QTableView fits a column to its contents when its edge is double-clicked. That connection is
    // made by setHorizontalHeader, so it can only be cut after that call.
    disconnect(m_topHeading, &QHeaderView::sectionHandleDoubleClicked, this, nullptr);
    // sectionResized also fires for widths set from code, such as by SetColWidth or FitToWindow.
    // Only a change during a mouse drag is noted, and TopHeadingEvent reports it when the button
    // is released.
    connect(m_topHeading, &QHeaderView::sectionResized, this, [this](int col, int, int) {
        if (m_thResizing)
            m_thResizedCol = col;
    });
    m_sideHeading->setSectionResizeMode(QHeaderView::Fixed);
    m_sideHeading->setDefaultSectionSize(18);
    m_sideHeading->setFixedWidth(17);
    m_topHeading->setFixedHeight(17);

    // The corner button's own select-all is replaced by OnCornerButtonClick.
    m_corner = findChild<QAbstractButton *>();
    if (m_corner) {
        m_corner->disconnect();
        m_corner->installEventFilter(this);
        m_corner->setContextMenuPolicy(Qt::PreventContextMenu);
        m_corner->setObjectName(QStringLiteral("cornerButton"));
        m_corner->setAccessibleName(QStringLiteral("Corner button"));
    }
    m_headingDefault.SetAlignment(GridCell::AlignLeft | GridCell::AlignVCenter);
}

GridControl::~GridControl()
{
    // The editor must not report its end to a grid that is half gone.
    EndEdit(false);
    // The sources are bare pointers that the grid does not delete, so they can outlive it. A link
    // is cleared only where it still points here; a source since attached to another grid keeps
    // its new link.
    for (GridDataSource *&s : m_sources) {
        if (s && s->m_grid == this)
            s->m_grid = nullptr;
        s = nullptr;
    }
}

// Puts the grid in the place of a direct child of parent whose object name is the decimal form of
// placeholderId. Returns 1 when there is no such widget, or when the one found is this grid, and 0
// once attached. The placeholder is hidden, not deleted.
int GridControl::AttachGrid(QWidget *parent, int placeholderId)
{
    if (!parent)
        return 1;
    QWidget *placeholder =
        parent->findChild<QWidget *>(QString::number(placeholderId), Qt::FindDirectChildrenOnly);
    if (!placeholder || placeholder == this)
        return 1;
    const QRect geometry = placeholder->geometry();
    const QString name = placeholder->accessibleName();
    placeholder->hide();
    setParent(parent);
    setGeometry(geometry);
    setObjectName(QString::number(placeholderId));
    if (!name.isEmpty())
        setAccessibleName(name);
    // Both calls need the new parent set first. The hidden placeholder keeps its spot in the
    // stacking and tab order, and the grid takes the spot next to it.
    stackUnder(placeholder);
    QWidget::setTabOrder(placeholder, this);
    // setParent hides a widget, so it has to be shown again. OnGridSetup comes last and finds the
    // grid with its final parent, name and geometry.
    show();
    OnGridSetup();
    return 0;
}

// ---- data sources ----

GridDataSource *GridControl::source() const
{
    return m_sources[size_t(m_current)];
}

// Registers a source in the first free slot after 0 and returns that slot's index, or -1 for null
// or when all slots are taken. The caller keeps ownership, and the grid goes on reading its
// current source until SetDefDataSource picks the new one.
int GridControl::AddDataSource(GridDataSource *src)
{
    if (!src)
        return -1;
    for (size_t i = 1; i < m_sources.size(); ++i) {
        if (!m_sources[i]) {
            m_sources[i] = src;
            src->m_grid = this;
            return int(i);
        }
    }
    return -1;
}

// Switches the source that cells are read from and written to. The grid's shape stays as it is;
// ShapeFromDataSource takes it over from the source in a separate call.
int GridControl::SetDefDataSource(int index)
{
    if (index < 0 || index >= int(m_sources.size()) || !m_sources[size_t(index)])
        return 1;
    // An open edit belongs to a cell of the old source, so it is dropped before m_current changes;
    // committing it later would write it into the new one.
    if (IsEditing())
        m_delegate->FinishEditing(false);
    m_current = index;
    m_sourceExhausted = false;
    RedrawAll();
    return 0;
}

GridDataSource *GridControl::GetDataSource(int index) const
{
    if (index < 0 || index >= int(m_sources.size()))
        return nullptr;
    return m_sources[size_t(index)];
}

int GridControl::RemoveDataSource(int index)
{
    if (index <= 0 || index >= int(m_sources.size()) || !m_sources[size_t(index)])
        return 1;
    GridDataSource *src = m_sources[size_t(index)];
    m_sources[size_t(index)] = nullptr;
    if (src->m_grid == this)
        src->m_grid = nullptr;
    // Removing the current source drops an open edit and falls back to slot 0. The exhausted mark
    // described the removed source, so it is reset too.
    if (m_current == index) {
        if (IsEditing())
            m_delegate->FinishEditing(false);
        m_current = 0;
        m_sourceExhausted = false;
    }
    RedrawAll();
    return 0;
}

// The scan goes on after a match, because AddDataSource does not stop the same source from being
// put in several slots.
void GridControl::ForgetDataSource(GridDataSource *src)
{
    for (size_t i = 1; i < m_sources.size(); ++i) {
        if (m_sources[i] == src)
            RemoveDataSource(int(i));
    }
}

// Takes columns, rows and heading texts from the current source. Returns 1 and changes nothing
// when the source reports no columns.
int GridControl::ShapeFromDataSource()
{
    GridDataSource *src = source();
    const int cols = src->GetColumnCount();
    if (cols <= 0)
        return 1;
    SetNumberCols(cols);
    const long rows = src->GetRowCount();
    // A negative row count leaves the grid's number of rows as it was.
    if (rows >= 0)
        SetNumberRows(rows);
    // SetNumberCols has already sized m_topCells to cols, so the index is in range. A column whose
    // name the source does not give (a non-zero answer) keeps the heading text it has.
    for (int col = 0; col < cols; ++col) {
        QString name;
        if (src->GetColumnName(col, &name) == 0)
            m_topCells[size_t(col)].SetText(name);
    }
    // The texts were written straight into m_topCells, so the model has to announce the change
    // itself.
    m_model->headingChanged(Qt::Horizontal, 0, cols - 1);
    RedrawAll();
    return 0;
}

// ---- shape and geometry ----

int GridControl::SetNumberCols(int cols)
{
    if (cols < 0)
        return 1;
    if (IsEditing())
        m_delegate->FinishEditing(false);
    InvalidateCells();
    // Remembered proportions belong to one set of columns. With another count they are forgotten,
    // and ApplyColumnProportions does nothing until RememberColumnProportions runs again.
    if (cols != GetNumberCols())
        m_proportions.clear();
    // Both vectors grow before the model does. GetColDefault and GetCell check a column against
    // the model's count and then index these vectors, so a model that announced new columns first
    // would let the view read past their ends.
    m_colDefaults.resize(size_t(cols));
    m_topCells.resize(size_t(cols), m_headingDefault);
    m_model->setCols(cols);
    return 0;
}

int GridControl::GetNumberCols() const
{
    return m_model->cols();
}

// The count is a long, but model indexes are int, hence the upper limit. Going beyond it, or below
// zero, returns 1 and leaves the grid alone.
int GridControl::SetNumberRows(long rows)
{
    if (rows < 0 || rows > INT_MAX)
        return 1;
    if (IsEditing())
        m_delegate->FinishEditing(false);
    InvalidateCells();
    // A new row count gives the source another chance to be asked for rows, even if it had run out
    // before.
    m_sourceExhausted = false;
    // Side heading cells past the new end are dropped, so they do not come back if the grid grows
    // again. With 10 rows, the cells at keys 10 and up go.
    for (auto it = m_sideCells.begin(); it != m_sideCells.end();) {
        if (it.key() >= rows)
            it = m_sideCells.erase(it);
        else
            ++it;
    }
    m_model->setRows(rows);
    return 0;
}

long GridControl::GetNumberRows() const
{
    return m_model->rows();
}

int GridControl::SetColWidth(int col, int width)
{
    if (col < 0 || col >= GetNumberCols() || width < 0)
        return 1;
    m_topHeading->resizeSection(col, width);
    return 0;
}

int GridControl::GetColWidth(int col) const
{
    if (col < 0 || col >= GetNumberCols())
        return 0;
    return m_topHeading->sectionSize(col);
}

void GridControl::SetSH_Width(int width)
{
    m_sideHeading->setFixedWidth(qMax(0, width));
}

int GridControl::GetSH_Width() const
{
    return m_sideHeading->width();
}

void GridControl::SetTH_Height(int height)
{
    m_topHeading->setFixedHeight(qMax(0, height));
}

int GridControl::GetTH_Height() const
{
    return m_topHeading->height();
}

void GridControl::SetDefRowHeight(int height)
{
    m_sideHeading->setDefaultSectionSize(qMax(1, height));
}

void GridControl::SetUniformRowHeight(bool uniform)
{
    m_sideHeading->setSectionResizeMode(uniform ? QHeaderView::Fixed : QHeaderView::Interactive);
}

// Only the sign of height counts: zero or less hides the horizontal scroll bar, and a positive
// value shows it when needed without setting its size.
void GridControl::SetHS_Height(int height)
{
    setHorizontalScrollBarPolicy(height <= 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

// Scales the columns startCol to endCol, in proportion to their widths, so that all columns
// together fill the viewport. Returns 1 without resizing when the range is bad, when its columns
// have no width, or when the other columns leave no room.
int GridControl::FitToWindow(int startCol, int endCol)
{
    const int cols = GetNumberCols();
    if (startCol < 0 || endCol >= cols || startCol > endCol)
        return 1;
    int outside = 0;
    int inside = 0;
    for (int c = 0; c < cols; ++c)
        (c >= startCol && c <= endCol ? inside : outside) += GetColWidth(c);
    const int available = viewport()->width() - outside;
    if (inside <= 0 || available <= 0)
        return 1;
    int used = 0;
    for (int c = startCol; c < endCol; ++c) {
        // Each width is read before its own column is resized, so the ratios stay those summed in
        // inside. The product is formed in 64 bits because it may not fit an int.
        const int w = int(qint64(GetColWidth(c)) * available / inside);
        m_topHeading->resizeSection(c, w);
        used += w;
    }
    // The last column takes what rounding left over. Three columns of 100 fitted into 400 become
    // 133, 133 and 400 - 266 = 134.
    m_topHeading->resizeSection(endCol, qMax(0, available - used));
    return 0;
}

// Stores each width as a share of the viewport, and resizeEvent then keeps those shares. A column
// of 100 in a viewport of 400 is stored as 0.25 and becomes 150 when the viewport grows to 600.
void GridControl::RememberColumnProportions()
{
    const int width = viewport()->width();
    m_proportions.assign(size_t(GetNumberCols()), 0.0);
    if (width <= 0)
        return;
    for (int c = 0; c < GetNumberCols(); ++c)
        m_proportions[size_t(c)] = double(GetColWidth(c)) / width;
}

void GridControl::ApplyColumnProportions()
{
    const int width = viewport()->width();
    // The sizes differ when nothing has been remembered for the present columns; their widths then
    // stay fixed while the window is resized.
    if (width <= 0 || m_proportions.size() != size_t(GetNumberCols()))
        return;
    for (size_t c = 0; c < m_proportions.size(); ++c)
        m_topHeading->resizeSection(int(c), int(m_proportions[c] * width + 0.5));
}

void GridControl::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    ApplyColumnProportions();
}

// ---- cells ----

int GridControl::GetGridDefault(GridCell *cell) const
{
    *cell = m_gridDefault;
    return 0;
}

// Columns without a default of their own read this one at fetch time through GetColDefault, so
// nothing has to be copied to them.
int GridControl::SetGridDefault(const GridCell *cell)
{
    m_gridDefault = *cell;
    RedrawAll();
    return 0;
}

int GridControl::GetColDefault(int col, GridCell *cell) const
{
    if (col < 0 || col >= GetNumberCols())
        return 1;
    const auto &own = m_colDefaults[size_t(col)];
    *cell = own ? *own : m_gridDefault;
    return 0;
}

int GridControl::SetColDefault(int col, const GridCell *cell)
{
    if (col < 0 || col >= GetNumberCols())
        return 1;
    m_colDefaults[size_t(col)] = *cell;
    RedrawAll();
    return 0;
}

int GridControl::GetHeadingDefault(GridCell *cell) const
{
    *cell = m_headingDefault;
    return 0;
}

int GridControl::SetHeadingDefault(const GridCell *cell)
{
    m_headingDefault = *cell;
    // Heading cells that were never given anything of their own follow the new default.
    for (GridCell &top : m_topCells) {
        // Each column heading keeps its text and border, and everything else is taken from the new
        // default. Side heading cells stored in m_sideCells are not touched; rows without a stored
        // one use the new default when read.
        const QString text = top.GetText();
        const short border = top.GetBorder();
        top = m_headingDefault;
        top.SetText(text);
        top.SetBorder(border);
    }
    m_topHeading->setFont(cell->HasFont() ? cell->GetFont() : font());
    m_topHeading->viewport()->update();
    m_sideHeading->viewport()->update();
    return 0;
}

// Index -1 stands for a heading: row -1 is the top heading, column -1 the side heading, and both
// together the corner. A data cell is fetched afresh from the source, not taken from the paint
// cache.
int GridControl::GetCell(int col, long row, GridCell *cell)
{
    if (col < -1 || row < -1 || col >= GetNumberCols() || row >= GetNumberRows())
        return 1;
    if (row == -1 && col == -1) {
        *cell = m_cornerCell;
    } else if (row == -1) {
        *cell = m_topCells[size_t(col)];
    } else if (col == -1) {
        const auto it = m_sideCells.constFind(row);
        *cell = it == m_sideCells.constEnd() ? m_headingDefault : *it;
    } else {
        *cell = FetchCell(col, row);
    }
    return 0;
}

int GridControl::SetCell(int col, long row, GridCell *cell)
{
    if (col < -1 || row < -1 || col >= GetNumberCols() || row >= GetNumberRows())
        return 1;
    if (row == -1 && col == -1) {
        m_cornerCell = *cell;
        return 0;
    }
    if (row == -1) {
        m_topCells[size_t(col)] = *cell;
        m_model->headingChanged(Qt::Horizontal, col, col);
        return 0;
    }
    if (col == -1) {
        m_sideCells.insert(row, *cell);
        m_model->headingChanged(Qt::Vertical, int(row), int(row));
        return 0;
    }
    // Data cells live in the source, while heading cells are kept by the grid. The cell is read
    // again and redrawn whatever the source answers, and that answer goes back to the caller.
    const int answer = source()->SetCell(col, row, cell);
    InvalidateCells();
    RedrawCell(col, row);
    return answer;
}

// Type numbers count up from GridCell::TypeButton. CellEvent treats any type from that value
// upward as a button cell.
int GridControl::AddCellType(GridButtonType *type)
{
    if (!type)
        return -1;
    return GridCell::TypeButton + m_cellTypes++;
}

void GridControl::SetDefFont(const QFont &f)
{
    setFont(f);
    m_sideHeading->setFont(f);
    // A font set in the heading default takes precedence for the top heading; the side heading
    // follows the grid's font either way.
    if (!m_headingDefault.HasFont())
        m_topHeading->setFont(f);
    RedrawAll();
}

bool GridControl::ValidCell(int col, long row) const
{
    return col >= 0 && row >= 0 && col < GetNumberCols() && row < GetNumberRows();
}

QModelIndex GridControl::CellIndex(int col, long row) const
{
    return ValidCell(col, row) ? m_model->index(int(row), col) : QModelIndex();
}

// The cell pipeline: the column's default, what the source fills in, what OnCellFetched
// changes. An exception from the source or the notification leaves the cell as it got so far;
// it is raised again from the event loop once the current event is done, where the program's
// error report catches it (never in the middle of a paint).
GridCell GridControl::FetchCell(int col, long row)
{
    GridCell cell;
    GetColDefault(col, &cell);
    // While a removed row is set, the source is taken to have lost that row already and the grid
    // still shows it. With removed row 3, grid row 3 gets only the column's default and grid row 5
    // reads source row 4. OnCellFetched is given the shifted row too. A negative m_removedRow
    // turns this off.
    if (m_removedRow >= 0 && row >= m_removedRow) {
        if (row == m_removedRow)
            return cell;
        --row;
    }
    try {
        source()->GetCell(col, row, &cell);
        OnCellFetched(col, row, &cell);
    } catch (...) {
        ReportLater(std::current_exception());
    }
    return cell;
}

void GridControl::ReportLater(std::exception_ptr error)
{
    // One report is pending at a time, so a source that fails for fifty cells in one paint raises
    // a single error, the first.
    if (m_pendingError)
        return;
    m_pendingError = error;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The stored error is cleared before it is thrown again; otherwise the throw would
            // leave it set and later errors would be swallowed by the test above.
            std::exception_ptr e = std::exchange(m_pendingError, nullptr);
            if (e)
                std::rethrow_exception(e);
        },
        Qt::QueuedConnection);
}

// The reference points into the cache and holds only until the next miss or InvalidateCells. Copy
// the cell if anything else may be read in between.
const GridCell &GridControl::CachedCell(int col, long row)
{
    const qint64 key = cacheKey(col, row);
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    // The whole cache is dropped at once: a miss with 20000 cells stored leaves just the new one.
    if (m_cache.size() >= kMaxCachedCells)
        m_cache.clear();
    return *m_cache.insert(key, FetchCell(col, row));
}

void GridControl::InvalidateCells()
{
    m_cache.clear();
}

void GridControl::SetRemovedRow(long row)
{
    m_removedRow = row;
    InvalidateCells();
}

// Because the cache is emptied first, a repaint also shows changes that the source made without
// telling the grid.
void GridControl::paintEvent(QPaintEvent *event)
{
    // One paint pass reads each cell it draws once.
    InvalidateCells();
    QTableView::paintEvent(event);
}

// ---- drawing ----

void GridControl::RedrawAll()
{
    InvalidateCells();
    viewport()->update();
    m_topHeading->viewport()->update();
    m_sideHeading->viewport()->update();
}

void GridControl::RedrawRow(long row)
{
    InvalidateCells();
    m_model->cellsChanged(row, row);
}

// A heading position or a row past the end gives no valid index. The cache is then still dropped,
// but no repaint is requested.
void GridControl::RedrawCell(int col, long row)
{
    InvalidateCells();
    const QModelIndex index = CellIndex(col, row);
    if (index.isValid())
        update(index);
}

void GridControl::RedrawSideHeading()
{
    m_sideHeading->viewport()->update();
}

// ---- rows through the source ----

int GridControl::AppendRow()
{
    if (IsEditing())
        m_delegate->FinishEditing(true);
    // The source adds its row after its last one: the grid must reach that end first, so that
    // the new row lands on a grid row of its own.
    FetchAllRows();
    const int answer = source()->AppendRow();
    InvalidateCells();
    // The model is grown directly, not through SetNumberRows, so the source stays marked as
    // exhausted after the fetch above.
    if (answer == 0)
        m_model->setRows(GetNumberRows() + 1);
    RedrawAll();
    return answer;
}

// An open edit is dropped here, whereas AppendRow commits it. The row leaves the grid only when
// the source answers 0, and that answer is returned.
int GridControl::DeleteRow(long row)
{
    if (row < 0 || row >= GetNumberRows())
        return 1;
    if (IsEditing())
        m_delegate->FinishEditing(false);
    const int answer = source()->DeleteRow(row);
    InvalidateCells();
    if (answer == 0)
        RowsRemoved(row);
    RedrawAll();
    return answer;
}

// Side heading cells are keyed by row, so those below the removed row move up by one: with cells
// at 2, 3 and 5, removing row 3 leaves 2 and 4. They are moved before the model announces the
// removal, so a redraw finds them in place.
void GridControl::RowsRemoved(long row)
{
    QHash<long, GridCell> kept;
    for (auto it = m_sideCells.constBegin(); it != m_sideCells.constEnd(); ++it) {
        if (it.key() != row)
            kept.insert(it.key() > row ? it.key() - 1 : it.key(), it.value());
    }
    m_sideCells.swap(kept);
    m_model->removeRowAt(row);
}

// ---- rows fetched on demand ----

bool GridControl::CanFetchRows() const
{
    // The built-in source in slot 0 is not asked by FetchAllRows. ReachRow calls FetchRows without
    // this test, so a move past the end asks the source again even after it ran out.
    return !m_sourceExhausted && m_current != 0;
}

// Asks the source for the rows after the grid's last one and adds those it found; then the
// program hears of it through OnPastLastRow.
void GridControl::FetchRows(long wanted)
{
    const long known = GetNumberRows();
    if (wanted <= 0 || known >= INT_MAX)
        return;
    wanted = qMin(wanted, long(INT_MAX) - known);
    long found = 0;
    const int answer = source()->FetchMoreRows(known, wanted, &found);
    // Rows count only with answer 0 or 1, and never more than were wanted. With 100 rows known, 50
    // wanted and 20 found, the grid grows to 120 and the source is marked exhausted because it
    // fell short.
    const long added = (answer == 0 || answer == 1) ? qBound(0L, found, wanted) : 0;
    if (answer != 0 || added < wanted)
        m_sourceExhausted = true;
    if (added > 0) {
        InvalidateCells();
        m_model->setRows(known + added);
    }
    // The notification comes after the rows were added, and it gets the source's own found value,
    // not the limited one.
    OnPastLastRow(known, wanted, found);
}

void GridControl::FetchAllRows()
{
    if (CanFetchRows())
        FetchRows(long(INT_MAX) - GetNumberRows());
}

// The past-last-row protocol for a move to row: the row the move may go to, or -1 when the
// row is still past the end.
long GridControl::ReachRow(long row)
{
    if (row < 0)
        return -1;
    // Asks for just enough rows to include the target: with 10 rows, a move to row 12 wants 3
    // (rows 10, 11 and 12).
    if (row >= GetNumberRows())
        FetchRows(row - GetNumberRows() + 1);
    return row < GetNumberRows() ? row : -1;
}

// ---- navigation ----

void GridControl::MoveCurrent(int col, long row)
{
    const QModelIndex index = CellIndex(col, row);
    if (!index.isValid())
        return;
    // NoUpdate moves the current cell without touching the selection. The change reaches
    // currentChanged, which commits an open edit.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

int GridControl::GotoRow(long row)
{
    const int col = qMax(0, GetCurrentCol());
    return GotoCell(col, row);
}

int GridControl::GotoCell(int col, long row)
{
    // The column is tested first, so a bad column does not make the source fetch rows.
    if (col < 0 || col >= GetNumberCols() || ReachRow(row) < 0)
        return 1;
    MoveCurrent(col, row);
    return 0;
}

int GridControl::GetCurrentCol() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : -1;
}

long GridControl::GetCurrentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void GridControl::ClearCurrentCell()
{
    if (IsEditing())
        m_delegate->FinishEditing(true);
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    viewport()->update();
}

long GridControl::GetTopRow() const
{
    return verticalScrollBar()->value();
}

// Returns 1 only if the row cannot be reached. A row on the last page may not get to the top,
// because the bar stops at the end of its range; the answer is still 0.
int GridControl::SetTopRow(long row)
{
    if (ReachRow(row) < 0)
        return 1;
    QScrollBar *bar = verticalScrollBar();
    updateGeometries(); // the scroll range of the rows there are now
    bar->setValue(int(row));
    if (bar->value() < row) {
        // Stopped at the end of the rows there were: the view has fetched more on the way
        // (its scroll range follows once laid out).
        updateGeometries();
        bar->setValue(int(row));
    }
    return 0;
}

void GridControl::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Leaving a cell commits its edit, and this happens before the base class handles the change.
    if (IsEditing())
        m_delegate->FinishEditing(true);
    QTableView::currentChanged(current, previous);
    // For an invalid index, as on the first move or after ClearCurrentCell, visualRect is empty
    // and the update does nothing.
    viewport()->update(visualRect(previous));
    viewport()->update(visualRect(current));
}
