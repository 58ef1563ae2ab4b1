#pragma once

#include "ui/framework/Dialog.h"

// Asks the user to type the confirmation word before all entries of a list are purged.
// DoModal answers IDOK only for that word, in any letter case; anything else is IDCANCEL.
class CPurgeConfirmDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 133;

    explicit CPurgeConfirmDlg(QWidget *pParentWnd = nullptr);

    // Whether a typed text confirms (string 140, compared in upper case).
    static bool IsConfirmation(const QString &typed);

    QString m_strConfirm; // 1000

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void OnOK() override;
};
