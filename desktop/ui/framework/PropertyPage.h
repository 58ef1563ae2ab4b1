#pragma once

#include "ui/framework/Dialog.h"

class CPropertySheet;

// One page of a property sheet. Its controls are made on first activation at the latest
// (OnInitDialog runs then), so a page never shown never loads anything. Commands the page
// does not handle go to its sheet.
class CPropertyPage : public CDialog
{
    Q_OBJECT
public:
    CPropertyPage(int nTemplateID, const QString &caption);

    QString Caption() const { return m_strCaption; }
    CPropertySheet *Sheet() const { return m_pSheet; }
    bool IsInitialized() const { return m_bPageInitialized; }

    // Called by the sheet.
    virtual bool OnSetActive() { return true; }
    // Leaving the page: validates through UpdateData(true); false keeps the page.
    virtual bool OnKillActive() { return UpdateData(true); }
    // OK and Apply: the changes of an initialised page take effect. OnApply defaults to OnOK.
    virtual bool OnApply();
    void OnOK() override {}
    void OnCancel() override {}

    // Marks the page changed, which enables the sheet's Apply button.
    void SetModified(bool bChanged = true);
    bool IsModified() const { return m_bModified; }

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;

protected:
    bool OnInitDialog() override;
    // Enter and Escape belong to the sheet (or the window around it).
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class CPropertySheet;
    void Activate();

    QString m_strCaption;
    CPropertySheet *m_pSheet = nullptr;
    bool m_bPageInitialized = false;
    bool m_bModified = false;
};
