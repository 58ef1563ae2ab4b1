// The texts of times, dates and amounts that the entry dialogs read and show.
#include "core/EntryTimeText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Covers 24-hour and 12-hour forms. With a suffix the hour must be 1 to 12, so "13:00 PM" and "0
// AM" fail, while "12:00 AM" is midnight and "12:30 PM" stays 12:30. An hour alone is accepted
// with a suffix ("9 AM") but not without one ("9").
TEST(EntryTimeText, TimesOfDayInTheFormsTheDialogShowsAndUsersType)
{
    const struct {
        const char *text;
        bool ok;
        QTime time;
    } cases[] = {
        {"09:05", true, QTime(9, 5)},
        {" 9:05 ", true, QTime(9, 5)},
        {"9.05", true, QTime(9, 5)},
        {"13:45:12", true, QTime(13, 45, 12)}, // "%X" after the timer stopped
        {"9:05 AM", true, QTime(9, 5)},
        {"9:05 pm", true, QTime(21, 5)},
        {"9:05p.m.", true, QTime(21, 5)},
        {"12:00 AM", true, QTime(0, 0)},
        {"12:30 PM", true, QTime(12, 30)},
        {"9 AM", true, QTime(9, 0)},
        {"0:00", true, QTime(0, 0)},
        {"23:59:59", true, QTime(23, 59, 59)},
        {"24:00", false, {}},
        {"9:60", false, {}},
        {"13:00 PM", false, {}},
        {"0 AM", false, {}},
        {"9", false, {}}, // a bare number is no time
        {"9:05 xm", false, {}},
        {"abc", false, {}},
        {"", false, {}},
    };
    for (const auto &c : cases) {
        // An unlikely start value shows that a refused text leaves the caller's time untouched.
        QTime t(1, 2, 3);
        EXPECT_EQ(ParseTimeOfDay(QString::fromLatin1(c.text), t), c.ok) << c.text;
        EXPECT_EQ(t, c.ok ? c.time : QTime(1, 2, 3)) << c.text;
    }
}

// The date is required and the time is optional: "03/16/26 " means midnight, but " 09:00" is
// refused. Two-digit years fall into two centuries, 26 giving 2026 and 99 giving 1999.
TEST(EntryTimeText, DatesWithAndWithoutATime)
{
    const struct {
        const char *text;
        bool ok;
        QDateTime value;
    } cases[] = {
        {"03/16/26 09:00", true, QDateTime(QDate(2026, 3, 16), QTime(9, 0))},
        {"03/16/2026 9:00 PM", true, QDateTime(QDate(2026, 3, 16), QTime(21, 0))},
        {"03/16/26 ", true, QDateTime(QDate(2026, 3, 16), QTime(0, 0))},
        {"12/31/99 23:30:15", true, QDateTime(QDate(1999, 12, 31), QTime(23, 30, 15))},
        {"03/16/26 25:00", false, {}},
        {"32/13/98 09:00", false, {}},
        {" 09:00", false, {}},
        {"", false, {}},
    };
    for (const auto &c : cases) {
        hvdb::OleDate value;
        // The marker -1 must survive a refusal, so a caller keeps its previous value when the text
        // is bad.
        value.days = -1;
        EXPECT_EQ(ParseDateAndTime(QString::fromLatin1(c.text), value), c.ok) << c.text;
        if (c.ok)
            EXPECT_EQ(value.toDateTime(), c.value) << c.text;
        else
            EXPECT_EQ(value.days, -1) << c.text;
    }
}

// An empty or blank text counts as zero, not as an error. Amounts are kept to four decimals, so
// "0.00005" is rounded up to 0.0001. "inf" and "nan" are refused although common number parsers
// accept them.
TEST(EntryTimeText, AmountsReadOnlyWhenTheWholeTextIsANumber)
{
    const struct {
        const char *text;
        bool ok;
        double amount;
    } cases[] = {
        {"125.50", true, 125.5}, {" 12 ", true, 12.0}, {"-3.25", true, -3.25},
        {"", true, 0.0},         {"   ", true, 0.0},   {"0.00005", true, 0.0001},
        {"12,5x", false, 0.0},   {"abc", false, 0.0},  {"1.2.3", false, 0.0},
        {"inf", false, 0.0},     {"nan", false, 0.0},
    };
    for (const auto &c : cases) {
        // Starting from 7 tells a refused text, which leaves the 7, from one that was read as
        // zero.
        hvdb::Currency amount = hvdb::Currency::fromDouble(7);
        EXPECT_EQ(ParseAmount(QString::fromLatin1(c.text), amount), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(amount.toDouble(), c.ok ? c.amount : 7.0) << c.text;
    }
    // The shown form has two decimals, fewer than the four that are kept, so 0.0001 would not
    // survive being shown and read back.
    EXPECT_EQ(FormatAmount(hvdb::Currency::fromDouble(125.5)), "125.50");
    EXPECT_EQ(FormatAmount(hvdb::Currency::fromDouble(0)), "0.00");
}

// The shown forms must be readable by the parsers tested above. A two-digit "35" would come back
// as 1935, hence the four digits for 2035.
TEST(EntryTimeText, FormsOfTheDialogsInTheCLocale)
{
    const hvdb::OleDate value =
        hvdb::OleDate::fromDateTime(QDateTime(QDate(2026, 3, 16), QTime(16, 30, 5)));
    EXPECT_EQ(FormatEntryDate(value), "03/16/26");
    EXPECT_EQ(FormatEntryTime(value), "16:30");
    EXPECT_EQ(FormatTimeWithSeconds(value), "16:30:05");
    EXPECT_EQ(FormatDateTimeDefault(value), "03/16/26 16:30:05");
    // A date whose two-digit year would read back in another century keeps all its digits.
    EXPECT_EQ(FormatEntryDate(hvdb::OleDate::fromDate(QDate(2035, 6, 15))), "06/15/2035");
    // The null flag alone decides: the formatters give an empty text instead of the date that the
    // number of days would stand for.
    hvdb::OleDate null;
    null.null = true;
    EXPECT_EQ(FormatEntryDate(null), "");
    EXPECT_EQ(FormatEntryTime(null), "");
    EXPECT_EQ(FormatDateTimeDefault(null), "");
}

} // namespace
