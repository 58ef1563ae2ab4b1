// The time entry dialog: its controls, initialisation, loading, saving and entry points. The
// commands of its buttons and fields are in TimeEntryDlgCommands.cpp.
#include "ui/entry/TimeEntryDlg.h"

#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/controls/DateComboBox.h"
#include "ui/controls/PopupEditCtrl.h"
#include "ui/dialogs/SelectTimeState.h"
#include "ui/entry/NotesPage.h"
#include "ui/entry/ShortcutEdit.h"
#include "ui/entry/TimeDetailsPage.h"
#include "ui/entry/TimeEntryPropSheet.h"
#include "ui/framework/DataExchange.h"

#include "core/DaoErrorText.h"
#include "core/DateHelpers.h"
#include "core/EntryTimeText.h"
#include "core/Globals.h"
#include "core/MemoRecord.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "core/TimeEntryRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Icon 192 of the select-time button: a small clock.
QIcon selectTimeIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return QIcon(pm);
}

// Makes one look-up field that runs the given query. A null `param` leaves the field's parameter
// name as its constructor set it; the name fields use this, while the code fields pass "strCode".
CPopupEditCtrl *lookupEdit(QWidget *parent, int nID, const char *query, const char *param)
{
    auto *edit = new CPopupEditCtrl(nID, parent);
    edit->m_strQuery = QLatin1String(query);
    if (param)
        edit->m_strParamName = QLatin1String(param);
    return edit;
}

} // namespace

// The sheet is created without a parent, so until OnInitDialog places it the destructor is what
// frees it. The handlers are connected here, but the tick timer is merely given its interval;
// SetTimerState starts it once the entry is loaded and known to be running.
CTimeEntryDlg::CTimeEntryDlg(QWidget *pParentWnd)
    : CEntryDlg(IDD, pParentWnd), m_pSheet(new CTimeEntryPropSheet),
      m_pDetails(new CTimeDetailsPage), m_pNotes(new CNotesPage)
{
    setWindowTitle(QStringLiteral("Time Entry"));
    BuildControls();
    m_pSheet->AddPage(m_pDetails);
    m_pSheet->AddPage(m_pNotes);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimerTick(); });

    OnCommand(IDC_DELETE, [this] { OnDelete(); });
    OnCommand(ID_ANOTHER, [this] { OnAnother(); });
    OnCommand(IDC_TIMER_ON, [this] { OnTimerOn(); });
    OnCommand(IDC_TIMER_OFF, [this] { OnTimerOff(); });
    OnCommand(IDC_SELECT_TIME, [this] { OnSelectTime(); });
    OnNotify(IDC_DURATION_LIST, CBN_SELCHANGE, [this] { OnSelchangeDuration(); });
}

CTimeEntryDlg::~CTimeEntryDlg()
{
    m_timer.stop();
    // A sheet that never became the dialog's child (the dialog never initialised) is deleted
    // here, with its pages.
    if (!m_pSheet->parent())
        delete m_pSheet;
}

// The time rows take grid rows 0 and 1, so the look-ups start at row 2. The row count that
// BuildLookups returns lets the button column span the full height of the upper part.
void CTimeEntryDlg::BuildControls()
{
    auto *grid = new QGridLayout(this);
    BuildTimeRows(grid);
    const int rows = BuildLookups(grid, 2);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(AddButton(IDOK, QStringLiteral("OK"), true));
    buttons->addWidget(AddButton(IDCANCEL, QStringLiteral("Cancel")));
    buttons->addWidget(AddButton(IDC_DELETE, QStringLiteral("&Delete")));
    buttons->addWidget(AddButton(ID_ANOTHER, QStringLiteral("&Another...")));
    buttons->addStretch(1);
    buttons->addWidget(AddButton(IDC_MORE_LESS, MoreText()));
    grid->addLayout(buttons, 0, 3, rows, 1);
    grid->setColumnMinimumWidth(1, MapDialogSize(120, 0).width());
    grid->setHorizontalSpacing(MapDialogSize(4, 0).width());
    grid->setColumnStretch(1, 1);

    // The divider is an invisible marker kept out of the grid. OnInitDialog moves it to the lower
    // edge of the upper part, where the sheet is placed and the More/Less state is applied.
    auto *divider = new QLabel(this);
    divider->setObjectName(QString::number(IDC_DIVIDER));
    divider->hide();
}

