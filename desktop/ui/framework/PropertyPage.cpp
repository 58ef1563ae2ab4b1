/*
 * Gives a dialog the life of a tab: the sheet activates it, has it apply its changes and hears
 * from it when they begin. Commands try the page's own table first and then climb to the sheet,
 * while the closing keys and ids bypass the page.
 */
#include "ui/framework/PropertyPage.h"

#include "ui/framework/PropertySheet.h"

#include "core/MessageBox.h"

#include <QKeyEvent>

CPropertyPage::CPropertyPage(int nTemplateID, const QString &caption)
    : CDialog(nTemplateID, nullptr), m_strCaption(caption)
{
    // CDialog is built here as a plain widget, since a page lives inside the tab widget and not in
    // a window.
    setWindowFlags(Qt::Widget);
}

bool CPropertyPage::OnInitDialog()
{
    m_bPageInitialized = true;
    return CDialog::OnInitDialog();
}

void CPropertyPage::Activate()
{
    EnsureInitialized();
    OnSetActive();
}

bool CPropertyPage::OnApply()
{
    OnOK();
    // Only the page's flag is cleared; the sheet disables its Apply button itself once every
    // initialised page has accepted.
    m_bModified = false;
    return true;
}

void CPropertyPage::SetModified(bool bChanged)
{
    m_bModified = bChanged;
    if (m_pSheet)
        m_pSheet->PageModified();
}

bool CPropertyPage::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    // IDOK and IDCANCEL are the sheet's; a page never ends a dialog itself.
    if (nID != IDOK && nID != IDCANCEL && DispatchOwn(nID, nCode, pCmdUI, bProbe))
        return true;
    if (m_pSheet)
        return m_pSheet->OnCmdMsg(nID, nCode, pCmdUI, bProbe);
    return false;
}

void CPropertyPage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Qt passes an ignored key event on to the parent widget, which is how it reaches the
        // sheet.
        event->ignore();
        return;
    default:
        CDialog::keyPressEvent(event);
    }
}
