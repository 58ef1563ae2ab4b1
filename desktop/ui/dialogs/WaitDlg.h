#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// The modeless message shown while a long operation runs (compacting, importing). Set the
// message, Create(), run the operation, DestroyWindow().
class CWaitDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_WAIT;

    explicit CWaitDlg(QWidget *pParentWnd = nullptr);

    // Shows the dialog and paints it at once (waiting up to a second for the window system to
    // show it), since the operation that follows may keep the event loop from running.
    bool Create(QWidget *pParentWnd = nullptr);
    // Only DestroyWindow ends the wait window: Escape does nothing, and closing it only hides it.
    void done(int result) override;

    QString m_strMessage;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
    void closeEvent(QCloseEvent *event) override;
};
