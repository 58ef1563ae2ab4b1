#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// Creates the record of a user who logs on for the first time: the log-on name (set by the
// caller) and the handheld's HotSync user name.
class CNewUserDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_NEW_USER;

    explicit CNewUserDlg(QWidget *pParentWnd = nullptr);

    QString m_strDeviceName; // IDC_DEVICE_NAME
    QString m_strLogonName;  // IDC_LOGON_NAME

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
