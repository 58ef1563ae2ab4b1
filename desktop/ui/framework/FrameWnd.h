#pragma once

#include "ui/framework/CmdTarget.h"

#include <QMainWindow>
#include <QPointer>

class CView;

// The frame window: routes a command to its active view (and on to the document), then to
// its own table, then to the application. The active view follows the focus: a view becomes
// active when it or one of its children gets the focus.
class CFrameWnd : public QMainWindow, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CFrameWnd(QWidget *parent = nullptr);
    ~CFrameWnd() override;

    CView *GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView *pView);

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;

    // Runs the update step for every command action of the frame's menus and tool bars.
    void UpdateAllCommandActions();

private:
    void OnFocusChanged(QWidget *old, QWidget *now);

    QPointer<CView> m_pActiveView;
};
