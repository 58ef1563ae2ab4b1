// The time overview's list: the filter band alone and combined, the date presets, the
// program-wide display filters, sorting and the totals.
#include "desktop_timeview/TimeViewFixture.h"

#include "core/ShortDate.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/StringTable.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>

namespace timeview {
namespace {

// GoogleTest builds a new fixture object for each test, so a test adds its own entries first and
// then opens the view, which lists what the database holds at that moment. Entries added later
// stay unseen until the next query.
class OverviewList : public TimeView
{
protected:
    // A set of entries the filters tell apart, in March 1998.
    void addFilterSet()
    {
        // Client, project, activity and category differ enough that a filter on one of them picks
        // a recognisable subset. Acme and Acorn share the prefix "ac" but not their client codes.
        add({"acme-design", at(1998, 3, 2), at(1998, 3, 2, 10), "Acme", "Website", "Design",
             "Billable"});
        add({"acorn-meeting", at(1998, 3, 3), at(1998, 3, 3, 11), "Acorn", "", "Meeting",
             "Internal"});
        add({"obrien-audit", at(1998, 3, 4), at(1998, 3, 4, 9, 30), "OBrien", "Audit", "Design",
             ""});
        add({"beta-none", at(1998, 3, 5), at(1998, 3, 5, 12), "Beta", "", "", ""});
        // This entry starts on 31 March and ends on 1 April, while the next one starts half an
        // hour into April. Together they show that the start time decides which day an entry
        // belongs to.
        add({"last-minute", at(1998, 3, 31, 23, 30), at(1998, 4, 1, 0, 15), "Acme", "", "", ""});
        add({"april", at(1998, 4, 1, 0, 30), at(1998, 4, 1, 1), "Acme", "", "", ""});
    }
};

// The view is opened once and every case runs on it, so the loop has to put the whole filter band
// back to a known state before it applies a case's texts.
TEST_F(OverviewList, EachFilterAloneAndCombined)
{
    addFilterSet();
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    ASSERT_EQ(
        references(),
        QStringList({"acme-design", "acorn-meeting", "obrien-audit", "beta-none", "last-minute"}));
    struct Case {
        const char *name;
        std::vector<std::pair<int, const char *>> texts;
        QStringList listed;
    };
    // Texts match from the start of a name and ignore case, and several filters must all hold:
    // "Ac" alone would list three entries, but with activity "Des" only acme-design is left. The
    // quote cases check that typed quotes are matched as plain characters. If the text ending in
    // "(1=1" were taken as part of the query's condition, it could list entries instead of none.
    const Case cases[] = {
        {"client prefix in any case",
         {{IDC_FILTER_CLIENT, "ac"}},
         {"acme-design", "acorn-meeting", "last-minute"}},
        {"client code", {{IDC_FILTER_CLIENT_CODE, "acr"}}, {"acorn-meeting"}},
        {"project", {{IDC_FILTER_PROJECT, "Aud"}}, {"obrien-audit"}},
        {"activity", {{IDC_FILTER_ACTIVITY, "Design"}}, {"acme-design", "obrien-audit"}},
        {"category", {{IDC_FILTER_CATEGORY, "Internal"}}, {"acorn-meeting"}},
        {"a double quote", {{IDC_FILTER_CLIENT, "O\"B"}}, {"obrien-audit"}},
        {"an apostrophe", {{IDC_FILTER_CLIENT, "Beta's"}}, {"beta-none"}},
        {"quotes that match nothing", {{IDC_FILTER_CLIENT, "\"') OR (1=1"}}, {}},
        {"client and activity",
         {{IDC_FILTER_CLIENT, "Ac"}, {IDC_FILTER_ACTIVITY, "Des"}},
         {"acme-design"}},
        {"client and dates",
         {{IDC_FILTER_CLIENT, "acme"}, {IDC_BEGIN_DATE, "03/31/98"}, {IDC_END_DATE, "03/31/98"}},
         {"last-minute"}},
        {"dates across the month's end",
         {{IDC_BEGIN_DATE, "03/31/98"}, {IDC_END_DATE, "04/01/98"}},
         {"last-minute", "april"}},
    };
    for (const Case &c : cases) {
        // Without this reset a text from the previous case would stay in its box and narrow the
        // next case as well.
        for (int id : {IDC_FILTER_CLIENT, IDC_FILTER_CLIENT_CODE, IDC_FILTER_PROJECT,
                       IDC_FILTER_ACTIVITY, IDC_FILTER_CATEGORY})
            setText(id, QString());
        // The dates go back to March too, because some cases move them. They are set before the
        // case's own texts so that a case can override them.
        setText(IDC_BEGIN_DATE, QStringLiteral("03/01/98"));
        setText(IDC_END_DATE, QStringLiteral("03/31/98"));
        for (const auto &[id, text] : c.texts)
            setText(id, QString::fromUtf8(text));
        // Typing alone does not change the list; the texts take effect on Search.
        search();
        EXPECT_EQ(references(), c.listed) << c.name;
        EXPECT_EQ(countText(), QStringLiteral("%1 items found").arg(c.listed.size())) << c.name;
    }
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

// A rejected Search must be all or nothing: neither the valid client text nor the unreadable end
// date may reach the list or the document.
TEST_F(OverviewList, SearchWithAnInvalidDateChangesNothing)
{
    addFilterSet();
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    setText(IDC_FILTER_CLIENT, QStringLiteral("Beta"));
    setText(IDC_END_DATE, QStringLiteral("32/13/98"));
    search();
    // Five rows are the whole March set. Had "Beta" been applied, only beta-none would be listed.
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(m_doc->m_dtEndDate.date(), QDate(1998, 3, 31));
    // The typed client was not taken either: a preset brings the last searched text back.
    command(ID_DATE_THIS_MONTH);
    EXPECT_EQ(controlText(IDC_FILTER_CLIENT), QString());
    EXPECT_EQ(rows(), 5);
}

// Each preset is checked twice, once as the command sets the range and once after Search has read
// the same range back from the date boxes.
TEST_F(OverviewList, EachDatePresetListsExactlyItsDays)
{
    // Wednesday 18 March 1998, noon.
    setNow(at(1998, 3, 18, 12));
    // The days sit on both sides of the range edges: for the week, Friday 13 and Saturday 21 March
    // are just outside, Saturday 14 and Friday 20 just inside.
    const std::pair<QDate, const char *> days[] = {
        {QDate(1997, 12, 31), "last year"},    {QDate(1998, 1, 1), "new year"},
        {QDate(1998, 2, 28), "february"},      {QDate(1998, 3, 1), "first"},
        {QDate(1998, 3, 13), "friday before"}, {QDate(1998, 3, 14), "saturday"},
        {QDate(1998, 3, 17), "yesterday"},     {QDate(1998, 3, 18), "today"},
        {QDate(1998, 3, 19), "tomorrow"},      {QDate(1998, 3, 20), "friday"},
        {QDate(1998, 3, 21), "next saturday"}, {QDate(1998, 4, 1), "april"},
        {QDate(1999, 1, 1), "next year"},
    };
    // Entries start at midnight, exactly on the range boundary. The first day's midnight must be
    // included and the midnight after the last day left out: "april" at 04/01 00:00 is not part of
    // March although the range runs through all of 03/31.
    for (const auto &[day, ref] : days)
        add({ref, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(1, 0))});
    open();
    struct Case {
        int command;
        const char *begin;
        const char *end; // shown: the last day of the range
        QStringList listed;
    };
    // A week runs from Saturday to Friday. For all dates the years are written in full, as 100 and
    // 9999, where 1998 is shortened to 98; the Search that follows must read them back as the same
    // years.
    const Case cases[] = {
        {ID_DATE_TODAY, "03/18/98", "03/18/98", {"today"}},
        {ID_DATE_TOMORROW, "03/19/98", "03/19/98", {"tomorrow"}},
        {ID_DATE_YESTERDAY, "03/17/98", "03/17/98", {"yesterday"}},
        {ID_DATE_THIS_WEEK,
         "03/14/98",
         "03/20/98",
         {"saturday", "yesterday", "today", "tomorrow", "friday"}},
        {ID_DATE_THIS_MONTH,
         "03/01/98",
         "03/31/98",
         {"first", "friday before", "saturday", "yesterday", "today", "tomorrow", "friday",
          "next saturday"}},
        {ID_DATE_THIS_YEAR,
         "01/01/98",
         "12/31/98",
         {"new year", "february", "first", "friday before", "saturday", "yesterday", "today",
          "tomorrow", "friday", "next saturday", "april"}},
        {ID_DATE_ALL,
         "01/01/100",
         "12/31/9999",
         {"last year", "new year", "february", "first", "friday before", "saturday", "yesterday",
          "today", "tomorrow", "friday", "next saturday", "april", "next year"}},
    };
    for (const Case &c : cases) {
        command(c.command);
        EXPECT_EQ(controlText(IDC_BEGIN_DATE), QLatin1String(c.begin)) << c.command;
        EXPECT_EQ(controlText(IDC_END_DATE), QLatin1String(c.end)) << c.command;
        EXPECT_EQ(references(), c.listed) << c.command;
        // The range is the document's, and Search on the shown dates lists the same days.
        search();
        EXPECT_EQ(references(), c.listed) << c.command << " after Search";
        // The document's end date is the last day itself, as shown in the box, not the day after
        // it.
        EXPECT_EQ(FormatShortDate(m_doc->m_dtBeginDate.date()), QLatin1String(c.begin));
        EXPECT_EQ(FormatShortDate(m_doc->m_dtEndDate.date()), QLatin1String(c.end));
    }
}

// The three settings are independent and an entry must pass all of them. The names of the entries
// say which flags they carry, so the expected lists can be checked by reading them.
TEST_F(OverviewList, PrivateRecordOriginAndAllUsersFilters)
{
    add({"mine", at(1998, 3, 2), at(1998, 3, 2, 10)});
    add({"mine-private", at(1998, 3, 3), at(1998, 3, 3, 10), "", "", "", "", false, true});
    add({"mine-handheld", at(1998, 3, 4), at(1998, 3, 4, 10), "", "", "", "", false, false, true});
    add({"other", at(1998, 3, 5), at(1998, 3, 5, 10), "", "", "", "", true});
    add({"other-private-handheld", at(1998, 3, 6), at(1998, 3, 6, 10), "", "", "", "", true, true,
         true});
    // A SyncId holding the no-id value counts as desktop-only.
    const qint64 noId = add({"mine-no-id", at(1998, 3, 7), at(1998, 3, 7, 10)});
    hvtest::RawDb(m_path).exec(
        QStringLiteral("UPDATE tblTime SET SyncId = 1246576928 WHERE TimeId = %1").arg(noId));
    open();
    struct Case {
        bool allUsers;
        bool showPrivate;
        int origin;
        QStringList listed;
    };
    // Origin 0 lists both kinds, 1 only handheld entries and 2 only desktop ones. Hiding private
    // records also hides the user's own, and with all users and origin 1 it drops
    // other-private-handheld, leaving only mine-handheld.
    const Case cases[] = {
        {false, true, 0, {"mine", "mine-private", "mine-handheld", "mine-no-id"}},
        {false, false, 0, {"mine", "mine-handheld", "mine-no-id"}},
        {false, true, 1, {"mine-handheld"}},
        {false, true, 2, {"mine", "mine-private", "mine-no-id"}},
        {true,
         true,
         0,
         {"mine", "mine-private", "mine-handheld", "other", "other-private-handheld",
          "mine-no-id"}},
        {true, false, 1, {"mine-handheld"}},
        {true, true, 1, {"mine-handheld", "other-private-handheld"}},
    };
    for (const Case &c : cases) {
        // Setting these globals does not touch the open list; the requery command below makes the
        // view apply them.
        g_bAllUsers = c.allUsers;
        g_bShowPrivateRecords = c.showPrivate;
        g_nRecordOrigin = c.origin;
        command(ID_PRIVATE_REQUERY); // what the frame posts after each of these changes
        EXPECT_EQ(references(), c.listed) << c.allUsers << c.showPrivate << c.origin;
    }
}

TEST_F(OverviewList, SortingByColumnWithTiesByEntry)
{
    // Inserted out of every order; two share their client, project and reference.
    add({"b", at(1998, 3, 5), at(1998, 3, 5, 10), "Beta", "Audit", "Meeting"});
    add({"a", at(1998, 3, 3), at(1998, 3, 3, 10), "Acme", "Website", "Design"});
    add({"c", at(1998, 3, 1), at(1998, 3, 1, 10), "", "", ""});
    // The second "a" is entered after the first but has the earlier date. On equal sort keys 03/03
    // must therefore come before 03/02, which tells entry order apart from date order.
    add({"a", at(1998, 3, 2), at(1998, 3, 2, 10), "Acme", "Website", "Design"});
    open();
    EXPECT_EQ(grid()->GetNumberRows(), 4);
    const auto dates = [this] {
        QStringList d;
        for (long r = 0; r < rows(); ++r)
            d << cell(r, CTimeCUGDataSource::ColDate);
        return d;
    };
    EXPECT_EQ(dates(), QStringList({"03/01/98", "03/02/98", "03/03/98", "03/05/98"}));
    struct Case {
        int col;
        QStringList dates;
    };
    // Empty texts sort first, so the entry of 03/01 leads every text column but the reference,
    // where it has "c". The date column comes last on purpose: the checks after the loop rely on
    // it being the active one.
    const Case cases[] = {
        {CTimeCUGDataSource::ColClient, {"03/01/98", "03/03/98", "03/02/98", "03/05/98"}},
        {CTimeCUGDataSource::ColProject, {"03/01/98", "03/05/98", "03/03/98", "03/02/98"}},
        {CTimeCUGDataSource::ColActivity, {"03/01/98", "03/03/98", "03/02/98", "03/05/98"}},
        {CTimeCUGDataSource::ColReference, {"03/03/98", "03/02/98", "03/05/98", "03/01/98"}},
        {CTimeCUGDataSource::ColDate, {"03/01/98", "03/02/98", "03/03/98", "03/05/98"}},
    };
    QHeaderView *heading = grid()->horizontalHeader();
    for (const Case &c : cases) {
        // The point lies just inside the left edge of the column's heading and is worked out anew
        // for each column. The click goes to the heading's viewport, which is the widget that
        // receives the mouse in a Qt item view.
        const QPoint p(heading->sectionViewportPosition(c.col) + 5, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(m_view->SortColumn(), c.col);
        EXPECT_EQ(dates(), c.dates) << c.col;
    }
    EXPECT_EQ(m_boxes->count(), 0u);

    // Total cannot be sorted; the active column is not queried again.
    m_view->SortOnColumn(CTimeCUGDataSource::ColTotal);
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->lastText(), LoadString(IDS_CANNOT_SORT));
    EXPECT_EQ(m_view->SortColumn(), CTimeCUGDataSource::ColDate);
    // This entry is in the database but not yet in the list, so a fifth row would reveal that the
    // sort ran the query again.
    add({"late", at(1998, 3, 9), at(1998, 3, 9, 10)});
    m_view->SortOnColumn(CTimeCUGDataSource::ColDate);
    EXPECT_EQ(rows(), 4) << "no new query for the column already sorted on";
}

TEST_F(OverviewList, TotalsInBothDurationModes)
{
    struct Case {
        bool decimal;
        std::vector<std::pair<int, int>> spans; // seconds from 9:00, per entry
        const char *total;
    };
    // 5400 and 2700 seconds are 1.5 and 0.75 hours, shown as 2.25 h or as 2 h, 15.0 m. In 7203
    // seconds the 3 left over are 0.05 minutes and must show as 0.0, while 3600 and 1230 make 80.5
    // minutes, or 1 h, 20.5 m.
    const Case cases[] = {
        {true, {{0, 5400}, {0, 2700}}, "2.25 h"},
        {false, {{0, 5400}, {0, 2700}}, "2 h, 15.0 m"},
        {false, {{0, 7203}}, "2 h, 0.0 m"},
        {false, {{0, 3600}, {0, 1230}}, "1 h, 20.5 m"},
        {true, {}, "0.00 h"},
    };
    for (const Case &c : cases) {
        // Entries of the previous case are removed while no view is open, so the totals cover this
        // case's spans alone.
        hvtest::RawDb(m_path).exec(QStringLiteral("DELETE FROM tblTime"));
        for (const auto &[from, to] : c.spans)
            add({"e", at(1998, 3, 2).addSecs(from), at(1998, 3, 2).addSecs(to)});
        g_bTimeAsDecimal = c.decimal;
        open();
        EXPECT_EQ(totalText(), QLatin1String(c.total)) << c.total;
        EXPECT_EQ(countText(), QStringLiteral("%1 items found").arg(c.spans.size()));
        closeView();
    }
}

TEST_F(OverviewList, TotalsCountEveryEntryAndARunningOneUpToNow)
{
    addSeries(100, at(1997, 11, 1));
    // Start and end are equal, so the stored span is zero and whatever this entry adds to the
    // total comes from the clock: half an hour at 11:30, on top of 100 hours from the series.
    add({"running", at(1998, 3, 18, 11), at(1998, 3, 18, 11), "", "", "", "", false, false, false,
         true});
    setNow(at(1998, 3, 18, 11, 30));
    g_bTimeAsDecimal = true;
    open(QDate(1997, 1, 1), QDate(1998, 12, 31));
    // The grid has loaded only part of the list here, yet the count and the hours below cover all
    // 101 entries, so they cannot be summed from the loaded rows.
    EXPECT_LT(rows(), 101) << "the grid has not read every row";
    EXPECT_EQ(countText(), QStringLiteral("101 items found"));
    EXPECT_EQ(totalText(), QStringLiteral("100.50 h"));
    // The running entry counts on at the next recount.
    setNow(at(1998, 3, 18, 12, 0));
    m_view->RecountTotals();
    EXPECT_EQ(totalText(), QStringLiteral("101.00 h"));
    // The list is sorted by date, which puts the running entry last. Going to that row first
    // matters because the grid may not have loaded it yet.
    const long running = long(m_view->Count()) - 1;
    grid()->GotoRow(running);
    EXPECT_EQ(cell(running, CTimeCUGDataSource::ColTotal), QStringLiteral("1.00"));
    EXPECT_EQ(cellColor(running, CTimeCUGDataSource::ColTotal), QColor(0, 128, 0));
}

TEST_F(OverviewList, ARowAddedByNewStaysCountedUntilTheNextQuery)
{
    add({"one", at(1998, 3, 2), at(1998, 3, 2, 10)});
    add({"two", at(1998, 3, 3), at(1998, 3, 3, 11)});
    open();
    command(ID_EDIT_NEW);
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(countText(), QStringLiteral("3 items found"));
    // Deleting another row recounts: the new row, without times, is still listed and counted.
    grid()->GotoRow(0);
    command(ID_EDIT_DELETE);
    // The new row has no reference, hence the empty text. It adds nothing to the hours: the 2 h
    // are those of "two", from 9:00 to 11:00.
    EXPECT_EQ(references(), QStringList({"two", ""}));
    EXPECT_EQ(countText(), QStringLiteral("2 items found"));
    EXPECT_EQ(totalText(), QStringLiteral("2 h, 0.0 m"));
    // A new query lists only what the filter selects.
    search();
    // The new row has no start time, so no date range selects it and it drops out of both the list
    // and the count.
    EXPECT_EQ(references(), QStringList({"two"}));
    EXPECT_EQ(countText(), QStringLiteral("1 items found"));
}

} // namespace
} // namespace timeview
