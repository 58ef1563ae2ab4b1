/*
 * Checks the choice of a start and an end time at two levels. CSelectTimeState is tested alone
 * with tables of times, then CSelectTimeDlg is driven by real clicks and keys. The radio setting
 * decides which of the two times the hour, minute, duration and Now actions work on. The clock and
 * g_bTimeAsDecimal are shared by the whole program, so tests that change them have to put them
 * back or set them first.
 */
#include "core/TestSeam.h"
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/QtPrinters.h"
#include "ui/dialogs/SelectTimeDlg.h"
#include "ui/dialogs/SelectTimeState.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

using hvdb::OleDate;

// A time of March 2, 2026 ("09:00", "13:05:30") or of another day given as "d+1 00:30".
OleDate at(const char *text)
{
    QString s = QString::fromLatin1(text);
    int dayOffset = 0;
    if (s.startsWith(QLatin1String("d+"))) {
        // The offset is a single digit: "d+1 00:30" gives 1, and mid(4) skips the prefix and the
        // blank to leave "00:30".
        dayOffset = s.mid(2, 1).toInt();
        s = s.mid(4);
    } else if (s.startsWith(QLatin1String("d-"))) {
        dayOffset = -s.mid(2, 1).toInt();
        s = s.mid(4);
    }
    // The length picks the format: "09:00" has 5 characters, "13:05:30" has 8 and so carries
    // seconds.
    const QTime t =
        QTime::fromString(s, s.size() > 5 ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    return OleDate::fromDateTime(QDateTime(QDate(2026, 3, 2).addDays(dayOffset), t));
}

// Times are compared as text down to the second, which avoids comparing fractions of a day
// exactly. The date is included so that a result past midnight cannot pass for one on the same
// day.
QString show(const OleDate &d)
{
    return d.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

enum Action { Hour, Minute, Duration, Now };

TEST(SelectTimeArithmetic, MovesStartAndEndAsTheListsAndNowSay)
{
    struct Case {
        const char *name;
        const char *start;
        const char *end;
        int radio;
        Action action;
        int arg;         // hour, minute row, duration index
        const char *now; // for Now
        bool accepted;
        const char *newStart;
        const char *newEnd;
    };
    using S = CSelectTimeState;
    // Minute rows are five-minute steps, so row 11 is :55. Moving the start keeps the duration:
    // 09:00 to 11:00 moved to 23:00 ends at 01:00 the next day. Moving the end leaves the start
    // alone and is refused if it would fall before it: row 3 gives 10:15, before 10:20. Now as the
    // end is not refused; with a start of 16:00 and 1 h 30 m, 14:10 pulls the start back to 12:40.
    const Case cases[] = {
        {"stop hour before the start is refused", "10:00", "11:00", S::StopTime, Hour, 9, "", false,
         "10:00", "11:00"},
        {"stop hour equal to the start is taken", "10:00", "11:30", S::StopTime, Hour, 10, "", true,
         "10:00", "10:30"},
        {"stop hour keeps the end's minutes and seconds", "08:00", "09:20:15", S::StopTime, Hour,
         15, "", true, "08:00", "15:20:15"},
        {"start hour keeps the duration", "09:00", "10:30", S::StartTime, Hour, 13, "", true,
         "13:00", "14:30"},
        {"start hour late in the day runs past midnight", "09:00", "11:00", S::StartTime, Hour, 23,
         "", true, "23:00", "d+1 01:00"},
        {"start hour 0 is 12am", "09:15", "09:45", S::StartTime, Hour, 0, "", true, "00:15",
         "00:45"},
        {"stop minute before the start is refused", "10:20", "10:40", S::StopTime, Minute, 3, "",
         false, "10:20", "10:40"},
        {"stop minute sets five-minute steps", "10:20", "10:40", S::StopTime, Minute, 11, "", true,
         "10:20", "10:55"},
        {"start minute keeps the duration and seconds", "10:22:30", "10:52:30", S::StartTime,
         Minute, 1, "", true, "10:05:30", "10:35:30"},
        {"listed 2 1/2 hours from the start", "09:00", "09:10", S::StartTime, Duration, 16, "",
         true, "09:00", "11:30"},
        {"duration with stop radio moves the start", "09:00", "12:00", S::StopTime, Duration, 12,
         "", true, "10:45", "12:00"},
        {"5 hours across midnight", "22:00", "22:30", S::StartTime, Duration, 20, "", true, "22:00",
         "d+1 03:00"},
        {"now as start keeps the duration", "09:00", "09:40", S::StartTime, Now, 0, "14:10:05",
         true, "14:10:05", "14:50:05"},
        {"now as stop after the start", "09:00", "09:40", S::StopTime, Now, 0, "14:10", true,
         "09:00", "14:10"},
        {"now as stop before a future start moves the start", "16:00", "17:30", S::StopTime, Now, 0,
         "14:10", true, "12:40", "14:10"},
    };
    for (const Case &c : cases) {
        CSelectTimeState st(at(c.start), at(c.end));
        // Set before the action, because the action reads it to decide which time moves.
        st.m_nRadio = c.radio;
        // Only the hour and minute choices can be refused; for the other two this stays true, as
        // their rows expect.
        bool accepted = true;
        switch (c.action) {
        case Hour:
            accepted = st.ChooseHour(c.arg);
            break;
        case Minute:
            accepted = st.ChooseMinute(c.arg);
            break;
        case Duration:
            st.ChooseDuration(c.arg);
            break;
        case Now:
            // The now text is parsed here alone, so the other rows can leave it empty.
            st.ChooseNow(at(c.now));
            break;
        }
        EXPECT_EQ(accepted, c.accepted) << c.name;
        // Refused rows list their old times as the new ones, so these lines also prove that a
        // refusal changes nothing.
        EXPECT_EQ(show(st.Start()), show(at(c.newStart))) << c.name;
        EXPECT_EQ(show(st.End()), show(at(c.newEnd))) << c.name;
    }
}

TEST(SelectTimeArithmetic, ListRowsFollowTheRadio)
{
    CSelectTimeState st(at("07:25"), at("16:59"));
    // Rows come from the start at first and from the end once the radio changes. Minutes round
    // down to a row: 25 / 5 is 5, and 59 falls in row 11, the one for :55.
    EXPECT_EQ(st.HourIndex(), 7);
    EXPECT_EQ(st.MinuteIndex(), 5);
    st.m_nRadio = CSelectTimeState::StopTime;
    EXPECT_EQ(st.HourIndex(), 16);
    EXPECT_EQ(st.MinuteIndex(), 11);
}

TEST(SelectTimeArithmetic, DurationTextIsInWholeMinutes)
{
    struct Case {
        int seconds;
        const char *text;
    };
    // Minutes are cut, not rounded, so 59 min 50 s reads "59 minutes". At 59 min 57 s the text is
    // "1 hour", as 3 s is about 0.0008 hours. At 1 h 44 min 50 s the gap to 1 3/4 hours is 10 s,
    // about 0.0028 hours, too much for the allowance, so the "h m" form is used.
    const Case cases[] = {
        {0, "0 minutes"},
        {30 * 60, "30 minutes"},
        {59 * 60 + 50, "59 minutes"},
        {59 * 60 + 57, "1 hour"}, // within the 0.001-hour allowance
        {3600, "1 hour"},
        {2 * 3600, "2 hours"},
        {3600 + 15 * 60, "1 1/4 hours"},
        {2 * 3600 + 30 * 60, "2 1/2 hours"},
        {3600 + 45 * 60, "1 3/4 hours"},
        {3600 + 44 * 60 + 50, "1 h 44 m"},
        {3 * 3600 + 7 * 60, "3 h 7 m"},
        {25 * 3600, "25 hours"},
    };
    for (const Case &c : cases) {
        // OleDate counts in days, so seconds are divided by 86400; 3600 s adds 1/24 of a day.
        CSelectTimeState st(at("08:00"), OleDate{at("08:00").days + c.seconds / 86400.0, false});
        EXPECT_EQ(st.DurationText(false), QString::fromLatin1(c.text)) << c.seconds;
    }
    CSelectTimeState st(at("08:00"), at("09:45"));
    // With true the same kind of span is written as decimal hours: 1 h 45 min is 1.75.
    EXPECT_EQ(st.DurationText(true), QStringLiteral("1.75 h"));
}

TEST(SelectTimeArithmetic, ListTexts)
{
    const QStringList hours = CSelectTimeState::HourTexts();
    ASSERT_EQ(hours.size(), 24);
    // Midnight and noon carry the am or pm mark; row 23 shows the bare number 23 - 12 = 11.
    EXPECT_EQ(hours[0], QStringLiteral("12am"));
    EXPECT_EQ(hours[1], QStringLiteral("1"));
    EXPECT_EQ(hours[12], QStringLiteral("12pm"));
    EXPECT_EQ(hours[23], QStringLiteral("11"));
    const QStringList minutes = CSelectTimeState::MinuteTexts();
    ASSERT_EQ(minutes.size(), 12);
    EXPECT_EQ(minutes[0], QStringLiteral("00"));
    EXPECT_EQ(minutes[1], QStringLiteral("05"));
    EXPECT_EQ(minutes[11], QStringLiteral("55"));
    const QStringList durations = CSelectTimeState::DurationTexts();
    // A row's index is what ChooseDuration receives, so a changed order or step here would also
    // change the table results for rows 12, 16 and 20. The steps are not even: row 11 is 1 hour
    // and row 12 is a quarter of an hour more.
    ASSERT_EQ(durations.size(), 21);
    EXPECT_EQ(durations.first(), QStringLiteral("5 minutes"));
    EXPECT_EQ(durations[11], QStringLiteral("1 hour"));
    EXPECT_EQ(durations[12], QStringLiteral("1 1/4 hours"));
    EXPECT_EQ(durations[16], QStringLiteral("2 1/2 hours"));
    EXPECT_EQ(durations.last(), QStringLiteral("5 hours"));
}

// Shows the dialog without blocking, with 09:00 to 10:30 and a clock fixed at 14:10, so each test
// can click and check step by step.
class SelectTimeDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The flag changes how durations are written, so it is set before the dialog fills its
        // controls. The times below must also be in place before show().
        g_bTimeAsDecimal = false;
        dlg.m_dtStart = at("09:00");
        dlg.m_dtEnd = at("10:30");
        // SetClock hands back the clock it replaces, which TearDown installs again so that later
        // tests do not see 14:10.
        m_previousClock = TestSeam::SetClock([] { return at("14:10"); });
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
    void TearDown() override { TestSeam::SetClock(std::move(m_previousClock)); }

    QString text(int id) { return dlg.GetDlgItemText(id); }
    // Expected times go through the program's own formatter, so the tests hold whatever time
    // format it uses.
    QString timeText(const char *t)
    {
        QString s;
        return FormatTimeOfDay(at(t), s);
    }
    QListWidget *list(int id) { return dlg.DlgItem<QListWidget>(id); }
    void clickRow(int id, int row)
    {
        QListWidget *l = list(id);
        // A row outside the visible part cannot be clicked, so it is scrolled into view first.
        // visualItemRect is in viewport coordinates, which is why the click goes to the viewport
        // and not to the list.
        l->scrollToItem(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                          l->visualItemRect(l->item(row)).center());
    }

    CSelectTimeDlg dlg;
    TestSeam::Clock m_previousClock;
};

TEST_F(SelectTimeDialog, OpensWithTheTimesTheListsAndTheDuration)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Time"));
    EXPECT_EQ(text(IDC_START_TIME), timeText("09:00"));
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("10:30"));
    EXPECT_TRUE(dlg.DlgItem<QLineEdit>(IDC_START_TIME)->isReadOnly());
    EXPECT_TRUE(dlg.DlgItem<QLineEdit>(IDC_STOP_TIME)->isReadOnly());
    EXPECT_EQ(text(IDC_DURATION), QStringLiteral("1 1/2 hours"));
    EXPECT_EQ(dlg.DlgItem<QComboBox>(IDC_DURATION)->count(), 21);
    EXPECT_TRUE(dlg.DlgItem<QRadioButton>(IDC_START_TIME_RADIO)->isChecked());
    EXPECT_EQ(list(IDC_HOURS)->count(), 24);
    EXPECT_EQ(list(IDC_MINUTES)->count(), 12);
    // The start radio is checked on opening, so the lists show 09:00: hour row 9, minute row 0.
    EXPECT_EQ(list(IDC_HOURS)->currentRow(), 9);
    EXPECT_EQ(list(IDC_MINUTES)->currentRow(), 0);
}

