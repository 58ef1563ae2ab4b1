/*
 * Builds workbooks through the hvsheet API, saves them as .xlsx into a temporary folder and checks
 * what reached the disk. Nothing is checked through hvsheet itself: readBack() hands the file to
 * hvtest::XlsxContent, so a fault that writing and reading shared could not hide. The last two
 * tests cover the file handling around a save: what stays in the folder after a failure, and what
 * happens to a file already there.
 */
#include "TestSupport.h"
#include "XlsxContent.h"

#include "hvsheet/Application.h"
#include "hvsheet/Constants.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Workbook.h"
#include "hvsheet/Worksheet.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace hvsheet;

namespace {

// Callers must still ASSERT_TRUE the result before they use it. EXPECT_TRUE here records the
// reader's message but lets the test run on, and ASSERT_TRUE cannot stand in a function that
// returns a value.
std::optional<hvtest::XlsxContent> readBack(const QString &path)
{
    QString error;
    auto x = hvtest::XlsxContent::read(path, {}, &error);
    EXPECT_TRUE(x) << error.toStdString();
    return x;
}

} // namespace

TEST(WorkbookFileTest, OpenpyxlReadsValuesFormulasAndFormats)
{
    hvtest::TempDir dir;
    Application xl;
    xl.WorkbooksAdd();
    xl.SetCaption(QStringLiteral("Ann's Time Report"));
    xl.GetRange(QStringLiteral("A1")).Select();
    xl.ActiveCell().SetFormulaR1C1(QStringLiteral("Time Report"));
    // The font is reached through the selection, so these settings land on A1 only because A1 was
    // selected above.
    Font title = xl.Selection().Font();
    title.SetName(QStringLiteral("Arial"));
    title.SetSize(14);
    title.SetBold(true);
    title.SetColorIndex(53);
    xl.GetRange(QStringLiteral("A3")).SetValue(QDate(1998, 3, 3));
    xl.GetRange(QStringLiteral("B3")).SetValue(QTime(9, 0));
    xl.GetRange(QStringLiteral("M3")).SetValue(1.5);
    xl.GetRange(QStringLiteral("M4")).SetValue(2.0 / 60);
    xl.GetRange(QStringLiteral("M2:M5")).SetNumberFormat(QStringLiteral("0.00"));
    // The offsets count from the formula's own cell: from M5, R[-4] is row 1 and R[-1] is row 4,
    // so the file must hold SUM(M1:M4). M1 and M2 are empty, which leaves 1.5 + 2/60 as the sum.
    xl.GetRange(QStringLiteral("M5")).SetFormulaR1C1(QStringLiteral("=SUM(R[-4]C:R[-1]C)"));
    xl.GetRange(QStringLiteral("M6")).SetFormula(QStringLiteral("=M5*2"));
    xl.GetRange(QStringLiteral("L5:M5")).Borders(xlEdgeBottom).SetLineStyle(xlDouble);
    xl.GetRange(QStringLiteral("A4:M4")).Interior().SetColorIndex(36);
    xl.Columns(QStringLiteral("A:C")).SetColumnWidth(13);
    xl.Columns(QStringLiteral("K:K")).SetColumnWidth(16);
    // Selected last, because the file is expected to carry the selection as it stands at the save,
    // with its first cell, A4, as the active one.
    xl.GetRange(QStringLiteral("A4:M4")).Select();
    const QString path = dir.file(QStringLiteral("book.xlsx"));
    xl.ActiveWorkbook().SaveAs(path);

    const auto x = readBack(path);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Ann's Time Report");
    EXPECT_EQ(x->text("A1"), "Time Report");
    EXPECT_EQ(x->font("A1").value("name").toString(), "Arial");
    EXPECT_EQ(x->font("A1").value("size").toDouble(), 14);
    EXPECT_TRUE(x->font("A1").value("bold").toBool());
    // Colours are read as alpha, red, green, blue, so index 53 comes back as an opaque 993300.
    EXPECT_EQ(x->font("A1").value("color").toString(), "FF993300");
    EXPECT_EQ(x->text("A3"), "1998-03-03 00:00:00"); // a real date
    EXPECT_EQ(x->format("A3"), "mm-dd-yy");          // built-in 14, the short date
    EXPECT_EQ(x->text("B3"), "09:00:00");
    EXPECT_EQ(x->format("B3"), "h:mm");
    // Formulas are stored with their values: readers that do not calculate see them.
    EXPECT_EQ(x->formula("M5"), "=SUM(M1:M4)");
    EXPECT_NEAR(x->number("M5"), 1.5 + 2.0 / 60, 1e-12);
    EXPECT_EQ(x->formula("M6"), "=M5*2");
    EXPECT_NEAR(x->number("M6"), 3 + 4.0 / 60, 1e-12);
    EXPECT_EQ(x->format("M5"), "0.00");
    EXPECT_EQ(x->border("L5", "bottom"), "double");
    // The edge belongs to the bottom of L5:M5 alone; the row above must not get a line of its own.
    EXPECT_EQ(x->border("M4", "bottom"), "");
    // A band reaches its empty cells too.
    EXPECT_EQ(x->fillColor("C4"), "FFFFFF99");
    EXPECT_EQ(x->fillColor("M3"), "");
    // The stored width is 5/7 of a character more than the width that was set: 13 + 0.71 = 13.71,
    // and 16 + 0.71 for K. D was never set and reads as 0.
    EXPECT_NEAR(x->width("B"), 13.71, 0.01);
    EXPECT_NEAR(x->width("K"), 16.71, 0.01);
    EXPECT_EQ(x->width("D"), 0);
    EXPECT_EQ(x->sheet().value("selection").toString(), "A4:M4");
    EXPECT_EQ(x->sheet().value("activeCell").toString(), "A4");
}

