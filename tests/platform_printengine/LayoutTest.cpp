// Layout: groups and totals, page breaks, repeated headers, page numbers, subreports, growing
// bands, label sheets and crosstab column pages, on queries that make their own rows.
#include "PrintTestSupport.h"

namespace {

using printtest::EngineTest;
using printtest::listTemplate;
using printtest::pagesOf;
using printtest::texts;

// Rows 1..n with a group number g = (i - 1) / per + 1 and a value v = i.
QString rows(int n, int per)
{
    // arg() fills %1, %2 and %3 in the order of the calls. SQL divides integers without a
    // remainder, so g steps up after per rows and o after twice as many: rows(8, 2) gives row 5
    // the values g = 3 and o = 2. The recursion starts from a plain SELECT 1, so even n = 0 yields
    // one row.
    return QStringLiteral(
               "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < %1) "
               "SELECT i, (i - 1) / %2 + 1 AS g, i AS v, (i - 1) / %3 + 1 AS o FROM r")
        .arg(n)
        .arg(per)
        .arg(per * 2);
}

const char *const kField = R"({"kind": "field", "field": "%1", "w_pt": 60})";

class LayoutTest : public EngineTest
{};

// A total without a scope covers the group whose footer holds it, or the whole report in the
// report footer; "scope" names an enclosing group instead. A percent in a group footer sets that
// group's sum against the report's, while the detail percent here sets a row's value against the
// sum of its outer group.
TEST_F(LayoutTest, GroupsAndTotalsOverTheirScopes)
{
    // Groups g of 2 rows inside groups o of 4 rows; v = 1..8.
    const QByteArray json = listTemplate(rows(8, 2), R"(
      "groups": [
        {"name": "outer", "key": "o", "footer": {"height_pt": 12, "items": [
          {"kind": "sum", "field": "v", "format": "int", "w_pt": 40},
          {"kind": "percent", "field": "v", "w_pt": 40}]}},
        {"name": "inner", "key": "g",
         "header": {"height_pt": 12, "items": [{"kind": "text", "text": "Group {g}", "w_pt": 60}]},
         "footer": {"height_pt": 12, "items": [
          {"kind": "sum", "field": "v", "format": "int", "w_pt": 40},
          {"kind": "sum", "field": "v", "format": "int", "scope": "outer", "w_pt": 40},
          {"kind": "count", "w_pt": 40},
          {"kind": "min", "field": "v", "format": "int", "w_pt": 40},
          {"kind": "max", "field": "v", "format": "int", "w_pt": 40},
          {"kind": "avg", "field": "v", "format": "num:1", "w_pt": 40}]}}],
      "bands": {"detail": {"height_pt": 12, "items": [
                  {"kind": "field", "field": "v", "w_pt": 40},
                  {"kind": "percent", "field": "v", "scope": "outer", "w_pt": 40}]},
                "report_footer": {"height_pt": 12, "items": [
                  {"kind": "sum", "field": "v", "format": "int", "w_pt": 40},
                  {"kind": "count", "field": "v", "w_pt": 40}]}})");
    // The footer of group 1 shows the outer sum 10 after rows 1 and 2 but before rows 3 and 4, so
    // a running sum would not do: a total has to be known for its whole scope before the lines
    // that show it are written.
    const auto lines = render(open(json));
    EXPECT_EQ(texts(lines, "group_header:inner", "text"),
              (QStringList{"Group 1", "Group 2", "Group 3", "Group 4"}));
    // Inner footers: own sum, the enclosing outer group's sum, count, min, max, average.
    EXPECT_EQ(texts(lines, "group_footer:inner", "sum"),
              (QStringList{"3", "10", "7", "10", "11", "26", "15", "26"}));
    // This count names no field and counts the rows of the inner group.
    EXPECT_EQ(texts(lines, "group_footer:inner", "count"), (QStringList{"2", "2", "2", "2"}));
    EXPECT_EQ(texts(lines, "group_footer:inner", "min"), (QStringList{"1", "3", "5", "7"}));
    EXPECT_EQ(texts(lines, "group_footer:inner", "max"), (QStringList{"2", "4", "6", "8"}));
    // "num:1" keeps one decimal: (1 + 2) / 2 prints as 1.5.
    EXPECT_EQ(texts(lines, "group_footer:inner", "avg"), (QStringList{"1.5", "3.5", "5.5", "7.5"}));
    EXPECT_EQ(texts(lines, "group_footer:outer", "sum"), (QStringList{"10", "26"}));
    // The two outer sums are set against the report's 36: 10 / 36 is 27.8% and 26 / 36 is 72.2%.
    EXPECT_EQ(texts(lines, "group_footer:outer", "percent"), (QStringList{"27.8%", "72.2%"}));
    // Only the first outer group is checked, rows 1 to 4 against their sum of 10.
    EXPECT_EQ(texts(lines, "detail", "percent").mid(0, 4),
              (QStringList{"10.0%", "20.0%", "30.0%", "40.0%"}));
    EXPECT_EQ(texts(lines, "report_footer", "sum"), QStringList{"36"});
    // With a field named, the count is still 8, as v is never null in these rows.
    EXPECT_EQ(texts(lines, "report_footer", "count"), QStringList{"8"});
}

TEST_F(LayoutTest, AGroupHeaderIsNeverLastOnAPage)
{
    // Body 720 pt high: header 15 + three rows of 100 per group. The third header would still
    // fit (630 to 645), its first row would not.
    const QByteArray json = listTemplate(rows(9, 3), R"(
      "groups": [{"name": "g", "key": "g", "header": {"height_pt": 15, "items": [
                    {"kind": "text", "text": "Group {g}", "w_pt": 60}]}}],
      "bands": {"detail": {"height_pt": 100, "items": [{"kind": "field", "field": "v", "w_pt": 40}]}})");
    const auto lines = render(open(json));
    // Two whole groups take 2 x (15 + 3 x 100) = 630 pt. The third header with its first row would
    // end at 745, past 720, so the two move to page 2 together.
    EXPECT_EQ(pagesOf(lines, "group_header:g", "text"), (std::vector<int>{1, 1, 2}));
    // The last argument picks lines by their text; row 7 is the first row of group 3 and must
    // stand on the same page as its header.
    EXPECT_EQ(pagesOf(lines, "detail", "field", "7"), std::vector<int>{2});
}

// Rows 1 and 2 form group 1 and rows 3 to 10 form group 2. The replace() depends on the exact text
// that rows() writes for g; the expression for o divides by 4 and stays as it is. If the spelling
// in rows() changes, the replacement finds nothing and the groups come out as pairs.
TEST_F(LayoutTest, NewPagePerGroupAndRepeatedHeadersOnContinuedPages)
{
    // Group 1 fits on page 1; group 2 starts page 2 and runs onto page 3, where its header shows
    // again. The report footer follows the last group on its page.
    const QByteArray json =
        listTemplate(rows(10, 2).replace(QStringLiteral("(i - 1) / 2 + 1"),
                                         QStringLiteral("CASE WHEN i < 3 THEN 1 ELSE 2 END")),
                     R"(
      "groups": [{"name": "g", "key": "g", "new_page_before": true, "repeat_header": true,
                  "header": {"height_pt": 20, "items": [{"kind": "text", "text": "Group {g}", "w_pt": 60}]}}],
      "bands": {"page_footer": {"height_pt": 20, "items": [
                  {"kind": "text", "text": "Page {page} of {pages}", "w_pt": 100}]},
                "detail": {"height_pt": 150, "items": [{"kind": "field", "field": "v", "w_pt": 40}]},
                "report_footer": {"height_pt": 20, "items": [{"kind": "text", "text": "End", "w_pt": 40}]}})");
    const auto lines = render(open(json));
    // The first group starts on page 1 although it asks for a new page, so no blank page comes
    // before it.
    EXPECT_EQ(pagesOf(lines, "group_header:g", "text"), (std::vector<int>{1, 2, 3}));
    // The third header is the repeated one and must show the continued group's own text.
    EXPECT_EQ(texts(lines, "group_header:g", "text"),
              (QStringList{"Group 1", "Group 2", "Group 2"}));
    // After the 20 pt header, page 2 holds four rows of 150 pt, 620 pt in all; a fifth would reach
    // 770. So rows 3 to 6 stand on page 2 and rows 7 to 10 on page 3.
    EXPECT_EQ(pagesOf(lines, "detail", "field", "3"), std::vector<int>{2});
    EXPECT_EQ(pagesOf(lines, "detail", "field", "7"), std::vector<int>{3});
    // Page 3 is filled to 620 pt in the same way, which leaves room for the 20 pt report footer.
    EXPECT_EQ(pagesOf(lines, "report_footer", "text"), std::vector<int>{3});
    // {pages} is the final count even on page 1, so the footers can be completed only once the
    // whole report has been laid out.
    EXPECT_EQ(texts(lines, "page_footer", "text"),
              (QStringList{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
}

// The query builds its text by recursion, adding one line a step, and WHERE n = 40 keeps only the
// finished text. Joined with the two rows of r, it gives two records with the same 40 lines, told
// apart by i.
TEST_F(LayoutTest, GrowingLinesPushTheFollowingBands)
{
    // 40 lines of 11 pt make a band of 440 pt: two of them cannot share a page. Without
    // "grow" the lines are cut to the band, which the overflow check reports.
    const QString query = QStringLiteral(
        "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 2), "
        "l(n, t) AS (SELECT 1, 'line 1' UNION ALL SELECT n + 1, t || char(10) || 'line ' || (n + "
        "1) "
        "FROM l WHERE n < 40) SELECT i, t FROM r, l WHERE n = 40");
    // %1 takes the value of "grow", so that both runs differ in nothing else.
    const QString band = QStringLiteral(
        R"("bands": {"detail": {"height_pt": 20, "items": [{"kind": "field", "field": "i", "w_pt": 20},
           {"kind": "lines", "fields": ["t"], "grow": %1, "x_pt": 30, "w_pt": 100}]}})");
    const auto grown = render(open(listTemplate(query, band.arg(QStringLiteral("true")))));
    // Two grown bands would need 880 pt of the 720 pt body, so the second record moves to page 2.
    EXPECT_EQ(pagesOf(grown, "detail", "field"), (std::vector<int>{1, 2}));

    // This run calls renderText() itself, because render() passes no list for the overflows.
    const hvprint::JobHandle cut = open(listTemplate(query, band.arg(QStringLiteral("false"))));
    QString dump;
    QStringList overflows;
    ASSERT_TRUE(m_engine.renderText(cut, dump, &overflows));
    // Uncut by growth, both bands keep their 20 pt and share page 1.
    EXPECT_EQ(pagesOf(printtest::parseDump(dump), "detail", "field"), (std::vector<int>{1, 1}));
    // One overflow is reported for each of the two records.
    EXPECT_EQ(overflows.size(), 2);
}

TEST_F(LayoutTest, SubreportsShowTheRowsLinkedToTheirPlace)
{
    // A link pairs a field of the subreport with a field of the main row, here k with i. "Parts"
    // has rows for i = 1 and i = 3 and leaves "suppress_if_empty" at its default; "Always" has a
    // row for i = 2 only and turns the setting off.
    const QByteArray json = listTemplate(rows(3, 1), R"(
      "bands": {"detail": {"height_pt": 12, "items": [{"kind": "field", "field": "i", "w_pt": 20},
                  {"kind": "subreport", "name": "Parts", "x_pt": 12},
                  {"kind": "subreport", "name": "Always", "x_pt": 12}]}},
      "subreports": [
        {"name": "Parts", "links": {"k": "i"}, "template": {"tables": [{"name": "tblCity"}],
          "query": "SELECT 1 AS k, 'a' AS p UNION ALL SELECT 1, 'b' UNION ALL SELECT 3, 'c'",
          "bands": {"report_header": {"height_pt": 12, "items": [{"kind": "text", "text": "Parts", "w_pt": 40}]},
                    "detail": {"height_pt": 12, "items": [{"kind": "field", "field": "p", "w_pt": 40}]},
                    "report_footer": {"height_pt": 12, "items": [{"kind": "count", "w_pt": 40}]}}}},
        {"name": "Always", "links": {"k": "i"}, "suppress_if_empty": false, "template": {
          "tables": [{"name": "tblCity"}], "query": "SELECT 2 AS k",
          "bands": {"detail": {"height_pt": 12, "items": [{"kind": "field", "field": "k", "w_pt": 40}]},
                    "no_data": {"height_pt": 12, "items": [{"kind": "text", "text": "none", "w_pt": 40}]}}}}])");
    // open() also points the tables of both subreports at the test database.
    const auto lines = render(open(json));
    // The bands are gathered in the order of the dump, so the check covers their sequence as well
    // as their texts. Bands of a subreport carry its name in front, as in "Parts/detail".
    QStringList order;
    for (const auto &l : lines) {
        if (l.band != QLatin1String("page_header") && l.band != QLatin1String("page_footer"))
            order << l.band + QLatin1Char('=') + l.text;
    }
    // For row 2 "Parts" has no rows and vanishes with its header and footer, while "Always" shows
    // its no_data band for rows 1 and 3. The count in the "Parts" footer starts afresh at each
    // place: 2 for row 1, then 1 for row 3.
    EXPECT_EQ(order,
              (QStringList{"detail=1", "Parts/report_header=Parts", "Parts/detail=a",
                           "Parts/detail=b", "Parts/report_footer=2", "Always/no_data=none",
                           "detail=2", "Always/detail=2", "detail=3", "Parts/report_header=Parts",
                           "Parts/detail=c", "Parts/report_footer=1", "Always/no_data=none"}));
}

TEST_F(LayoutTest, LabelSheetsHoldThirtyAndContinueOnTheNextSheet)
{
    // Three labels across and ten down make 30 to a sheet, so row 31 opens the second one. The
    // detail band's 72 pt equal the label height of 1.0 in. %1 takes the order in which the slots
    // are filled.
    const QString labels = QStringLiteral(R"(
      "bands": {"detail": {"height_pt": 72, "items": [{"kind": "field", "field": "i", "w_pt": 100}]}},
      "layout": {"kind": "labels", "across": 3, "down": 10, "label_in": [2.625, 1.0],
                 "origin_in": [0.1875, 0.5], "pitch_in": [2.75, 1.0], "order": "%1"})");
    // The slot reads "label:row,column", counted from 1 on each sheet.
    struct Case {
        const char *order;
        const char *label; // the row
        int page;
        const char *slot;
    };
    // Going across, row 4 starts the second line of labels, at 2,1. Going down, the first column
    // takes rows 1 to 10, and row 11 starts the second column, at 1,2.
    const Case cases[] = {
        {"across", "1", 1, "label:1,1"},  {"across", "2", 1, "label:1,2"},
        {"across", "4", 1, "label:2,1"},  {"across", "30", 1, "label:10,3"},
        {"across", "31", 2, "label:1,1"}, {"down", "2", 1, "label:2,1"},
        {"down", "11", 1, "label:1,2"},   {"down", "31", 2, "label:1,1"},
    };
    // Each order is rendered once, and the cases for the other order are passed over.
    for (const char *order : {"across", "down"}) {
        const auto lines =
            render(open(listTemplate(rows(31, 1), labels.arg(QString::fromLatin1(order)))));
        for (const Case &c : cases) {
            if (QLatin1String(c.order) != QLatin1String(order))
                continue;
            // The values of i are all different, so the text alone identifies a label.
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const auto &l) {
                return l.text == QLatin1String(c.label);
            });
            // This has to stop the test when the label is missing, as the next checks read through
            // the iterator.
            ASSERT_NE(found, lines.end()) << c.label;
            EXPECT_EQ(found->page, c.page) << order << " " << c.label;
            EXPECT_EQ(found->band, QString::fromLatin1(c.slot)) << order << " " << c.label;
        }
        // The last line lies on page 2, so 31 labels take no third sheet.
        EXPECT_EQ(lines.back().page, 2);
    }
}