TEST_F(SelectTimeDialog, ClickingAnHourMovesTheEntryAndOkReturnsIt)
{
    // The start radio is active, so both times move and the 1 h 30 m between them stays: 13:00 to
    // 14:30, then row 3 adds 15 minutes to each.
    clickRow(IDC_HOURS, 13);
    EXPECT_EQ(text(IDC_START_TIME), timeText("13:00"));
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("14:30"));
    clickRow(IDC_MINUTES, 3);
    EXPECT_EQ(text(IDC_START_TIME), timeText("13:15"));
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("14:45"));
    QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(show(dlg.m_dtStart), show(at("13:15")));
    EXPECT_EQ(show(dlg.m_dtEnd), show(at("14:45")));
}

TEST_F(SelectTimeDialog, StopRadioRefusesAnEndBeforeTheStart)
{
    QTest::mouseClick(dlg.GetDlgItem(IDC_STOP_TIME_RADIO), Qt::LeftButton);
    EXPECT_EQ(list(IDC_HOURS)->currentRow(), 10) << "the lists show the end after the radio change";
    // The end is 10:30, and 30 / 5 is row 6.
    EXPECT_EQ(list(IDC_MINUTES)->currentRow(), 6);
    // Hour 8 would make the end 08:30, before the 09:00 start. The state refuses, and the dialog
    // has to undo the selection the click made in the list.
    clickRow(IDC_HOURS, 8);
    EXPECT_EQ(list(IDC_HOURS)->currentRow(), 10) << "back to the end's hour";
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("10:30"));
    clickRow(IDC_HOURS, 12);
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("12:30"));
    EXPECT_EQ(text(IDC_DURATION), QStringLiteral("3 1/2 hours"));
}

