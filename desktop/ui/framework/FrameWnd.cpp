#include "ui/framework/FrameWnd.h"

#include "ui/framework/CommandActions.h"
#include "ui/framework/View.h"

#include <QAction>
#include <QApplication>

CFrameWnd::CFrameWnd(QWidget *parent) : QMainWindow(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &CFrameWnd::OnFocusChanged);
}

CFrameWnd::~CFrameWnd()
{
    // QWidget's destructor, which runs after this one, deletes the children and so moves the
    // focus: the frame must not hear of it any more.
    disconnect(qApp, &QApplication::focusChanged, this, &CFrameWnd::OnFocusChanged);
}

void CFrameWnd::SetActiveView(CView *pView)
{
    m_pActiveView = pView;
}

void CFrameWnd::OnFocusChanged(QWidget *, QWidget *now)
{
    for (QWidget *w = now; w && w != this; w = w->parentWidget()) {
        if (auto *view = qobject_cast<CView *>(w)) {
            if (view->window() == this)
                SetActiveView(view);
            return;
        }
    }
}

bool CFrameWnd::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    if (CView *view = m_pActiveView.data(); view && view->OnCmdMsg(nID, nCode, pCmdUI, bProbe))
        return true;
    if (DispatchOwn(nID, nCode, pCmdUI, bProbe))
        return true;
    return RouteToApp(nID, nCode, pCmdUI, bProbe);
}

void CFrameWnd::UpdateAllCommandActions()
{
    UpdateCommandActions(findChildren<QAction *>(), this);
}