// Rows 0 and 1: the date and the times (with the running time in their place while the timer
// runs), the duration and the timer.
void CTimeEntryDlg::BuildTimeRows(QGridLayout *grid)
{
    auto *date = new CDateComboBox(IDC_ENTRY_DATE, this);
    QLabel *dateLabel = AddStatic(QStringLiteral("Da&te:"));
    SetBuddy(dateLabel, date);
    QLabel *timeLabel = AddStatic(QStringLiteral("Time:"), IDC_TIME_LABEL);
    // Wide enough for the longer of the two captions, so that switching between "Time:" and
    // "Timing:" cuts nothing off.
    timeLabel->setMinimumWidth(timeLabel->fontMetrics().horizontalAdvance(QStringLiteral("Timing:"))
                               + 2);
    QLineEdit *start = AddEdit(IDC_START_TIME_EDIT);
    start->setAccessibleName(QStringLiteral("Start time"));
    QLineEdit *end = AddEdit(IDC_END_TIME_EDIT);
    end->setAccessibleName(QStringLiteral("End time"));
    for (QLineEdit *e : {start, end})
        e->setFixedWidth(MapDialogSize(44, 0).width());
    QPushButton *selectTime = AddButton(IDC_SELECT_TIME, QString());
    selectTime->setAccessibleName(QStringLiteral("Select time"));
    // With auto-default on, this button would become the dialog's default while it has the focus,
    // and Enter would press it instead of OK.
    selectTime->setAutoDefault(false);
    QLabel *running = AddStatic(QString(), IDC_RUNNING_TIME);
    QPalette green = running->palette();
    green.setColor(QPalette::WindowText, QColor(0, 128, 0));
    running->setPalette(green);
    // The label joins no layout; OnInitDialog gives it its place over the end time once the
    // positions are known.
    running->hide();

    QComboBox *duration = AddComboBox(IDC_DURATION_LIST, true);
    duration->addItems(CSelectTimeState::DurationTexts());
    duration->setMaxVisibleItems(21);
    duration->setMinimumWidth(MapDialogSize(80, 0).width());
    QLabel *durationLabel = AddStatic(QStringLiteral("Du&ration:"));
    SetBuddy(durationLabel, duration);

    auto *times = new QHBoxLayout;
    times->addWidget(date, 1);
    times->addSpacing(8);
    times->addWidget(timeLabel);
    times->addWidget(start);
    times->addWidget(AddStatic(QStringLiteral("-")));
    times->addWidget(end);
    times->addWidget(selectTime);
    auto *timer = new QHBoxLayout;
    timer->addWidget(duration, 1);
    timer->addSpacing(8);
    timer->addWidget(AddStatic(QStringLiteral("Timer:")));
    // Both radio buttons carry the group id IDC_TIMER_ON, so one exchange on that id yields the
    // index in m_nTimer: 0 for On, 1 for Off.
    timer->addWidget(AddRadio(IDC_TIMER_ON, IDC_TIMER_ON, QStringLiteral("O&n")));
    timer->addWidget(AddRadio(IDC_TIMER_ON, IDC_TIMER_OFF, QStringLiteral("O&ff")));
    grid->addWidget(dateLabel, 0, 0);
    grid->addLayout(times, 0, 1, 1, 2);
    grid->addWidget(durationLabel, 1, 0);
    grid->addLayout(timer, 1, 1, 1, 2);

    // Leaving these fields recomputes the times (eventFilter).
    for (QWidget *w :
         {static_cast<QWidget *>(start), static_cast<QWidget *>(end), static_cast<QWidget *>(date)})
        w->installEventFilter(this);
    // The line edit inside an editable combo box is a separate object with its own events, so the
    // filter on the combo box alone would not see them. A combo box that is not editable has none.
    if (date->lineEdit())
        date->lineEdit()->installEventFilter(this);
}