// The five records give two rows for Acme and one for Baker. Columns follow the value of m, not
// the order of the records: March comes before February in the query but after it in the report.
// The two Acme, Web, January records fall into one cell, 1.5 + 1 = 2.50.
TEST_F(LayoutTest, CrosstabColumnsContinueOnFollowingPagesWithTheTotalsLast)
{
    // Two clients, the first with two projects; three months; two columns per page.
    const QString query = QStringLiteral(
        "SELECT 'Acme' AS c, 'Web' AS p, 1 AS m, 'Jan' AS ml, 1.5 AS h "
        "UNION ALL SELECT 'Acme', 'Web', 3, 'Mar', 2 UNION ALL SELECT 'Acme', 'Audit', 2, 'Feb', 4 "
        "UNION ALL SELECT 'Baker', 'Audit', 1, 'Jan', 0.25 UNION ALL SELECT 'Acme', 'Web', 1, "
        "'Jan', 1");
    const QByteArray json = listTemplate(query, R"(
      "layout": {"kind": "crosstab", "rows": [{"field": "c", "heading": "Client"}, {"field": "p", "heading": "Project"}],
                 "column": "m", "column_label": "ml", "value": "h", "max_columns_per_page": 2,
                 "subtotal_text": "Total {c}"})");
    const auto lines = render(open(json));
    // Page 1 has Jan and Feb, page 2 has Mar and the total; the row headings are printed again on
    // the second page.
    EXPECT_EQ(
        texts(lines, "crosstab_header", "text"),
        (QStringList{"Client", "Project", "Jan", "Feb", "Client", "Project", "Mar", "Total"}));
    EXPECT_EQ(pagesOf(lines, "crosstab_header", "text", "Total"), std::vector<int>{2});
    // Acme has two project rows but is named once on each page, so each client appears twice over
    // the two pages.
    EXPECT_EQ(texts(lines, "crosstab_row", "field", "c"),
              (QStringList{"Acme", "Baker", "Acme", "Baker"}));
    // The dump has no cell for a row without a value in that month, so Acme's Audit row is absent
    // here.
    EXPECT_EQ(texts(lines, "crosstab_row", "cell", "Jan"), (QStringList{"2.50", "0.25"}));
    EXPECT_EQ(texts(lines, "crosstab_row", "cell", "Feb"), QStringList{"4.00"});
    // Row totals add up all months, also those printed on the page before: Acme's Web row is 2.50
    // + 2.00 = 4.50. Web stays ahead of Audit, as in the query.
    EXPECT_EQ(texts(lines, "crosstab_row", "row_total"), (QStringList{"4.50", "4.00", "0.25"}));
    EXPECT_EQ(texts(lines, "crosstab_subtotal", "text"),
              (QStringList{"Total Acme", "Total Baker", "Total Acme", "Total Baker"}));
    // Acme's subtotal joins its two rows, 4.50 + 4.00 = 8.50.
    EXPECT_EQ(texts(lines, "crosstab_subtotal", "row_total"), (QStringList{"8.50", "0.25"}));
    // The January total spans both clients, 2.50 + 0.25 = 2.75.
    EXPECT_EQ(texts(lines, "crosstab_total", "cell"), (QStringList{"2.75", "4.00", "2.00"}));
    EXPECT_EQ(texts(lines, "crosstab_total", "row_total"), QStringList{"8.75"});
    EXPECT_EQ(pagesOf(lines, "crosstab_total", "row_total"), std::vector<int>{2});
}

} // namespace