TEST_F(SelectTimeDialog, ChoosingADurationAndNow)
{
    QComboBox *combo = dlg.DlgItem<QComboBox>(IDC_DURATION);
    combo->setFocus();
    combo->showPopup();
    // Lets the event loop show and lay out the popup before the row's position is used for a
    // click.
    QTest::qWait(10);
    // Choose "2 1/2 hours" as a user would, through the popup's list.
    QAbstractItemView *view = combo->view();
    const QModelIndex index = view->model()->index(16, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    // Gives the choice and the closing of the popup time to be processed before the texts are
    // read.
    QTest::qWait(10);
    EXPECT_EQ(text(IDC_DURATION), QStringLiteral("2 1/2 hours"));
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("11:30"));

    QTest::mouseClick(dlg.GetDlgItem(IDC_NOW), Qt::LeftButton);
    // Now takes the fixture's 14:10 as the start and keeps the 2 h 30 m just chosen, so the end is
    // 16:40.
    EXPECT_EQ(text(IDC_START_TIME), timeText("14:10"));
    EXPECT_EQ(text(IDC_STOP_TIME), timeText("16:40"));
    EXPECT_EQ(text(IDC_DURATION), QStringLiteral("2 1/2 hours"));
}

TEST_F(SelectTimeDialog, CancelLeavesTheCallersTimes)
{
    clickRow(IDC_HOURS, 15);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.result(), IDCANCEL);
    // The click moved the times inside the dialog, but m_dtStart and m_dtEnd take the new values
    // only on OK.
    EXPECT_EQ(show(dlg.m_dtStart), show(at("09:00")));
    EXPECT_EQ(show(dlg.m_dtEnd), show(at("10:30")));
}

TEST(SelectTimeDialogModal, DecimalHoursAndModalRun)
{
    // Set before the dialog runs, so the duration box is filled with decimal hours: 08:00 to 09:45
    // is 1.75.
    g_bTimeAsDecimal = true;
    CSelectTimeDlg dlg;
    dlg.m_dtStart = at("08:00");
    dlg.m_dtEnd = at("09:45");
    hvuitest::OnNextModal([](QWidget *w) {
        EXPECT_EQ(qobject_cast<QComboBox *>(hvuitest::FindControl(w, IDC_DURATION))->currentText(),
                  QStringLiteral("1.75 h"));
        hvuitest::Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The EXPECT checks above do not leave the test when they fail, so this reset still runs after
    // a mismatch.
    g_bTimeAsDecimal = false;
}

} // namespace
