// Rows past the grid's last one: the past-last-row protocol of a move, and rows fetched on
// demand as the view scrolls towards the end.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

using namespace gridtest;

namespace {

// A source of generated rows that, like a dynaset, reports only the rows it reached while
// counting (31) and reaches more when the grid asks for them.
class LazySource : public GridDataSource
{
public:
    explicit LazySource(long total) : m_total(total) {}
    long GetRowCount() override { return qMin(31L, m_total); }
    int GetColumnCount() override { return 4; }
    int GetCell(int col, long row, GridCell *cell) override
    {
        ++cellCalls;
        maxRowRead = qMax(maxRowRead, row);
        cell->SetText(QStringLiteral("%1/%2").arg(row).arg(col));
        return 0;
    }
    int FetchMoreRows(long known, long wanted, long *found) override
    {
        *found = qBound(0L, m_total - known, wanted);
        return *found == wanted ? 0 : 1;
    }
    long cellCalls = 0;
    long maxRowRead = -1;

private:
    long m_total;
};

struct LazyWindow {
    explicit LazyWindow(long total) : source(total)
    {
        window.resize(400, 300);
        grid = new GridControl(&window);
        grid->setGeometry(0, 0, 400, 300);
        grid->SetDefRowHeight(18);
        grid->SetDefDataSource(grid->AddDataSource(&source));
        grid->ShapeFromDataSource();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }
    LazySource source;
    QWidget window;
    GridControl *grid;
};

} // namespace

TEST(GridPastLastRow, AsksTheSourceThenTellsTheProgramThenMovesOrRefuses)
{
    struct Case {
        const char *name;
        int sourceRows;
        int fetchAnswer; // -2: by the rows there are
        long target;
        QStringList log;
        long rows;
        bool moved;
    };
    const Case cases[] = {
        {"found", 7, -2, 6, {"FetchMoreRows 5 2", "OnPastLastRow 5 2 2"}, 7, true},
        {"at the end", 5, -2, 5, {"FetchMoreRows 5 1", "OnPastLastRow 5 1 0"}, 5, false},
        {"fewer than wanted", 6, -2, 8, {"FetchMoreRows 5 4", "OnPastLastRow 5 4 1"}, 6, false},
        {"source cannot tell", 10, -1, 5, {"FetchMoreRows 5 1", "OnPastLastRow 5 1 0"}, 5, false},
    };
    enum Move { Goto, DownKey, TopRow };
    for (const Case &c : cases) {
        for (Move how : {Goto, DownKey, TopRow}) {
            SCOPED_TRACE(testing::Message() << c.name << " move " << int(how));
            GridWindow w(2, c.sourceRows);
            w.source->reportedRows = 5;
            w.source->fetchAnswer = c.fetchAnswer;
            w.source->logCells = false;
            w.grid->logFetched = false;
            w.grid->ShapeFromDataSource();
            // The view itself fetches ahead when the current cell reaches the last row.
            w.grid->GotoCell(1, how == DownKey ? 4 : 3);
            w.take();
            long target = c.target;
            int answer = 0;
            if (how == Goto) {
                answer = w.grid->GotoRow(c.target);
            } else if (how == DownKey) {
                if (c.target != 5)
                    continue; // a key moves one row
                QTest::keyClick(w.grid, Qt::Key_Down);
            } else {
                answer = w.grid->SetTopRow(c.target);
            }
            EXPECT_EQ(w.take().mid(0, 2), c.log);
            EXPECT_EQ(w.grid->GetNumberRows(), c.rows);
            if (how == Goto) {
                EXPECT_EQ(answer, c.moved ? 0 : 1);
                EXPECT_EQ(w.grid->GetCurrentRow(), c.moved ? target : 3);
                EXPECT_EQ(w.grid->GetCurrentCol(), 1);
            } else if (how == DownKey) {
                EXPECT_EQ(w.grid->GetCurrentRow(), c.moved ? target : 4);
            } else {
                EXPECT_EQ(answer, c.moved ? 0 : 1);
            }
        }
    }
}

// The first screen of a million rows costs what the first screen of a hundred costs, and the
// grid grows with the rows the user reaches.
TEST(GridFetch, OpensAMillionRowsLikeAHundred)
{
    LazyWindow small(100);
    LazyWindow large(1000000);
    EXPECT_EQ(large.grid->GetNumberRows(), 31);
    EXPECT_LT(large.source.maxRowRead, 20);
    small.source.cellCalls = 0;
    large.source.cellCalls = 0;
    small.grid->viewport()->repaint();
    large.grid->viewport()->repaint();
    EXPECT_EQ(large.source.cellCalls, small.source.cellCalls);
    EXPECT_GT(large.source.cellCalls, 0);
}

TEST(GridFetch, GrowsAsTheViewScrollsToTheEnd)
{
    LazyWindow w(1000000);
    QScrollBar *bar = w.grid->verticalScrollBar();
    long rows = w.grid->GetNumberRows();
    for (int i = 0; i < 3; ++i) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        EXPECT_GT(w.grid->GetNumberRows(), rows);
        rows = w.grid->GetNumberRows();
    }
    EXPECT_LT(rows, 2000);
    EXPECT_LT(w.source.maxRowRead, rows);
    EXPECT_GT(w.source.maxRowRead, rows - 300); // it drew the rows it scrolled to
}

TEST(GridFetch, CtrlEndReachesTheLastRowOfTheSource)
{
    LazyWindow w(1000000);
    w.grid->GotoCell(2, 0);
    QTest::keyClick(w.grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.grid->GetNumberRows(), 1000000);
    EXPECT_EQ(w.grid->GetCurrentRow(), 999999);
    EXPECT_EQ(w.grid->model()->index(999999, 2).data().toString(), QStringLiteral("999999/2"));
    w.source.cellCalls = 0;
    w.grid->viewport()->repaint();
    EXPECT_LT(w.source.cellCalls, 100);
}

TEST(GridFetch, ReshapingStartsOverFromTheSourcesCount)
{
    LazyWindow w(1000);
    EXPECT_EQ(w.grid->GotoRow(200), 0);
    ASSERT_GT(w.grid->GetNumberRows(), 200);
    w.grid->ShapeFromDataSource(); // after a requery: the source's count again
    EXPECT_EQ(w.grid->GetNumberRows(), 31);
    EXPECT_EQ(w.grid->SetTopRow(150), 0); // scrolling back reaches the rows again
    EXPECT_EQ(w.grid->GetTopRow(), 150);
    EXPECT_GT(w.grid->GetNumberRows(), 151);
    EXPECT_LT(w.grid->GetNumberRows(), 1000);
}
