// The grid's shape and sources: the model under Qt's model tester through every change of
// shape, ShapeFromDataSource's rules, data-source slots, AttachGrid, append and delete.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTest>

using namespace gridtest;

namespace {

// Takes column and row in the grid's order and swaps them, since a Qt model index is made from row
// and column.
QString shown(GridControl *grid, int col, long row)
{
    return grid->model()->index(int(row), col).data().toString();
}

} // namespace

// The tester checks every signal and count after each change (and fetches more rows itself
// whenever the model says it can).
TEST(GridModel, StaysConsistentThroughShapingFetchingAppendAndDelete)
{
    GridWindow w(3, 40);
    // In Fatal mode the first inconsistency ends the run at the call that caused it. The tester is
    // attached before the first change of shape so that it watches them all.
    QAbstractItemModelTester tester(w.grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    w.source->reportedRows = 5;
    w.grid->ShapeFromDataSource();
    w.grid->SetNumberRows(3);
    // Goes to a row beyond the 3 just set, so the row count has to grow on the way.
    w.grid->GotoRow(7);
    w.grid->SetNumberCols(5);
    w.grid->SetNumberCols(2);
    EXPECT_EQ(w.grid->AppendRow(), 0);
    EXPECT_EQ(w.grid->DeleteRow(0), 0);
    w.grid->SetNumberRows(0);
    w.grid->ShapeFromDataSource();
    // The append and the delete cancel out, 40 + 1 - 1, so shaping again from 2 columns and no
    // rows must lead back to 3 columns and 40 rows.
    EXPECT_EQ(w.grid->GetNumberCols(), 3);
    EXPECT_EQ(w.grid->GetNumberRows(), 40);
}

TEST(GridModel, ServesTheCellPipelineInItsRoles)
{
    GridWindow w(2, 2);
    GridCell def;
    w.grid->GetColDefault(1, &def);
    def.SetCellType(GridCell::TypeCheckBox);
    def.SetAlignment(GridCell::AlignCenter);
    w.grid->SetColDefault(1, &def);
    // Column 1 is ticked in row 0 and clear in row 1. Column 0 gets just a text colour, which is
    // then read back through the foreground role.
    w.source->fill = [](int col, long row, GridCell *cell) {
        if (col == 1)
            cell->SetNumber(row == 0 ? 1 : 0);
        else
            cell->SetTextColor(QColor(0, 128, 0));
    };
    QAbstractItemModelTester tester(w.grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QAbstractItemModel *m = w.grid->model();
    EXPECT_EQ(m->index(0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(m->index(1, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A check box cell gives no display text, or the view would draw its number beside the box.
    EXPECT_FALSE(m->index(0, 1).data(Qt::DisplayRole).isValid());
    EXPECT_EQ(m->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(m->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
}

// ShapeFromDataSource: columns unless 0 or less, rows unless negative, heading texts from
// GetColumnName where it gives one.
TEST(GridShape, FollowsTheSourceAnswers)
{
    struct Case {
        const char *name;
        int cols;
        long rows;
        int expectCols;
        long expectRows;
        bool rowsAsked;
    };
    // The window starts with 2 columns and 5 rows, so those numbers in a result mean that nothing
    // changed. With a column count of 0 or less the source is not even asked for its rows. A
    // negative row count still lets the columns change, so 3 and -1 give 3 columns and the old 5
    // rows.
    const Case cases[] = {
        {"both", 4, 9, 4, 9, true},
        {"no columns leaves everything", 0, 9, 2, 5, false},
        {"negative columns", -1, 9, 2, 5, false},
        {"negative rows keep the count", 3, -1, 3, 5, true},
        {"empty result", 3, 0, 3, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GridWindow w(2, 5);
        w.source->reportedCols = c.cols;
        w.source->reportedRows = c.rows;
        EXPECT_EQ(w.grid->ShapeFromDataSource(), c.cols > 0 ? 0 : 1);
        EXPECT_EQ(w.grid->GetNumberCols(), c.expectCols);
        EXPECT_EQ(w.grid->GetNumberRows(), c.expectRows);
        EXPECT_EQ(w.log.contains(QStringLiteral("GetRowCount")), c.rowsAsked);
    }
}

TEST(GridShape, TakesHeadingTextsFromTheSource)
{
    GridWindow w(3, 2);
    GridCell heading;
    // Row -1 addresses the top heading. The heading is read first and written back with a new
    // text, so its other settings stay.
    w.grid->GetCell(1, -1, &heading);
    heading.SetText(QStringLiteral("kept"));
    w.grid->SetCell(1, -1, &heading);
    // Column 1 has no name here, so its own heading text must survive the shaping.
    w.source->columnNames = {{0, QStringLiteral("Date")}, {2, QStringLiteral("Total")}};
    w.grid->ShapeFromDataSource();
    const QAbstractItemModel *m = w.grid->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("kept"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Total"));
}

TEST(GridSources, AreKeptInFourSlotsBesideTheGridsOwn)
{
    QStringList log;
    RecordingGrid grid(&log);
    // Declared after the grid, so the sources are destroyed first and each can still leave a
    // living grid.
    FakeSource a(1, 1, &log), b(1, 1, &log), c(1, 1, &log), d(1, 1, &log), e(1, 1, &log);
    EXPECT_EQ(grid.AddDataSource(&a), 1);
    EXPECT_EQ(grid.AddDataSource(&b), 2);
    EXPECT_EQ(grid.AddDataSource(&c), 3);
    EXPECT_EQ(grid.AddDataSource(&d), 4);
    // Slot 0 is the grid's own source, so the four added ones take 1 to 4 and the fifth is refused
    // with -1. A refused source gets no pointer to the grid, as the check on e shows.
    EXPECT_EQ(grid.AddDataSource(&e), -1);
    EXPECT_EQ(a.GetGrid(), &grid);
    EXPECT_EQ(e.GetGrid(), nullptr);
    EXPECT_EQ(grid.SetDefDataSource(5), 1);
    EXPECT_EQ(grid.SetDefDataSource(3), 0);
    EXPECT_EQ(grid.GetDataSource(3), &c);

    EXPECT_EQ(grid.RemoveDataSource(3), 0);
    // Removing the default source makes the grid's own the default again, and the removed source
    // loses its pointer to the grid.
    EXPECT_EQ(grid.GetDefDataSource(), 0);
    EXPECT_EQ(c.GetGrid(), nullptr);
    EXPECT_EQ(grid.RemoveDataSource(0), 1); // the grid's own stays
    EXPECT_EQ(grid.AddDataSource(&e), 3);   // the freed slot is reused
}

TEST(GridSources, ADestroyedSourceLeavesTheGrid)
{
    QStringList log;
    RecordingGrid grid(&log);
    // Held by pointer so that it can be destroyed in the middle of the test, while the grid still
    // has the shape it took from it.
    auto source = std::make_unique<FakeSource>(2, 3, &log);
    grid.SetDefDataSource(grid.AddDataSource(source.get()));
    grid.ShapeFromDataSource();
    source.reset();
    EXPECT_EQ(grid.GetDefDataSource(), 0);
    EXPECT_EQ(grid.GetDataSource(1), nullptr);
    GridCell cell;
    EXPECT_EQ(grid.GetCell(0, 0, &cell), 0); // read from the grid's own source, no crash
}

TEST(GridAttach, ReplacesThePlaceholderAndSetsUpOnce)
{
    QStringList log;
    QWidget form;
    auto *placeholder = new QLabel(QStringLiteral("UG30 grid ctrl"), &form);
    placeholder->setObjectName(QStringLiteral("1067"));
    placeholder->setGeometry(10, 20, 300, 200);
    // Created without a parent. Once AttachGrid has put it on the form, the form owns it and
    // deletes it along with the placeholder.
    auto *grid = new RecordingGrid(&log);
    // No child of the form is named 1009, so the call answers 1 and the setup must not run.
    EXPECT_EQ(grid->AttachGrid(&form, 1009), 1);
    EXPECT_EQ(grid->setupCalls, 0);
    // The number is matched against the child's object name. The grid takes over the parent,
    // geometry and name, and the placeholder is hidden, not deleted.
    EXPECT_EQ(grid->AttachGrid(&form, 1067), 0);
    EXPECT_EQ(grid->setupCalls, 1);
    EXPECT_EQ(grid->parentWidget(), &form);
    EXPECT_EQ(grid->geometry(), QRect(10, 20, 300, 200));
    EXPECT_TRUE(placeholder->isHidden());
    EXPECT_EQ(grid->objectName(), QStringLiteral("1067"));
    EXPECT_FALSE(grid->accessibleName().isEmpty());
}

TEST(GridRows, AppendAddsARowOnlyWhenTheSourceAdded)
{
    GridWindow w(2, 3);
    w.source->appendAnswer = 1;
    // The source's answer is passed on, and with anything added refused the grid keeps its 3 rows.
    EXPECT_EQ(w.grid->AppendRow(), 1);
    EXPECT_EQ(w.grid->GetNumberRows(), 3);
    w.source->appendAnswer = 0;
    EXPECT_EQ(w.grid->AppendRow(), 0);
    EXPECT_EQ(w.grid->GetNumberRows(), 4);
    // Row 3 is the new last row, and its text comes from the record the source appended.
    EXPECT_EQ(shown(w.grid, 1, 3), QStringLiteral("new1"));
}

// A source that answered its row count before reaching its end (the engine's count after a
// short walk) still gets its appended row on a grid row of its own: the grid reaches the end
// first.
TEST(GridRows, AnAppendedRowLandsOnItsOwnRowWhenTheCountWasPartial)
{
    GridWindow w(2, 100);
    // The source reports 31 rows but holds 100. Adding one row to the 31 would show the new record
    // at row 31, where an existing one belongs, so the append has to give 100 + 1 = 101.
    w.source->reportedRows = 31;
    w.grid->ShapeFromDataSource();
    ASSERT_EQ(w.grid->GetNumberRows(), 31);
    w.take();
    EXPECT_EQ(w.grid->AppendRow(), 0);
    EXPECT_EQ(w.grid->GetNumberRows(), 101);
    w.grid->GotoRow(w.grid->GetNumberRows() - 1);
    EXPECT_EQ(shown(w.grid, 0, w.grid->GetCurrentRow()), QStringLiteral("new0"));
    // The last of the old records must still be just above the new one.
    EXPECT_EQ(shown(w.grid, 0, 99), QStringLiteral("r99c0"));
}

TEST(GridRows, DeleteRemovesTheRowOnlyWhenTheSourceDeleted)
{
    GridWindow w(2, 4);
    // Rows 1 and 2 are refused with different answers, to show that DeleteRow passes on the
    // source's own value.
    w.source->deleteAnswers = {{1, 1}, {2, 2}};
    EXPECT_EQ(w.grid->DeleteRow(1), 1);
    EXPECT_EQ(w.grid->DeleteRow(2), 2);
    EXPECT_EQ(w.grid->GetNumberRows(), 4);
    EXPECT_EQ(w.grid->DeleteRow(3), 0);
    EXPECT_EQ(w.grid->GetNumberRows(), 3);
    // Row 7 is outside the 3 rows left. The answer is 1 without asking the source, so the log
    // below has no entry for it.
    EXPECT_EQ(w.grid->DeleteRow(7), 1);
    EXPECT_EQ(w.take(), QStringList({"DeleteRow 1", "DeleteRow 2", "DeleteRow 3"}));
}

// A side-heading cell belongs to its row: it moves up with the rows below a deleted one.
TEST(GridRows, SideHeadingCellsFollowTheirRowsOverADelete)
{
    GridWindow w(2, 4);
    GridCell raised;
    raised.SetBorder(GridCell::BorderRaised);
    // Column -1 addresses the side heading.
    w.grid->SetCell(-1, 3, &raised);
    w.grid->DeleteRow(1);
    GridCell cell;
    w.grid->GetCell(-1, 2, &cell);
    EXPECT_EQ(cell.GetBorder(), GridCell::BorderRaised);
    // Row 1 now holds the old row 2, which had no border. This shows that the raised cell moved
    // and was not copied to its neighbours.
    w.grid->GetCell(-1, 1, &cell);
    EXPECT_EQ(cell.GetBorder(), 0);
}

TEST(GridNames, EveryPartHasAnObjectNameAndAnAccessibleName)
{
    GridWindow w(2, 3);
    w.grid->GotoCell(0, 0);
    // Editing has to start first so that the editor is there to be found, and GotoCell gives it a
    // cell to open on.
    ASSERT_EQ(w.grid->StartEdit(), 0);
    const QStringList names = {"topHeading", "sideHeading", "cornerButton", "gridEditor"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        auto *child = w.grid->findChild<QWidget *>(name);
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->accessibleName().isEmpty());
    }
    EXPECT_FALSE(w.grid->accessibleName().isEmpty());
}
