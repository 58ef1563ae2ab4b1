// The date drop-down: the month calendar's days, keys, mouse, month and year boxes and limits,
// and the date's round trip through the locale's short date form.

#include "desktop_controls/ControlsFixture.h"

#include "resources/ControlIds.h"
#include "ui/controls/CalendarCtrl.h"
#include "ui/controls/CalendarDlg.h"
#include "ui/controls/DateComboBox.h"

#include "core/DateHelpers.h"
#include "core/ShortDate.h"
#include "core/TestSeam.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalSpy>

namespace {

using controlstest::HostDialog;

const QDate kToday(2024, 5, 10);

class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_clock = TestSeam::SetClock([] { return hvdb::OleDate::fromDate(kToday); });
        combo = m_host.add(new CDateComboBox(1012));
        other = m_host.add(new QLineEdit);
        controlstest::showActive(&m_host);
    }
    void TearDown() override
    {
        QApplication::closeAllWindows();
        TestSeam::SetClock(m_clock);
    }
    // Opens the calendar on a text; the first notification (the date read) is delivered.
    CCalendarCtrl *open(const QString &text)
    {
        combo->setEditText(text);
        combo->setFocus();
        combo->showPopup();
        QApplication::processEvents();
        m_popup = combo->Popup();
        if (!m_popup)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_popup));
        QApplication::processEvents();
        return m_popup->Calendar();
    }
    void key(Qt::Key k, const QString &text = QString())
    {
        QTest::keyClick(m_popup->Calendar(), k, Qt::NoModifier);
        Q_UNUSED(text);
        QApplication::processEvents(); // the posted notification
    }
    QString shown() const { return combo->currentText(); }
    QStringList years(CCalendarCtrl *cal)
    {
        QStringList y;
        for (int i = 0; i < cal->YearBox()->count(); ++i)
            y << cal->YearBox()->itemText(i);
        return y;
    }

    HostDialog m_host;
    CDateComboBox *combo = nullptr;
    QLineEdit *other = nullptr;
    QPointer<CCalendarDlg> m_popup;
    TestSeam::Clock m_clock;
};

TEST(ShortDate, RoundTripsThroughTheLocalesShortDate)
{
    // The C locale's "%x" is month/day/two-digit year; years that would not read back as
    // themselves keep all their digits.
    const struct {
        QDate date;
        const char *text;
    } cases[] = {
        {QDate(1998, 3, 15), "03/15/98"},    {QDate(2000, 1, 1), "01/01/00"},
        {QDate(2024, 2, 29), "02/29/24"},    {QDate(2029, 12, 31), "12/31/29"},
        {QDate(1930, 1, 1), "01/01/30"},     {QDate(1929, 12, 31), "12/31/1929"},
        {QDate(2035, 6, 15), "06/15/2035"},  {QDate(100, 1, 1), "01/01/100"},
        {QDate(9999, 12, 31), "12/31/9999"},
    };
    for (const auto &c : cases) {
        const QString text = FormatShortDate(c.date);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        QDate back;
        ASSERT_TRUE(ParseDateOnly(text, back)) << c.text;
        EXPECT_EQ(back, c.date) << c.text;
    }
    EXPECT_EQ(FormatShortDate(QDate()), QString());
}

TEST(CalendarDays, FillSixWeeksSundayFirstWithTheNeighbouringMonths)
{
    const struct {
        QDate date;
        int first;      // cell of the 1st
        short cells[3]; // cells 0, first + days - 1 (the last day), 41
    } cases[] = {
        {QDate(1998, 3, 15), 0, {1, 31, 11}},  // starts on a Sunday: first row 1 to 7
        {QDate(2025, 2, 1), 6, {26, 28, 8}},   // starts on a Saturday
        {QDate(1900, 2, 10), 4, {28, 28, 10}}, // 1900: no leap year
        {QDate(2000, 2, 10), 2, {30, 29, 11}}, // 2000: a leap year
        {QDate(100, 1, 1), 5, {27, 31, 6}},
    };
    for (const auto &c : cases) {
        CCalendarCtrl cal(IDC_CALENDAR);
        cal.SetDate(c.date);
        const int days = c.date.daysInMonth();
        EXPECT_EQ(cal.FirstCell(), c.first) << qPrintable(c.date.toString());
        EXPECT_EQ(cal.DayNumbers()[0], c.cells[0]) << qPrintable(c.date.toString());
        EXPECT_EQ(cal.DayNumbers()[c.first + days - 1], c.cells[1]);
        EXPECT_EQ(cal.DayNumbers()[41], c.cells[2]) << qPrintable(c.date.toString());
        for (int d = 1; d <= days; ++d)
            EXPECT_EQ(cal.DayNumbers()[c.first + d - 1], d);
    }
}

