/*
 * Replaces a combo box's list with the calendar popup; the edit text is the only place the date is
 * kept, parsed on reading and formatted on writing.
 */
#include "ui/controls/DateComboBox.h"

#include "resources/ControlIds.h"
#include "ui/controls/CalendarDlg.h"
#include "ui/controls/ControlSupport.h"

#include "core/DateHelpers.h"
#include "core/ShortDate.h"

CDateComboBox::CDateComboBox(int nID, QWidget *parent) : QComboBox(parent)
{
    SetControlId(this, nID);
    setAccessibleName(tr("Date")); // the owner's label replaces it (CDialog::SetBuddy)
    setEditable(true);
    // Enter would otherwise add the typed text to the unused list.
    setInsertPolicy(QComboBox::NoInsert);
    OnCommand(ID_COMBO_DROPDOWN, [this] { OnDropDown(); });
}

void CDateComboBox::showPopup()
{
    hidePopup();
    PostCommand(ID_COMBO_DROPDOWN);
}

void CDateComboBox::OnDropDown()
{
    // Closing makes the old calendar delete itself, so one box has at most one open.
    if (m_pPopup)
        m_pPopup->close();
    m_pPopup = CCalendarDlg::CreatePopup(this);
}

bool CDateComboBox::GetDate(QDate &date) const
{
    QDate parsed;
    if (!ParseDateOnly(currentText(), parsed))
        return false;
    date = parsed;
    return true;
}

void CDateComboBox::SetDate(const QDate &date)
{
    setEditText(FormatShortDate(date));
}

CCalendarDlg *CDateComboBox::Popup() const
{
    // The QPointer turns null once the closed popup has been deleted.
    return m_pPopup;
}
