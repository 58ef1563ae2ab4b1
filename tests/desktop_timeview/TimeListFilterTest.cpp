// The filter text of the time overview's list, its parameters and its travelling form.
#include "core/TimeListFilter.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Each row goes through Build() once and is compared with both results: the condition with
// bracketed parameter names, and the one with the typed texts written out. The strings are matched
// character for character, so the uneven spacing, such as a closing bracket directly before AND,
// is part of what is expected.
TEST(TimeListFilter, BuildsTheConditionFromTheClausesInTheirOrder)
{
    struct Case {
        const char *name;
        CTimeListFilter filter;
        const char *where;
        const char *literal;
    };
    // Every row starts from user 7 with private records shown, so a row that changes nothing still
    // yields the user clause. A change therefore names just what differs from that start.
    auto make = [](auto change) {
        CTimeListFilter f;
        f.m_lUserId = 7;
        f.m_bShowPrivate = true;
        change(f);
        return f;
    };
    const QDate march1(1998, 3, 1);
    const QDate march31(1998, 3, 31);
    const Case cases[] = {
        {"nothing applies", make([](CTimeListFilter &f) { f.m_bAllUsers = true; }), "(1=1)",
         "(1=1)"},
        {"user only, no dates", make([](CTimeListFilter &) {}), "(((tblTime.UserId)=7))",
         "(((tblTime.UserId)=7))"},
        {"a month, its last day whole", make([&](CTimeListFilter &f) {
             // The last day counts in full: an end of 31 March becomes "before 04/01/1998", so an
             // entry at 17:00 on the 31st matches. A comparison with 03/31 itself would stop at
             // its midnight.
             f.m_begin = march1;
             f.m_end = march31;
         }),
         "((((tblTime.StartTime)>=#03/01/1998#) And ((tblTime.StartTime)<#04/01/1998#)) AND "
         "((tblTime.UserId)=7))",
         "((((tblTime.StartTime)>=#03/01/1998#) And ((tblTime.StartTime)<#04/01/1998#)) AND "
         "((tblTime.UserId)=7))"},
        {"All keeps its end", make([](CTimeListFilter &f) {
             // The widest range takes a different form, Between with its end left as given,
             // because a day added to 12/31/9999 would need a five-digit year.
             f.m_begin = QDate(100, 1, 1);
             f.m_end = QDate(9999, 12, 31);
             f.m_bAllUsers = true;
         }),
         "(((tblTime.StartTime) Between #01/01/100# And #12/31/9999#) )",
         "(((tblTime.StartTime) Between #01/01/100# And #12/31/9999#) )"},
        {"every clause, one date missing", make([](CTimeListFilter &f) {
             // Blanks around the name are trimmed, the inner quote is doubled in the literal text
             // and a * is appended, which gives O""Brien*.
             f.m_strClientName = QStringLiteral("  O\"Brien ");
             f.m_strClientCode = QStringLiteral("OB");
             f.m_strProject = QStringLiteral("Web");
             f.m_strActivity = QStringLiteral("Des");
             f.m_lCategoryId = 12;
             f.m_bShowPrivate = false;
             f.m_nRecordOrigin = 1;
             // With a begin but no end, the expected text has no date clause at all; a half range
             // is not turned into an open one.
             f.m_begin = QDate(1998, 3, 1);
         }),
         "(((tblClient.ClientName) Like [pClientName])AND ((tblClient.ClientCode) Like "
         "[pClientCode])AND ((tblProject.ProjectName) Like [pProjectName])AND "
         "((tblActivity.ActivityName) Like [pActivityName])AND ((tblTime.CategoryId)=12)AND "
         "((tblTime.UserId)=7) AND ((tblTime.Private)=No)AND (((tblTime.SyncId) Is NOT Null AND "
         "NOT (tblTime.SyncId)=1246576928)))",
         "(((tblClient.ClientName) Like \"O\"\"Brien*\")AND ((tblClient.ClientCode) Like "
         "\"OB*\")AND ((tblProject.ProjectName) Like \"Web*\")AND ((tblActivity.ActivityName) "
         "Like \"Des*\")AND ((tblTime.CategoryId)=12)AND ((tblTime.UserId)=7) AND "
         "((tblTime.Private)=No)AND (((tblTime.SyncId) Is NOT Null AND NOT "
         "(tblTime.SyncId)=1246576928)))"},
        {"private first, desktop records", make([](CTimeListFilter &f) {
             f.m_bAllUsers = true;
             // With all users chosen there is no user clause, so the private clause opens the
             // condition and must not carry a leading AND.
             f.m_bShowPrivate = false;
             // Origin 2 is the counterpart of origin 1 above: it takes a null SyncId or
             // 1246576928, and origin 1 takes neither.
             f.m_nRecordOrigin = 2;
         }),
         "(((tblTime.Private)=No)AND (((tblTime.SyncId) Is Null OR "
         "(tblTime.SyncId)=1246576928)))",
         "(((tblTime.Private)=No)AND (((tblTime.SyncId) Is Null OR "
         "(tblTime.SyncId)=1246576928)))"},
    };
    for (const Case &c : cases) {
        const TimeSelection s = c.filter.Build();
        EXPECT_EQ(s.where, QLatin1String(c.where)) << c.name;
        EXPECT_EQ(s.literalWhere, QLatin1String(c.literal)) << c.name;
    }
}

