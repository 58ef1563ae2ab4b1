#pragma once

#include "ui/framework/Dialog.h"

// Asked when an entry that already has time is started again: "Create New Entry" (1082, the
// default), "Add To Time" (1081), or IDCANCEL for Escape and the close box.
class CTimerAlertDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 157;
    enum : int { IDADDTOTIME = 1081, IDCREATENEW = 1082 };

    explicit CTimerAlertDlg(QWidget *pParentWnd = nullptr);
};

// Makes the entries' timer start ask through this dialog (over the active window).
void InstallTimerAlertHandler();
