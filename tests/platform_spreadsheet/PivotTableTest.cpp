/*
 * Tests pivot tables built over the small source sheet of the fixture. A table is created by the
 * wizard, given row, column and data fields, and saved with the workbook; the file is then read
 * back for its computed cells and its pivot definition, and LibreOffice serves as a second,
 * independent reader. Other tests cover refused calls and tables that have nothing to show. A
 * table must exist before its fields can be placed, and results are checked in the saved file, so
 * saving comes last.
 */
#include "PivotFixture.h"

#include "LibreOffice.h"
#include "TestSupport.h"
#include "XlsxContent.h"

#include "hvsheet/Constants.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/Range.h"
#include "hvsheet/SpreadsheetError.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <functional>

using namespace hvsheet;

namespace {

// Client and project down, dates across, the sum of Total, at A10.
PivotTable &clientProjectPivot(Worksheet &s, const QString &dataField = QStringLiteral("Total"))
{
    // R1C1:R6C6 is the fixture's A1:F6 with its headings, and R10C1 puts the table's top left
    // corner at A10, clear of the source rows.
    PivotTable &p = s.PivotTableWizard(xlDatabase, QStringLiteral("Sheet1!R1C1:R6C6"),
                                       QStringLiteral("R10C1"), QStringLiteral("PivotTable1"));
    // The name is given in lower case to check that the lookup ignores case; it must reach the
    // table just created as "PivotTable1".
    s.PivotTables(QStringLiteral("pivottable1"))
        .AddFields({QStringLiteral("Client"), QStringLiteral("Project")}, {QStringLiteral("Date")});
    PivotField data = p.PivotFields(dataField);
    // Only now does the table have something to compute. The field becomes a sum or a count
    // depending on what its column holds, and the number format then applies to those figures.
    data.SetOrientation(xlDataField);
    data.SetNumberFormat(QStringLiteral("0.00"));
    // The table belongs to the sheet, so the reference stays valid after this helper returns, as
    // long as the workbook lives.
    return p;
}

// Saves the workbook and reads the file back. A failed read is recorded here and returned as an
// empty optional, so callers must assert on the result before using it.
std::optional<hvtest::XlsxContent> saveAndRead(Workbook &wb, const QString &path)
{
    wb.SaveAs(path);
    QString error;
    auto x = hvtest::XlsxContent::read(path, {}, &error);
    // An ASSERT macro cannot be used in a function that returns a value, hence EXPECT here and the
    // ASSERT in each caller.
    EXPECT_TRUE(x) << error.toStdString();
    return x;
}

// Returns the number of the SpreadsheetError thrown by the call, or 0 if there was none. The
// description is written only when an error is caught; otherwise the caller's string keeps its old
// content.
int errorNumber(const std::function<void()> &call, QString *description = nullptr)
{
    try {
        call();
    } catch (const SpreadsheetError &e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

} // namespace

TEST(PivotTableTest, ComputedCellsFollowTheClassicLayout)
{
    hvtest::TempDir dir;
    auto wb = pivotSourceWorkbook();
    clientProjectPivot(wb->ActiveSheet());
    const auto x = saveAndRead(*wb, dir.file(QStringLiteral("pivot.xlsx")));
    ASSERT_TRUE(x);
    // Rows: clients in order ("acme" is Acme, the blank client last), their projects (the
    // blank project last), a subtotal after each client, the grand total; dates across.
    const char *const expected[][6] = {
        {"Sum of Total", "", "Date", "", "", ""},
        {"Client", "Project", "1998-03-03 00:00:00", "1998-03-04 00:00:00", "1998-03-05 00:00:00",
         "Grand Total"},
        {"Acme", "Audit", "2", "", "", "2"},
        {"", "Web", "1.5", "", "", "1.5"},
        {"", "(blank)", "", "1", "", "1"},
        {"Acme Total", "", "3.5", "1", "", "4.5"},
        {"Beta", "Web", "", "0.5", "", "0.5"},
        {"Beta Total", "", "", "0.5", "", "0.5"},
        {"(blank)", "Web", "", "", "3", "3"},
        {"(blank) Total", "", "", "", "3", "3"},
        {"Grand Total", "", "3.5", "1.5", "3", "8"},
    };
    for (int r = 0; r < 11; ++r) {
        for (int c = 0; c < 6; ++c) {
            // The table begins at row index 9, so r = 0, c = 0 is A10 and r = 10, c = 5 is F20.
            const QString a1 = cellName(9 + r, c);
            const QJsonValue v = x->value(a1);
            // Numbers are turned into text to compare with the table above. Values that are
            // neither number nor text give an empty string, so "" in the table stands for a cell
            // with nothing in it.
            const QString shown = v.isDouble() ? QString::number(v.toDouble()) : v.toString();
            EXPECT_EQ(shown, QString::fromLatin1(expected[r][c])) << a1.toStdString();
        }
    }
    // C12 is the first figure in the body and F20 the grand total in the far corner: the data
    // field's format has to reach both. C11 is a date heading and has a date format instead.
    EXPECT_EQ(x->format("C12"), "0.00");
    EXPECT_EQ(x->format("F20"), "0.00");
    EXPECT_EQ(x->format("C11"), "mm-dd-yy");
    // A21 and G11 are the nearest cells below and to the right of A10:F20; nothing may spill over
    // into them.
    EXPECT_FALSE(x->has("A21"));
    EXPECT_FALSE(x->has("G11"));
}

TEST(PivotTableTest, DefinitionAsOpenpyxlReadsIt)
{
    hvtest::TempDir dir;
    auto wb = pivotSourceWorkbook();
    clientProjectPivot(wb->ActiveSheet());
    const auto x = saveAndRead(*wb, dir.file(QStringLiteral("pivot.xlsx")));
    ASSERT_TRUE(x);
    const QJsonArray pivots = x->pivots();
    ASSERT_EQ(pivots.size(), 1);
    const QJsonObject p = pivots.at(0).toObject();
    EXPECT_EQ(p.value("name").toString(), "PivotTable1");
    EXPECT_EQ(p.value("location").toString(), "A10:F20");
    // The two row fields take up columns 0 and 1 of the table, so the figures begin at column 2.
    EXPECT_EQ(p.value("firstDataCol").toInt(), 2);
    // Fields are identified by their source column counted from 0: Client is 1, Project 3, Date 0
    // and Total 5.
    EXPECT_EQ(p.value("rowFields").toArray(), QJsonArray({1, 3}));
    EXPECT_EQ(p.value("colFields").toArray(), QJsonArray({0}));
    // Five client and project lines, three client subtotals and the grand total make 9 row items.
    // Three dates and the grand total make 4 column items.
    EXPECT_EQ(p.value("rowItems").toInt(), 9);
    EXPECT_EQ(p.value("colItems").toInt(), 4);
    const QJsonObject data = p.value("dataFields").toArray().at(0).toObject();
    EXPECT_EQ(data.value("name").toString(), "Sum of Total");
    EXPECT_EQ(data.value("fld").toInt(), 5);
    // Number format 2 is the built-in "0.00" of the file format, so it needs no custom format
    // entry.
    EXPECT_EQ(data.value("numFmtId").toInt(), 2);
    EXPECT_EQ(p.value("source").toObject().value("ref").toString(), "A1:F6");
    EXPECT_EQ(p.value("source").toObject().value("sheet").toString(), "Sheet1");
    EXPECT_TRUE(p.value("refreshOnLoad").toBool());
    const QJsonArray fields = p.value("cacheFields").toArray();
    QStringList names;
    for (const auto &f : fields)
        names << f.toObject().value("name").toString();
    // Two source columns are headed Code. Field names must be unique, so the second one becomes
    // Code2, and that is the name used to reach it.
    EXPECT_EQ(names, QStringList({"Date", "Client", "Code", "Project", "Code2", "Total"}));
    // "Acme" and "acme" share a single item, and the blank client is stored as a missing value
    // ("m") rather than as an empty string.
    const QJsonArray clients = fields.at(1).toObject().value("items").toArray();
    EXPECT_EQ(clients,
              QJsonArray({QJsonArray({"s", "Acme"}), QJsonArray({"s", "Beta"}),
                          QJsonArray({"m", QJsonValue()})}));
    // Dates are kept as dates ("d"), not as text or bare day numbers; index 2 is the last of the
    // three.
    EXPECT_EQ(fields.at(0).toObject().value("items").toArray().at(2).toArray(),
              QJsonArray({"d", "1998-03-05 00:00:00"}));
}

TEST(PivotTableTest, CountsAFieldThatHoldsText)
{
    hvtest::TempDir dir;
    auto wb = pivotSourceWorkbook();
    // "code2" reaches the second Code column, whatever the case. It holds W, X, W, an empty text
    // and W, so it cannot be summed and is counted instead.
    PivotTable &p = clientProjectPivot(wb->ActiveSheet(), QStringLiteral("code2"));
    ASSERT_EQ(p.dataFields().size(), 1u);
    EXPECT_EQ(p.dataFields().front().name, "Count of Code2");
    const auto x = saveAndRead(*wb, dir.file(QStringLiteral("count.xlsx")));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->text("A10"), "Count of Code2");
    // Row 15 is Acme's subtotal, after the headings in rows 10 and 11 and its three project lines.
    // Acme has three records, but the one with an empty code is not counted.
    EXPECT_EQ(x->number("F15"), 2); // Acme's two records with a project code
    // Four of the five records have a project code.
    EXPECT_EQ(x->number("F20"), 4);
    EXPECT_EQ(x->pivots()
                  .at(0)
                  .toObject()
                  .value("dataFields")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("subtotal"),
              "count");
}

TEST(PivotTableTest, WizardAndFieldRefusals)
{
    auto wb = pivotSourceWorkbook();
    Worksheet &s = wb->ActiveSheet();
    QString description;
    // An empty heading: nothing to name the field by.
    s.GetRange(QStringLiteral("B1")).SetValue(QString());
    EXPECT_EQ(errorNumber([&] { clientProjectPivot(s); }, &description), 1004);
    EXPECT_TRUE(description.startsWith("The PivotTable field name is not valid."))
        << description.toStdString();
    // The refusal must not leave a half-made table on the sheet, or its name would already be
    // taken when the table is created properly further down.
    EXPECT_TRUE(s.pivotTables().empty());
    // The heading is put back so that the cases below fail for their own reason and not for this
    // one.
    s.GetRange(QStringLiteral("B1")).SetValue(QStringLiteral("Client"));
    const std::pair<const char *, std::function<void()>> refused[] = {
        {"source type 2",
         [&] { s.PivotTableWizard(2, QStringLiteral("R1C1:R6C6"), QStringLiteral("R10C1"), {}); }},
        {"unknown sheet",
         [&] {
             s.PivotTableWizard(xlDatabase, QStringLiteral("Sheet2!R1C1:R6C6"),
                                QStringLiteral("R10C1"), {});
         }},
        {"bad destination",
         [&] {
             s.PivotTableWizard(xlDatabase, QStringLiteral("R1C1:R6C6"), QStringLiteral("R0C1"),
                                {});
         }},
        {"unknown table", [&] { s.PivotTables(QStringLiteral("PivotTable9")); }},
    };
    // Without an error errorNumber gives 0, so a call that is wrongly accepted fails here under
    // its label.
    for (const auto &[what, call] : refused)
        EXPECT_EQ(errorNumber(call), 1004) << what;
    // Creating the table now succeeds, which shows that none of the refused calls has used up the
    // name. The same call right after it must fail because of the duplicate.
    PivotTable &p = clientProjectPivot(s);
    EXPECT_EQ(errorNumber([&] { clientProjectPivot(s); }), 1004) << "the name is taken";
    EXPECT_EQ(errorNumber([&] { p.AddFields({QStringLiteral("Nobody")}); }), 1004);
    EXPECT_EQ(errorNumber([&] { p.PivotFields(QStringLiteral("Nobody")); }), 1004);
    // The refused AddFields changed nothing.
    EXPECT_EQ(p.rowFields(), std::vector<int>({1, 3}));
}

TEST(PivotTableTest, TablesWithNothingToShowAreLeftOut)
{
    hvtest::TempDir dir;
    auto wb = pivotSourceWorkbook();
    Worksheet &s = wb->ActiveSheet();
    // Headings alone, and a table that never got a data field.
    s.PivotTableWizard(xlDatabase, QStringLiteral("Sheet1!R1C1:R1C6"), QStringLiteral("R10C1"),
                       QStringLiteral("PivotTable1"))
        .AddFields({QStringLiteral("Client")}, {QStringLiteral("Date")});
    // PivotTable1 does get a data field, but its source is row 1 alone, so there are no records to
    // sum.
    s.PivotTables(QStringLiteral("PivotTable1"))
        .PivotFields(QStringLiteral("Total"))
        .SetOrientation(xlDataField);
    // PivotTable2 is the opposite case: it has all five records, but no field is ever made its
    // data field.
    s.PivotTableWizard(xlDatabase, QStringLiteral("Sheet1!R1C1:R6C6"), QStringLiteral("R20C1"),
                       QStringLiteral("PivotTable2"))
        .AddFields({QStringLiteral("Client")}, {QStringLiteral("Date")});
    const auto x = saveAndRead(*wb, dir.file(QStringLiteral("none.xlsx")));
    ASSERT_TRUE(x);
    // Saving succeeds in spite of both tables; they are left out of the file, definition and cells
    // alike, while the source data is still written.
    EXPECT_TRUE(x->pivots().isEmpty());
    EXPECT_FALSE(x->has("A10"));
    EXPECT_EQ(x->text("B2"), "Acme");
}

TEST(PivotTableTest, LibreOfficeRecognisesThePivotTable)
{
    hvtest::TempDir dir;
    auto wb = pivotSourceWorkbook();
    clientProjectPivot(wb->ActiveSheet());
    const QString path = dir.file(QStringLiteral("pivot.xlsx"));
    wb->SaveAs(path);
    // LibreOffice gets a profile of its own inside the temporary directory, apart from any profile
    // the user already has.
    hvtest::LibreOffice lo(dir.file(QStringLiteral("profile")));
    QString log;
    // The same file is converted twice: the ods shows how the pivot definition was understood, and
    // the csv shows the figures.
    ASSERT_TRUE(lo.convert({path}, QStringLiteral("ods"), dir.path(), &log)) << log.toStdString();
    ASSERT_TRUE(lo.convert({path}, hvtest::LibreOffice::csvFilter(), dir.path(), &log))
        << log.toStdString();
    const auto pilots =
        hvtest::LibreOffice::dataPilots(hvtest::LibreOffice::odsContent(dir.file("pivot.ods")));
    ASSERT_EQ(pilots.size(), 1u);
    const auto &p = pilots.front();
    EXPECT_EQ(p.name, "PivotTable1");
    EXPECT_EQ(p.targetRange, "Sheet1.A10:Sheet1.F20");
    EXPECT_EQ(p.sourceRange, "Sheet1.A1:Sheet1.F6");
    EXPECT_EQ(p.orientation.value("Client"), "row");
    EXPECT_EQ(p.orientation.value("Project"), "row");
    EXPECT_EQ(p.orientation.value("Date"), "column");
    EXPECT_EQ(p.orientation.value("Total"), "data");
    // Code2 was not placed on any axis, yet it is still one of the table's fields and is reported
    // as hidden.
    EXPECT_EQ(p.orientation.value("Code2"), "hidden");
    EXPECT_EQ(p.function.value("Total"), "sum");
    EXPECT_EQ(p.displayName.value("Total"), "Sum of Total");
    // LibreOffice computes the table itself from the source (with its own labels): the same
    // figures as ours.
    const QStringList lines = hvtest::LibreOffice::csvLines(dir.file("pivot-Sheet1.csv"));
    // Index 19 is the highest one read below, so at least 20 lines are needed.
    ASSERT_GE(lines.size(), 20);
    // Line n of the csv is sheet row n + 1: index 10 is the heading row 11, 14 is Acme's subtotal
    // in row 15 and 19 is the grand total in row 20. The labels say "Result" where our own cells
    // say "Total", so only the figures match.
    EXPECT_EQ(lines.at(10), "Client,Project,3/3/1998,3/4/1998,3/5/1998,Total Result");
    EXPECT_EQ(lines.at(11), "Acme,Audit,2,,,2");
    EXPECT_EQ(lines.at(14), "Acme Result,,3.5,1,,4.5");
    EXPECT_EQ(lines.at(19), "Total Result,,3.5,1.5,3,8");
}
