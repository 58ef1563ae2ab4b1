// The time entry dialog's commands: the timer, the duration list, the select-time button, the
// fields' focus changes, Another..., Delete and the context menu.
#include "ui/entry/TimeEntryDlg.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/dialogs/SelectTimeDlg.h"
#include "ui/dialogs/SelectTimeState.h"
#include "ui/entry/MakeAnotherDlg.h"
#include "ui/framework/CommandActions.h"

#include "core/DaoErrorText.h"
#include "core/EntryTimeText.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "core/TimeEntryRows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>

void CTimeEntryDlg::OnTimerOn()
{
    const int before = m_nTimer;
    if (!UpdateData(true) || m_nTimer == before)
        return;
    if (!m_entry.IsTimerOn()) {
        const std::int32_t timeId = m_entry.GetTimeId();
        if (!Save() || m_entry.StartTimer() == 0) {
            // The radio goes back: the timer does not run.
            m_nTimer = before;
            UpdateData(false);
            return;
        }
        // "Create New Entry" of the timer alert: the dialog goes on with the new entry.
        if (m_entry.GetTimeId() != timeId)
            ShowEntryMoved();
        m_bWritten = true;
    }
    m_entry.GetTimes(m_dtStart, m_dtEnd);
    m_nTimer = 0;
    m_strDate = FormatEntryDate(m_dtStart);
    m_strStartTime = FormatEntryTime(m_dtStart);
    m_strEndTime = FormatEntryTime(m_dtEnd);
    UpdateData(false);
    SetTimerState(true);
    ShowDuration();
}

void CTimeEntryDlg::OnTimerTick()
{
    m_dtEnd = TestSeam::Now();
    SetDlgItemText(IDC_RUNNING_TIME, FormatDateTimeDefault(m_dtEnd));
    ShowDuration();
}

void CTimeEntryDlg::OnTimerOff()
{
    const int before = m_nTimer;
    if (!UpdateData(true) || m_nTimer == before)
        return;
    SetTimerState(false);
    m_nTimer = 1;
    m_entry.StopTimer();
    m_bWritten = true;
    ShowLastTimer();
    m_strEndTime = FormatTimeWithSeconds(m_dtEnd);
    UpdateData(false);
    ShowDuration();
}

void CTimeEntryDlg::OnSelchangeDuration()
{
    const int index = DlgItem<QComboBox>(IDC_DURATION_LIST)->currentIndex();
    if (index < 0 || index >= int(CSelectTimeState::kDurations.size()))
        return;
    const int minutes = CSelectTimeState::kDurations[size_t(index)];
    if (m_bRunning) {
        m_dtStart = AddMinutes(m_dtEnd, -minutes);
        m_strDate = FormatEntryDate(m_dtStart);
        m_strStartTime = FormatEntryTime(m_dtStart);
    } else {
        m_dtEnd = AddMinutes(m_dtStart, minutes);
        m_strEndTime = FormatEntryTime(m_dtEnd);
    }
    SetDlgItemText(IDC_ENTRY_DATE, m_strDate);
    SetDlgItemText(IDC_START_TIME_EDIT, m_strStartTime);
    SetDlgItemText(IDC_END_TIME_EDIT, m_strEndTime);
    ShowDuration();
}

void CTimeEntryDlg::OnKillfocusTimes()
{
    if (!UpdateData(true))
        return;
    hvdb::OleDate start, end;
    if (!ParseTimes(start, end)) {
        AfxMessageBox(LoadString(IDS_BAD_DATE_OR_TIME), MB_ICONSTOP);
        return;
    }
    m_dtStart = start;
    m_dtEnd = end;
    ShowDuration();
}

void CTimeEntryDlg::OnKillfocusDate()
{
    if (!UpdateData(true))
        return;
    hvdb::OleDate start;
    if (!ParseDateAndTime(m_strDate + u' ' + m_strStartTime, start)) {
        AfxMessageBox(LoadString(IDS_BAD_DATE_OR_TIME), MB_ICONSTOP);
        return;
    }
    // The end keeps its time of day and takes the start's date.
    m_dtEnd = CombineDateAndTime(start.date(), m_dtEnd.isNull() ? start.time() : m_dtEnd.time());
    m_dtStart = start;
    ShowDuration();
}

