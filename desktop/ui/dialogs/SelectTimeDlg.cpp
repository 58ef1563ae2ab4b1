/*
 * Lets the user set a start and a stop time through lists, a duration box and a Now button. Two
 * radio buttons decide which of the two times the lists and Now act on. Each handler passes the
 * user's choice to m_state, which does the arithmetic, and then redraws what may have changed.
 * OnInitDialog makes m_state from m_dtStart and m_dtEnd, so it must run before any handler, and
 * OnOK copies the result back.
 */
#include "ui/dialogs/SelectTimeDlg.h"

#include "ui/framework/DataExchange.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

CSelectTimeDlg::CSelectTimeDlg(QWidget *pParentWnd) : CDialog(IDD, pParentWnd)
{
    setWindowTitle(QStringLiteral("Select Time"));

    QRadioButton *startRadio =
        AddRadio(IDC_START_TIME_RADIO, IDC_START_TIME_RADIO, QStringLiteral("&Start Time:"));
    // Both buttons name the start button's id as their group, and DoDataExchange uses that same
    // id. The position in the group becomes m_nRadio, so start has to stay first to match the
    // value 0.
    QRadioButton *stopRadio =
        AddRadio(IDC_START_TIME_RADIO, IDC_STOP_TIME_RADIO, QStringLiteral("S&top Time:"));
    QLineEdit *startEdit = AddEdit(IDC_START_TIME, true);
    QLineEdit *stopEdit = AddEdit(IDC_STOP_TIME, true);
    startEdit->setAccessibleName(QStringLiteral("Start time"));
    stopEdit->setAccessibleName(QStringLiteral("Stop time"));
    for (QLineEdit *e : {startEdit, stopEdit}) {
        // Keeps the two time fields out of the Tab order, while a click can still focus them to
        // select text.
        e->setFocusPolicy(Qt::ClickFocus);
        e->setMinimumWidth(MapDialogSize(50, 0).width());
    }
    QComboBox *duration = AddComboBox(IDC_DURATION, true);
    duration->addItems(CSelectTimeState::DurationTexts());
    duration->setMaxVisibleItems(21);
    duration->setMinimumWidth(MapDialogSize(70, 0).width());
    QLabel *durationLabel = AddStatic(QStringLiteral("&Duration:"));
    SetBuddy(durationLabel, duration);
    QPushButton *now = AddButton(IDC_NOW, QStringLiteral("&Now"));

    QListWidget *hours = AddListBox(IDC_HOURS);
    QListWidget *minutes = AddListBox(IDC_MINUTES);
    hours->setAccessibleName(QStringLiteral("Hours"));
    minutes->setAccessibleName(QStringLiteral("Minutes"));
    const int listWidth = MapDialogSize(28, 0).width();
    for (QListWidget *l : {hours, minutes})
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 24 hours don't fit in the 12 visible rows, so this list gets extra width for a scroll
    // bar. The 12 minute rows fit without one.
    hours->setFixedWidth(listWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    minutes->setFixedWidth(listWidth);
    const int rows = 12;
    const int rowHeight = hours->fontMetrics().height() + 2;
    // The frame is drawn inside the widget's height, so its top and bottom are added. With
    // 18-pixel rows and a 1-pixel frame the height is 12 * 18 + 2 = 218.
    hours->setFixedHeight(rows * rowHeight + 2 * hours->frameWidth());
    minutes->setFixedHeight(rows * rowHeight + 2 * minutes->frameWidth());

    auto *times = new QGridLayout;
    times->setVerticalSpacing(10);
    times->addWidget(startRadio, 0, 0);
    times->addWidget(startEdit, 0, 1);
    times->addWidget(stopRadio, 1, 0);
    times->addWidget(stopEdit, 1, 1);
    times->addWidget(durationLabel, 2, 0);
    times->addWidget(duration, 2, 1);
    times->addWidget(now, 3, 1, Qt::AlignLeft);
    // The empty row 4 takes up the spare height beside the taller lists, which keeps the rows
    // above it together at the top.
    times->setRowStretch(4, 1);

    auto *lists = new QGridLayout;
    lists->addWidget(AddStatic(QStringLiteral("Hour")), 0, 0);
    lists->addWidget(AddStatic(QStringLiteral("Minute")), 0, 1);
    lists->addWidget(hours, 1, 0);
    lists->addWidget(minutes, 1, 1);

    auto *body = new QHBoxLayout;
    body->setSpacing(18);
    body->addLayout(times);
    body->addLayout(lists);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addWidget(AddButtonBox({AddButton(IDOK, QStringLiteral("OK"), true),
                                    AddButton(IDCANCEL, QStringLiteral("Cancel"))}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OnCommand(IDC_START_TIME_RADIO, [this] { OnRadioChange(); });
    OnCommand(IDC_STOP_TIME_RADIO, [this] { OnRadioChange(); });
    OnNotify(IDC_HOURS, LBN_SELCHANGE, [this] { OnSelchangeHour(); });
    OnNotify(IDC_MINUTES, LBN_SELCHANGE, [this] { OnSelchangeMinute(); });
    OnNotify(IDC_DURATION, CBN_SELCHANGE, [this] { OnSelchangeDuration(); });
    OnCommand(IDC_NOW, [this] { OnNow(); });
}

bool CSelectTimeDlg::OnInitDialog()
{
    m_state.emplace(m_dtStart, m_dtEnd);
    // Each showing starts on Start Time, whatever was selected last. This is set before the base
    // class's initialisation so that an exchange made there shows the right button.
    m_nRadio = CSelectTimeState::StartTime;
    m_state->m_nRadio = m_nRadio;
    CDialog::OnInitDialog();

    auto *hours = DlgItem<QListWidget>(IDC_HOURS);
    auto *minutes = DlgItem<QListWidget>(IDC_MINUTES);
    // Emptied first, since a repeated showing would otherwise add the rows again, and rows past
    // the first set would no longer match an hour or a minute.
    hours->clear();
    minutes->clear();
    hours->addItems(CSelectTimeState::HourTexts());
    minutes->addItems(CSelectTimeState::MinuteTexts());
    // Row 7 is 7 in the morning, so the twelve visible rows run from 7am to 6pm.
    hours->scrollToItem(hours->item(7), QAbstractItemView::PositionAtTop);

    ShowTimes();
    ShowDuration();
    SelectLists();
    return true;
}

void CSelectTimeDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Radio(pDX, IDC_START_TIME_RADIO, m_nRadio);
}

void CSelectTimeDlg::ShowTimes()
{
    QString text;
    SetDlgItemText(IDC_START_TIME, FormatTimeOfDay(m_state->Start(), text));
    SetDlgItemText(IDC_STOP_TIME, FormatTimeOfDay(m_state->End(), text));
}

void CSelectTimeDlg::ShowDuration()
{
    // Set as edit text and not as a row, because the span needn't be in the list: 9:00 to 10:07
    // shows "1 h 7 m" when decimal display is off.
    DlgItem<QComboBox>(IDC_DURATION)->setEditText(m_state->DurationText(g_bTimeAsDecimal));
}

void CSelectTimeDlg::SelectLists()
{
    SetCurSel(IDC_HOURS, m_state->HourIndex());
    // The row is rounded down to five minutes while the time itself stays exact: 9:17 selects the
    // row "15" and remains 9:17 until a minute is chosen.
    SetCurSel(IDC_MINUTES, m_state->MinuteIndex());
}

void CSelectTimeDlg::OnRadioChange()
{
    // The choice exists twice, in this dialog and in m_state. The exchange updates the first and
    // the next line the second; without that, the lists would go on changing the other time.
    UpdateData(true);
    m_state->m_nRadio = m_nRadio;
    SelectLists();
}

void CSelectTimeDlg::OnSelchangeHour()
{
    const int row = DlgItem<QListWidget>(IDC_HOURS)->currentRow();
    // A list without a current row reports -1, which isn't an hour.
    if (row < 0)
        return;
    // ChooseHour refuses a stop time before the start, and the list then has to return to the hour
    // still in force. With 10:00 to 11:30, choosing 9 for the stop would give 9:30, so the row
    // goes back to 11.
    if (!m_state->ChooseHour(row)) {
        SetCurSel(IDC_HOURS, m_state->HourIndex());
        return;
    }
    ShowTimes();
    ShowDuration();
}

void CSelectTimeDlg::OnSelchangeMinute()
{
    const int row = DlgItem<QListWidget>(IDC_MINUTES)->currentRow();
    if (row < 0)
        return;
    // Refused on the same rule as an hour: with 10:30 to 10:45, minute 15 for the stop is turned
    // down and the row returns to 45.
    if (!m_state->ChooseMinute(row)) {
        SetCurSel(IDC_MINUTES, m_state->MinuteIndex());
        return;
    }
    ShowTimes();
    ShowDuration();
}

void CSelectTimeDlg::OnSelchangeDuration()
{
    auto *combo = DlgItem<QComboBox>(IDC_DURATION);
    const int index = combo->currentIndex();
    if (index < 0)
        return;
    m_state->ChooseDuration(index);
    ShowTimes();
    // Takes the list's own wording instead of calling ShowDuration, so the entry just picked stays
    // as it reads in the list even when durations are shown as decimals.
    combo->setEditText(combo->itemText(index));
}

void CSelectTimeDlg::OnNow()
{
    m_state->ChooseNow(TestSeam::Now());
    ShowTimes();
    // The duration is redrawn too, because moving the stop time to now can lengthen or shorten it.
    ShowDuration();
}

void CSelectTimeDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // The results come from m_state and not from the text fields. Until this point the caller's
    // two dates are unchanged.
    m_dtStart = m_state->Start();
    m_dtEnd = m_state->End();
    EndDialog(IDOK);
}
