#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// "Make Another Related Entry", asked by the time entry dialog's Another...: "Immediately After
// This One" (IDOK, the default) or "At the Current Time" (IDC_AT_CURRENT_TIME); IDCANCEL for
// Escape and the close box.
class CMakeAnotherDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_MAKE_ANOTHER;

    explicit CMakeAnotherDlg(QWidget *pParentWnd = nullptr);
};
