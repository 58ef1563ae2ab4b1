/*
 * Offers a command to the view's own table first and then to the current document target; with no
 * document it returns false, so the caller can try elsewhere.
 */
#include "ui/framework/View.h"

CView::CView(QWidget *parent) : QWidget(parent) {}

CView::~CView() = default;

bool CView::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    if (DispatchOwn(nID, nCode, pCmdUI, bProbe))
        return true;
    if (CCmdTarget *doc = AfxGetDocumentTarget())
        return doc->OnCmdMsg(nID, nCode, pCmdUI, bProbe);
    return false;
}
