// The cell pipeline (column default, GetCell, OnCellFetched) and its cache for one paint pass.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSet>

#include <stdexcept>

using namespace gridtest;

namespace {

QStringList cellCalls(const QStringList &log)
{
    QStringList calls;
    for (const QString &entry : log) {
        // Keeps the first three words, so "GetCell 1 0 'default'" becomes "GetCell 1 0" and calls
        // compare by column and row whatever text the cell held.
        if (entry.startsWith(QLatin1String("GetCell")))
            calls.append(entry.section(u' ', 0, 2));
    }
    return calls;
}

} // namespace

TEST(GridPipeline, ReadsColumnDefaultThenSourceThenOnCellFetched)
{
    GridWindow w(2, 1);
    GridCell def;
    w.grid->GetColDefault(1, &def);
    def.SetText(QStringLiteral("default"));
    def.SetAlignment(GridCell::AlignRight);
    w.grid->SetColDefault(1, &def);
    w.grid->onFetched = [](int, long, GridCell *cell) {
        cell->SetText(cell->GetText() + QStringLiteral("+f"));
        cell->SetBackColor(QColor(225, 240, 225));
    };
    // Drops cells that are already cached; otherwise the read below could be answered without the
    // calls this test looks for.
    w.grid->InvalidateCells();
    w.take();
    const QModelIndex index = w.grid->model()->index(0, 1);
    EXPECT_EQ(index.data().toString(), QStringLiteral("r0c1+f"));
    // The quoted text is what the cell held at each step. The source is handed the column default,
    // OnCellFetched sees what the source wrote, and the "+f" comes after that. The right alignment
    // survives from the default because the source does not replace it.
    EXPECT_EQ(w.take(), QStringList({"GetCell 1 0 'default'", "OnCellFetched 1 0 'r0c1'"}));
    EXPECT_EQ(index.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(index.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(225, 240, 225));

    // Copy and editing read through the same pipeline.
    w.grid->GotoCell(1, 0);
    EXPECT_EQ(w.grid->GetSelectionText(), QStringLiteral("r0c1+f\n"));
}

TEST(GridPipeline, AnUnfilledCellKeepsItsDefaultAndIsStillFetched)
{
    GridWindow w(2, 1);
    // The source has one record and the grid now two rows, so nothing fills row 1 and the '-' of
    // the grid default passes through both calls unchanged.
    w.grid->SetNumberRows(2); // row 1 has no record behind it
    GridCell def;
    w.grid->GetGridDefault(&def);
    def.SetText(QStringLiteral("-"));
    w.grid->SetGridDefault(&def);
    w.take();
    EXPECT_EQ(w.grid->model()->index(1, 0).data().toString(), QStringLiteral("-"));
    EXPECT_EQ(w.take(), QStringList({"GetCell 0 1 '-'", "OnCellFetched 0 1 '-'"}));
}

TEST(GridPipeline, OnePaintPassAsksEachVisibleCellOnce)
{
    GridWindow w(4, 1000);
    w.grid->logFetched = false;
    // The second pass must ask for the full set again, which shows that cells cached by one paint
    // are not reused by the next.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        w.take();
        w.grid->viewport()->repaint();
        const QStringList calls = cellCalls(w.take());
        QSet<QString> expected;
        const int lastRow = w.grid->rowAt(w.grid->viewport()->height() - 1);
        const int lastCol = w.grid->columnAt(w.grid->viewport()->width() - 1);
        // Guards against a window so small that the comparison would prove little.
        ASSERT_GT(lastRow, 5);
        for (int r = w.grid->rowAt(0); r <= lastRow; ++r) {
            for (int c = w.grid->columnAt(0); c <= lastCol; ++c)
                expected.insert(QStringLiteral("GetCell %1 %2").arg(c).arg(r));
        }
        EXPECT_EQ(QSet<QString>(calls.cbegin(), calls.cend()), expected);
        // The set comparison finds missing and surplus cells but hides repeats; the sizes differ
        // if a cell was asked twice.
        EXPECT_EQ(calls.size(), expected.size());
    }
}

TEST(GridPipeline, AnyWriteDropsTheCachedCells)
{
    GridWindow w(2, 20);
    // Painting fills the cache, so the read that follows must cause no GetCell.
    w.grid->viewport()->repaint();
    const QModelIndex index = w.grid->model()->index(3, 1);
    w.take();
    index.data();
    EXPECT_TRUE(cellCalls(w.take()).isEmpty()); // drawn in this pass: cached

    GridCell cell;
    cell.SetText(QStringLiteral("x"));
    // The write goes to column 0, row 5, while the cell read next is column 1, row 3. That it is
    // asked again shows that a write drops the whole cache and not just the written cell.
    w.grid->SetCell(0, 5, &cell);
    EXPECT_EQ(index.data().toString(), QStringLiteral("r3c1"));
    EXPECT_EQ(cellCalls(w.take()), QStringList({"GetCell 1 3"}));

    w.source->touch(); // a write behind the grid's back (SetRowField, Requery)
    index.data();
    EXPECT_EQ(cellCalls(w.take()), QStringList({"GetCell 1 3"}));
}

// A source that throws while a paint reads it must not break the paint; the error reaches
// the program's error report from the event loop afterwards.
TEST(GridPipeline, AnExceptionDuringPaintIsReportedAfterThePaint)
{
    GridWindow w(2, 5);
    // Emptied first, so that the checks below can see only the error of this paint.
    lastEventException().clear();
    w.source->fill = [](int, long row, GridCell *) {
        if (row == 2)
            throw std::runtime_error("3167: Record is deleted.");
    };
    // repaint() draws before it returns, so an exception that got out of the grid would pass
    // through Qt's paint code and reach the test here.
    w.grid->viewport()->repaint();
    // Nothing is reported while painting; the report waits for processEvents().
    EXPECT_TRUE(lastEventException().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(lastEventException(), QStringLiteral("3167: Record is deleted."));
    // The rows after the failing one can still be read.
    EXPECT_EQ(w.grid->model()->index(3, 0).data().toString(), QStringLiteral("r3c0"));
}