// The look-up pairs, reference, the two checks, the user and the last timer, from row `row` of
// the dialog's grid on; returns the number of rows used by then.
int CTimeEntryDlg::BuildLookups(QGridLayout *grid, int row)
{
    m_pClientName = lookupEdit(this, IDC_CLIENT_NAME, "qryGetClientsLike", nullptr);
    m_pClientCode = lookupEdit(this, IDC_CLIENT_CODE, "qryGetClientByCode", "strCode");
    m_pProjectName = lookupEdit(this, IDC_PROJECT_NAME, "qryGetProjectPopup", nullptr);
    m_pProjectCode = lookupEdit(this, IDC_PROJECT_CODE, "qryGetProjectByCodePopup", "strCode");
    m_pActivityName = lookupEdit(this, IDC_ACTIVITY_NAME, "qryGetActivitiesLike", nullptr);
    m_pActivityCode = lookupEdit(this, IDC_ACTIVITY_CODE, "qryGetActivityByCode", "strCode");
    // Pairing ties each name field to its code field. Save reads the id from the name field alone,
    // so both halves have to stand for the same record.
    CPopupEditCtrl::MakePair(m_pClientName, m_pClientCode);
    CPopupEditCtrl::MakePair(m_pProjectName, m_pProjectCode);
    CPopupEditCtrl::MakePair(m_pActivityName, m_pActivityCode);
    // Both project fields refer to the same client field as their filter, so a project looked up
    // by name or by code is narrowed in the same way.
    m_pProjectName->m_pFilterEdit = m_pClientName;
    m_pProjectCode->m_pFilterEdit = m_pClientName;

    const struct {
        int label;
        CPopupEditCtrl *name;
        CPopupEditCtrl *code;
    } pairs[] = {{IDC_ENTRY_CLIENT_LABEL, m_pClientName, m_pClientCode},
                 {IDC_ENTRY_PROJECT_LABEL, m_pProjectName, m_pProjectCode},
                 {IDC_ENTRY_ACTIVITY_LABEL, m_pActivityName, m_pActivityCode}};
    for (const auto &p : pairs) {
        grid->addWidget(AddStatic(QString(), p.label), row, 0);
        grid->addWidget(p.name, row, 1);
        grid->addWidget(p.code, row, 2);
        p.code->setFixedWidth(MapDialogSize(48, 0).width());
        ++row;
    }

    m_pReference = new CShortcutEdit(IDC_REFERENCE, this);
    QLabel *referenceLabel = AddStatic(QStringLiteral("R&eference:"));
    SetBuddy(referenceLabel, m_pReference);
    grid->addWidget(referenceLabel, row, 0);
    grid->addWidget(m_pReference, row, 1, 1, 2);
    ++row;

    auto *checks = new QHBoxLayout;
    checks->addWidget(AddCheckBox(IDC_HANDHELD, QStringLiteral("&Handheld")));
    checks->addWidget(AddCheckBox(IDC_PRIVATE, QStringLiteral("&Private")));
    checks->addStretch(1);
    checks->addWidget(AddStatic(QStringLiteral("User:")));
    checks->addSpacing(4);
    QLabel *user = AddStatic(QString(), IDC_ENTRY_USER);
    user->setMinimumWidth(MapDialogSize(50, 0).width());
    checks->addWidget(user);
    grid->addLayout(checks, row, 1, 1, 2);
    ++row;
    // The template's sample text, cleared when the dialog first writes its members.
    grid->addWidget(AddStatic(QStringLiteral("Last Timer: 00/00/00 00:00:00"), IDC_LAST_TIMER), row,
                    1, 1, 2);
    // Called with row 2, the three pairs take rows 2 to 4, the reference 5, the checks 6 and the
    // last timer 7, so the answer is 8.
    return row + 1;
}

// Initialisation, with the loading of the entry, runs before exec(), so an entry that cannot be
// loaded ends in IDCANCEL without the dialog's modal loop ever starting.
int CTimeEntryDlg::DoModal()
{
    EnsureInitialized();
    if (m_bLoadFailed)
        return IDCANCEL;
    return exec();
}

