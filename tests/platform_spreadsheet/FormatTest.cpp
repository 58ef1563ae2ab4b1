/*
 * Exercises cell formatting in memory: values, number formats, fonts, borders and fills are set
 * through ranges, then read back as the CellStyle of single cells or as column widths. Ranges are
 * named in A1 text, but style() and columnWidth() count from 0, so M15 is style(14, 12). Refused
 * calls are checked by their error number and by the cell staying as it was.
 */
#include "hvsheet/Application.h"
#include "hvsheet/Constants.h"
#include "hvsheet/Palette.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Workbook.h"
#include "hvsheet/Worksheet.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hvsheet;

namespace {

// Returns the number of the SpreadsheetError that the call throws, or 0 when it returns normally,
// so an accepted call fails a comparison with 1004. Exceptions of other types pass through to the
// test framework.
int errorNumber(const std::function<void()> &call)
{
    try {
        call();
    } catch (const SpreadsheetError &e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(FormatTest, PropertiesSetOneByOneAddUp)
{
    Application xl;
    xl.WorkbooksAdd();
    Worksheet &s = xl.ActiveSheet();
    // One value fills both cells of the range. The formats that follow overlap only in M15, which
    // is how the test tells merging of properties from replacing the whole style.
    xl.GetRange(QStringLiteral("L15:M15")).SetValue(2.0);
    xl.GetRange(QStringLiteral("M2:M15")).SetNumberFormat(QStringLiteral("0.00"));
    // Selection() below works on what is selected here, so this must come before the border and
    // font calls.
    xl.GetRange(QStringLiteral("L15:M15")).Select();
    Border bottom = xl.Selection().Borders(xlEdgeBottom);
    bottom.SetLineStyle(xlDouble);
    bottom.SetWeight(xlThick);
    bottom.SetColorIndex(xlColorIndexAutomatic);
    xl.Selection().Font().SetBold(true);
    // M15 has all three; L15 has no number format; M14 only the number format.
    const CellStyle &m15 = s.style(14, 12);
    EXPECT_EQ(m15.numberFormat, "0.00");
    EXPECT_TRUE(m15.bold);
    EXPECT_EQ(m15.bottom.lineStyle, xlDouble);
    EXPECT_EQ(s.style(14, 11).numberFormat, "");
    EXPECT_TRUE(s.style(14, 11).bold);
    EXPECT_FALSE(s.style(13, 12).bold);
    EXPECT_TRUE(s.style(13, 12).bottom.isNone());
    EXPECT_EQ(s.style(13, 12).numberFormat, "0.00");
    // The value survives formatting.
    EXPECT_DOUBLE_EQ(xl.GetRange(QStringLiteral("M15")).Value().toDouble(), 2.0);
}

TEST(FormatTest, EdgesOfARangeAndFills)
{
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    Range block = s.GetRange(QStringLiteral("B2:C3"));
    block.Borders(xlEdgeBottom).SetWeight(xlThin); // a weight alone draws a line
    block.Borders(xlEdgeLeft).SetLineStyle(xlContinuous);
    // An edge belongs to the outline of the block, not to each cell: the bottom line lands on row
    // index 2 (B3 and C3) and skips B2, and the left line lands on column B and skips C2.
    EXPECT_TRUE(s.style(1, 1).bottom.isNone());
    EXPECT_EQ(s.style(2, 1).bottom.lineStyle, xlContinuous);
    EXPECT_EQ(s.style(2, 2).bottom.weight, xlThin);
    EXPECT_EQ(s.style(1, 1).left.lineStyle, xlContinuous);
    EXPECT_TRUE(s.style(1, 2).left.isNone());
    block.Interior().SetColorIndex(36);
    block.Interior().SetPattern(xlPatternSolid);
    EXPECT_EQ(s.style(2, 2).fillColor, 0xFFFF99);
    EXPECT_EQ(s.style(2, 2).pattern, xlPatternSolid);
    // A1 lies outside the block; -1 is the fill colour of a cell that has none.
    EXPECT_EQ(s.style(0, 0).fillColor, -1);
    // Taking the colour away must also reset the solid pattern set above, or the cell would still
    // count as filled.
    block.Interior().SetColorIndex(xlColorIndexNone);
    EXPECT_EQ(s.style(2, 2).pattern, xlPatternNone);
    EXPECT_EQ(s.style(2, 2).fillColor, -1);
}

TEST(FormatTest, PaletteAndRefusedValues)
{
    const std::pair<int, int> colors[] = {{1, 0x000000},
                                          {35, 0xCCFFCC},
                                          {36, 0xFFFF99},
                                          {53, 0x993300},
                                          {55, 0x333399},
                                          {56, 0x333333},
                                          {xlColorIndexAutomatic, -1},
                                          {xlColorIndexNone, -1}};
    for (const auto &[index, rgb] : colors)
        EXPECT_EQ(paletteColor(index), rgb) << index;
    // 0 and 57 lie just outside the palette's 1 to 56 and give a result that tests false. The
    // automatic and none indices above are accepted and give -1.
    EXPECT_FALSE(paletteColor(0));
    EXPECT_FALSE(paletteColor(57));

    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    const Range a1 = s.GetRange(QStringLiteral("A1"));
    // The lambdas only hold references to s and a1 and run in the loop below, while both are still
    // alive. Each one must be refused with 1004.
    const std::pair<const char *, std::function<void()>> refused[] = {
        {"colour index 57", [&] { a1.Font().SetColorIndex(57); }},
        {"border index 5", [&] { a1.Borders(5); }},
        {"line style 99", [&] { a1.Borders(xlEdgeTop).SetLineStyle(99); }},
        {"font size 0", [&] { a1.Font().SetSize(0); }},
        {"width 300", [&] { s.Columns(QStringLiteral("A:A")).SetColumnWidth(300); }},
        {"offset above row 1", [&] { a1.Offset(-1, 0); }},
        {"offset past the last column", [&] { s.GetRange(QStringLiteral("XFD1")).Offset(0, 1); }},
        {"a range that is no range", [&] { s.GetRange(QStringLiteral("A1:")); }},
        {"AutoFormat other than simple",
         [&] { a1.AutoFormat(1, true, true, true, true, true, true); }},
    };
    for (const auto &[what, call] : refused)
        EXPECT_EQ(errorNumber(call), 1004) << what;
    // Nothing of the refused calls reached the cell.
    EXPECT_EQ(s.style(0, 0), CellStyle());
}

TEST(FormatTest, DatesAndTimesGetAFormatOnlyWhenTheyHaveNone)
{
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    s.GetRange(QStringLiteral("A1")).SetValue(QDate(1998, 3, 3));
    s.GetRange(QStringLiteral("B1")).SetValue(QTime(10, 30));
    // The format goes in before the date on purpose: A1 and B1 receive a default format along with
    // their value, while C1 must keep "0.00".
    s.GetRange(QStringLiteral("C1")).SetNumberFormat(QStringLiteral("0.00"));
    s.GetRange(QStringLiteral("C1")).SetValue(QDate(1998, 3, 3));
    // Dates are stored as day numbers: 1 January 1998 is 35796, and 31 + 28 + 2 days later is
    // 35857.
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("A1")).Value().toDouble(), 35857);
    EXPECT_EQ(s.GetRange(QStringLiteral("A1")).NumberFormat(), "m/d/yyyy");
    // A time is a fraction of a day: 10.5 hours / 24 = 0.4375.
    EXPECT_DOUBLE_EQ(s.GetRange(QStringLiteral("B1")).Value().toDouble(), 0.4375);
    EXPECT_EQ(s.GetRange(QStringLiteral("B1")).NumberFormat(), "h:mm");
    EXPECT_EQ(s.GetRange(QStringLiteral("C1")).NumberFormat(), "0.00");
}

TEST(FormatTest, SimpleAutoFormat)
{
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    s.GetRange(QStringLiteral("A1")).SetValue(QStringLiteral("Title far wider than the table"));
    s.GetRange(QStringLiteral("A2")).SetValue(QStringLiteral("Date"));
    s.GetRange(QStringLiteral("B2")).SetValue(QStringLiteral("Notes"));
    s.GetRange(QStringLiteral("A3")).SetValue(QDate(1998, 12, 30));
    s.GetRange(QStringLiteral("B3")).SetValue(QStringLiteral("short\na much longer second line"));
    // This fill is here only to be removed by AutoFormat, which is checked on row index 3 below.
    s.GetRange(QStringLiteral("A4:B4")).Interior().SetColorIndex(36);
    s.GetRange(QStringLiteral("C2")).SetValue(QStringLiteral("Total"));
    s.GetRange(QStringLiteral("C3:C4")).SetNumberFormat(QStringLiteral("0.00"));
    s.GetRange(QStringLiteral("C3")).SetValue(12345.5);
    // The range starts at row 2, so the long title in A1 stays out of both the formatting and the
    // width calculation.
    s.GetRange(QStringLiteral("A2:C4"))
        .AutoFormat(xlRangeAutoFormatSimple, true, true, true, true, true, true);
    // Row index 1 is the heading row, 2 a middle row and 3 the last row of A2:C4. Lines belong
    // above and below the headings and under the last row, not between the data rows.
    for (int col = 0; col < 3; ++col) {
        EXPECT_TRUE(s.style(1, col).bold) << col;
        EXPECT_EQ(s.style(1, col).top.lineStyle, xlContinuous) << col;
        EXPECT_EQ(s.style(1, col).bottom.lineStyle, xlContinuous) << col;
        EXPECT_EQ(s.style(3, col).bottom.lineStyle, xlContinuous) << col;
        EXPECT_TRUE(s.style(2, col).bottom.isNone()) << col;
        EXPECT_EQ(s.style(3, col).fillColor, -1) << col; // fills removed
    }
    EXPECT_EQ(s.style(2, 2).numberFormat, "0.00"); // number formats kept
    // Widths fit the range's widest shown text, not the title above it: "12/30/1998" (10),
    // the longer line of the notes (25), "12345.50" (8) against the bold "Total".
    EXPECT_NEAR(s.columnWidth(0), 11, 0.01);
    // Each width is the longest line plus one character: 10 + 1, 25 + 1 and 8 + 1. A cell with a
    // line break counts by its longest line, not by its whole text.
    EXPECT_NEAR(s.columnWidth(1), 26, 0.01);
    EXPECT_NEAR(s.columnWidth(2), 9, 0.01);
    // Column D is outside the range and must not be given a width; without one it reads as
    // negative.
    EXPECT_LT(s.columnWidth(3), 0);
}