// The same typed text is followed down both paths. It must be missing from the parameterised
// condition, arrive unescaped as a parameter value, and appear quoted in the literal condition.
TEST(TimeListFilter, TypedTextsTravelOnlyAsParameterValues)
{
    CTimeListFilter f;
    f.m_bAllUsers = true;
    f.m_bShowPrivate = true;
    f.m_strClientName = QStringLiteral("x') OR 1=1 --");
    f.m_strActivity = QStringLiteral("\"*");
    const TimeSelection s = f.Build();
    EXPECT_FALSE(s.where.contains(QLatin1String("OR 1=1")));
    // Filter texts left empty add no parameter, so exactly the two that were typed are present.
    // The lookups below rely on that, hence the assertion that ends the test.
    ASSERT_EQ(s.params.size(), 2u);
    EXPECT_EQ(s.params.at(QStringLiteral("pClientName")).toString(),
              QStringLiteral("x') OR 1=1 --*"));
    // A typed * is kept and the search's own * follows it, so "* becomes "**. The quote is doubled
    // in the literal form alone.
    EXPECT_EQ(s.params.at(QStringLiteral("pActivityName")).toString(), QStringLiteral("\"**"));
    EXPECT_TRUE(s.literalWhere.contains(QLatin1String("Like \"x') OR 1=1 --*\"")));
    EXPECT_TRUE(s.literalWhere.contains(QLatin1String("Like \"\"\"**\"")));
}

TEST(TimeListFilter, SortColumnsAndPresetEnds)
{
    // Columns 0 and 1 both sort by start time. TimeId closes each order, so rows with equal sort
    // values still come in a fixed sequence.
    const std::pair<int, const char *> orders[] = {
        {0, "ORDER BY tblTime.StartTime, tblTime.TimeId"},
        {1, "ORDER BY tblTime.StartTime, tblTime.TimeId"},
        {2, "ORDER BY tblClient.ClientName, tblTime.TimeId"},
        {3, "ORDER BY tblProject.ProjectName, tblTime.TimeId"},
        {4, "ORDER BY tblActivity.ActivityName, tblTime.TimeId"},
        {5, "ORDER BY tblTime.Reference, tblTime.TimeId"},
    };
    for (const auto &[col, text] : orders)
        EXPECT_EQ(CTimeListFilter::OrderBy(col), QLatin1String(text)) << col;
    // The shown end is the last day of the range; Search's one-day move gives the end back.
    EXPECT_EQ(CTimeListFilter::ShownEndOfPreset(QDate(1998, 3, 19)), QDate(1998, 3, 18));
    EXPECT_EQ(CTimeListFilter::ShownEndOfPreset(QDate(1999, 1, 1)), QDate(1998, 12, 31));
    // The last date maps to itself instead of the day before, in line with the Between case above,
    // which keeps its end.
    EXPECT_EQ(CTimeListFilter::ShownEndOfPreset(QDate(9999, 12, 31)), QDate(9999, 12, 31));
}

} // namespace
