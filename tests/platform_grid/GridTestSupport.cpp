/*
 * Backs the grid tests with an in-memory data source, a grid that writes its callbacks to a text
 * log, and a window that joins the two. Source and grid append to one shared list, so the order of
 * its lines is the order in which source calls and notifications happened. Tests script answers
 * and hooks through public fields, act on the window at the points it computes, then read the log
 * with take(), which also empties it. The line formats here are what tests compare with, so
 * changing one changes what they see.
 */
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>

namespace gridtest {

namespace {

// A check box carries its state as a number, so a number 1 becomes the text "1"; other cell types
// give their text. SetCell both logs and stores this value, so the two agree.
QString cellValue(const GridCell *cell)
{
    if (cell->GetCellType() == GridCell::TypeCheckBox)
        return QString::number(cell->GetNumber());
    return cell->GetText();
}

} // namespace

FakeSource::FakeSource(int cols, int rows, QStringList *log) : m_log(log)
{
    // Each text names its own place: with 2 columns and 1 row the source holds r0c0 and r0c1, so a
    // cell fetched from the wrong place shows in its text.
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c)
            row.append(QStringLiteral("r%1c%2").arg(r).arg(c));
        m_rows.append(row);
    }
    // GetColumnCount returns this field as it stands, so it must hold the real width from the
    // start; a test may overwrite it later.
    reportedCols = cols;
}

long FakeSource::GetRowCount()
{
    m_log->append(QStringLiteral("GetRowCount"));
    // -2 means "count the rows held", which leaves -1 and other values free to be reported to the
    // grid as they are.
    return reportedRows == -2 ? long(m_rows.size()) : reportedRows;
}

int FakeSource::GetColumnCount()
{
    m_log->append(QStringLiteral("GetColumnCount"));
    return reportedCols;
}

int FakeSource::GetColumnName(int col, QString *text)
{
    if (!columnNames.contains(col))
        return -1;
    *text = columnNames.value(col);
    return 0;
}

int FakeSource::AppendRow()
{
    m_log->append(QStringLiteral("AppendRow"));
    // Only the answer 0 adds a row, as wide as the reported column count. Any other answer leaves
    // the rows alone, like a source that refuses.
    if (appendAnswer == 0) {
        QStringList row;
        for (int c = 0; c < reportedCols; ++c)
            row.append(QStringLiteral("new%1").arg(c));
        m_rows.append(row);
    }
    return appendAnswer;
}

int FakeSource::DeleteRow(long row)
{
    m_log->append(QStringLiteral("DeleteRow %1").arg(row));
    // A row without a scripted answer gives 0 and is removed; a scripted non-zero answer keeps it.
    const int answer = deleteAnswers.value(row, 0);
    if (answer == 0 && row < m_rows.size())
        m_rows.removeAt(row);
    return answer;
}

int FakeSource::GetCell(int col, long row, GridCell *cell)
{
    // Counted before the range check and whether or not logging is on, so calls that fail count
    // too.
    ++getCellCalls;
    // The logged text is what the cell held on entry, before this source fills it.
    if (logCells)
        m_log->append(QStringLiteral("GetCell %1 %2 '%3'").arg(col).arg(row).arg(cell->GetText()));
    // Reached when the grid was told of more rows or columns than are held; the cell is left
    // untouched.
    if (row >= m_rows.size() || col >= m_rows.at(row).size())
        return 1;
    cell->SetText(m_rows.at(row).at(col));
    // The hook runs after the text is set, so it can replace the text as well as add to it.
    if (fill)
        fill(col, row, cell);
    return 0;
}

int FakeSource::SetCell(int col, long row, GridCell *cell)
{
    m_log->append(QStringLiteral("SetCell %1 %2 '%3'").arg(col).arg(row).arg(cellValue(cell)));
    // A write outside the held cells is logged and answered with 0 but stored nowhere.
    if (row < m_rows.size() && col < m_rows.at(row).size())
        m_rows[row][col] = cellValue(cell);
    return 0;
}

