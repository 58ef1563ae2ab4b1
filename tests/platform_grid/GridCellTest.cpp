// GridCell's number and text, and the grid's geometry helpers.
#include "GridTestSupport.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLocale>

using namespace gridtest;

TEST(GridCellValue, NumbersShowWithTheirDecimalsAndAPointInEveryLocale)
{
    // Decimals of 0 or more fix the digits after the point, by padding (12.5 with 2 gives 12.50)
    // or rounding (1234567.891 with 2 gives 1234567.89). With -1 the number shows just the digits
    // it needs, so 1 stays "1" and 0.25 stays "0.25".
    struct Case {
        double number;
        int decimals;
        const char *text;
    };
    const Case cases[] = {{12.5, 2, "12.50"},  {0, 2, "0.00"}, {1234567.891, 2, "1234567.89"},
                          {-3.005, 1, "-3.0"}, {1, -1, "1"},   {0.25, -1, "0.25"}};
    const QLocale saved;
    // German writes a decimal comma, so a text formatted through the default locale would read
    // 12,50 and fail here. The default is global to the process and has to be put back after the
    // loop.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        GridCell cell;
        cell.SetNumber(c.number);
        cell.SetNumberDecimals(c.decimals);
        EXPECT_EQ(cell.GetText(), QLatin1String(c.text));
    }
    QLocale::setDefault(saved);
}

TEST(GridCellValue, ATextReadsAsItsLeadingNumber)
{
    struct Case {
        const char *text;
        double number;
    };
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number: " -3.25e1x" is -3.25 times 10, "1,5" ends at the comma as 1, and "+4e" drops an
    // exponent without digits. Only ASCII digits count, so the Arabic-Indic ones give 0.
    const Case cases[] = {{"12.5", 12.5},       {"abc", 0}, {"", 0},
                          {" -3.25e1x", -32.5}, {"1,5", 1}, {"7.", 7},
                          {".5", 0.5},          {"+4e", 4}, {"١٢", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        GridCell cell;
        // No case expects 99, so a number that outlived SetText would show at once.
        cell.SetNumber(99);
        cell.SetText(QString::fromUtf8(c.text)); // drops the number
        EXPECT_FALSE(cell.HasNumber());
        EXPECT_DOUBLE_EQ(cell.GetNumber(), c.number);
        EXPECT_EQ(cell.GetText(), QString::fromUtf8(c.text));
    }
}

TEST(GridGeometry, FitToWindowScalesTheGivenColumnsIntoTheRest)
{
    GridWindow w(4, 3, QSize(417, 300));
    w.grid->SetSH_Width(17);
    const int widths[] = {60, 100, 100, 40};
    for (int c = 0; c < 4; ++c)
        w.grid->SetColWidth(c, widths[c]);
    const int avail = w.grid->viewport()->width();
    ASSERT_EQ(w.grid->FitToWindow(1, 2), 0);
    EXPECT_EQ(w.grid->GetColWidth(0), 60);
    EXPECT_EQ(w.grid->GetColWidth(3), 40);
    // Columns 0 and 3 keep their 60 and 40, which leaves avail - 100 for the two in between. They
    // started equal and so stay equal, except for one pixel when the rest is odd.
    EXPECT_EQ(w.grid->GetColWidth(1) + w.grid->GetColWidth(2), avail - 100);
    EXPECT_NEAR(w.grid->GetColWidth(1), w.grid->GetColWidth(2), 1);
    ASSERT_EQ(w.grid->FitToWindow(0, 3), 0);
    int sum = 0;
    for (int c = 0; c < 4; ++c)
        sum += w.grid->GetColWidth(c);
    EXPECT_EQ(sum, avail);
    // The last column is 3, so a range up to 4 is refused with 1.
    EXPECT_EQ(w.grid->FitToWindow(2, 4), 1);
}

TEST(GridGeometry, ProportionsSurviveAReshapeWithTheSameColumns)
{
    GridWindow w(2, 3, QSize(217, 300));
    w.grid->SetSH_Width(17);
    w.grid->SetColWidth(0, 150);
    w.grid->SetColWidth(1, 50);
    w.grid->RememberColumnProportions();
    w.grid->ShapeFromDataSource(); // a requery reshapes with the same columns
    const int before = w.grid->viewport()->width();
    // The heading keeps its 17 pixels, so all the added width goes to the cells: 200 become 400,
    // shared 3 to 1 as 300 and 100.
    w.grid->resize(w.grid->width() + before, 300); // twice the width for the cells
    EXPECT_EQ(w.grid->GetColWidth(0), 300);
    EXPECT_EQ(w.grid->GetColWidth(1), 100);
    w.grid->SetNumberCols(3); // another shape: the proportions no longer apply
    w.grid->resize(217, 300);
    // Proportions still in force would have shrunk this column again with the narrower grid.
    EXPECT_EQ(w.grid->GetColWidth(0), 300);
}

TEST(GridGeometry, HeadingSizesAndRowHeights)
{
    GridWindow w(2, 30);
    w.grid->SetSH_Width(15);
    w.grid->SetTH_Height(17);
    w.grid->SetDefRowHeight(16);
    w.grid->SetUniformRowHeight(true);
    w.grid->SetHS_Height(0);
    EXPECT_EQ(w.grid->verticalHeader()->width(), 15);
    EXPECT_EQ(w.grid->horizontalHeader()->height(), 17);
    EXPECT_EQ(w.grid->rowHeight(29), 16);
    EXPECT_EQ(w.grid->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(w.grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}
