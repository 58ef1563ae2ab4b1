// The administrators' program hvxlreport, run as a program.
#include "ReportFixture.h"

#include <QProcess>

using namespace hvxlreport;

namespace {

struct Result {
    // Stays -1 when the program does not start, does not finish in time or crashes. No test
    // expects -1, so such a run cannot pass.
    int exitCode = -1;
    QString out;
    QString err;
};

Result runTool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(HV_XLREPORT_TOOL), args);
    Result r;
    // Also false when the program could not be started. Returning here destroys the QProcess,
    // which kills a program that is still running.
    if (!p.waitForFinished(120000))
        return r;
    // An exit code has a meaning only after a normal exit.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

using HvxlreportToolTest = ReportTest;

TEST_F(HvxlreportToolTest, WritesTheReportOrSaysWhyNot)
{
    // The fixture has already registered the server. Undoing that first makes the lookup below
    // depend on what --register does.
    ASSERT_TRUE(hvauto::ClassRegistry::unregisterServer(HV_XLREPORT_SERVER));
    const Result registered = runTool({QStringLiteral("--register")});
    ASSERT_EQ(registered.exitCode, 0) << registered.err.toStdString();
    // Looked up in this process although the tool registered it in another, so both work on the
    // same registry.
    EXPECT_TRUE(hvauto::ClassRegistry::lookUp(QString::fromLatin1(kExpenseReportProgId)));

    addItem(QStringLiteral("tblExpenseType"), QStringLiteral("ExpenseType"),
            QStringLiteral("Hotel"), QStringLiteral("H"));
    insert(QStringLiteral("tblExpense"),
           {{QStringLiteral("ExpenseTime"), when(1998, 3, 3)},
            {QStringLiteral("ExpenseTypeId"), 1},
            {QStringLiteral("ExchangeRate"), 2.0},
            {QStringLiteral("ExpenseAmount"), 21}});
    const QString out = file(QStringLiteral("expense.xlsx"));
    // The options come first, then database, query and output file. Without --expense the tool
    // makes the time report, as the failures below do.
    const Result ok = runTool(
        {QStringLiteral("--expense"), QStringLiteral("--user"), QStringLiteral("Bob"),
         QStringLiteral("--expense-type"), QStringLiteral("Category"), QStringLiteral("--paid-by"),
         QStringLiteral("Account"), QStringLiteral("--vendor"), QStringLiteral("Payee"),
         QStringLiteral("--client"), QStringLiteral("Client"), QStringLiteral("--project"),
         QStringLiteral("Project"), db(), expenseReportSelect(), out});
    ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    const auto x = read(out);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Bob's Expense Report");
    EXPECT_EQ(x->text("D2"), "Category");
    // 2.0 * 21.
    EXPECT_EQ(x->number("S3"), 42);
    EXPECT_EQ(x->pivots().size(), 1);

    // Exit code 1 means the report itself failed, 2 that the arguments are wrong and 3 that the
    // report object could not be created.
    const struct {
        QStringList args;
        int exitCode;
        const char *message;
    } failures[] = {
        {{file(QStringLiteral("missing.mdb")), timeReportSelect(), file(QStringLiteral("a.xlsx"))},
         1,
         "hvxlreport: error 3024: "},
        // No terms: the time report fails at its pivot table with the spreadsheet's error.
        {{db(), timeReportSelect(), file(QStringLiteral("b.xlsx"))},
         1,
         "hvxlreport: error 1004: The PivotTable field name is not valid."},
        {{QStringLiteral("--class"), QStringLiteral("HoravantXL1.Nothing"), db(),
          timeReportSelect(), file(QStringLiteral("c.xlsx"))},
         3,
         "hvxlreport: cannot create HoravantXL1.Nothing"},
        {{db(), timeReportSelect()}, 2, "hvxlreport: expected DATABASE QUERY OUTPUT"},
    };
    for (const auto &f : failures) {
        const Result r = runTool(f.args);
        EXPECT_EQ(r.exitCode, f.exitCode) << r.err.toStdString();
        // Compares the start only, because the text after the number of error 3024 is left open.
        EXPECT_TRUE(r.err.startsWith(QString::fromLatin1(f.message))) << r.err.toStdString();
    }
    // The failed report still wrote what it had.
    EXPECT_TRUE(read(file(QStringLiteral("b.xlsx"))));

    // Has to come last: once the classes are gone, even a correct command line ends with code 3,
    // as the final check shows.
    const Result unregistered = runTool({QStringLiteral("--unregister")});
    ASSERT_EQ(unregistered.exitCode, 0) << unregistered.err.toStdString();
    EXPECT_FALSE(hvauto::ClassRegistry::lookUp(QString::fromLatin1(kTimeReportProgId)));
    EXPECT_EQ(runTool({db(), timeReportSelect(), file(QStringLiteral("d.xlsx"))}).exitCode, 3);
}