// Needs m_lTimeId to be set, since both the notes query and the entry are opened from it. The
// steps are ordered: the controls' geometry is used to place the running time, divider and sheet,
// then the entry is loaded, and the fields are filled only if that worked.
bool CTimeEntryDlg::OnInitDialog()
{
    CEntryDlg::OnInitDialog();
    m_pNotes->SetSQL(CMemoRecord::TimeNotesSql(m_lTimeId));

    FreezeLayout();
    // The running time takes the place of the end time and its button.
    QWidget *end = GetDlgItem(IDC_END_TIME_EDIT);
    auto *selectTime = DlgItem<QPushButton>(IDC_SELECT_TIME);
    GetDlgItem(IDC_RUNNING_TIME)->setGeometry(end->geometry().united(selectTime->geometry()));
    GetDlgItem(IDC_DIVIDER)->setGeometry(0, height(), width(), 0);
    PlaceSheet(m_pSheet, IDC_DIVIDER, QSize(width() - 20, MapDialogSize(0, 96).height()));

    selectTime->setIcon(selectTimeIcon());
    SetDlgItemText(IDC_ENTRY_CLIENT_LABEL, g_strAliasClient + u':');
    SetDlgItemText(IDC_ENTRY_PROJECT_LABEL, g_strAliasProject + u':');
    SetDlgItemText(IDC_ENTRY_ACTIVITY_LABEL, g_strAliasActivity + u':');

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = m_entry.Create(m_lTimeId, true);
    QApplication::restoreOverrideCursor();
    if (!loaded) {
        // DoModal tests this flag after initialisation, and EditEntry and NewEntry test it before
        // they rely on the shown id.
        m_bLoadFailed = true;
        EndDialog(IDCANCEL);
        return true;
    }
    LoadFields();
    ApplyExpandState(IDC_DIVIDER, StoredExpandState());
    return true;
}

// Date and times travel as plain text here; ParseTimes reads them later. The look-ups, the
// duration and the Details page are not part of the exchange: they are filled and read directly,
// so UpdateData does not refresh them.
void CTimeEntryDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Text(pDX, IDC_END_TIME_EDIT, m_strEndTime);
    DDX_Text(pDX, IDC_START_TIME_EDIT, m_strStartTime);
    DDX_Text(pDX, IDC_REFERENCE, m_strReference);
    DDX_Text(pDX, IDC_ENTRY_DATE, m_strDate);
    DDX_Text(pDX, IDC_ENTRY_USER, m_strUser);
    DDX_Text(pDX, IDC_LAST_TIMER, m_strLastTimer);
    DDX_Radio(pDX, IDC_TIMER_ON, m_nTimer);
    DDX_Check(pDX, IDC_HANDHELD, m_bHandheld);
    DDX_Check(pDX, IDC_PRIVATE, m_bPrivate);
}

// Fills the members from the entry first and sends them to the controls with UpdateData(false).
// SetTimerState has to precede ShowDuration, which reads m_bRunning to choose between now and the
// stored end.
void CTimeEntryDlg::LoadFields()
{
    m_entry.GetTimes(m_dtStart, m_dtEnd);
    // An entry without times yet (a new one) shows the current time until it is saved.
    if (m_dtStart.isNull())
        m_dtStart = TestSeam::Now();
    if (m_dtEnd.isNull())
        m_dtEnd = m_dtStart;
    m_strDate = FormatEntryDate(m_dtStart);
    m_strStartTime = FormatEntryTime(m_dtStart);
    m_strEndTime = FormatEntryTime(m_dtEnd);
    m_bHandheld = m_entry.SyncRecordExists() ? 1 : 0;
    m_nTimer = m_entry.IsTimerOn() ? 0 : 1;
    LoadLookups();
    m_entry.GetReference(m_strReference);
    m_bPrivate = m_entry.IsPrivate() ? 1 : 0;
    m_entry.GetUserName(m_strUser);
    // ShowLastTimer leaves the member alone when the entry has no stop time, so text from before
    // would otherwise remain.
    m_strLastTimer.clear();
    ShowLastTimer();
    UpdateData(false);
    SetTimerState(m_nTimer == 0);
    ShowDuration();
    m_pDetails->LoadFromEntry(m_entry);
}

