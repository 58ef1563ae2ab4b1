// The time entry dialog's timer (On, Off, the one-second tick, the timer alert), the duration
// list, the select-time button and the fields' focus changes.
#include "desktop_entry/TimeEntryDlgFixture.h"

#include "ui/dialogs/SelectTimeDlg.h"

#include "core/EntryTimeText.h"
#include "core/TimerAlert.h"

namespace entrytest {
namespace {

using TimeEntryTimerTest = TimeEntryDlgTest;

// The running state as the dialog shows it.
void expectRunningState(const CTimeEntryDlg &dlg, bool running)
{
    // Flag, tick timer and controls are checked together, so a start or stop that reaches only
    // some of them fails. isHidden() reads a widget's own hide flag, so the checks hold even when
    // the dialog itself is not on screen, where isVisible() would be false throughout.
    EXPECT_EQ(dlg.IsTimerRunning(), running);
    EXPECT_EQ(dlg.RunningTimer().isActive(), running);
    EXPECT_EQ(dlg.GetDlgItem(IDC_RUNNING_TIME)->isHidden(), !running);
    EXPECT_EQ(dlg.GetDlgItem(IDC_END_TIME_EDIT)->isHidden(), running);
    EXPECT_EQ(dlg.GetDlgItem(IDC_SELECT_TIME)->isHidden(), running);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_TIME_LABEL), running ? "Timing:" : "Time:");
    EXPECT_EQ(qobject_cast<QAbstractButton *>(dlg.GetDlgItem(IDC_TIMER_ON))->isChecked(), running);
}

TEST_F(TimeEntryTimerTest, OnSavesTheFieldsFirstAndTheTimerRunsOnAfterCancel)
{
    const hvdb::OleDate today = hvdb::OleDate::fromDate(QDate::currentDate());
    const std::int32_t id = addTime(today, today);
    auto dlg = open(id);
    set(*dlg, IDC_REFERENCE, QStringLiteral("support call"));
    click(*dlg, IDC_TIMER_ON);

    EXPECT_EQ(m_alerts, 0); // an entry without time starts without the question
    expectRunningState(*dlg, true);
    EXPECT_EQ(dlg->RunningTimer().interval(), 1000);
    EXPECT_EQ(timeField(id, "Reference").toString(), "support call");
    EXPECT_TRUE(timeField(id, "TimerOn").toBool());
    EXPECT_TRUE(isNow(timeField(id, "StartTime")));
    EXPECT_EQ(text(*dlg, IDC_START_TIME_EDIT),
              FormatEntryTime(timeField(id, "StartTime").toDate()));

    set(*dlg, IDC_REFERENCE, QStringLiteral("not saved"));
    // Cancel drops only what was typed after the start. The dialog's own tick timer ends with it,
    // but TimerOn stays set in the database, so the entry goes on running without a dialog.
    click(*dlg, IDCANCEL);
    EXPECT_EQ(ended(*dlg), IDCANCEL);
    EXPECT_FALSE(dlg->RunningTimer().isActive());
    EXPECT_TRUE(timeField(id, "TimerOn").toBool());
    EXPECT_EQ(timeField(id, "Reference").toString(), "support call");
}

