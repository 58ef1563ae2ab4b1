/*
 * Runs the time report over a small set of clients, projects and entries and checks the workbook
 * it saves: cell values, formats, the grand total and the pivot table. The fixture fills the
 * lookup tables before each test and keeps their row ids, which the tests hand to addEntry to
 * build rows of tblTime. generate() then runs the report into a file and reads that file back, so
 * the checks are made on what was saved. Entries have to be in the table before generate() is
 * called. The expected rows follow one layout: title in row 1, headings in row 2, entries from row
 * 3, then the total and, two rows below it, the pivot table.
 */
#include "ReportFixture.h"

#include <QJsonArray>

using namespace hvxlreport;

namespace {

class TimeReportTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Three clients, so that generate() can filter one of them out, Zeta, and still have two
        // to report on.
        acme = addItem(QStringLiteral("tblClient"), QStringLiteral("Client"),
                       QStringLiteral("Acme"), QStringLiteral("AC"));
        beta = addItem(QStringLiteral("tblClient"), QStringLiteral("Client"),
                       QStringLiteral("Beta"), QStringLiteral("BE"));
        zeta = addItem(QStringLiteral("tblClient"), QStringLiteral("Client"),
                       QStringLiteral("Zeta"), QStringLiteral("ZE"));
        // Both projects belong to Acme, which gives the pivot table two projects under one client.
        web = insert(QStringLiteral("tblProject"),
                     {{QStringLiteral("ProjectName"), QStringLiteral("Web")},
                      {QStringLiteral("ProjectCode"), QStringLiteral("W")},
                      {QStringLiteral("ClientId"), acme}});
        audit = insert(QStringLiteral("tblProject"),
                       {{QStringLiteral("ProjectName"), QStringLiteral("Audit")},
                        {QStringLiteral("ProjectCode"), QStringLiteral("AU")},
                        {QStringLiteral("ClientId"), acme}});
        design = addItem(QStringLiteral("tblActivity"), QStringLiteral("Activity"),
                         QStringLiteral("Design"), QStringLiteral("D"));
    }

    // An id of 0 or an empty text leaves its column NULL, so an entry can be made with a client
    // alone. A missing start or end is passed as an empty QVariant.
    void addEntry(const QVariant &start, const QVariant &end, qint64 client, qint64 project = 0,
                  qint64 activity = 0, const QString &reference = {}, const QString &notes = {})
    {
        // The empty QVariant stands for NULL; a plain 0 or an empty string would be stored as a
        // value.
        auto id = [](qint64 v) { return v ? QVariant(v) : QVariant(); };
        auto text = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        insert(QStringLiteral("tblTime"),
               {{QStringLiteral("StartTime"), start},
                {QStringLiteral("EndTime"), end},
                {QStringLiteral("ClientId"), id(client)},
                {QStringLiteral("ProjectId"), id(project)},
                {QStringLiteral("ActivityId"), id(activity)},
                {QStringLiteral("Reference"), text(reference)},
                {QStringLiteral("Notes"), text(notes)}});
    }

    // Five entries the filter lists, and one it leaves out.
    void addFiveEntries()
    {
        // Fills every column, with a line break in the notes that has to come through unchanged.
        // 9:00 to 10:30 gives 1.5 hours.
        addEntry(when(1998, 3, 3, 9, 0), when(1998, 3, 3, 10, 30), acme, web, design,
                 QStringLiteral("R1"), QStringLiteral("first line\nsecond"));
        // 9:00:59 to 9:02:00 is 61 seconds, yet the expected row shows 09:00:00 and 0.0333 hours,
        // that is 2 minutes: the seconds are dropped before the difference is taken.
        addEntry(when(1998, 3, 3, 9, 0, 59), when(1998, 3, 3, 9, 2, 0), acme, audit);
        // Added before the 8:00 entry of the same day, so the expected rows show sorting by start
        // time, not the order of insertion.
        addEntry(when(1998, 3, 4, 13, 0), when(1998, 3, 4, 17, 15), beta);
        addEntry(when(1998, 3, 4, 8, 0), QVariant(), acme, web); // no end time
        addEntry(QVariant(), when(1998, 3, 5, 11, 0), beta);     // no start time
        // Nine hours that would upset both the rows and the total if the filter let them in.
        addEntry(when(1998, 3, 3, 9, 0), when(1998, 3, 3, 18, 0), zeta);
    }

    // A failed run is only recorded here and the file is read all the same, so callers must test
    // the result with ASSERT_TRUE before they use it.
    std::optional<hvtest::XlsxContent> generate()
    {
        const QString out = file(QStringLiteral("time.xlsx"));
        const auto e =
            run(kTimeReportProgId, kTimeTerms,
                timeReportSelect(QStringLiteral("(tblClient.ClientName <> \"Zeta\")")), out);
        EXPECT_FALSE(e) << (e ? e->description().toStdString() : std::string());
        return read(out);
    }

    // Row ids set in SetUp. As addEntry takes 0 for "none", an id that was never set would give a
    // NULL column and no error.
    qint64 acme = 0, beta = 0, zeta = 0, web = 0, audit = 0, design = 0;
};