// The table pairs each name and code field with the entry's getters, so one loop serves client,
// project and activity. Both fields of a pair receive the same id, and the strings are new in each
// pass, so nothing carries over from one pair to the next.
void CTimeEntryDlg::LoadLookups()
{
    const struct {
        CPopupEditCtrl *name;
        CPopupEditCtrl *code;
        bool (CTimeEntry::*getName)(QString &) const;
        bool (CTimeEntry::*getCode)(QString &) const;
        std::int32_t (CTimeEntry::*getId)() const;
    } pairs[] = {
        {m_pClientName, m_pClientCode, &CTimeEntry::GetClientName, &CTimeEntry::GetClientCode,
         &CTimeEntry::GetClientId},
        {m_pProjectName, m_pProjectCode, &CTimeEntry::GetProjectName, &CTimeEntry::GetProjectCode,
         &CTimeEntry::GetProjectId},
        {m_pActivityName, m_pActivityCode, &CTimeEntry::GetActivityName,
         &CTimeEntry::GetActivityCode, &CTimeEntry::GetActivityId},
    };
    for (const auto &p : pairs) {
        QString name, code;
        (m_entry.*p.getName)(name);
        (m_entry.*p.getCode)(code);
        const std::int32_t id = (m_entry.*p.getId)();
        p.name->SetItem(name, id);
        p.code->SetItem(code, id);
    }
}

void CTimeEntryDlg::ShowLastTimer()
{
    hvdb::OleDate stopped;
    if (m_entry.GetTimerLastStoppedAt(stopped) && !stopped.isNull())
        m_strLastTimer = QString(LoadString(IDS_LAST_TIMER))
                             .replace(QLatin1String("%s"), FormatDateTimeDefault(stopped));
}

void CTimeEntryDlg::ShowDuration()
{
    const hvdb::OleDate end = m_bRunning ? TestSeam::Now() : m_dtEnd;
    // OleDate counts in days, so 1.0 is 24 hours. From 23:00 to 01:00 on the same date the span is
    // -22/24; adding 1 gives 2/24, shown as two hours.
    double span = end.days - m_dtStart.days;
    // Shown as the save will store it: an end before the start is on the next day.
    if (!m_bRunning && span < 0)
        span += 1.0;
    if (auto *duration = DlgItem<QComboBox>(IDC_DURATION_LIST))
        duration->setEditText(FormatDurationSpoken(span, g_bTimeAsDecimal));
}

// Switches the display and the one-second tick, and writes nothing to the entry. m_bRunning, set
// here, also decides where ParseTimes takes the end from and how ShowDuration measures.
void CTimeEntryDlg::SetTimerState(bool running)
{
    m_bRunning = running;
    GetDlgItem(IDC_END_TIME_EDIT)->setVisible(!running);
    GetDlgItem(IDC_SELECT_TIME)->setVisible(!running);
    GetDlgItem(IDC_RUNNING_TIME)->setVisible(running);
    SetDlgItemText(IDC_TIME_LABEL, running ? QStringLiteral("Timing:") : QStringLiteral("Time:"));
    if (running) {
        SetDlgItemText(IDC_RUNNING_TIME, FormatDateTimeDefault(TestSeam::Now()));
        m_timer.start();
    } else {
        m_timer.stop();
    }
    update();
}

// Turns typed text into records before Save reads the ids. findChildren goes through the whole
// child tree, so fields of this type inside nested widgets are covered too.
void CTimeEntryDlg::ResolveLookups()
{
    for (CPopupEditCtrl *edit : findChildren<CPopupEditCtrl *>())
        edit->ResolveText();
}

// The end field holds a time without a date, so the date comes from the end kept in m_dtEnd, or
// from the start when there is none.
QDate CTimeEntryDlg::EndDate() const
{
    return m_dtEnd.isNull() ? m_dtStart.date() : m_dtEnd.date();
}

// Works on the exchanged strings, so UpdateData(true) has to come first. On false, `start` may
// already hold a value, and the caller must use neither result.
bool CTimeEntryDlg::ParseTimes(hvdb::OleDate &start, hvdb::OleDate &end)
{
    if (!ParseDateAndTime(m_strDate + u' ' + m_strStartTime, start))
        return false;
    if (m_bRunning) {
        end = m_dtEnd; // the last tick
        return true;
    }
    QTime endTime;
    if (!ParseTimeOfDay(m_strEndTime, endTime))
        return false;
    // Keeping the end's own date preserves entries that pass midnight: with Monday 22:00 to
    // Tuesday 01:00, the text "01:00" is joined to Tuesday again.
    end = CombineDateAndTime(EndDate(), endTime);
    return true;
}

