/*
 * Pins down how the reports behave at their edges: missing terms, more entries than a signed
 * 16-bit row counter can hold, and a finished report that is opened in a viewer or cannot be. The
 * cases use the shared fixture to add rows, run a report and read the workbook. Whether run() gets
 * an output path decides the course: with one the report is written there, without one it is saved
 * under the temporary folder and handed to the viewer.
 */
#include "ReportFixture.h"
#include "ViewerScript.h"

#include "hvauto/PluginApi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <sys/stat.h>

using namespace hvxlreport;

using ReportDecisionsTest = ReportTest;

TEST_F(ReportDecisionsTest, EmptyTermsFailAtThePivotTableWithWhatWasWrittenKept)
{
    const qint64 acme = addItem(QStringLiteral("tblClient"), QStringLiteral("Client"),
                                QStringLiteral("Acme"), QStringLiteral("AC"));
    // Three entries fill rows 3 to 5 and put the total in M6. The single expense below fills row
    // 3, with its total in S4.
    for (int i = 0; i < 3; ++i)
        insert(QStringLiteral("tblTime"),
               {{QStringLiteral("StartTime"), when(1998, 3, 3 + i, 9)},
                {QStringLiteral("EndTime"), when(1998, 3, 3 + i, 11)},
                {QStringLiteral("ClientId"), acme}});
    insert(
        QStringLiteral("tblExpense"),
        {{QStringLiteral("ExpenseTime"), when(1998, 3, 3)}, {QStringLiteral("ExpenseAmount"), 5}});
    auto expenseTerms = kExpenseTerms;
    // The payee is neither a row nor a column field of the pivot table, yet its heading lies in
    // the source range, where every column needs a name.
    expenseTerms[kVendorAlias] = QString(); // one empty term is enough
    const struct {
        const char *progId;
        QMap<DispId, QString> puts;
        QString query;
        const char *lastCell; // the total, written before the failure
    } cases[] = {
        {kTimeReportProgId, {}, timeReportSelect(), "M6"},
        {kExpenseReportProgId, expenseTerms, expenseReportSelect(), "S4"},
    };
    for (const auto &c : cases) {
        // Named after the ProgID, so the two cases do not share a file.
        const QString out = file(QStringLiteral("%1.xlsx").arg(QLatin1String(c.progId)));
        const auto e = run(c.progId, c.puts, c.query, out);
        ASSERT_TRUE(e) << c.progId;
        EXPECT_EQ(e->code(), 1004) << c.progId;
        // Both sides are cast to unsigned so that the sign of the status type does not matter.
        EXPECT_EQ(quint32(e->status()), quint32(HV_DISP_E_EXCEPTION));
        EXPECT_TRUE(e->description().startsWith("The PivotTable field name is not valid."))
            << e->description().toStdString();
        const auto x = read(out);
        ASSERT_TRUE(x) << c.progId;
        EXPECT_TRUE(x->value("A3").isString()) << c.progId; // the entries
        EXPECT_TRUE(x->value(c.lastCell).isDouble()) << c.progId;
        EXPECT_TRUE(x->pivots().isEmpty()) << c.progId;
        // The steps after the pivot table did not run: no heading colour, no bands.
        EXPECT_EQ(x->font("A2").value("color"), QJsonValue()) << c.progId;
        EXPECT_EQ(x->fillColor("A4"), "") << c.progId;
    }
}

