/*
 * Opens a calculator below an editable combo box instead of its list: showPopup posts a command to
 * the box, and its handler creates the popup.
 */
#include "ui/controls/CalcComboBox.h"

#include "resources/ControlIds.h"
#include "ui/controls/CalcPopupWnd.h"
#include "ui/controls/ControlSupport.h"

CCalcComboBox::CCalcComboBox(int nID, QWidget *parent) : QComboBox(parent)
{
    SetControlId(this, nID);
    setAccessibleName(tr("Amount")); // the owner's label replaces it (CDialog::SetBuddy)
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    OnCommand(ID_COMBO_DROPDOWN, [this] { OnDropDown(); });
}

void CCalcComboBox::showPopup()
{
    hidePopup();
    PostCommand(ID_COMBO_DROPDOWN);
}

void CCalcComboBox::OnDropDown()
{
    // The QPointer turns null when a closed calculator is deleted, so only an existing one is
    // closed here.
    if (m_pPopup)
        m_pPopup->close();
    m_pPopup = CCalcPopupWnd::CreatePopup(this);
}

CCalcPopupWnd *CCalcComboBox::Popup() const
{
    return m_pPopup;
}
