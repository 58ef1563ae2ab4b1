/*
 * Runs the expense report on rows put into a new database and checks the workbook cell by cell,
 * then its pivot table, then a report without entries. SetUp fills the lookup tables, addExpense
 * adds entries that point at them, and generate runs the report and reads the file back, so a test
 * adds its entries before it calls generate. The expected positions follow one layout: title in
 * row 1, headings in row 2, entries from row 3, then the total, and the pivot table two rows below
 * that. Three entries put the total in row 6 and the pivot table at A8.
 */
#include "ReportFixture.h"

#include <QJsonArray>

using namespace hvxlreport;

namespace {

class ExpenseReportTest : public ReportTest
{
protected:
    void SetUp() override
    {
        // Has to come first: it makes the database that the inserts below write to.
        ReportTest::SetUp();
        // The names and codes of these rows all differ, so a value that lands in the wrong column
        // cannot pass for the right one.
        hotel = addItem(QStringLiteral("tblExpenseType"), QStringLiteral("ExpenseType"),
                        QStringLiteral("Hotel"), QStringLiteral("H"));
        meals = addItem(QStringLiteral("tblExpenseType"), QStringLiteral("ExpenseType"),
                        QStringLiteral("Meals"), QStringLiteral("M"));
        visa = addItem(QStringLiteral("tblPaidBy"), QStringLiteral("PaidBy"),
                       QStringLiteral("Visa"), QStringLiteral("V"));
        hilton = addItem(QStringLiteral("tblVendor"), QStringLiteral("Vendor"),
                         QStringLiteral("Hilton"), QStringLiteral("HI"));
        acme = addItem(QStringLiteral("tblClient"), QStringLiteral("Client"),
                       QStringLiteral("Acme"), QStringLiteral("AC"));
        // Stores the client's id, so the client row has to exist by now.
        web = insert(QStringLiteral("tblProject"),
                     {{QStringLiteral("ProjectName"), QStringLiteral("Web")},
                      {QStringLiteral("ProjectCode"), QStringLiteral("W")},
                      {QStringLiteral("ClientId"), acme}});
        // Fills the Trip column. The report has no code column for trips, so "E" is not expected
        // in any cell.
        trip = insert(QStringLiteral("tblCategory"),
                      {{QStringLiteral("CategoryName"), QStringLiteral("Boston")},
                       {QStringLiteral("CategoryCode"), QStringLiteral("E")}});
        // The rate differs on purpose from that of the entry using this currency: 100 units give
        // 150 at the entry's own 1.5, but would give 70 at 0.7.
        cad = insert(QStringLiteral("tblCurrency"),
                     {{QStringLiteral("CurrencyName"), QStringLiteral("Canadian Dollar")},
                      {QStringLiteral("CurrencySymbol"), QStringLiteral("CAD")},
                      {QStringLiteral("ExchangeRate"), 0.7}});
    }

    // The rate is a QVariant so that a test can pass an invalid one, which insert() writes as
    // NULL. Without full, the references and texts are left out of the INSERT, and the entry gets
    // through the query only because of its outer joins.
    void addExpense(const QVariant &time, qint64 type, const QVariant &rate, double amount,
                    bool full = false)
    {
        QMap<QString, QVariant> v = {{QStringLiteral("ExpenseTime"), time},
                                     {QStringLiteral("ExpenseTypeId"), type},
                                     {QStringLiteral("ExchangeRate"), rate},
                                     {QStringLiteral("ExpenseAmount"), amount}};
        if (full) {
            v.insert(QStringLiteral("PaidById"), visa);
            v.insert(QStringLiteral("VendorId"), hilton);
            v.insert(QStringLiteral("ClientId"), acme);
            v.insert(QStringLiteral("ProjectId"), web);
            v.insert(QStringLiteral("CategoryId"), trip);
            v.insert(QStringLiteral("CurrencyId"), cad);
            v.insert(QStringLiteral("BusinessPurpose"), QStringLiteral("Meeting"));
            v.insert(QStringLiteral("Notes"), QStringLiteral("Receipt lost"));
        }
        insert(QStringLiteral("tblExpense"), v);
    }