// Runs in a fixed order: exchange, look-ups, times, flat fee, and only then the edit of the entry.
// Every false answer leaves the dialog ready for another try, except when reopening the entry
// fails, which closes it.
bool CTimeEntryDlg::Save()
{
    if (!UpdateData(true))
        return false;
    ResolveLookups();
    // Enter on the default button leaves no field: the date field's own rule (the end takes
    // the start's date) runs here then, as it would when the focus left it.
    if (QWidget *date = GetDlgItem(IDC_ENTRY_DATE);
        date->isAncestorOf(focusWidget()) || date == focusWidget()) {
        // Say Monday 09:00 to 10:00 is moved to Wednesday. Without this step the end would stay on
        // Monday, and the single day added below would bring it only to Tuesday, still before the
        // start. Text that does not parse is left for ParseTimes to report.
        hvdb::OleDate start;
        if (ParseDateAndTime(m_strDate + u' ' + m_strStartTime, start) && !m_dtEnd.isNull())
            m_dtEnd = CombineDateAndTime(start.date(), m_dtEnd.time());
    }
    // Everything is checked before the edit begins: a refused save leaves the entry, its
    // handheld mark and its SyncId as they were.
    hvdb::OleDate start, end;
    if (!ParseTimes(start, end)) {
        AfxMessageBox(LoadString(IDS_BAD_DATE_OR_TIME), MB_ICONSTOP);
        return false;
    }
    // Start 23:00 and end 01:00 on one date give an end 1440 minutes later, at 01:00 the next day.
    // Equal times are left alone and make an entry of length zero.
    if (end.days < start.days)
        end = AddMinutes(end, 24 * 60);
    // CheckFlatFee shows its own message, so none is added here.
    if (!m_pDetails->CheckFlatFee())
        return false;
    // The members take the new times only after all checks have passed; a refused input does not
    // disturb the shown start and end.
    m_dtStart = start;
    m_dtEnd = end;
    try {
        m_entry.BeginEdit();
        m_entry.SetHH(m_bHandheld != 0);
        m_entry.SetStartTime(start);
        m_entry.SetEndTime(end);
        m_entry.SetClientId(m_pClientName->GetEntryId());
        m_entry.SetProjectId(m_pProjectName->GetEntryId());
        m_entry.SetActivityId(m_pActivityName->GetEntryId());
        m_entry.SetReference(m_strReference);
        m_entry.SetPrivate(m_bPrivate != 0);
        // Inside the try because the page lets the engine's exceptions through; a failure there
        // must undo the edit just as one from the setters above does.
        m_pDetails->StoreToEntry(m_entry);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeEntryDlg::OnOK() %d: %s\n", e), MB_ICONSTOP);
        ReopenAfterFailedSave();
        return false;
    }
    // A refusal by Update arrives as a return value, not through the catch above, and needs the
    // same reopening.
    if (!m_entry.Update()) {
        ReopenAfterFailedSave();
        return false;
    }
    // From here on a Cancel must not discard the row: dropUntouchedCopy and NewEntry both keep an
    // entry that was written to.
    m_bWritten = true;
    // The notes follow only after the entry's own update has succeeded, so a refused save does not
    // write them.
    m_pNotes->SaveMemo();
    return true;
}

void CTimeEntryDlg::ReopenAfterFailedSave()
{
    // The rollback undid the handheld mark, but the entry still holds the SyncId that the mark
    // answered; reopening reads the one the row keeps, so the next save marks the right row.
    const std::int32_t timeId = m_entry.GetTimeId();
    m_entry.CancelEdit();
    // If the entry cannot be opened again there is nothing left to edit, so the dialog closes; the
    // flag also keeps OnOK from starting the tick again.
    if (!m_entry.Create(timeId, true)) {
        m_bLoadFailed = true;
        EndDialog(IDCANCEL);
    }
}

// Call this once m_entry already holds the other entry. The written mark starts afresh, so it
// speaks for the new entry alone; that is how a copy cancelled at once is recognised as untouched.
// The notes page is pointed at the new entry's notes.
void CTimeEntryDlg::ShowEntryMoved()
{
    m_bWritten = false;
    m_pNotes->Retarget(CMemoRecord::TimeNotesSql(m_entry.GetTimeId()));
}