// Turns numbers and strings alike into text, so that one table can hold the expected cells. Six
// significant digits make 2/60 read 0.0333333, and a cell without a value gives an empty string.
QString shown(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 6);
    return v.toString();
}

} // namespace

TEST_F(TimeReportTest, EntryRowsAndTheirValues)
{
    addFiveEntries();
    const auto x = generate();
    ASSERT_TRUE(x);
    EXPECT_EQ(x->title(), "Ann's Time Report");
    EXPECT_EQ(x->text("A1"), "Time Report");
    const QStringList headings = {"Date",      "Start Time", "End Time", "User",     "Client",
                                  "Code",      "Project",    "Code",     "Activity", "Code",
                                  "Reference", "Notes",      "Total"};
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(x->text(QString(QChar(u'A' + c)) + u'2'), headings.at(c)) << c;
    // In the query's order (no start time sorts first); NULLs leave their cells empty, an entry
    // without an end has no end and no hours, and the report goes on after it.
    const QStringList rows[] = {
        {"", "", "11:00:00", "Ann", "Beta", "BE", "", "", "", "", "", "", ""},
        {"1998-03-03 00:00:00", "09:00:00", "10:30:00", "Ann", "Acme", "AC", "Web", "W", "Design",
         "D", "R1", "first line\nsecond", "1.5"},
        {"1998-03-03 00:00:00", "09:00:00", "09:02:00", "Ann", "Acme", "AC", "Audit", "AU", "", "",
         "", "", "0.0333333"},
        {"1998-03-04 00:00:00", "08:00:00", "", "Ann", "Acme", "AC", "Web", "W", "", "", "", "",
         ""},
        {"1998-03-04 00:00:00", "13:00:00", "17:15:00", "Ann", "Beta", "BE", "", "", "", "", "", "",
         "4.25"},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 13; ++c) {
            // Entry 0 is in row 3, below title and headings, and entry 4 in row 7.
            const QString a1 = QString(QChar(u'A' + c)) + QString::number(r + 3);
            EXPECT_EQ(shown(x->value(a1)), rows[r].at(c)) << a1.toStdString();
        }
    // Row 4 is the first entry with both a start and an end.
    EXPECT_EQ(x->format("A4"), "mm-dd-yy");
    EXPECT_EQ(x->format("B4"), "h:mm");
    EXPECT_EQ(x->format("C4"), "h:mm");
    // The format runs from the heading in row 2 to the total in row 8, including M3 and M6, where
    // the hours are empty.
    for (int r = 2; r <= 8; ++r)
        EXPECT_EQ(x->format(QStringLiteral("M%1").arg(r)), "0.00") << r;
    EXPECT_EQ(x->text("L8"), "Grand total");
    // The range also takes in the title row and the heading text in M2, which SUM passes over
    // because it adds numbers only.
    EXPECT_EQ(x->formula("M8"), "=SUM(M1:M7)");
    // About 5.7833 hours; the two entries that lack a time add nothing.
    EXPECT_NEAR(x->number("M8"), 1.5 + 2.0 / 60 + 4.25, 1e-9);
    // Row 9 stays empty between the total and the pivot table at A10.
    EXPECT_FALSE(x->has("A9"));
}

TEST_F(TimeReportTest, FormatsWidthsAndBands)
{
    addFiveEntries();
    const auto x = generate();
    ASSERT_TRUE(x);
    const QJsonObject title = x->font("A1");
    EXPECT_EQ(title.value("name").toString(), "Arial");
    EXPECT_EQ(title.value("size").toDouble(), 14);
    EXPECT_TRUE(title.value("bold").toBool());
    // Colours are ARGB, so the leading FF is full opacity and the last six digits are the colour
    // itself.
    EXPECT_EQ(title.value("color").toString(), "FF993300");
    for (const char *cell : {"A2", "E2", "M2"}) {
        EXPECT_TRUE(x->font(cell).value("bold").toBool()) << cell;
        EXPECT_EQ(x->font(cell).value("color").toString(), "FF333399") << cell;
    }
    for (const char *cell : {"L8", "M8"}) {
        EXPECT_TRUE(x->font(cell).value("bold").toBool()) << cell;
        EXPECT_EQ(x->border(cell, "bottom"), "double") << cell;
    }
    // Bands on the second and fourth entries, every column, empty cells included.
    for (int r = 3; r <= 8; ++r)
        for (const char *col : {"A", "G", "M"}) {
            // Row r holds entry r - 2, so the second and fourth entries are rows 4 and 6. Row 8,
            // the total, must have no fill.
            const QString a1 = QString::fromLatin1(col) + QString::number(r);
            EXPECT_EQ(x->fillColor(a1), (r == 4 || r == 6) ? "FFFFFF99" : "") << a1.toStdString();
        }
    EXPECT_NEAR(x->width("K"), 16.71, 0.01);
    EXPECT_NEAR(x->width("L"), 24.71, 0.01);
    for (const char *col : {"A", "B", "C"})
        EXPECT_NEAR(x->width(col), 13.71, 0.01) << col;
    EXPECT_GT(x->width("E"), 0); // sized by the table format
    // The last banded row is the one left selected, row 6 with five entries.
    EXPECT_EQ(x->sheet().value("selection").toString(), "A6:M6");
}

