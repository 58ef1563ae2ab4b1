#pragma once

#include "ui/framework/CmdTarget.h"

#include <QWidget>

// A view in the frame's right-hand pane. Commands it does not handle go to the document.
class CView : public QWidget, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CView(QWidget *parent = nullptr);
    ~CView() override;

    // Called once after the view has been put into its pane.
    virtual void OnInitialUpdate() {}

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;
};