// The tick rests during the save, because a message box runs its own event loop and ticks would go
// on moving the end meanwhile. m_bRunning stays set, so ParseTimes still takes the last tick as
// the end. After a refused save the tick resumes, unless the entry was lost.
void CTimeEntryDlg::OnOK()
{
    const bool running = m_timer.isActive();
    m_timer.stop();
    if (Save()) {
        EndDialog(IDOK);
        return;
    }
    if (running && !m_bLoadFailed)
        m_timer.start();
}

void CTimeEntryDlg::OnCancel()
{
    m_timer.stop();
    EndDialog(IDCANCEL);
}

namespace {

// A Cancel on the copy that Another... made, before anything was written to it, removes the
// copy again: it holds no times, so no list would ever show it. Returns the entry the dialog
// leaves behind: the one it showed last, or `first` when the copy went.
std::int32_t dropUntouchedCopy(const CTimeEntryDlg &dlg, int result, std::int32_t first)
{
    const std::int32_t shown = dlg.ShownTimeId();
    // Removal needs all of these: a Cancel, a loaded entry, nothing written to it, and an id that
    // differs from the first. If the dialog began on 12 and a copy 15 is cancelled, 15 is deleted
    // and 12 returned; had 15 been saved, 15 would be returned.
    if (result != IDCANCEL || dlg.LoadFailed() || dlg.HasWritten() || shown == first
        || shown == hvdb::kNoId)
        return shown;
    try {
        CTimeEntryRows::Delete(shown);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeEntryDlg::OnCancel() %d: %s\n", e), MB_ICONSTOP);
        return shown;
    }
    return first;
}

} // namespace

// Runs the dialog on an existing row and turns its result into the caller's terms. IDC_DELETE is
// passed on without deleting the row here, since that is the caller's part.
int CTimeEntryDlg::EditEntry(QWidget *parent, std::int32_t timeId, std::int32_t *pShownTimeId)
{
    CTimeEntryDlg dlg(parent);
    dlg.m_lTimeId = timeId;
    const int result = dlg.DoModal();
    // Taken before an untouched copy is dropped: moving on to another entry counts as a change
    // even when the copy is removed again. After a failed load the dialog's own id is not used.
    const bool moved = !dlg.LoadFailed() && dlg.ShownTimeId() != timeId;
    const std::int32_t shown = dlg.LoadFailed() ? timeId : dropUntouchedCopy(dlg, result, timeId);
    if (pShownTimeId)
        *pShownTimeId = shown;
    // Cancelled after the timer or Another... wrote: the caller shows it as it shows a save.
    if (result == IDCANCEL && (dlg.HasWritten() || moved))
        return IDOK;
    return result;
}

// The row is created before the dialog opens, because the dialog can only edit an entry that
// exists. Each way out must therefore either keep that row or delete it again.
int CTimeEntryDlg::NewEntry(QWidget *parent, std::int32_t *pTimeId)
{
    std::int32_t timeId = hvdb::kNoId;
    try {
        timeId = CTimeEntryRows::AddBlank(g_lUserId);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeEntryDlg::NewEntry() %d: %s\n", e), MB_ICONSTOP);
        return IDCANCEL;
    }
    CTimeEntryDlg dlg(parent);
    dlg.m_lTimeId = timeId;
    const int result = dlg.DoModal();
    const bool onNewRow = dlg.LoadFailed() || dlg.ShownTimeId() == timeId;
    const std::int32_t shown = dlg.LoadFailed() ? timeId : dropUntouchedCopy(dlg, result, timeId);
    // Filled before the new row may be removed, so after IDCANCEL the id can name a row that is
    // gone; use it only with IDOK.
    if (pTimeId)
        *pTimeId = shown;
    // A Cancel removes the row only while the dialog is still on it and nothing was written, which
    // includes a failed first load. After Another... moved on, the first row stays, and the result
    // is IDOK.
    const bool removeNewRow =
        result == IDC_DELETE || (result == IDCANCEL && onNewRow && !dlg.HasWritten());
    if (!removeNewRow)
        return IDOK;
    try {
        CTimeEntryRows::Delete(timeId);
    } catch (const hvdb::CDaoException &e) {
        AfxMessageBox(DaoErrorText("CTimeEntryDlg::NewEntry() %d: %s\n", e), MB_ICONSTOP);
        return IDOK; // the row stays for the caller to show
    }
    return IDCANCEL;
}