TEST_F(TimeReportTest, PivotTableOfHoursByClientAndProject)
{
    addFiveEntries();
    const auto x = generate();
    ASSERT_TRUE(x);
    ASSERT_EQ(x->pivots().size(), 1);
    const QJsonObject p = x->pivots().at(0).toObject();
    EXPECT_EQ(p.value("name").toString(), "PivotTable1");
    EXPECT_TRUE(p.value("location").toString().startsWith("A10:"))
        << p.value("location").toString().toStdString();
    // The source stops at the last entry. With row 8 in it, the grand total would be counted as
    // one more entry.
    EXPECT_EQ(p.value("source").toObject().value("ref").toString(), "A2:M7");
    // Fields are zero-based columns of the source: 4 is Client, 6 is Project, 0 is Date and,
    // below, 12 is Total.
    EXPECT_EQ(p.value("rowFields").toArray(), QJsonArray({4, 6}));
    EXPECT_EQ(p.value("colFields").toArray(), QJsonArray({0}));
    const QJsonObject data = p.value("dataFields").toArray().at(0).toObject();
    EXPECT_EQ(data.value("name").toString(), "Sum of Total");
    EXPECT_EQ(data.value("fld").toInt(), 12);
    EXPECT_EQ(data.value("numFmtId").toInt(), 2);
    QStringList names;
    for (const auto &f : p.value("cacheFields").toArray())
        names << f.toObject().value("name").toString();
    // Field names have to be unique within a pivot cache, so the second and third Code headings
    // become Code2 and Code3.
    EXPECT_EQ(names.mid(4, 6),
              QStringList({"Client", "Code", "Project", "Code2", "Activity", "Code3"}));
    // The computed cells: hours by client and project against the dates.
    EXPECT_EQ(x->text("A10"), "Sum of Total");
    EXPECT_EQ(x->text("C10"), "Date");
    EXPECT_EQ(x->text("A11"), "Client");
    EXPECT_EQ(x->text("B11"), "Project");
    EXPECT_EQ(x->text("A12"), "Acme");
    EXPECT_EQ(x->text("B12"), "Audit");
    // Audit comes before Web by name, although its entry was added later. The 2 minutes of 3 March
    // in column C also show that the blank date of the entry without a start doesn't come first.
    EXPECT_NEAR(x->number("C12"), 2.0 / 60, 1e-9);
    EXPECT_EQ(x->format("C12"), "0.00");
}

TEST_F(TimeReportTest, WhereTheTotalAndThePivotTableGoByNumberOfEntries)
{
    const struct {
        int entries;
        // Always entries + 3, with the pivot table two rows further down: one entry gives row 4
        // and A6, five give row 8 and A10.
        int totalRow;
        const char *pivotLocation; // "" for none
        const char *selection;
    } cases[] = {{0, 3, "", "A2:M2"}, {1, 4, "A6:", "A2:M2"}, {5, 8, "A10:", "A6:M6"}};
    for (const auto &c : cases) {
        // The cases share one database, so each has to begin with an empty table.
        hvtest::RawDb(db()).exec(QStringLiteral("DELETE FROM tblTime"));
        // Each entry lasts one hour on a day of its own, which makes the expected total equal to
        // the number of entries.
        for (int i = 0; i < c.entries; ++i)
            addEntry(when(1998, 3, 3 + i, 9), when(1998, 3, 3 + i, 10), acme, web);
        const auto x = generate();
        ASSERT_TRUE(x) << c.entries;
        const QString r = QString::number(c.totalRow);
        EXPECT_EQ(x->text("L" + r), "Grand total") << c.entries;
        // Without entries this is =SUM(M1:M2), a range with no numbers in it, which gives 0.
        EXPECT_EQ(x->formula("M" + r), QStringLiteral("=SUM(M1:M%1)").arg(c.totalRow - 1))
            << c.entries;
        EXPECT_EQ(x->number("M" + r), c.entries) << c.entries;
        EXPECT_EQ(x->format("M2"), "0.00") << c.entries;
        EXPECT_EQ(x->format("M" + r), "0.00") << c.entries;
        const QJsonArray pivots = x->pivots();
        if (*c.pivotLocation) {
            ASSERT_EQ(pivots.size(), 1) << c.entries;
            EXPECT_TRUE(
                pivots.at(0).toObject().value("location").toString().startsWith(c.pivotLocation))
                << c.entries;
            EXPECT_EQ(pivots.at(0).toObject().value("source").toObject().value("ref").toString(),
                      QStringLiteral("A2:M%1").arg(c.totalRow - 1));
        } else {
            // A source of headings alone gives no pivot table.
            EXPECT_TRUE(pivots.isEmpty());
        }
        EXPECT_EQ(x->sheet().value("selection").toString(), c.selection) << c.entries;
    }
}