int FakeSource::FetchMoreRows(long known, long wanted, long *found)
{
    m_log->append(QStringLiteral("FetchMoreRows %1 %2").arg(known).arg(wanted));
    // Other scripted answers return at once and leave *found unset. 0 and 1 cannot be forced: they
    // are worked out below from the rows held.
    if (fetchAnswer != -2 && fetchAnswer != 0 && fetchAnswer != 1)
        return fetchAnswer;
    *found = qBound(0L, long(m_rows.size()) - known, wanted);
    // With 10 rows held, 8 known and 5 wanted, 2 are found and the answer is 1; with 2 wanted, the
    // answer is 0.
    return *found == wanted ? 0 : 1;
}

int FakeSource::GetCellSelectedString(int col, long row, QString *text)
{
    // Looked up by iterator so that an empty text on record still counts as an answer, unlike a
    // missing one.
    const auto it = copyTexts.constFind({col, row});
    if (it == copyTexts.constEnd())
        return -1;
    *text = *it;
    return 0;
}

RecordingGrid::RecordingGrid(QStringList *log, QWidget *parent) : GridControl(parent), m_log(log) {}

void RecordingGrid::OnGridSetup()
{
    // The counter outlasts take() and the clearing at the end of GridWindow's constructor, which
    // the log line does not.
    ++setupCalls;
    m_log->append(QStringLiteral("OnGridSetup"));
}

void RecordingGrid::OnCellClick(int col, long row, int updn)
{
    m_log->append(QStringLiteral("OnCellClick %1 %2 %3").arg(col).arg(row).arg(updn));
}

void RecordingGrid::OnCellRightClick(int col, long row, int updn)
{
    m_log->append(QStringLiteral("OnCellRightClick %1 %2 %3").arg(col).arg(row).arg(updn));
}

void RecordingGrid::OnCellDoubleClick(int col, long row)
{
    m_log->append(QStringLiteral("OnCellDoubleClick %1 %2").arg(col).arg(row));
}

void RecordingGrid::OnTopHeadingClick(int col, int updn)
{
    m_log->append(QStringLiteral("OnTopHeadingClick %1 %2").arg(col).arg(updn));
}

void RecordingGrid::OnSideHeadingClick(long row, int updn, int keyFlags)
{
    m_log->append(QStringLiteral("OnSideHeadingClick %1 %2 %3").arg(row).arg(updn).arg(keyFlags));
}

void RecordingGrid::OnCornerButtonClick(int updn)
{
    m_log->append(QStringLiteral("OnCornerButtonClick %1").arg(updn));
}

void RecordingGrid::OnCellFetched(int col, long row, GridCell *cell)
{
    if (logFetched)
        m_log->append(
            QStringLiteral("OnCellFetched %1 %2 '%3'").arg(col).arg(row).arg(cell->GetText()));
    // Runs after the log line, so the log shows the cell as it was fetched and not as the hook
    // changes it.
    if (onFetched)
        onFetched(col, row, cell);
}

int RecordingGrid::OnCellTypeEvent(int col, long row, long type, long event)
{
    m_log->append(
        QStringLiteral("OnCellTypeEvent %1 %2 %3 %4").arg(col).arg(row).arg(type).arg(event));
    return 0;
}

int RecordingGrid::OnEditBegin(int col, long row)
{
    m_log->append(QStringLiteral("OnEditBegin %1 %2").arg(col).arg(row));
    // The limit is set during the callback, and only for columns that have an entry.
    if (editLimits.contains(col))
        SetEditLimit(editLimits.value(col));
    return editBeginAnswers.value(col, 1);
}

// Bits are added first and removed second, so a bit in both sets ends up cleared.
int RecordingGrid::OnEditorSetup(int col, long row, unsigned *styles)
{
    m_log->append(QStringLiteral("OnEditorSetup %1 %2").arg(col).arg(row));
    *styles = (*styles | editorStylesToAdd) & ~editorStylesToRemove;
    return editorSetupAnswer;
}

void RecordingGrid::OnGridChar(int key, int processed)
{
    m_log->append(QStringLiteral("OnGridChar %1 %2").arg(QChar(key)).arg(processed));
}

