// Both reports as LibreOffice reads them: the values as shown, the formulas, and the pivot
// table it recognises (one LibreOffice run per format for both files).
#include "LibreOffice.h"
#include "ReportFixture.h"

#include <QDir>

using namespace hvxlreport;

namespace {

// Makes one time report and one expense report in SetUp; the tests then convert the finished files
// and look at what LibreOffice made of them. Each report has two entries, so the total is in row 5
// and the pivot table starts in row 7.
class LibreOfficeReadBackTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        const qint64 acme = addItem(QStringLiteral("tblClient"), QStringLiteral("Client"),
                                    QStringLiteral("Acme"), QStringLiteral("AC"));
        const qint64 web = insert(QStringLiteral("tblProject"),
                                  {{QStringLiteral("ProjectName"), QStringLiteral("Web")},
                                   {QStringLiteral("ProjectCode"), QStringLiteral("W")},
                                   {QStringLiteral("ClientId"), acme}});
        // One and a half hours, shown as 1.50.
        insert(QStringLiteral("tblTime"),
               {{QStringLiteral("StartTime"), when(1998, 3, 3, 9)},
                {QStringLiteral("EndTime"), when(1998, 3, 3, 10, 30)},
                {QStringLiteral("ClientId"), acme},
                {QStringLiteral("ProjectId"), web}});
        // Two minutes are 0.0333 hours, shown as 0.03. There is no project, so those columns have
        // to come out empty.
        insert(QStringLiteral("tblTime"),
               {{QStringLiteral("StartTime"), when(1998, 3, 4, 9)},
                {QStringLiteral("EndTime"), when(1998, 3, 4, 9, 2)},
                {QStringLiteral("ClientId"), acme}});
        const qint64 hotel =
            addItem(QStringLiteral("tblExpenseType"), QStringLiteral("ExpenseType"),
                    QStringLiteral("Hotel"), QStringLiteral("H"));
        insert(QStringLiteral("tblExpense"),
               {{QStringLiteral("ExpenseTime"), when(1998, 3, 3)},
                {QStringLiteral("ExpenseTypeId"), hotel},
                {QStringLiteral("ExchangeRate"), 1.5},
                {QStringLiteral("ExpenseAmount"), 100}});
        // No exchange rate, so the amount is expected to use the formula with ISBLANK.
        insert(QStringLiteral("tblExpense"),
               {{QStringLiteral("ExpenseTime"), when(1998, 3, 4)},
                {QStringLiteral("ExpenseTypeId"), hotel},
                {QStringLiteral("ExpenseAmount"), 20}});
        time = file(QStringLiteral("time.xlsx"));
        expense = file(QStringLiteral("expense.xlsx"));
        // A report that fails ends the set-up here, and gtest then skips the test body instead of
        // converting a file that may not exist.
        ASSERT_FALSE(run(kTimeReportProgId, kTimeTerms, timeReportSelect(), time));
        ASSERT_FALSE(run(kExpenseReportProgId, kExpenseTerms, expenseReportSelect(), expense));
    }

    // Returns the lines of the time report, a line "--", then those of the expense report. The
    // output names do not depend on formulas, so each call needs a folder of its own, or the
    // second would overwrite the first.
    QStringList convertToCsv(bool formulas, const QString &outDir)
    {
        QDir().mkpath(outDir);
        hvtest::LibreOffice lo(file(QStringLiteral("profile")));
        QString log;
        EXPECT_TRUE(
            lo.convert({time, expense}, hvtest::LibreOffice::csvFilter(formulas), outDir, &log))
            << log.toStdString();
        return hvtest::LibreOffice::csvLines(outDir + QStringLiteral("/time-Sheet1.csv"))
            + QStringList{QStringLiteral("--")}
        + hvtest::LibreOffice::csvLines(outDir + QStringLiteral("/expense-Sheet1.csv"));
    }

    QString time, expense;
};

} // namespace