TEST_F(CalendarTest, OpensOnTheBoxsDateAndEveryKeyWritesAtOnce)
{
    CCalendarCtrl *cal = open(QStringLiteral("3/15/1998"));
    ASSERT_TRUE(cal);
    EXPECT_EQ(cal->GetDate(), QDate(1998, 3, 15));
    EXPECT_EQ(cal->MonthBox()->currentText(), QStringLiteral("March"));
    EXPECT_EQ(cal->YearBox()->currentText(), QStringLiteral("1998"));
    EXPECT_EQ(shown(), QStringLiteral("03/15/98")); // rewritten in the short form
    EXPECT_TRUE(cal->hasFocus());
    const struct {
        Qt::Key key;
        const char *text;
    } steps[] = {
        {Qt::Key_Down, "03/22/98"}, {Qt::Key_Up, "03/15/98"},   {Qt::Key_Up, "03/08/98"},
        {Qt::Key_Up, "03/01/98"},   {Qt::Key_Left, "02/28/98"}, {Qt::Key_Right, "03/01/98"},
        {Qt::Key_Up, "02/22/98"},
    };
    for (const auto &s : steps) {
        key(s.key);
        EXPECT_EQ(shown(), QString::fromLatin1(s.text));
    }
    // Across the year, both ways.
    cal->SetDate(QDate(2000, 1, 1));
    key(Qt::Key_Left);
    EXPECT_EQ(cal->GetDate(), QDate(1999, 12, 31));
    key(Qt::Key_Down);
    EXPECT_EQ(cal->GetDate(), QDate(2000, 1, 7));
    // Any other key writes the date again, over what the box holds.
    combo->setEditText(QStringLiteral("typed"));
    key(Qt::Key_A);
    EXPECT_EQ(shown(), QStringLiteral("01/07/00"));
    key(Qt::Key_Shift);
    EXPECT_EQ(shown(), QStringLiteral("01/07/00"));
}

TEST_F(CalendarTest, ANoDateTextOpensOnTodayAndWritesNothingUntilAKey)
{
    CCalendarCtrl *cal = open(QStringLiteral("soon"));
    ASSERT_TRUE(cal);
    EXPECT_EQ(cal->GetDate(), kToday);
    EXPECT_EQ(shown(), QStringLiteral("soon"));
    // The year box: today's year - 1 to + 8.
    EXPECT_EQ(years(cal),
              (QStringList{"2023", "2024", "2025", "2026", "2027", "2028", "2029", "2030", "2031",
                           "2032"}));
    key(Qt::Key_Right);
    EXPECT_EQ(shown(), QStringLiteral("05/11/24"));
    // Moving to another year adds it, in order.
    cal->SetDate(QDate(1998, 7, 4));
    EXPECT_EQ(years(cal).first(), QStringLiteral("1998"));
    EXPECT_EQ(cal->YearBox()->currentText(), QStringLiteral("1998"));
    cal->SetDate(QDate(2040, 7, 4));
    EXPECT_EQ(years(cal).last(), QStringLiteral("2040"));
    EXPECT_EQ(years(cal).size(), 12);
}

