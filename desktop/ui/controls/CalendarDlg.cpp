/*
 * Wraps a CCalendarCtrl in a popup that feeds a combo box. The box's text sets the starting date;
 * from then on the calendar's commands drive WriteDate. Since dates are written as they are
 * chosen, OnOK and OnCancel have nothing to save or undo and just close.
 */
#include "ui/controls/CalendarDlg.h"

#include "ui/controls/CalendarCtrl.h"
#include "ui/controls/ControlSupport.h"

#include "core/DateHelpers.h"
#include "core/MessageBox.h"
#include "core/ShortDate.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

CCalendarDlg *CCalendarDlg::CreatePopup(QComboBox *target)
{
    auto *dlg = new CCalendarDlg(target);
    // The order matters: initialize, then size, then place, because PlacePopupBelow reads the
    // popup's size.
    dlg->EnsureInitialized();
    dlg->adjustSize();
    PlacePopupBelow(dlg, target);
    dlg->show();
    dlg->activateWindow();
    dlg->m_pCalendar->setFocus(Qt::PopupFocusReason);
    return dlg;
}

CCalendarDlg::CCalendarDlg(QComboBox *target)
    : CDialog(IDD, nullptr), m_pTarget(target), m_pCalendar(new CCalendarCtrl(IDC_CALENDAR, this))
{
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    setAccessibleName(tr("Calendar"));
    // The calendar inherits this font and measures itself again in its changeEvent when it
    // differs.
    setFont(target->font());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_pCalendar);
    // Ties the popup's size to the calendar's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OnCommand(ID_CALENDAR_CHANGED, [this] { WriteDate(); });
    OnCommand(ID_CALENDAR_DBLCLK, [this] {
        WriteDate();
        DestroyWindow();
    });
}

bool CCalendarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    QDate date;
    // SetDate also notifies, so a readable text is rewritten in the short form on opening. Text
    // that is no date leaves the calendar on its initial day.
    if (m_pTarget && ParseDateOnly(m_pTarget->currentText(), date))
        m_pCalendar->SetDate(date);
    return true;
}

void CCalendarDlg::WriteDate()
{
    // The box may have been destroyed while the popup was open; the QPointer is then null.
    if (!m_pTarget)
        return;
    const QString text = FormatShortDate(m_pCalendar->GetDate());
    if (m_pTarget->isEditable())
        m_pTarget->setEditText(text);
    else
        m_pTarget->setCurrentText(text);
}

// Enter, Escape and a click outside (whose close event rejects the dialog) end the popup.
void CCalendarDlg::OnOK()
{
    DestroyWindow();
}

void CCalendarDlg::OnCancel()
{
    DestroyWindow();
}

void CCalendarDlg::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no default button to take Enter.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SendCommand(IDOK);
        return;
    }
    CDialog::keyPressEvent(event);
}
