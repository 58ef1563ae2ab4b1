#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// Asked when an entry that already has time is started again: "Create New Entry"
// (IDC_CREATE_NEW_ENTRY, the default), "Add To Time" (IDC_ADD_TO_TIME), or IDCANCEL for Escape
// and the close box.
class CTimerAlertDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_TIMER_ALERT;

    explicit CTimerAlertDlg(QWidget *pParentWnd = nullptr);
};

// Makes the entries' timer start ask through this dialog (over the active window).
void InstallTimerAlertHandler();