TEST_F(LibreOfficeReadBackTest, ValuesAsShownAndFormulas)
{
    const QStringList shown = convertToCsv(false, file(QStringLiteral("shown")));
    const qsizetype split = shown.indexOf(QStringLiteral("--"));
    // Makes sure that the time report has at least the five lines read below: title, headings, two
    // entries and the total.
    ASSERT_GT(split, 4);
    const QStringList timeLines = shown.mid(0, split), expenseLines = shown.mid(split + 1);
    // Thirteen columns, A to M, give twelve commas even where the row holds a single cell.
    EXPECT_EQ(timeLines.at(0), "Time Report,,,,,,,,,,,,");
    EXPECT_EQ(timeLines.at(1),
              "Date,Start Time,End Time,User,Client,Code,Project,Code,Activity,"
              "Code,Reference,Notes,Total");
    EXPECT_EQ(timeLines.at(2), "3/3/1998,9:00,10:30,Ann,Acme,AC,Web,W,,,,,1.50");
    EXPECT_EQ(timeLines.at(3), "3/4/1998,9:00,9:02,Ann,Acme,AC,,,,,,,0.03");
    // The sum is taken from the full values, 1.5 + 0.0333, and rounded for display only.
    EXPECT_EQ(timeLines.at(4), ",,,,,,,,,,,Grand total,1.53");
    // At least, not exactly, since the lines of the pivot table may follow the total.
    ASSERT_GE(expenseLines.size(), 5);
    EXPECT_TRUE(expenseLines.at(2).startsWith("3/3/1998,Ann,,Hotel,H,"))
        << expenseLines.at(2).toStdString();
    // Rate, empty currency, units and amount: 1.5 * 100 = 150.
    EXPECT_TRUE(expenseLines.at(2).endsWith(",1.50,,100.00,150.00"))
        << expenseLines.at(2).toStdString();
    // Rate and currency are both empty, and the 20 units count at rate 1.
    EXPECT_TRUE(expenseLines.at(3).endsWith(",,,20.00,20.00")) << expenseLines.at(3).toStdString();
    EXPECT_TRUE(expenseLines.at(4).endsWith(",Grand total,170.00"))
        << expenseLines.at(4).toStdString();

    const QStringList formulas = convertToCsv(true, file(QStringLiteral("formulas")));
    const qsizetype fsplit = formulas.indexOf(QStringLiteral("--"));
    ASSERT_GT(fsplit, 4);
    EXPECT_TRUE(formulas.at(4).endsWith(",Grand total,=SUM(M1:M4)"))
        << formulas.at(4).toStdString();
    const QStringList ef = formulas.mid(fsplit + 1);
    EXPECT_TRUE(ef.at(2).endsWith(",=P3*R3")) << ef.at(2).toStdString();
    // Quoted: the formula holds commas.
    EXPECT_TRUE(ef.at(3).endsWith(",\"=IF(ISBLANK(P4),1,P4)*R4\"")) << ef.at(3).toStdString();
    EXPECT_TRUE(ef.at(4).endsWith(",=SUM(S1:S4)")) << ef.at(4).toStdString();
}

TEST_F(LibreOfficeReadBackTest, PivotTablesAreRecognised)
{
    hvtest::LibreOffice lo(file(QStringLiteral("profile")));
    QString log;
    // Writes time.ods and expense.ods into the test's own folder, where file() finds them below.
    ASSERT_TRUE(lo.convert({time, expense}, QStringLiteral("ods"), folder(), &log))
        << log.toStdString();
    const auto timePilots =
        hvtest::LibreOffice::dataPilots(hvtest::LibreOffice::odsContent(file("time.ods")));
    ASSERT_EQ(timePilots.size(), 1u);
    const auto &t = timePilots.front();
    EXPECT_EQ(t.name, "PivotTable1");
    // Headings and the two entries, without the total in row 5.
    EXPECT_EQ(t.sourceRange, "Sheet1.A2:Sheet1.M4");
    // Only the start is compared; the far corner depends on how many rows and columns the table
    // takes.
    EXPECT_TRUE(t.targetRange.startsWith("Sheet1.A7:")) << t.targetRange.toStdString();
    EXPECT_EQ(t.orientation.value("Client"), "row");
    EXPECT_EQ(t.orientation.value("Project"), "row");
    EXPECT_EQ(t.orientation.value("Date"), "column");
    EXPECT_EQ(t.orientation.value("Total"), "data");
    EXPECT_EQ(t.function.value("Total"), "sum");
    const auto expensePilots =
        hvtest::LibreOffice::dataPilots(hvtest::LibreOffice::odsContent(file("expense.ods")));
    ASSERT_EQ(expensePilots.size(), 1u);
    const auto &e = expensePilots.front();
    EXPECT_EQ(e.sourceRange, "Sheet1.A2:Sheet1.S4");
    EXPECT_EQ(e.orientation.value("Expense Type"), "row");
    EXPECT_EQ(e.orientation.value("Date"), "column");
    EXPECT_EQ(e.orientation.value("Amount"), "data");
    // The heading shown differs from the field's name, "Amount", which is the key used here.
    EXPECT_EQ(e.displayName.value("Amount"), "Sum of Amount");
}