TEST_F(CalendarTest, MonthAndYearBoxesKeepTheDayOrMoveItToTheMonthsLastDay)
{
    CCalendarCtrl *cal = open(QStringLiteral("1/31/2001"));
    ASSERT_TRUE(cal);
    // The month box with the keyboard, as the user chooses in it.
    cal->MonthBox()->setFocus();
    QTest::keyClick(cal->MonthBox(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cal->GetDate(), QDate(2001, 2, 28));
    EXPECT_EQ(shown(), QStringLiteral("02/28/01"));
    QTest::keyClick(cal->MonthBox(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cal->GetDate(), QDate(2001, 3, 28)); // the day stays where it was moved
    // 29 February of a leap year, then another year.
    cal->SetDate(QDate(2000, 2, 29));
    cal->YearBox()->setFocus();
    QTest::keyClick(cal->YearBox(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cal->GetDate(), QDate(2001, 2, 28));
    EXPECT_EQ(shown(), QStringLiteral("02/28/01"));
    EXPECT_EQ(cal->YearBox()->currentText(), QStringLiteral("2001"));
}

TEST_F(CalendarTest, DatesStopAtTheLimitsWithABeep)
{
    CCalendarCtrl *cal = open(QStringLiteral("1/1/100"));
    ASSERT_TRUE(cal);
    EXPECT_EQ(cal->GetDate(), QDate(100, 1, 1));
    QSignalSpy beeps(cal, &CCalendarCtrl::beeped);
    key(Qt::Key_Left);
    EXPECT_EQ(cal->GetDate(), QDate(100, 1, 1));
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_EQ(shown(), QStringLiteral("01/01/100"));
    key(Qt::Key_Up);
    EXPECT_EQ(beeps.count(), 2);
    cal->SetDate(QDate(9999, 12, 31));
    key(Qt::Key_Down);
    EXPECT_EQ(cal->GetDate(), QDate(9999, 12, 31));
    EXPECT_EQ(beeps.count(), 3);
    EXPECT_EQ(shown(), QStringLiteral("12/31/9999"));
    // A grey day before the minimum, in January of the year 100.
    cal->SetDate(QDate(100, 1, 15));
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(0).center());
    EXPECT_EQ(cal->GetDate(), QDate(100, 1, 1));
    EXPECT_EQ(beeps.count(), 4);
}

TEST_F(CalendarTest, TheMouseChoosesDaysAndGreyDaysMoveToTheirMonth)
{
    CCalendarCtrl *cal = open(QStringLiteral("1/15/1999"));
    ASSERT_TRUE(cal);
    QSignalSpy changes(cal, &CCalendarCtrl::dateChanged);
    // January 1999 starts on a Friday: cell 0 is 27 December 1998.
    ASSERT_EQ(cal->FirstCell(), 5);
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(0).center());
    QApplication::processEvents();
    EXPECT_EQ(cal->GetDate(), QDate(1998, 12, 27));
    EXPECT_EQ(shown(), QStringLiteral("12/27/98"));
    // December 1998: the last cells are January 1999.
    const short last = cal->DayNumbers()[41];
    EXPECT_EQ(last, 9);
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(41).center());
    EXPECT_EQ(cal->GetDate(), QDate(1999, 1, last));
    // A day of the month; the selected day again does nothing.
    const int tenth = cal->FirstCell() + 9;
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(tenth).center());
    EXPECT_EQ(cal->GetDate(), QDate(1999, 1, 10));
    const int before = int(changes.count());
    QTest::mouseClick(cal, Qt::LeftButton, {}, cal->CellRect(tenth).center());
    EXPECT_EQ(changes.count(), before);
    // The right button has no action.
    QTest::mouseClick(cal, Qt::RightButton, {}, cal->CellRect(tenth + 1).center());
    EXPECT_EQ(cal->GetDate(), QDate(1999, 1, 10));
}

TEST_F(CalendarTest, ADoubleClickOrEnterWritesAndClosesAClickOutsideOnlyCloses)
{
    CCalendarCtrl *cal = open(QStringLiteral("6/1/2024"));
    ASSERT_TRUE(cal);
    const QPoint day5 = cal->CellRect(cal->FirstCell() + 4).center();
    QTest::mouseClick(cal, Qt::LeftButton, {}, day5);
    QTest::mouseDClick(cal, Qt::LeftButton, {}, day5);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(shown(), QStringLiteral("06/05/24"));
    EXPECT_FALSE(m_popup);

    cal = open(QStringLiteral("6/1/2024"));
    ASSERT_TRUE(cal);
    key(Qt::Key_Right);
    QTest::keyClick(cal, Qt::Key_Return);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_popup);
    EXPECT_EQ(shown(), QStringLiteral("06/02/24"));

    cal = open(QStringLiteral("6/1/2024"));
    ASSERT_TRUE(cal);
    ASSERT_FALSE(m_popup->geometry().contains(m_host.mapToGlobal(QPoint(1, 1))));
    QTest::mouseClick(m_host.windowHandle(), Qt::LeftButton, {}, QPoint(1, 1));
    QApplication::processEvents();
    EXPECT_FALSE(m_popup);
    EXPECT_EQ(shown(), QStringLiteral("06/01/24"));
}

TEST_F(CalendarTest, TheBoxReadsAndWritesDatesInTheShortForm)
{
    combo->SetDate(QDate(2035, 6, 15));
    EXPECT_EQ(shown(), QStringLiteral("06/15/2035"));
    QDate date;
    ASSERT_TRUE(combo->GetDate(date));
    EXPECT_EQ(date, QDate(2035, 6, 15));
    combo->setEditText(QStringLiteral("no date"));
    EXPECT_FALSE(combo->GetDate(date));
    EXPECT_EQ(date, QDate(2035, 6, 15));
}

} // namespace
