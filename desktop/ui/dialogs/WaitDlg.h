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

    // Shows the dialog and paints it at once, since the operation that follows keeps the
    // event loop from running.
    bool Create(QWidget *pParentWnd = nullptr);

    QString m_strMessage;

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
