#pragma once

#include "resources/ControlIds.h"
#include "ui/framework/Dialog.h"

// States a problem and its solution, with the stop icon.
class CErrorDlg : public CDialog
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_ERROR;

    explicit CErrorDlg(QWidget *pParentWnd = nullptr);

    QString m_strProblem;  // IDC_PROBLEM
    QString m_strSolution; // IDC_SOLUTION

protected:
    void DoDataExchange(CDataExchange *pDX) override;
};