TEST(WorkbookFileTest, TextsAreKeptAsCellsCanHoldThem)
{
    hvtest::TempDir dir;
    Workbook wb;
    Worksheet &s = wb.ActiveSheet();
    s.GetRange(QStringLiteral("A1")).SetValue(QStringLiteral("bell\x07 and\ttab\r\nnext line"));
    // Longer than the 32767 characters an Excel cell can hold, so the text is expected back cut to
    // that length.
    s.GetRange(QStringLiteral("A2")).SetValue(QString(40000, u'x'));
    s.GetRange(QStringLiteral("A3")).SetValue(QStringLiteral("Zürich € 漢字 <&> \"q\""));
    s.GetRange(QStringLiteral("A4")).SetValue(QStringLiteral("007")); // stays text
    const QString path = dir.file(QStringLiteral("texts.xlsx"));
    wb.SaveAs(path);
    const auto x = readBack(path);
    ASSERT_TRUE(x);
    // The bell character has no place in XML 1.0 and is dropped, while tab, carriage return and
    // line feed survive.
    EXPECT_EQ(x->text("A1"), "bell and\ttab\r\nnext line");
    EXPECT_EQ(x->text("A2").size(), 32767);
    EXPECT_EQ(x->text("A3"), QStringLiteral("Zürich € 漢字 <&> \"q\""));
    EXPECT_EQ(x->text("A4"), "007");
}

TEST(WorkbookFileTest, AFailedSaveLeavesNoFile)
{
    hvtest::TempDir dir;
    Workbook wb;
    wb.ActiveSheet().GetRange(QStringLiteral("A1")).SetValue(1.0);
    // A folder that does not exist, and a name taken by a folder (which fails only at the end).
    const QString missing = dir.file(QStringLiteral("no such folder/book.xlsx"));
    const QString taken = dir.file(QStringLiteral("book.xlsx"));
    // This makes book.xlsx a folder with another folder inside, so neither a rename nor a plain
    // rmdir can clear it out of the way.
    ASSERT_TRUE(QDir().mkpath(taken + QStringLiteral("/inside")));
    for (const QString &path : {missing, taken}) {
        try {
            wb.SaveAs(path);
            // Reached only when SaveAs() returns without throwing.
            ADD_FAILURE() << "saved as " << path.toStdString();
        } catch (const SpreadsheetError &e) {
            EXPECT_EQ(e.number(), 1004);
            EXPECT_TRUE(e.description().contains(path)) << e.description().toStdString();
        }
    }
    // Folders are not counted here, so book.xlsx itself does not show up, but a partly written
    // file left beside it would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    EXPECT_TRUE(QFileInfo(taken).isDir());
}

TEST(WorkbookFileTest, SavingAgainReplacesTheFile)
{
    hvtest::TempDir dir;
    const QString path = dir.file(QStringLiteral("book.xlsx"));
    // The old content is no workbook, so a successful read proves that it was replaced and not
    // added to.
    ASSERT_TRUE(hvtest::writeFile(path, "not a workbook"));
    Workbook wb;
    wb.ActiveSheet().GetRange(QStringLiteral("A1")).SetValue(QStringLiteral("second"));
    wb.SaveAs(path);
    const auto x = readBack(path);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text("A1"), "second");
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}