TEST_F(TimeEntryTimerTest, TheTimerAlertDecidesHowAnEntryWithTimeStarts)
{
    const hvdb::OleDate start = dateTime(2026, 3, 16, 9, 0);
    {
        // The answer has to be in place before the click, because the alert comes up and is
        // answered within it. In each block the entry holds 30 minutes, which is what makes On
        // ask.
        m_alertAnswer = kTimerAlertAddToTime;
        const std::int32_t id = addTime(start, dateTime(2026, 3, 16, 9, 30));
        auto dlg = open(id);
        click(*dlg, IDC_TIMER_ON);
        EXPECT_EQ(m_alerts, 1);
        expectRunningState(*dlg, true);
        // The 30 minutes already counted lie before now.
        EXPECT_NEAR(minutesBetween(timeField(id, "StartTime").toDate(), hvdb::OleDate::now()), 30,
                    0.1);
        // Adding to the time keeps the same entry and moves its start instead: with 30 minutes
        // counted and the clock at 14:00, the start becomes 13:30.
        EXPECT_EQ(dlg->ShownTimeId(), id);
    }
    {
        m_alertAnswer = IDCANCEL;
        const std::int32_t id = addTime(start, dateTime(2026, 3, 16, 9, 30));
        auto dlg = open(id);
        set(*dlg, IDC_REFERENCE, QStringLiteral("saved anyway"));
        click(*dlg, IDC_TIMER_ON);
        // Nothing runs and the radio goes back; the save before the question stays.
        expectRunningState(*dlg, false);
        EXPECT_TRUE(checked(*dlg, IDC_TIMER_OFF));
        EXPECT_FALSE(timeField(id, "TimerOn").toBool());
        EXPECT_EQ(timeField(id, "Reference").toString(), "saved anyway");
    }
    {
        m_alertAnswer = kTimerAlertCreateNewEntry;
        const std::int32_t id = addTime(start, dateTime(2026, 3, 16, 9, 30));
        auto dlg = open(id);
        click(*dlg, IDC_TIMER_ON);
        expectRunningState(*dlg, true);
        // The dialog goes on with the new entry; the old one stopped.
        const std::int32_t copy = dlg->ShownTimeId();
        EXPECT_NE(copy, id);
        EXPECT_FALSE(timeField(id, "TimerOn").toBool());
        EXPECT_TRUE(timeField(copy, "TimerOn").toBool());
        click(*dlg, IDOK);
        EXPECT_EQ(ended(*dlg), IDOK);
        EXPECT_EQ(timeField(copy, "Reference").toString(), "Kick-off");
    }
}

TEST_F(TimeEntryTimerTest, ARunningEntryShowsItsTimerAtOnceAndTheTickMovesTheEnd)
{
    const hvdb::OleDate start = dateTime(2026, 3, 16, 9, 0);
    // TimerOn is written straight into the row, so the dialog meets an entry that was already
    // running before it opened.
    const std::int32_t id = addTime(start, start, {{"TimerOn", true}});
    // Times whose fractions of a day a double holds exactly, so that the quarter forms show.
    setClock(dateTime(2026, 3, 16, 10, 30));
    // The clock is set before opening because the first display is computed then: 9:00 to 10:30
    // gives one and a half hours, with no tick yet.
    auto dlg = open(id);
    expectRunningState(*dlg, true);
    EXPECT_EQ(text(*dlg, IDC_RUNNING_TIME), "03/16/26 10:30:00");
    EXPECT_EQ(text(*dlg, IDC_DURATION_LIST), "1 1/2 hours");
    // Opening shows the current time but leaves the end itself at 9:00. This must hold before the
    // wait, or the wait could not show that a tick moved it.
    ASSERT_EQ(dlg->EndTime(), start);

    // The one-second timer: the end follows the clock.
    const hvdb::OleDate later = dateTime(2026, 3, 16, 11, 15);
    setClock(later);
    // qWaitFor runs the event loop, which the timer needs to fire. 2500 ms leaves room for two
    // ticks of 1000 ms, and the set clock stands still, so the end matches exactly whichever tick
    // moves it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dlg->EndTime() == later; }, 2500));
    EXPECT_EQ(text(*dlg, IDC_RUNNING_TIME), "03/16/26 11:15:00");
    EXPECT_EQ(text(*dlg, IDC_DURATION_LIST), "2 1/4 hours");

    // OK keeps the timer running and stores the last tick as the end.
    click(*dlg, IDOK);
    EXPECT_EQ(ended(*dlg), IDOK);
    EXPECT_TRUE(timeField(id, "TimerOn").toBool());
    EXPECT_EQ(timeField(id, "EndTime").toDate(), later);
}

