#pragma once

#include "ui/framework/Dialog.h"

// Creates the record of a user who logs on for the first time: the log-on name (set by the
// caller) and the handheld's HotSync user name.
class CNewUserDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 2002;

    explicit CNewUserDlg(QWidget *pParentWnd = nullptr);

    QString m_strDeviceName; // 1158
    QString m_strLogonName;  // 1157

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