int RecordingGrid::OnPopupOpen(int col, long row, int section)
{
    m_log->append(QStringLiteral("OnPopupOpen %1 %2 %3").arg(col).arg(row).arg(section));
    // The hook fills the menu before the answer goes back; ExecPopupMenu later records the items
    // it finds.
    if (onPopupOpen)
        onPopupOpen(col, row, section);
    return popupOpenAnswer;
}

void RecordingGrid::OnPopupCommand(int col, long row, int section, int item)
{
    m_log->append(
        QStringLiteral("OnPopupCommand %1 %2 %3 %4").arg(col).arg(row).arg(section).arg(item));
}

void RecordingGrid::OnColumnWidthDragged(int col, int width)
{
    m_log->append(QStringLiteral("OnColumnWidthDragged %1 %2").arg(col).arg(width));
    // Unlike the other overrides, this one passes the call on to the base class, so the base
    // class's handling of a drag still takes place.
    GridControl::OnColumnWidthDragged(col, width);
}

int RecordingGrid::OnGridDragEnter(const QMimeData *)
{
    m_log->append(QStringLiteral("OnGridDragEnter"));
    return dragAnswer;
}

int RecordingGrid::OnGridDragOver(const QMimeData *, int col, long row)
{
    m_log->append(QStringLiteral("OnGridDragOver %1 %2").arg(col).arg(row));
    return dragAnswer;
}

int RecordingGrid::OnGridDrop(const QMimeData *data, int col, long row)
{
    m_log->append(QStringLiteral("OnGridDrop %1 %2 '%3'").arg(col).arg(row).arg(data->text()));
    return dragAnswer;
}

void RecordingGrid::OnPastLastRow(long known, long wanted, long found)
{
    m_log->append(QStringLiteral("OnPastLastRow %1 %2 %3").arg(known).arg(wanted).arg(found));
}

// No menu opens, so a test does not block: the items are recorded and the scripted choice is
// returned at once.
int RecordingGrid::ExecPopupMenu(const QPoint &)
{
    shownMenus.append(GetMenuItems());
    return menuChoice;
}

// The window owns the grid as its child, hence the raw pointer. log and window must stay declared
// before grid and source, because both initialisers use the log and the grid also needs its
// parent.
GridWindow::GridWindow(int cols, int rows, QSize size)
    : grid(new RecordingGrid(&log, &window)), source(std::make_unique<FakeSource>(cols, rows, &log))
{
    window.resize(size);
    grid->setGeometry(QRect(QPoint(0, 0), size));
    grid->SetDefRowHeight(18);
    grid->SetTH_Height(17);
    grid->SetMultiSelectMode(true);
    // The source has to be added and selected before the grid can take its shape from it.
    const int index = grid->AddDataSource(source.get());
    grid->SetDefDataSource(index);
    grid->ShapeFromDataSource();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        ADD_FAILURE() << "the grid's window was not shown";
    QCoreApplication::processEvents(); // the view's own first fetch, if any
    // Drops the lines of the setup, so a test's first take() starts with its own actions.
    log.clear();
}

QStringList GridWindow::take()
{
    QStringList taken = log;
    log.clear();
    return taken;
}

QPoint GridWindow::cellPoint(int col, long row) const
{
    // visualRect answers in viewport coordinates, so mouse events for this point go to the grid's
    // viewport.
    return grid->visualRect(grid->model()->index(int(row), col)).center();
}

QPoint GridWindow::topHeadingPoint(int col) const
{
    // The section's viewport position already allows for scrolling. A section at 100 that is 60
    // wide gives x = 130.
    const QHeaderView *h = grid->horizontalHeader();
    return QPoint(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
}

QPoint GridWindow::sideHeadingPoint(long row) const
{
    const QHeaderView *h = grid->verticalHeader();
    return QPoint(h->width() / 2,
                  h->sectionViewportPosition(int(row)) + h->sectionSize(int(row)) / 2);
}

} // namespace gridtest
