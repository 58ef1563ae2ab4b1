#include "ui/dialogs/SelectTimeDlg.h"

#include "ui/framework/DataExchange.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"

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

    QRadioButton *startRadio = AddRadio(1111, 1111, QStringLiteral("&Start Time:"));
    QRadioButton *stopRadio = AddRadio(1111, 1092, QStringLiteral("S&top Time:"));
    QLineEdit *startEdit = AddEdit(1114, true);
    QLineEdit *stopEdit = AddEdit(1006, true);
    startEdit->setAccessibleName(QStringLiteral("Start time"));
    stopEdit->setAccessibleName(QStringLiteral("Stop time"));
    for (QLineEdit *e : {startEdit, stopEdit}) {
        e->setFocusPolicy(Qt::ClickFocus);
        e->setMinimumWidth(MapDialogSize(50, 0).width());
    }
    QComboBox *duration = AddComboBox(1113, true);
    duration->addItems(CSelectTimeState::DurationTexts());
    duration->setMaxVisibleItems(21);
    duration->setMinimumWidth(MapDialogSize(70, 0).width());
    QLabel *durationLabel = AddStatic(QStringLiteral("&Duration:"));
    SetBuddy(durationLabel, duration);
    QPushButton *now = AddButton(1120, QStringLiteral("&Now"));

    QListWidget *hours = AddListBox(1110);
    QListWidget *minutes = AddListBox(1109);
    hours->setAccessibleName(QStringLiteral("Hours"));
    minutes->setAccessibleName(QStringLiteral("Minutes"));
    const int listWidth = MapDialogSize(28, 0).width();
    for (QListWidget *l : {hours, minutes})
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hours->setFixedWidth(listWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    minutes->setFixedWidth(listWidth);
    const int rows = 12;
    const int rowHeight = hours->fontMetrics().height() + 2;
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

    OnCommand(1111, [this] { OnRadioChange(); });
    OnCommand(1092, [this] { OnRadioChange(); });
    OnNotify(1110, LBN_SELCHANGE, [this] { OnSelchangeHour(); });
    OnNotify(1109, LBN_SELCHANGE, [this] { OnSelchangeMinute(); });
    OnNotify(1113, CBN_SELCHANGE, [this] { OnSelchangeDuration(); });
    OnCommand(1120, [this] { OnNow(); });
}

bool CSelectTimeDlg::OnInitDialog()
{
    m_state.emplace(m_dtStart, m_dtEnd);
    m_nRadio = CSelectTimeState::StartTime;
    m_state->m_nRadio = m_nRadio;
    CDialog::OnInitDialog();

    auto *hours = DlgItem<QListWidget>(1110);
    auto *minutes = DlgItem<QListWidget>(1109);
    hours->clear();
    minutes->clear();
    hours->addItems(CSelectTimeState::HourTexts());
    minutes->addItems(CSelectTimeState::MinuteTexts());
    hours->scrollToItem(hours->item(7), QAbstractItemView::PositionAtTop);

    ShowTimes();
    ShowDuration();
    SelectLists();
    return true;
}

void CSelectTimeDlg::DoDataExchange(CDataExchange *pDX)
{
    DDX_Radio(pDX, 1111, m_nRadio);
}

void CSelectTimeDlg::ShowTimes()
{
    QString text;
    SetDlgItemText(1114, FormatTimeOfDay(m_state->Start(), text));
    SetDlgItemText(1006, FormatTimeOfDay(m_state->End(), text));
}

void CSelectTimeDlg::ShowDuration()
{
    DlgItem<QComboBox>(1113)->setEditText(m_state->DurationText(g_bTimeAsDecimal));
}

void CSelectTimeDlg::SelectLists()
{
    SetCurSel(1110, m_state->HourIndex());
    SetCurSel(1109, m_state->MinuteIndex());
}

void CSelectTimeDlg::OnRadioChange()
{
    UpdateData(true);
    m_state->m_nRadio = m_nRadio;
    SelectLists();
}

void CSelectTimeDlg::OnSelchangeHour()
{
    const int row = DlgItem<QListWidget>(1110)->currentRow();
    if (row < 0)
        return;
    if (!m_state->ChooseHour(row)) {
        SetCurSel(1110, m_state->HourIndex());
        return;
    }
    ShowTimes();
    ShowDuration();
}

void CSelectTimeDlg::OnSelchangeMinute()
{
    const int row = DlgItem<QListWidget>(1109)->currentRow();
    if (row < 0)
        return;
    if (!m_state->ChooseMinute(row)) {
        SetCurSel(1109, m_state->MinuteIndex());
        return;
    }
    ShowTimes();
    ShowDuration();
}

void CSelectTimeDlg::OnSelchangeDuration()
{
    auto *combo = DlgItem<QComboBox>(1113);
    const int index = combo->currentIndex();
    if (index < 0)
        return;
    m_state->ChooseDuration(index);
    ShowTimes();
    combo->setEditText(combo->itemText(index));
}

void CSelectTimeDlg::OnNow()
{
    m_state->ChooseNow(m_clock());
    ShowTimes();
    ShowDuration();
}

void CSelectTimeDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    m_dtStart = m_state->Start();
    m_dtEnd = m_state->End();
    EndDialog(IDOK);
}