TEST_F(ReportDecisionsTest, MoreThan32767EntriesAreWrittenWhole)
{
    // Just above 32767, the largest signed 16-bit number.
    const int entries = 33000;
    {
        // The block closes this connection before the report opens the database.
        hvtest::RawDb raw(db());
        raw.exec(
            QStringLiteral("INSERT INTO tblClient (ClientName, ClientCode) VALUES ('Acme', 'AC')"));
        // One statement in place of 33000 inserts. i runs from 0 to 32999, and i / 10 is an
        // integer division, so ten entries share a day. Each starts at 0.375 of the day, 9:00, and
        // lasts 1/48 of a day, half an hour. Client 1 is the row inserted above; "Acme" in the
        // last entry confirms it.
        raw.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1) INSERT INTO tblTime (StartTime, EndTime, ClientId) "
                           "SELECT 35857 + i / 10 + 0.375, 35857 + i / 10 + 0.375 + 1.0 / 48, 1 "
                           "FROM n")
                .arg(entries - 1));
    }
    const QString out = file(QStringLiteral("big.xlsx"));
    const auto e = run(kTimeReportProgId, kTimeTerms, timeReportSelect(), out);
    // The message is evaluated only when the check fails, so e is not dereferenced while it is
    // empty.
    ASSERT_FALSE(e) << e->description().toStdString();
    // Title, headings and 33000 entries fill rows 1 to 33002, so the total is in row 33003.
    const int total = entries + 3;
    // Asks only for the first rows and those around the total, 33001 to 33007, which include the
    // pivot table's first row, 33005.
    const auto x =
        read(out, {QStringLiteral("1:4"), QStringLiteral("%1:%2").arg(total - 2).arg(total + 4)});
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text(QStringLiteral("E%1").arg(total - 1)), "Acme");
    EXPECT_EQ(x->text(QStringLiteral("L%1").arg(total)), "Grand total");
    EXPECT_EQ(x->formula(QStringLiteral("M%1").arg(total)),
              QStringLiteral("=SUM(M1:M%1)").arg(total - 1));
    // 33000 half hours, 16500.
    EXPECT_DOUBLE_EQ(x->number(QStringLiteral("M%1").arg(total)), entries * 0.5);
    EXPECT_EQ(x->fillColor(QStringLiteral("A%1").arg(total - 1)), "FFFFFF99"); // row 33002
    ASSERT_EQ(x->pivots().size(), 1);
    const QJsonObject p = x->pivots().at(0).toObject();
    EXPECT_EQ(p.value("source").toObject().value("ref").toString(),
              QStringLiteral("A2:M%1").arg(total - 1));
    EXPECT_TRUE(p.value("location").toString().startsWith(QStringLiteral("A%1:").arg(total + 2)));
    EXPECT_EQ(x->text(QStringLiteral("A%1").arg(total + 2)), "Sum of Total");
}

TEST_F(ReportDecisionsTest, TheFinishedReportOpensInTheSpreadsheetProgram)
{
    // Declared before the viewer, so it is destroyed after it.
    hvtest::TempDir viewerDir;
    ViewerScript viewer(viewerDir);
    // The empty output path keeps run() from setting OutputFile.
    const auto e = run(kTimeReportProgId, kTimeTerms, timeReportSelect(), QString());
    ASSERT_FALSE(e) << e->description().toStdString();
    const QStringList opened = viewer.opened();
    ASSERT_EQ(opened.size(), 1);
    // A file of its own in a folder only the user can enter.
    const QFileInfo saved(opened.first());
    EXPECT_EQ(saved.fileName(), "Time Report.xlsx");
    // The word struct is needed because stat is also the name of the function called below.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(saved.absolutePath()).constData(), &st), 0);
    // The mask leaves the permission bits and drops the file type.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const auto x = read(viewer.copy());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Ann's Time Report");
    // No entries were added, so the total follows the headings.
    EXPECT_EQ(x->text("L3"), "Grand total");
}

TEST_F(ReportDecisionsTest, AReportThatCannotBeShownSaysWhereItWasSaved)
{
    ViewerScript::setViewer(file(QStringLiteral("no-such-program")));
    const auto e = run(kExpenseReportProgId, kExpenseTerms, expenseReportSelect(), QString());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), 429);
    const QString description = e->description();
    // Takes the text between the first pair of single quotes as the path. With no quote in the
    // message, path becomes the whole message and the check on its ending fails.
    const qsizetype from = description.indexOf(u'\'') + 1;
    const QString path = description.mid(from, description.indexOf(u'\'', from) - from);
    EXPECT_TRUE(path.endsWith("Expense Report.xlsx")) << description.toStdString();
    // The workbook has to outlive the failure to show it, or the path in the message would be of
    // no use.
    const auto x = read(path);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text("A1"), "Expense Report");
}
