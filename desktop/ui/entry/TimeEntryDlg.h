#pragma once

#include "resources/ControlIds.h"
#include "ui/entry/EntryDlg.h"

#include "core/TimeEntry.h"

#include <QString>
#include <QTimer>

#include <cstdint>

class CNotesPage;
class CPopupEditCtrl;
class CShortcutEdit;
class CTimeDetailsPage;
class CTimeEntryPropSheet;
class QGridLayout;

// "Time Entry" (template 153): one time entry, edited through the CTimeEntry the dialog owns.
// The upper part holds date, start and end (or the running time while the entry's timer runs),
// duration, client, project and activity with their codes, reference (with shortcut phrases),
// Handheld, Private and the timer; More reveals the sheet with Details (CTimeDetailsPage) and
// Notes (CNotesPage).
//
// OK saves the entry in one transaction (validation first, then the handheld mark, the fields
// and the details, rounding, the tblSync stamp) and its notes after it. Cancel saves nothing;
// what Timer On, Timer Off and Another... wrote stays. Timer On saves and starts the timer, which
// then moves the shown end to now every second; Timer Off stops it at once. Another... saves,
// asks CMakeAnotherDlg and goes on with a copy of the entry, starting after it or now. Delete
// asks nothing and writes nothing: the caller deletes the row with its tblSync mark, in one
// transaction (the time grid's DeleteRow), so a failed deletion leaves no mark behind.
//
// Modal results: IDOK saved; IDCANCEL cancelled, or the entry could not be loaded; IDC_DELETE
// the user chose Delete, and the caller deletes the entry's tblTime row and marks its tblSync
// row deleted.
class CTimeEntryDlg : public CEntryDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_TIME_ENTRY;

    // The entry points of the views.
    //
    // Edits entry `timeId` (a row the caller shows) and returns the modal result above, with
    // one difference: a Cancel after the timer buttons or Another... wrote answers IDOK, so
    // that IDOK always means "refresh the list, entries were written" and IDCANCEL "nothing
    // changed". After Another... or a timer that moved to a new entry, the dialog ends on
    // another entry than it began with: *pShownTimeId (when given) receives the entry it showed
    // last, and a requery of the caller's query lists the new rows. A Delete of such another
    // entry removes it (with its tblSync mark, in one transaction) and ends with IDOK, so that
    // IDC_DELETE always means the caller's own row. A copy made by Another... and cancelled
    // before anything was written to it is removed again (a failure to remove it is reported
    // as "CTimeEntryDlg::OnCancel() %d: %s"). An entry that cannot be loaded is reported by
    // CTimeEntry::Create and gives IDCANCEL.
    static int EditEntry(QWidget *parent, std::int32_t timeId,
                         std::int32_t *pShownTimeId = nullptr);
    // Makes a new entry of the logged-on user and edits it, starting and ending now. Cancelled
    // before anything was written, or deleted, the new row is removed again. IDOK when the dialog
    // left entries for the caller to show (it requeries then), IDCANCEL when it left none;
    // *pTimeId (when given) receives the entry shown last. A failure to make the row is reported
    // ("CTimeEntryDlg::NewEntry() %d: %s") and gives IDCANCEL.
    static int NewEntry(QWidget *parent, std::int32_t *pTimeId = nullptr);

    explicit CTimeEntryDlg(QWidget *pParentWnd = nullptr);
    ~CTimeEntryDlg() override;

    int DoModal() override;

    // The entry to edit, set by the caller before the dialog runs.
    std::int32_t m_lTimeId = hvdb::kNoId;

    // The entry the dialog shows now, and whether anything was written to it (a save, a timer).
    std::int32_t ShownTimeId() const { return m_entry.GetTimeId(); }
    bool HasWritten() const { return m_bWritten; }
    bool IsTimerRunning() const { return m_bRunning; }
    bool LoadFailed() const { return m_bLoadFailed; }
    hvdb::OleDate StartTime() const { return m_dtStart; }
    hvdb::OleDate EndTime() const { return m_dtEnd; }
    const QTimer &RunningTimer() const { return m_timer; }

    CTimeEntryPropSheet *Sheet() const { return m_pSheet; }
    CTimeDetailsPage *DetailsPage() const { return m_pDetails; }
    CNotesPage *NotesPage() const { return m_pNotes; }

    // The handlers, as the commands and notifications call them.
    // Save: the first step of OK, Timer On and Another...; false when nothing was saved.
    bool Save();
    void OnTimerOn();
    void OnTimerOff();
    void OnTimerTick();
    void OnSelchangeDuration();
    void OnKillfocusTimes();
    void OnKillfocusDate();
    void OnSelectTime();
    void OnAnother();
    void OnDelete();
    // The "TimeEntry" menu (OK, Cancel, Delete, Another...) at a screen position; the choice is
    // sent as a command.
    void ShowContextMenu(const QPoint &globalPos);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void BuildTimeRows(QGridLayout *grid);
    int BuildLookups(QGridLayout *grid, int row);
    void LoadFields();
    void LoadLookups();
    void ShowDuration();
    void ShowLastTimer();
    void SetTimerState(bool running);
    void ResolveLookups();
    void ShowEntryMoved();
    void ReopenAfterFailedSave();
    bool ParseTimes(hvdb::OleDate &start, hvdb::OleDate &end);
    QDate EndDate() const;

    CTimeEntry m_entry;
    CPopupEditCtrl *m_pClientName;
    CPopupEditCtrl *m_pClientCode;
    CPopupEditCtrl *m_pProjectName;
    CPopupEditCtrl *m_pProjectCode;
    CPopupEditCtrl *m_pActivityName;
    CPopupEditCtrl *m_pActivityCode;
    CShortcutEdit *m_pReference;

    // Exchanged with the controls.
    QString m_strEndTime;
    QString m_strStartTime;
    QString m_strReference;
    QString m_strDate;
    QString m_strUser;
    QString m_strLastTimer;
    int m_nTimer = -1; // IDC_TIMER_ON group: 0 on, 1 off
    int m_bHandheld = 0;
    int m_bPrivate = 0;

    hvdb::OleDate m_dtStart;
    hvdb::OleDate m_dtEnd;

    CTimeEntryPropSheet *m_pSheet; // a child of the dialog once initialised
    CTimeDetailsPage *m_pDetails;
    CNotesPage *m_pNotes;

    QTimer m_timer; // the running timer's one-second tick
    bool m_bRunning = false;
    bool m_bWritten = false;
    bool m_bLoadFailed = false;
    bool m_bInKillFocus = false;
};