    // A failed run is recorded but does not end the test, and reading is still tried. The result
    // is empty when the file cannot be read, so callers assert it before use. The file name is
    // fixed: a second call in one test writes to the same path.
    std::optional<hvtest::XlsxContent> generate(const QMap<DispId, QString> &terms = kExpenseTerms)
    {
        const QString out = file(QStringLiteral("expense.xlsx"));
        const auto e = run(kExpenseReportProgId, terms, expenseReportSelect(), out);
        EXPECT_FALSE(e) << (e ? e->description().toStdString() : std::string());
        return read(out);
    }

    // Row ids, set by SetUp before the test body runs.
    qint64 hotel = 0, meals = 0, visa = 0, hilton = 0, acme = 0, web = 0, trip = 0, cad = 0;
};

} // namespace

TEST_F(ExpenseReportTest, AmountsAreRateTimesUnitsAndAMissingRateCountsOne)
{
    // Entered at noon, while A3 is expected to hold midnight: the Date column drops the time of
    // day.
    addExpense(when(1998, 3, 3, 12), hotel, 1.5, 100, true);
    addExpense(when(1998, 3, 4), meals, QVariant(), 20);
    addExpense(when(1998, 3, 5), hotel, 1.1, 50.25);
    const auto x = generate();
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Ann's Expense Report");
    EXPECT_EQ(x->text("A1"), "Expense Report");
    // "Account" and "Payee" come from the terms given to the report, not from the table names.
    // Each of the five "Code" columns belongs to the column on its left.
    const QStringList headings = {"Date",          "User",     "Trip",  "Expense Type", "Code",
                                  "Account",       "Code",     "Payee", "Code",         "Client",
                                  "Code",          "Project",  "Code",  "Purpose",      "Notes",
                                  "Exchange Rate", "Currency", "Units", "Amount"};
    // One letter per column, 0 for A up to 18 for S. This way of naming cells works only up to Z.
    for (int c = 0; c < 19; ++c)
        EXPECT_EQ(x->text(QString(QChar(u'A' + c)) + u'2'), headings.at(c)) << c;
    const QStringList first = {"1998-03-03 00:00:00",
                               "Ann",
                               "Boston",
                               "Hotel",
                               "H",
                               "Visa",
                               "V",
                               "Hilton",
                               "HI",
                               "Acme",
                               "AC",
                               "Web",
                               "W",
                               "Meeting",
                               "Receipt lost"};
    // Columns A to O. The rest of the row, P to S, holds the rate, currency, units and amount and
    // is checked below.
    for (int c = 0; c < first.size(); ++c)
        EXPECT_EQ(x->text(QString(QChar(u'A' + c)) + u'3'), first.at(c)) << c;
    EXPECT_EQ(x->number("P3"), 1.5);
    EXPECT_EQ(x->text("Q3"), "CAD");
    EXPECT_EQ(x->number("R3"), 100);
    EXPECT_EQ(x->formula("S3"), "=P3*R3");
    // The result stored beside the formula: 1.5 * 100.
    EXPECT_EQ(x->number("S3"), 150);
    // No rate: P stays empty and the amount counts at rate 1.
    EXPECT_TRUE(x->value("P4").isNull());
    EXPECT_EQ(x->formula("S4"), "=IF(ISBLANK(P4),1,P4)*R4");
    EXPECT_EQ(x->number("S4"), 20);
    // A single rate, widened.
    EXPECT_NEAR(x->number("P5"), 1.1, 1e-6);
    // 1.1f is slightly more than 1.1, which moves the product by about 1.2e-6. The tolerance of
    // 1e-9 therefore tells a rate kept in single precision from one kept in double.
    EXPECT_NEAR(x->number("S5"), 1.1f * 50.25, 1e-9);
    EXPECT_EQ(x->text("R6"), "Grand total");
    // The range starts at the title, whose text SUM skips along with the heading, and stops one
    // row above the total so that it does not include itself.
    EXPECT_EQ(x->formula("S6"), "=SUM(S1:S5)");
    EXPECT_NEAR(x->number("S6"), 150 + 20 + double(1.1f) * 50.25, 1e-9);
    // The heading and total cells carry the number format too; the currency column between them
    // does not.
    for (const char *cell : {"P2", "P6", "R2", "R6", "S2", "S6"})
        EXPECT_EQ(x->format(cell), "0.00") << cell;
    EXPECT_EQ(x->format("Q3"), "General");
    EXPECT_EQ(x->border("S6", "bottom"), "double");
    EXPECT_EQ(x->border("R6", "bottom"), "double");
    // Bands: the second entry only.
    EXPECT_EQ(x->fillColor("A4"), "FFCCFFCC");
    EXPECT_EQ(x->fillColor("S4"), "FFCCFFCC");
    EXPECT_EQ(x->fillColor("A5"), "");
    EXPECT_EQ(x->fillColor("A3"), "");
    EXPECT_NEAR(x->width("N"), 16.71, 0.01);
    EXPECT_NEAR(x->width("O"), 24.71, 0.01);
    EXPECT_NEAR(x->width("B"), 13.71, 0.01);
    EXPECT_EQ(x->font("S2").value("color").toString(), "FF333399");
}