TEST_F(TimeEntryTimerTest, OffStopsTheTimerAtOnce)
{
    const hvdb::OleDate start = dateTime(2026, 3, 16, 9, 0);
    const std::int32_t id = addTime(start, start, {{"TimerOn", true}});
    const long auxRows = count(QStringLiteral("tblTimeAux"));
    const hvdb::OleDate tick = dateTime(2026, 3, 16, 9, 40, 7);
    setClock(tick);
    auto dlg = open(id);
    // Calling the tick directly puts the end at 09:40:07 without waiting a second for the timer.
    // Off keeps this last tick as the end.
    dlg->OnTimerTick();
    click(*dlg, IDC_TIMER_OFF);

    expectRunningState(*dlg, false);
    EXPECT_TRUE(checked(*dlg, IDC_TIMER_OFF));
    EXPECT_FALSE(timeField(id, "TimerOn").toBool());
    EXPECT_EQ(count(QStringLiteral("tblTimeAux")), auxRows + 1);
    // The stop time lives in the added row, reached through the entry's TimeAuxId. The "Last
    // Timer" label must show this same value.
    const hvdb::Value stopped =
        value(QStringLiteral("SELECT TimerLastStoppedAt FROM tblTimeAux WHERE TimeAuxId=%1;")
                  .arg(timeField(id, "TimeAuxId").toLong()));
    EXPECT_TRUE(isNow(stopped));
    EXPECT_EQ(text(*dlg, IDC_LAST_TIMER),
              QStringLiteral("Last Timer: ") + FormatDateTimeDefault(stopped.toDate()));
    // The end edit shows the last tick with its seconds, and OK stores it.
    EXPECT_EQ(text(*dlg, IDC_END_TIME_EDIT), "09:40:07");
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    // Compared to the second: an end cut to the 09:40 of the usual hour and minute display would
    // fail here.
    EXPECT_EQ(timeField(id, "EndTime").toDate(), tick);
    EXPECT_FALSE(timeField(id, "TimerOn").toBool());
}

TEST_F(TimeEntryTimerTest, AListedDurationMovesTheEndOrWhileRunningTheStart)
{
    const hvdb::OleDate start = dateTime(2026, 3, 16, 9, 0);
    // A position in the duration list, not a number of minutes, so it changes if items are put in
    // before it.
    const int kIndexOf75Minutes = 12;
    {
        const std::int32_t id = addTime(start, dateTime(2026, 3, 16, 9, 20));
        auto dlg = open(id);
        auto *list = dlg->DlgItem<QComboBox>(IDC_DURATION_LIST);
        // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so
        // the test sends it by hand. Without it the dialog would not hear of a choice.
        list->setCurrentIndex(kIndexOf75Minutes);
        emit list->activated(kIndexOf75Minutes);
        EXPECT_EQ(text(*dlg, IDC_END_TIME_EDIT), "10:15");
        EXPECT_EQ(text(*dlg, IDC_START_TIME_EDIT), "09:00");
        // 10:15 is no exact fraction of a day: the minutes come out a hair off 15.
        EXPECT_EQ(text(*dlg, IDC_DURATION_LIST), "1 h 15.0 m");
        click(*dlg, IDOK);
        EXPECT_NEAR(minutesBetween(start, timeField(id, "EndTime").toDate()), 75, 1e-6);
    }
    {
        const std::int32_t id = addTime(start, start, {{"TimerOn", true}});
        setClock(dateTime(2026, 3, 17, 0, 30));
        auto dlg = open(id);
        // The tick has to come before the choice: while the timer runs the duration is counted
        // back from the last tick, here 00:30 on the 17th.
        dlg->OnTimerTick();
        auto *list = dlg->DlgItem<QComboBox>(IDC_DURATION_LIST);
        list->setCurrentIndex(kIndexOf75Minutes);
        emit list->activated(kIndexOf75Minutes);
        // 75 minutes before the last tick: on the day before.
        EXPECT_EQ(text(*dlg, IDC_START_TIME_EDIT), "23:15");
        EXPECT_EQ(text(*dlg, IDC_ENTRY_DATE), "03/16/26");
        EXPECT_EQ(dlg->StartTime(), dateTime(2026, 3, 16, 23, 15));
    }
}

