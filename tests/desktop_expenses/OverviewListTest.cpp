// What the expense overview lists: the filter band's prefixes, the date range (an invalid date
// lifts it), the presets, the program-wide display filters, the sort orders, and the count and
// total of the listed expenses converted by their exchange rates.
#include "desktop_expenses/ExpensesFixture.h"

#include "resources/CommandIds.h"
#include "resources/ControlIds.h"

namespace expenses {
namespace {

// Each test adds expenses, opens the overview on a date range, then changes a filter text, a
// preset, a display global or the sort column and compares the listed purposes or ids in order. A
// typed text takes effect only with search(), and the display globals with the next query, so each
// change is followed by a command that runs one. Lists come in date order unless a test sorts by
// another column. Searches and presets also write valid dates back to the document, which some
// tests read from m_doc.
class OverviewList : public Expenses
{
protected:
    // Five March expenses with different items, one in April.
    void addItems()
    {
        // Visa, Hilton and Boston each occur on two of the March expenses, so a filter on one of
        // them has to keep two rows and drop the others.
        add({.purpose = "acme-visa",
             .when = at(1998, 3, 2),
             .amount = 1,
             .account = "Visa",
             .payee = "Shell",
             .client = "Acme"});
        add({.purpose = "acorn-cash",
             .when = at(1998, 3, 3),
             .amount = 2,
             .account = "Cash",
             .payee = "Hilton",
             .client = "Acorn",
             .trip = "Boston"});
        add({.purpose = "obrien",
             .when = at(1998, 3, 4),
             .amount = 3,
             .account = "Visa",
             .client = "OBrien",
             .trip = "Chicago"});
        add({.purpose = "beta",
             .when = at(1998, 3, 5),
             .amount = 4,
             .payee = "Hilton",
             .client = "Beta",
             .trip = "Boston"});
        // Has no client, account, payee or trip: it is listed while every text is empty and drops
        // out as soon as one is typed.
        add({.purpose = "none", .when = at(1998, 3, 6), .amount = 5});
        // An Acme expense outside March, which would show up under "ac" if a text search lost the
        // date range.
        add({.purpose = "april", .when = at(1998, 4, 2), .amount = 6, .client = "Acme"});
    }
};

TEST_F(OverviewList, EachTextIsANamePrefixInAnyLetterCase)
{
    addItems();
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    EXPECT_EQ(purposes(), QStringList({"acme-visa", "acorn-cash", "obrien", "beta", "none"}));
    // Quotes, brackets and SQL words in a text are compared as plain characters: "x') OR (1=1"
    // finds nothing, where a text that became part of the query would list every row. Blanks
    // around a text are dropped, so " chi " finds Chicago.
    const struct {
        int control;
        const char *text;
        QStringList listed;
    } cases[] = {
        {IDC_EXPENSE_FILTER_CLIENT, "ac", {"acme-visa", "acorn-cash"}},
        {IDC_EXPENSE_FILTER_CLIENT, "O\"b", {"obrien"}},
        {IDC_EXPENSE_FILTER_CLIENT, "beta's", {"beta"}},
        {IDC_EXPENSE_FILTER_CLIENT, "x') OR (1=1", {}},
        {IDC_EXPENSE_FILTER_CLIENT_CODE, "acr", {"acorn-cash"}},
        {IDC_EXPENSE_FILTER_ACCOUNT, "VI", {"acme-visa", "obrien"}},
        {IDC_EXPENSE_FILTER_PAYEE, "hil", {"acorn-cash", "beta"}},
        {IDC_EXPENSE_FILTER_TRIP, "bos", {"acorn-cash", "beta"}},
        {IDC_EXPENSE_FILTER_TRIP, " chi ", {"obrien"}},
    };
    for (const auto &c : cases) {
        // All five texts are emptied first, because the filters add up and the text of the
        // previous case would narrow this one.
        for (int id :
             {IDC_EXPENSE_FILTER_CLIENT, IDC_EXPENSE_FILTER_CLIENT_CODE, IDC_EXPENSE_FILTER_ACCOUNT,
              IDC_EXPENSE_FILTER_PAYEE, IDC_EXPENSE_FILTER_TRIP})
            setText(id, QString());
        setText(c.control, QString::fromUtf8(c.text));
        search();
        EXPECT_EQ(purposes(), c.listed) << c.text;
    }
    // Texts together: every one must hold.
    setText(IDC_EXPENSE_FILTER_TRIP, QStringLiteral("Bos"));
    setText(IDC_EXPENSE_FILTER_PAYEE, QStringLiteral("Hilton"));
    // Boston and Hilton both leave acorn-cash and beta; "Be" then takes out Acorn.
    setText(IDC_EXPENSE_FILTER_CLIENT, QStringLiteral("Be"));
    search();
    EXPECT_EQ(purposes(), QStringList({"beta"}));
    // None of the texts, quotes included, led to an error message.
    EXPECT_EQ(m_boxes->count(), 0u) << m_boxes->lastText().toStdString();
}

TEST_F(OverviewList, AnInvalidDateListsEveryDateAndKeepsTheStoredRange)
{
    addItems();
    // Older than the March range, so it is listed only once the range is lifted.
    add({.purpose = "1997", .when = at(1997, 6, 1), .trip = "Boston"});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    // One invalid date lifts both ends. The end date still reads 31 March, yet the april expense
    // is listed: six from addItems() and this one make seven.
    setText(IDC_EXPENSE_BEGIN_DATE, QString());
    search();
    EXPECT_EQ(rows(), 7);
    EXPECT_EQ(countText(), QStringLiteral("7 items found"));
    EXPECT_EQ(m_doc->m_dtBeginDate.date(), QDate(1998, 3, 1)) << "only valid dates are stored";
    // A trip alone, with both dates gone.
    setText(IDC_EXPENSE_END_DATE, QStringLiteral("32/13/98"));
    setText(IDC_EXPENSE_FILTER_TRIP, QStringLiteral("Boston"));
    search();
    // In date order, so the 1997 expense comes first.
    EXPECT_EQ(purposes(), QStringList({"1997", "acorn-cash", "beta"}));
    // Valid dates again are stored as the document's range.
    setText(IDC_EXPENSE_BEGIN_DATE, QStringLiteral("03/05/98"));
    // A range of one day, typed with a two-digit year. The Boston text is still in its box, and
    // beta meets it.
    setText(IDC_EXPENSE_END_DATE, QStringLiteral("03/05/98"));
    search();
    EXPECT_EQ(purposes(), QStringList({"beta"}));
    EXPECT_EQ(m_doc->m_dtBeginDate.date(), QDate(1998, 3, 5));
    EXPECT_EQ(m_doc->m_dtEndDate.date(), QDate(1998, 3, 5));
}

TEST_F(OverviewList, TheEndDayCountsAtMidnightOnly)
{
    add({.purpose = "first midnight", .when = at(1998, 3, 1)});
    add({.purpose = "last midnight", .when = at(1998, 3, 31)});
    // The upper bound is 31 March 0:00, so noon on that day is already past it.
    add({.purpose = "last noon", .when = at(1998, 3, 31, 12)});
    // 1998 is no leap year, so this is one minute before the range begins.
    add({.purpose = "before", .when = at(1998, 2, 28, 23, 59)});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    EXPECT_EQ(purposes(), QStringList({"first midnight", "last midnight"}));
}

TEST_F(OverviewList, PresetsListTheirOwnDaysAndBringBackTheSearchedTexts)
{
    add({.purpose = "feb 28", .when = at(1998, 2, 28), .client = "Acme"});
    add({.purpose = "mar 1", .when = at(1998, 3, 1), .client = "Acme"});
    add({.purpose = "mar 18", .when = at(1998, 3, 18), .client = "Acme"});
    // In the same month but for Beta, so it shows whether a preset keeps the Acme text.
    add({.purpose = "mar 19", .when = at(1998, 3, 19), .client = "Beta"});
    add({.purpose = "mar 31", .when = at(1998, 3, 31), .client = "Acme"});
    add({.purpose = "apr 1", .when = at(1998, 4, 1), .client = "Acme"});
    open(QDate(1998, 1, 1), QDate(1998, 1, 31));
    setText(IDC_EXPENSE_FILTER_CLIENT, QStringLiteral("Acme"));
    search();
    // Typed but not searched. A preset has to put back the last searched text, Acme, and not query
    // with this one.
    setText(IDC_EXPENSE_FILTER_CLIENT, QStringLiteral("unsearched"));
    // The expected dates follow from the pinned clock, which stands on 18 March 1998. No expense
    // is dated the 17th, so Yesterday lists nothing.
    const struct {
        int command;
        const char *end;
        QStringList listed;
    } cases[] = {
        {ID_DATE_TODAY, "03/18/98", {"mar 18"}},
        {ID_DATE_YESTERDAY, "03/17/98", {}},
        {ID_DATE_THIS_MONTH, "03/31/98", {"mar 1", "mar 18", "mar 31"}},
        {ID_DATE_ALL, "12/31/9999", {"feb 28", "mar 1", "mar 18", "mar 31", "apr 1"}},
    };
    for (const auto &c : cases) {
        command(c.command);
        EXPECT_EQ(controlText(IDC_EXPENSE_END_DATE), QLatin1String(c.end)) << c.command;
        EXPECT_EQ(purposes(), c.listed) << c.command;
        EXPECT_EQ(controlText(IDC_EXPENSE_FILTER_CLIENT), QStringLiteral("Acme"));
    }
    // The last case was ID_DATE_ALL, so the month is chosen again before the document's range is
    // compared.
    command(ID_DATE_THIS_MONTH);
    EXPECT_EQ(m_doc->m_dtBeginDate.date(), QDate(1998, 3, 1));
    EXPECT_EQ(m_doc->m_dtEndDate.date(), QDate(1998, 3, 31));
}

TEST_F(OverviewList, DisplayFiltersAreReadAtEveryNewQuery)
{
    add({.purpose = "mine", .when = at(1998, 3, 2)});
    add({.purpose = "theirs", .when = at(1998, 3, 3), .other = true});
    add({.purpose = "private", .when = at(1998, 3, 4), .isPrivate = true});
    add({.purpose = "handheld", .when = at(1998, 3, 5), .onHandheld = true});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    // The fixture's settings: own expenses only, private ones included, from either origin.
    EXPECT_EQ(purposes(), QStringList({"mine", "private", "handheld"}));
    // Origin 0 lists both kinds, 1 only the expenses on the handheld, 2 only the others.
    const struct {
        bool allUsers;
        bool showPrivate;
        int origin;
        QStringList listed;
    } cases[] = {
        {true, true, 0, {"mine", "theirs", "private", "handheld"}},
        {false, false, 0, {"mine", "handheld"}},
        {false, true, 1, {"handheld"}},
        {false, true, 2, {"mine", "private"}},
    };
    for (const auto &c : cases) {
        g_bAllUsers = c.allUsers;
        g_bShowPrivateRecords = c.showPrivate;
        g_nRecordOrigin = c.origin;
        // The globals are set directly and the list does not notice; only a new query reads them.
        command(ID_PRIVATE_REQUERY);
        EXPECT_EQ(purposes(), c.listed) << c.allUsers << c.showPrivate << c.origin;
        EXPECT_EQ(countText(), QStringLiteral("%1 items found").arg(c.listed.size()));
    }
}

TEST_F(OverviewList, TotalsConvertByRatesAboveZeroOverEveryListedEntry)
{
    add({.purpose = "eur", .when = at(1998, 3, 2), .amount = 10.0, .rate = 2.0});
    add({.purpose = "no rate", .when = at(1998, 3, 3), .amount = 5.0});
    // A rate of zero does not make the amount zero: it counts as 7.
    add({.purpose = "rate 0", .when = at(1998, 3, 4), .amount = 7.0, .rate = 0.0});
    // A rate below zero is passed over as well, so the amount counts as 3.
    add({.purpose = "no value", .when = at(1998, 3, 5), .amount = 3.0, .rate = -9.123e19});
    add({.purpose = "gbp", .when = at(1998, 3, 6), .amount = 4.2, .rate = 0.5});
    // Outside the range: the total would be 1000 higher if it covered the whole table.
    add({.purpose = "elsewhere", .when = at(1998, 4, 6), .amount = 1000.0});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    EXPECT_EQ(countText(), QStringLiteral("5 items found"));
    EXPECT_EQ(totalText(), QStringLiteral("37.10")); // 20 + 5 + 7 + 3 + 2.1
    EXPECT_NEAR(m_view->Total(), 37.1, 1e-9);
    // The amounts are shown as stored, unconverted.
    EXPECT_EQ(cell(0, CExpenseCUGDataSource::ColAmount), QStringLiteral("10.00"));
}

TEST_F(OverviewList, TheTotalsCountRowsTheGridHasNotReached)
{
    // One transaction around the 300 inserts, so that SQLite does not commit each of them by
    // itself.
    hvtest::RawDb raw(m_path);
    raw.exec(QStringLiteral("BEGIN"));
    for (int i = 0; i < 300; ++i)
        raw.exec(QStringLiteral("INSERT INTO tblExpense (UserId, ExpenseTime, ExpenseAmount, "
                                "ExchangeRate) VALUES (%1, %2, 1.5, 2.0)")
                     .arg(m_userId)
                     .arg(hvdb::OleDate::fromDateTime(at(1998, 3, 1 + i % 28)).days, 0, 'f', 6));
    raw.exec(QStringLiteral("COMMIT"));
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    // The grid knows fewer rows than match, so a count or total taken from its rows would come out
    // too low. The right total is 300 times 1.5 times 2.0.
    EXPECT_LT(rows(), 300) << "rows are fetched as they are shown";
    EXPECT_EQ(countText(), QStringLiteral("300 items found"));
    EXPECT_EQ(totalText(), QStringLiteral("900.00"));
}

TEST_F(OverviewList, EveryColumnSortsWithTheIdBreakingTies)
{
    // Added first, so it has the lowest id, but the latest date: sorting by id and sorting by date
    // give different orders.
    const qint64 a = add({.purpose = "b-purpose",
                          .when = at(1998, 3, 3),
                          .amount = 10.0,
                          .type = "Travel",
                          .account = "Cash",
                          .payee = "Shell",
                          .rate = 2.0});
    const qint64 b = add({.purpose = "a-purpose",
                          .when = at(1998, 3, 2),
                          .amount = 15.0,
                          .type = "Meals",
                          .account = "Visa",
                          .payee = "Hilton"});
    // Shares its date with b and its stored amount with a, so both of these sorts have to fall
    // back on the id. It has no account and no payee.
    const qint64 c =
        add({.purpose = "c-purpose", .when = at(1998, 3, 2), .amount = 10.0, .type = "Mileage"});
    open(QDate(1998, 3, 1), QDate(1998, 3, 31));
    auto order = [this] {
        QList<qint64> ids;
        for (long r = 0; r < rows(); ++r)
            ids << source()->GetRowEntryId(r);
        return ids;
    };
    EXPECT_EQ(order(), QList<qint64>({b, c, a})) << "by date, then id";
    // If the amount sort used converted values, a would count as 20 and come last; as stored it
    // ties with c at 10 and its lower id puts it first.
    const struct {
        int column;
        QList<qint64> ids;
    } cases[] = {
        {CExpenseCUGDataSource::ColExpenseType, {c, b, a}}, // Auto mileage, Meals, Travel
        {CExpenseCUGDataSource::ColAccount, {c, a, b}},     // none first
        {CExpenseCUGDataSource::ColPayee, {c, b, a}},
        {CExpenseCUGDataSource::ColPurpose, {b, a, c}},
        {CExpenseCUGDataSource::ColAmount, {a, c, b}}, // stored amounts: 10 (rate 2), 10, 15
        {CExpenseCUGDataSource::ColDate, {b, c, a}},
    };
    for (const auto &s : cases) {
        m_view->SortOnColumn(s.column);
        EXPECT_EQ(m_view->SortColumn(), s.column);
        EXPECT_EQ(order(), s.ids) << s.column;
    }
    EXPECT_EQ(m_boxes->count(), 0u) << "every column sorts";
}

} // namespace
} // namespace expenses