void CTimeEntryDlg::OnSelectTime()
{
    CSelectTimeDlg dlg(this);
    dlg.m_dtStart = m_dtStart;
    dlg.m_dtEnd = m_dtEnd;
    if (dlg.DoModal() != IDOK)
        return;
    m_dtStart = dlg.m_dtStart;
    m_dtEnd = dlg.m_dtEnd;
    m_strDate = FormatEntryDate(m_dtStart);
    m_strStartTime = FormatEntryTime(m_dtStart);
    m_strEndTime = FormatEntryTime(m_dtEnd);
    SetDlgItemText(IDC_ENTRY_DATE, m_strDate);
    SetDlgItemText(IDC_START_TIME_EDIT, m_strStartTime);
    SetDlgItemText(IDC_END_TIME_EDIT, m_strEndTime);
    ShowDuration();
}

void CTimeEntryDlg::OnAnother()
{
    if (!Save())
        return;
    CMakeAnotherDlg ask(this);
    const int answer = ask.DoModal();
    if (answer != IDOK && answer != IDC_AT_CURRENT_TIME)
        return;
    hvdb::OleDate start, end;
    m_entry.GetTimes(start, end);
    const hvdb::OleDate newStart = answer == IDC_AT_CURRENT_TIME ? TestSeam::Now() : end;
    if (CTimeEntryRows::CopyToNew(m_entry) == hvdb::kNoId) {
        m_bLoadFailed = true;
        EndDialog(IDCANCEL);
        return;
    }
    ShowEntryMoved();
    LoadFields();
    m_dtStart = m_dtEnd = newStart;
    m_strDate = FormatEntryDate(newStart);
    m_strStartTime = m_strEndTime = FormatEntryTime(newStart);
    UpdateData(false);
    ShowDuration();
}

void CTimeEntryDlg::OnDelete()
{
    m_timer.stop();
    const std::int32_t shown = m_entry.GetTimeId();
    if (shown != m_lTimeId) {
        // An entry the caller does not show (made by Another... or by the timer): the dialog
        // removes it itself, with its mark, and the caller refreshes the entry it passed.
        try {
            m_entry.Close();
            CTimeEntryRows::Delete(shown);
        } catch (const hvdb::CDaoException &e) {
            AfxMessageBox(DaoErrorText("CTimeEntryDlg::OnDelete() %d: %s\n", e), MB_ICONSTOP);
            EndDialog(IDCANCEL);
            return;
        }
        EndDialog(IDOK);
        return;
    }
    // The caller's own row: the caller deletes it together with its tblSync mark, in one
    // transaction, so a failed deletion leaves no mark behind. Nothing is written here.
    EndDialog(IDC_DELETE);
}

void CTimeEntryDlg::ShowContextMenu(const QPoint &globalPos)
{
    QMenu menu(this);
    const std::pair<int, const char *> items[] = {
        {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {IDC_DELETE, "&Delete"}, {ID_ANOTHER, "&Another..."}};
    for (const auto &[id, text] : items)
        menu.addAction(CreateCommandAction(id, QString::fromLatin1(text), &menu));
    if (const int id = CommandIdOf(menu.exec(globalPos)))
        SendCommand(id);
}

void CTimeEntryDlg::contextMenuEvent(QContextMenuEvent *event)
{
    ShowContextMenu(event->globalPos());
}

bool CTimeEntryDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || m_bInKillFocus || !isVisible())
        return CEntryDlg::eventFilter(watched, event);
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    // Leaving the window (a message box, another program, a popup) is no leaving of the field.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return CEntryDlg::eventFilter(watched, event);
    QWidget *date = GetDlgItem(IDC_ENTRY_DATE);
    const bool isDate = watched == date || (date && watched->parent() == date);
    // Focus moving between the date box and its own edit stays in the field.
    QWidget *focus = QApplication::focusWidget();
    if (isDate && focus && (focus == date || focus->parent() == date))
        return CEntryDlg::eventFilter(watched, event);
    m_bInKillFocus = true;
    try {
        if (isDate)
            OnKillfocusDate();
        else
            OnKillfocusTimes();
    } catch (const std::exception &e) {
        AfxReportException(e);
    }
    m_bInKillFocus = false;
    return CEntryDlg::eventFilter(watched, event);
}