TEST_F(TimeEntryTimerTest, LeavingTheTimeAndDateFieldsRecomputesOrComplains)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    // Qt gives the keyboard focus only in an active window, and the recomputing under test hangs
    // on a field losing it.
    showActive(dlg.get());
    QWidget *start = dlg->GetDlgItem(IDC_START_TIME_EDIT);
    start->setFocus();
    type(start, QStringLiteral("08:00"));
    lookup(*dlg, IDC_CLIENT_NAME)->setFocus();
    EXPECT_EQ(text(*dlg, IDC_DURATION_LIST), "2 hours");
    EXPECT_EQ(m_boxes.count(), 0u);

    start->setFocus();
    type(start, QStringLiteral("8 o'clock"));
    lookup(*dlg, IDC_CLIENT_NAME)->setFocus();
    ASSERT_EQ(m_boxes.count(), 1u);
    EXPECT_EQ(m_boxes.lastText(), LoadString(IDS_BAD_DATE_OR_TIME));
    type(start, QStringLiteral("08:00"));

    // A new date moves the end with the start.
    QWidget *date = dlg->GetDlgItem(IDC_ENTRY_DATE);
    date->setFocus();
    type(date, QStringLiteral("03/20/26"));
    lookup(*dlg, IDC_CLIENT_NAME)->setFocus();
    EXPECT_EQ(dlg->StartTime(), dateTime(2026, 3, 20, 8, 0));
    // The start moves by four days and the end by the same four, so the entry keeps its two hours.
    EXPECT_EQ(dlg->EndTime(), dateTime(2026, 3, 20, 10, 0));
    click(*dlg, IDOK);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(id, "StartTime").toDate(), dateTime(2026, 3, 20, 8, 0));
    EXPECT_EQ(timeField(id, "EndTime").toDate(), dateTime(2026, 3, 20, 10, 0));
}

// Enter saves while the focus is still in the date field: the end moves with the start all the
// same, and the entry never ends days before it starts.
TEST_F(TimeEntryTimerTest, EnterInTheDateFieldSavesWithTheEndOnTheNewDate)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    showActive(dlg.get());
    QWidget *date = dlg->GetDlgItem(IDC_ENTRY_DATE);
    date->setFocus();
    type(date, QStringLiteral("03/25/26"));
    // The key goes to whichever widget holds the focus, as a real key press would, and no field is
    // left first. The nine days from the 16th to the 25th must therefore be applied to both ends
    // during the save.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(ended(*dlg), IDOK);
    EXPECT_EQ(timeField(id, "StartTime").toDate(), dateTime(2026, 3, 25, 9, 0));
    EXPECT_EQ(timeField(id, "EndTime").toDate(), dateTime(2026, 3, 25, 10, 0));
}

TEST_F(TimeEntryTimerTest, TheSelectTimeButtonTakesTheChosenTimes)
{
    const std::int32_t id = addTime(dateTime(2026, 3, 16, 9, 0), dateTime(2026, 3, 16, 10, 0));
    auto dlg = open(id);
    hvdb::OleDate shownStart, shownEnd;
    // Has to be set up before the click: the select dialog is modal, so the click does not return
    // until this handler has closed it.
    auto answer = hvuitest::OnNextModal([&](QWidget *w) {
        auto *select = dynamic_cast<CSelectTimeDlg *>(w);
        ASSERT_NE(select, nullptr);
        // Read before a duration is chosen, so these are the times the entry dialog passed in.
        shownStart = select->m_dtStart;
        shownEnd = select->m_dtEnd;
        auto *durations = qobject_cast<QComboBox *>(hvuitest::FindControl(w, IDC_DURATION));
        durations->setCurrentIndex(13); // 90 minutes
        emit durations->activated(13);
        hvuitest::Click(w, IDOK);
    });
    click(*dlg, IDC_SELECT_TIME);
    ASSERT_TRUE(answer->done);
    EXPECT_EQ(shownStart, dateTime(2026, 3, 16, 9, 0));
    EXPECT_EQ(shownEnd, dateTime(2026, 3, 16, 10, 0));
    EXPECT_EQ(text(*dlg, IDC_END_TIME_EDIT), "10:30");
    EXPECT_EQ(text(*dlg, IDC_DURATION_LIST), "1 1/2 hours");
}

} // namespace
} // namespace entrytest
