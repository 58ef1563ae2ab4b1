#pragma once

#include "ui/framework/Dialog.h"

// The name an export writes into its file (the QuickBooks employee, the Timeslips nickname): one
// edit, kept in a value of the profile section "Data", the logged-on user's name the first time.
// OnInitDialog reads the value, OnOK writes what was typed (a failed write is not reported: the
// export goes on with the name).
class CExportNameDlg : public CDialog
{
    Q_OBJECT
public:
    // caption, the text above the edit, the edit's label, the profile value's string id.
    CExportNameDlg(int nTemplateID, const QString &caption, const QString &prompt,
                   const QString &label, int nProfileValueId, QWidget *pParentWnd = nullptr);

    QString m_strName; // IDC_EXPORT_NAME

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange *pDX) override;

private:
    int m_nProfileValueId;
};
