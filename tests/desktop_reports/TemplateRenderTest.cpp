// Each shipped template over the fixture: what it lists, how it groups, what its totals add up
// to, and that nothing it shows is cut.
//
// February 1998 in the fixture, by hand: time 16.25 h (Acme 7.25: Website 4.75, Support 2.50;
// Baker 7.50 on the audit; no client 1.50), expenses 652.36 converted (Amex 482.00, Cash 64.25,
// no account 106.11; Chicago trip 560.60; the rate of 0 on the team lunch counts as none).
#include "desktop_reports/ReportFixture.h"

#include "core/ReportEngine.h"
#include "core/ReportJob.h"

#include "support/QtPrinters.h"

#include "hvprint/PrintEngine.h"

#include <QDir>

#include <algorithm>

namespace {

using printtest::texts;

// Both ends belong to the period: an entry late in the evening of the last day still counts.
const QDate kFrom(1998, 2, 1);
const QDate kTo(1998, 2, 28);

// One expected column of the output: the texts of the dump lines with this band, kind and field,
// from top to bottom over all pages. Bands inside a subreport carry its name in front, as in
// "TimePart/detail".
struct Expect {
    const char *band, *kind, *field;
    QStringList texts;
    // Left out in most rows, and then the pages are not compared. When given, it needs one entry
    // for each matching line.
    std::vector<int> pages = {}; // when given, the pages of those lines
};

// One run of a template. A file may appear more than once with different periods, as the monthly
// summary does.
struct TemplateCase {
    const char *file;
    QDate from, to; // invalid: an undated report
    // The page of the last line in the dump, which is taken as the length of the report.
    int pages;
    std::vector<Expect> expects;
};

// The days of the period that have entries, shared by the time, expense and integrated reports.
// The two lists below run parallel to it, so a new entry in the fixture may change all three.
const QStringList kDays{"Monday, 02/02/1998", "Tuesday, 02/03/1998", "Tuesday, 02/10/1998",
                        "Friday, 02/27/1998", "Saturday, 02/28/1998"};
// Adds up to the month's total: 3.50 + 5.00 + 2.25 + 4.00 + 1.50 = 16.25.
const QStringList kDayHours{"3.50", "5.00", "2.25", "4.00", "1.50"};
// Adds up to 652.36. February 3 is 350.00 without a rate plus 132.00 at 1.1000, which makes
// 482.00; the mileage of 42.0 and 120.0 at 0.6550 gives 27.51 and 78.60.
const QStringList kDayAmounts{"45.50", "482.00", "27.51", "78.60", "18.75"};

// The same entries are grouped in several ways here, so the rows check each other. By account
// 482.00 + 64.25 + 106.11, by trip 560.60 + 91.76 and by client 73.01 + 560.60 + 18.75 all make
// 652.36. A change to the fixture therefore has to be carried through every grouping. Where a
// project group has only hours or only expenses, the other sum is expected as 0.00 and not left
// out.
std::vector<TemplateCase> cases()
{
    // The eight month columns that fit on the first page of the twelve-month summary. Client and
    // Project are repeated on the second page, before the last four months and the total.
    const QStringList months{"Apr 1997", "May 1997", "Jun 1997", "Jul 1997",
                             "Aug 1997", "Sep 1997", "Oct 1997", "Nov 1997"};
    // Some values are derived. Percentages are shares of the total: 5.00 of 16.25 hours is 30.8%.
    // Bars are relative to the largest row: 4.75 against 5.00 is 0.950. The twelve-month summary
    // adds ten months of 1.00, then 16.25 and 2.00, to 28.25, which its rows 2.50, 14.75, 9.50 and
    // 1.50 also make. Labels are named by row and column; both label formats hold 30 on a sheet,
    // in 10 rows of 3 or 15 rows of 2, so Client 29, the 31st client, comes first on page 2.
    return {
        {"TimeEntries1.rpt",
         kFrom,
         kTo,
         1,
         {{"group_header:day", "field", "DayKey", kDays},
          {"group_footer:day", "sum", "Hours", kDayHours},
          // January 30 and March 1 lie outside; February 28 at 22:00 is inside.
          {"detail",
           "field",
           "Reference",
           {"Home page mock-ups", "Kick-off", "Ledger review", "Staff meeting", "", "Site visit",
            "Late fix"}},
          {"detail",
           "field",
           "ClientName",
           {"Acme Corp", "Acme Corp", "Baker & Sons", "(no client)", "Acme Corp", "Baker & Sons",
            "Acme Corp"}},
          {"detail",
           "field",
           "UserName",
           {"Jane Doe", "Jane Doe", "Bob Smith", "Jane Doe", "Jane Doe", "Bob Smith", "Jane Doe"}},
          {"report_footer", "sum", "Hours", {"16.25"}},
          {"report_footer", "count", "", {"7"}}}},
        {"TimeEntriesByClient.rpt",
         kFrom,
         kTo,
         3,
         {{"group_header:client",
           "field",
           "ClientTitle",
           {"Acme Corp (ACME)", "Baker & Sons (BAKER)", "(no client)"},
           {1, 2, 3}},
          {"group_footer:client", "sum", "Hours", {"7.25", "7.50", "1.50"}},
          {"report_footer", "sum", "Hours", {"16.25"}, {3}}}},
        {"TimeEntriesByClientProject.rpt",
         kFrom,
         kTo,
         3,
         {{"group_header:client",
           "field",
           "ClientTitle",
           {"Acme Corp (ACME)", "Baker & Sons (BAKER)", "(no client)"},
           {1, 2, 3}},
          {"group_header:project",
           "field",
           "ProjectTitle",
           {"Support Contract (SUP)", "Website Redesign (WEB)", "Annual Audit (AUDIT)",
            "Internal (INT)"}},
          {"group_footer:project", "sum", "Hours", {"2.50", "4.75", "7.50", "1.50"}},
          {"group_footer:client", "sum", "Hours", {"7.25", "7.50", "1.50"}},
          {"report_footer", "sum", "Hours", {"16.25"}}}},
        {"Horavsum1.rpt",
         kFrom,
         kTo,
         1,
         {{"crosstab_row",
           "field",
           "ProjectName",
           {"Support Contract", "Website Redesign", "Annual Audit", "Internal"}},
          {"crosstab_row", "cell", "Feb 1998", {"2.50", "4.75", "7.50", "1.50"}},
          {"crosstab_subtotal",
           "text",
           "",
           {"Total for Acme Corp", "Total for Baker & Sons", "Total for (no client)"}},
          {"crosstab_subtotal", "row_total", "", {"7.25", "7.50", "1.50"}},
          {"crosstab_total", "row_total", "", {"16.25"}}}},
        // Twelve months: eight columns on the first page, the rest and the totals on the second.
        {"Horavsum1.rpt",
         QDate(1997, 4, 1),
         QDate(1998, 3, 31),
         2,
         {{"crosstab_header", "text", "",
           QStringList{"Client", "Project"} + months
               + QStringList{"Client", "Project", "Dec 1997", "Jan 1998", "Feb 1998", "Mar 1998",
                             "Total"}},
          {"crosstab_row", "row_total", "", {"2.50", "14.75", "9.50", "1.50"}, {2, 2, 2, 2}},
          {"crosstab_subtotal", "row_total", "", {"17.25", "9.50", "1.50"}},
          {"crosstab_total",
           "cell",
           "",
           {"1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "1.00", "16.25",
            "2.00"}},
          {"crosstab_total", "row_total", "", {"28.25"}, {2}}}},
        {"ExpenseEntries1.rpt",
         kFrom,
         kTo,
         1,
         {{"group_header:day", "field", "DayKey", kDays},
          {"group_footer:day", "sum", "Converted", kDayAmounts},
          {"detail", "field", "Rate", {"1.0000", "", "1.1000", "0.6550", "0.6550", ""}},
          {"detail",
           "field",
           "Converted",
           {"45.50", "350.00", "132.00", "27.51", "78.60", "18.75"}},
          {"detail", "field", "CurrencySymbol", {"$", "$", "€", "mi", "mi", "€"}},
          {"report_footer", "sum", "Converted", {"652.36"}},
          {"report_footer", "count", "", {"6"}}}},
        {"Odometer.rpt",
         kFrom,
         kTo,
         1,
         {{"detail", "field", "CityName", {"Springfield", "Chicago"}},
          {"detail", "field", "BeginOdometer", {"10250.0", "10292.0"}},
          {"detail", "field", "Distance", {"42.0", "120.0"}},
          {"report_footer", "sum", "Distance", {"162.0"}},
          {"report_footer", "sum", "Amount", {"106.11"}}}},
        {"ExpensesByPayment.rpt",
         kFrom,
         kTo,
         1,
         {{"group_header:account", "field", "GroupTitle", {"Amex", "Cash", "(no account)"}},
          {"group_footer:account", "sum", "Converted", {"482.00", "64.25", "106.11"}},
          {"report_footer", "sum", "Converted", {"652.36"}}}},
        {"ExpensesByTrip.rpt",
         kFrom,
         kTo,
         1,
         {{"group_header:trip", "field", "GroupTitle", {"Chicago Trip", "(no trip)"}},
          {"group_footer:trip", "sum", "Converted", {"560.60", "91.76"}},
          {"report_footer", "sum", "Converted", {"652.36"}}}},
        {"ExpensesByType.rpt",
         kFrom,
         kTo,
         1,
         {{"group_header:type", "field", "GroupTitle", {"Airfare", "Lodging", "Meals", "Mileage"}},
          {"group_footer:type", "sum", "Converted", {"350.00", "132.00", "64.25", "106.11"}},
          {"report_footer", "sum", "Converted", {"652.36"}}}},
        {"Integrated1.rpt",
         kFrom,
         kTo,
         2,
         {{"group_footer:day", "sum", "Hours", kDayHours},
          {"group_footer:day", "sum", "Amount", kDayAmounts},
          {"TimePart/report_footer", "sum", "Hours", kDayHours},
          {"ExpensePart/report_footer", "sum", "Converted", kDayAmounts},
          {"TimePart/detail",
           "field",
           "Reference",
           {"Home page mock-ups", "Kick-off", "Ledger review", "Staff meeting", "", "Site visit",
            "Late fix"}},
          {"report_footer", "sum", "Hours", {"16.25"}},
          {"report_footer", "sum", "Amount", {"652.36"}}}},
        {"IntegratedByClient.rpt",
         kFrom,
         kTo,
         1,
         {{"group_header:client",
           "field",
           "ClientTitle",
           {"Acme Corp (ACME)", "Baker & Sons (BAKER)", "(no client)"}},
          {"group_footer:client", "sum", "Hours", {"7.25", "7.50", "1.50"}},
          {"group_footer:client", "sum", "Amount", {"73.01", "560.60", "18.75"}},
          {"ExpensePart/report_footer", "sum", "Converted", {"73.01", "560.60", "18.75"}},
          {"report_footer", "sum", "Amount", {"652.36"}}}},
        {"IntegratedByClientProject.rpt",
         kFrom,
         kTo,
         2,
         {{"group_footer:project",
           "sum",
           "Hours",
           {"2.50", "4.75", "0.00", "7.50", "0.00", "1.50", "0.00"}},
          {"group_footer:project",
           "sum",
           "Amount",
           {"0.00", "45.50", "27.51", "482.00", "78.60", "0.00", "18.75"}},
          {"group_footer:client", "sum", "Hours", {"7.25", "7.50", "1.50"}},
          {"group_footer:client", "sum", "Amount", {"73.01", "560.60", "18.75"}},
          {"report_footer", "sum", "Hours", {"16.25"}},
          {"report_footer", "sum", "Amount", {"652.36"}}}},
        {"ActivityBreakdown.rpt",
         kFrom,
         kTo,
         1,
         {{"detail", "field", "ActivityName", {"Consulting", "Design", "Travel", "Meeting"}},
          {"detail", "field", "Hours", {"5.00", "4.75", "4.00", "2.50"}},
          {"detail", "percent", "Hours", {"30.8%", "29.2%", "24.6%", "15.4%"}},
          {"detail", "bar", "Hours", {"1.000", "0.950", "0.800", "0.500"}},
          {"report_footer", "sum", "Entries", {"7"}},
          {"report_footer", "sum", "Hours", {"16.25"}},
          {"report_footer", "percent", "Hours", {"100.0%"}}}},
        {"ExpenseTypeBreakdown.rpt",
         kFrom,
         kTo,
         1,
         {{"detail", "field", "ExpenseTypeName", {"Airfare", "Lodging", "Mileage", "Meals"}},
          {"detail", "field", "Amount", {"350.00", "132.00", "106.11", "64.25"}},
          {"detail", "percent", "Amount", {"53.7%", "20.2%", "16.3%", "9.8%"}},
          {"report_footer", "sum", "Amount", {"652.36"}}}},
        {"BasicClientList.rpt", {}, {}, 1, {{"report_footer", "count", "", {"33"}}}},
        {"ClientListContactInfo.rpt", {}, {}, 3, {{"report_footer", "count", "", {"33"}, {3}}}},
        // 33 clients: 30 on the first sheet, filled across; the 31st starts the second.
        {"ClientList5160.rpt",
         {},
         {},
         2,
         {{"label:1,1",
           "lines",
           "",
           {"Acme Corporation\\n100 Industrial Way\\nSuite 200\\nSpringfield, IL  62701\\nUSA",
            "Client 29\\n29 Main Street\\nPeoria, IL  61609"},
           {1, 2}},
          {"label:1,2",
           "lines",
           "",
           {"Baker & Sons\\n7 Market Street\\nChicago, IL  60601",
            "Client 30\\n30 Main Street\\nPeoria, IL  61600"}},
          {"label:1,3",
           "lines",
           "",
           {"Client 01\\n1 Main Street\\nPeoria, IL  61601",
            "Cobalt Industries Ltd.\\n1 Harbour Road\\nToronto, ON  M5J 2N8\\nCanada"}},
          {"label:10,3", "lines", "", {"Client 28\\n28 Main Street\\nPeoria, IL  61608"}, {1}}}},
        {"ClientList5266.rpt",
         {},
         {},
         2,
         {{"label:1,1", "field", "ClientName", {"Acme Corp", "Client 29"}, {1, 2}},
          {"label:1,2", "field", "ClientCode", {"BAKER", "C30"}},
          {"label:15,2", "field", "ClientName", {"Client 28"}, {1}}}},
    };
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class TemplateRenderTest : public ReportFixture
{};

TEST_F(TemplateRenderTest, EachTemplateGroupsAndTotalsTheFixture)
{
    // Collects the file names as the cases run, for the comparison with the shipped templates at
    // the end.
    std::vector<QString> seen;
    for (const TemplateCase &c : cases()) {
        const QString file = QString::fromLatin1(c.file);
        // Names the template in each failure reported inside the loop, since the checks alone
        // would not tell which case they belong to.
        SCOPED_TRACE(file.toStdString());
        QStringList overflows;
        // For an undated case both dates are invalid, and render then sets no parameters.
        const auto lines = render(file, c.from, c.to, &overflows);
        // Must stop the test here, because back() on an empty list is undefined. The later cases
        // and the check of the shipped files are then not reached.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().page, c.pages);
        EXPECT_TRUE(overflows.isEmpty()) << overflows.join(QLatin1Char('\n')).toStdString();
        for (const Expect &e : c.expects) {
            const QString band = QString::fromLatin1(e.band), kind = QString::fromLatin1(e.kind);
            // The whole list is compared in order, so a missing, extra or misplaced line fails as
            // well as a wrong text.
            EXPECT_EQ(texts(lines, band, kind, QString::fromLatin1(e.field)), e.texts)
                << e.band << " " << e.kind << " " << e.field;
            if (e.pages.empty())
                continue;
            // Gathers the pages with the same choice of lines as the texts above, so that both
            // lists run parallel: client groups on pages 1, 2 and 3 show that each client starts a
            // new page.
            std::vector<int> pages;
            for (const auto &l : lines) {
                // An expectation with an empty field name accepts lines of whatever field, which
                // is how the cells of all months are checked in one row.
                if (l.band == band && l.kind == kind && (!*e.field || l.field == e.field))
                    pages.push_back(l.page);
            }
            EXPECT_EQ(pages, e.pages) << e.band << " " << e.kind;
        }
        // Dated reports say which period they cover, every report numbers its pages.
        const QStringList header = texts(lines, "page_header", "text");
        if (c.from.isValid()) {
            // The period is the second text of the page header, so there must be two before index
            // 1 is read.
            ASSERT_GE(header.size(), 2);
            // For the February cases this is "02/01/1998 to 02/28/1998".
            EXPECT_EQ(header[1],
                      c.from.toString("MM/dd/yyyy") + " to " + c.to.toString("MM/dd/yyyy"));
        }
        // The prefix with the 5 matches only the two label sheets, which are not checked for a
        // page number; ClientListContactInfo.rpt does not match and is checked.
        if (!file.startsWith(QLatin1String("ClientList5"))) {
            // The last footer belongs to the last page, so both numbers are the page count. A
            // single arg fills both places: "Page 3 of 3".
            EXPECT_EQ(texts(lines, "page_footer", "text").last(),
                      QStringLiteral("Page %1 of %1").arg(c.pages));
        }
        seen.push_back(file);
    }
    // Every template shipped is covered above.
    std::sort(seen.begin(), seen.end());
    // unique drops only neighbours that are equal, hence the sort before it. It is needed because
    // Horavsum1.rpt has two cases.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    QStringList shipped =
        QDir(QStringLiteral(HV_REPORTS_DIR)).entryList({"*.rpt"}, QDir::Files, QDir::Name);
    // The lists are compared in order, so the file names must sort the same way here and by
    // QDir::Name. A template added to the folder without a case above fails here, and so does a
    // case whose file has gone.
    EXPECT_EQ(QStringList(seen.begin(), seen.end()), shipped);
    // Fixes the number as well, so that a template and its case cannot disappear together
    // unnoticed. The 19 cases cover 18 files.
    EXPECT_EQ(shipped.size(), 18);
}

// The commands put From and To into parameter fields 0 and 1 of every dated template, and none
// into the others.
TEST_F(TemplateRenderTest, DatedTemplatesTakeFromAndToAsTheirFirstTwoFields)
{
    // Only the parameter fields are read and nothing is rendered, so the tables are not pointed at
    // the test database.
    CReportEngine engine;
    engine.Open();
    for (const TemplateCase &c : cases()) {
        CReportJob *job = engine.OpenJob(templatePath(QString::fromLatin1(c.file)));
        ASSERT_NE(job, nullptr) << c.file;
        // Goes one past the two date fields to show that a dated template has no third one; an
        // undated one must have none at all.
        for (short i = 0; i < 3; ++i) {
            hvprint::ParameterField p;
            hvprint::prepare(p);
            job->GetParameter(i, p);
            const bool expected = c.from.isValid() && i < 2;
            // Where no field is expected, the record must show type 0 and an empty name after the
            // call.
            EXPECT_EQ(p.valueType, expected ? hvprint::kParamJulianDay : 0) << c.file << " " << i;
            EXPECT_STREQ(p.name, !expected ? "" : i == 0 ? "From" : "To") << c.file;
        }
        // Closes each template before the next is opened, so one engine serves all cases with one
        // job at a time.
        delete job;
    }
}

TEST_F(TemplateRenderTest, APeriodWithoutEntriesSaysSo)
{
    for (const TemplateCase &c : cases()) {
        // Undated reports have no period that could be empty.
        if (!c.from.isValid())
            continue;
        SCOPED_TRACE(c.file);
        const auto lines =
            render(QString::fromLatin1(c.file), QDate(2001, 1, 1), QDate(2001, 1, 31));
        // Exactly one notice for the whole report, also where the template has subreports that
        // find nothing either.
        EXPECT_EQ(texts(lines, "no_data", "text").size(), 1);
        // Holds also for templates that start a page for each client, since there is no client to
        // start one for.
        EXPECT_EQ(lines.back().page, 1);
    }
}

TEST_F(TemplateRenderTest, TheAllPresetCoversEveryEntry)
{
    // These are the ends of the "all" period: the year 100, day number 1757582, is a valid date
    // and so is passed on as a real From and not taken as undated.
    const auto lines =
        render(QStringLiteral("TimeEntries1.rpt"), QDate(100, 1, 1), QDate(9999, 12, 31));
    // The same 28.25 as the twelve-month summary gives, so the wide range neither loses an entry
    // nor finds more.
    EXPECT_EQ(texts(lines, "report_footer", "sum", "Hours"), QStringList{"28.25"});
    // Years are written with four digits, which turns 100 into 0100.
    EXPECT_EQ(texts(lines, "page_header", "text")[1], QStringLiteral("01/01/0100 to 12/31/9999"));
}

// A database path longer than the short location record reports from the right file.
TEST_F(TemplateRenderTest, ALongDatabasePathIsNotCut)
{
    QString folder = m_dir.path();
    // Counts bytes, as the choice of record in setTableLocations does, and goes well past its
    // limit of 256. The length is built from many short folder names because file systems limit a
    // single name, commonly to 255 bytes.
    while (folder.toUtf8().size() < 280)
        folder += QStringLiteral("/folder-of-a-long-path");
    // mkpath creates all the missing levels at once.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString longDb = folder + QStringLiteral("/Horavant.MDB");
    // The copy has the fixture's data already in it, as SetUp filled the database before the test
    // began.
    ASSERT_TRUE(QFile::copy(m_db, longDb));
    ASSERT_GE(longDb.toUtf8().size(), 300);
    const auto lines =
        render(QStringLiteral("TimeEntriesByClient.rpt"), kFrom, kTo, nullptr, longDb);
    // The February total of the normal path; it can only come out if the long path reached the
    // engine whole and led to the copy.
    EXPECT_EQ(texts(lines, "report_footer", "sum", "Hours"), QStringList{"16.25"});
}

} // namespace
