#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// Asks for a log-on name when the system gives none.
class CLoginDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_LOGIN;

    explicit CLoginDlg(QWidget *pParentWnd = nullptr);

    QString m_strUserName;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
