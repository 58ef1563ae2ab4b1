#pragma once

#include "ui/framework/Dialog.h"

// States a problem and its solution, with the stop icon.
class CErrorDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = 180;

    explicit CErrorDlg(QWidget *pParentWnd = nullptr);

    QString m_strProblem;  // 1104
    QString m_strSolution; // 1105

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