TEST_F(ExpenseReportTest, PivotTableOfAmountsByExpenseType)
{
    // Two types on two dates, with no meal on the second date.
    addExpense(when(1998, 3, 3), hotel, 1.5, 100);
    addExpense(when(1998, 3, 3), meals, QVariant(), 20);
    addExpense(when(1998, 3, 5), hotel, 1.0, 50);
    const auto x = generate();
    ASSERT_TRUE(x);
    ASSERT_EQ(x->pivots().size(), 1);
    const QJsonObject p = x->pivots().at(0).toObject();
    EXPECT_TRUE(p.value("location").toString().startsWith("A8:"));
    // From the headings to the last entry. The total in row 6 stays outside, or it would be summed
    // as one more entry.
    EXPECT_EQ(p.value("source").toObject().value("ref").toString(), "A2:S5");
    // Fields are numbered from 0 at column A: 3 is D, the expense type, 0 is the date, and 18
    // below is S, the amount.
    EXPECT_EQ(p.value("rowFields").toArray(), QJsonArray({3}));
    EXPECT_EQ(p.value("colFields").toArray(), QJsonArray({0}));
    const QJsonObject data = p.value("dataFields").toArray().at(0).toObject();
    EXPECT_EQ(data.value("name").toString(), "Sum of Amount");
    EXPECT_EQ(data.value("fld").toInt(), 18);
    // Expense types down, dates across; the entry without a rate counts in it too.
    EXPECT_EQ(x->text("A8"), "Sum of Amount");
    EXPECT_EQ(x->text("B8"), "Date");
    EXPECT_EQ(x->text("A9"), "Expense Type");
    EXPECT_EQ(x->text("A10"), "Hotel");
    EXPECT_EQ(x->number("B10"), 150);
    EXPECT_EQ(x->number("C10"), 50);
    EXPECT_EQ(x->text("A11"), "Meals");
    EXPECT_EQ(x->number("B11"), 20);
    EXPECT_EQ(x->text("A12"), "Grand Total");
    // D follows the two date columns and holds the row totals: 150 + 20 + 50.
    EXPECT_EQ(x->number("D12"), 220);
}

TEST_F(ExpenseReportTest, NoEntries)
{
    const auto x = generate();
    ASSERT_TRUE(x);
    // With no entries the total comes straight after the headings, and its sum covers nothing but
    // text, which gives 0.
    EXPECT_EQ(x->text("R3"), "Grand total");
    EXPECT_EQ(x->formula("S3"), "=SUM(S1:S2)");
    EXPECT_EQ(x->number("S3"), 0);
    for (const char *cell : {"P2", "P3", "R2", "R3", "S2", "S3"})
        EXPECT_EQ(x->format(cell), "0.00") << cell;
    // No pivot table is made without entries, and generate() has checked that this does not count
    // as a failure.
    EXPECT_TRUE(x->pivots().isEmpty());
    EXPECT_EQ(x->fillColor("A4"), "");
}
