#include "ui/frame/Splitter.h"

#include "ui/framework/FrameWnd.h"
#include "ui/framework/RuntimeClass.h"
#include "ui/framework/View.h"

#include <QApplication>

CSplitter::CSplitter(CFrameWnd *pFrame, QWidget *parent)
    : QSplitter(Qt::Horizontal, parent), m_pFrame(pFrame)
{
    setObjectName(QStringLiteral("Splitter"));
    setChildrenCollapsible(false);
    setHandleWidth(5);
}

void CSplitter::CreateView(int row, int col, QWidget *pView, int nWidth)
{
    Q_UNUSED(row);
    insertWidget(col, pView);
    // The tree keeps its width when the window grows; the view takes the rest.
    setStretchFactor(col, col == 0 ? 0 : 1);
    QList<int> widths = sizes();
    if (col < widths.size()) {
        widths[col] = nWidth;
        setSizes(widths);
    }
}

bool CSplitter::CreateView(int row, int col, const CRuntimeClass *pViewClass, int nWidth)
{
    CView *view = pViewClass ? pViewClass->CreateObject() : nullptr;
    if (!view)
        return false;
    CreateView(row, col, view, nWidth);
    return true;
}

QWidget *CSplitter::GetPane(int row, int col) const
{
    Q_UNUSED(row);
    return widget(col);
}

bool CSplitter::ReplaceView(int row, int col, const CRuntimeClass *pViewClass, QSize size)
{
    QWidget *old = GetPane(row, col);
    if (!old || !pViewClass || IsViewOfClass(old, pViewClass))
        return false;
    CView *activeView = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    const bool makeActive = !activeView || activeView == old;
    CView *view = pViewClass->CreateObject();
    if (!view)
        return false;
    view->resize(size);
    const QList<int> widths = sizes();
    const bool hadFocus = old->isAncestorOf(QApplication::focusWidget()) || old->hasFocus();
    replaceWidget(col, view);
    // The old view goes now, as the pane's window would: its recordsets must be closed before
    // the caller goes on (Compact Database closes the database right after).
    delete old;
    setSizes(widths);
    if (makeActive && m_pFrame)
        m_pFrame->SetActiveView(view);
    view->show();
    if (hadFocus)
        view->setFocus();
    view->OnInitialUpdate();
    return true;
}
