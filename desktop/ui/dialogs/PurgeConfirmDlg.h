#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// Asks the user to type the confirmation word before all entries of a list are purged.
// DoModal answers IDOK only for that word, in any letter case; anything else is IDCANCEL.
class CPurgeConfirmDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PURGE_CONFIRM;

    explicit CPurgeConfirmDlg(QWidget *pParentWnd = nullptr);

    // Whether a typed text confirms (IDS_PURGE_CONFIRMATION, compared in upper case).
    static bool IsConfirmation(const QString &typed);

    QString m_strConfirm; // IDC_CONFIRM_TEXT

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;
};
