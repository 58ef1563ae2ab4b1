#pragma once

#include <QSplitter>

class CFrameWnd;
class CView;
struct CRuntimeClass;

// The frame's static splitter of one row and two columns, with the operation that replaces
// the view of a pane by a new view of another class.
class CSplitter : public QSplitter
{
    Q_OBJECT
public:
    CSplitter(CFrameWnd *pFrame, QWidget *parent = nullptr);

    // Puts a view into the next column at the given width (panes are created left to right).
    void CreateView(int row, int col, QWidget *pView, int nWidth);
    bool CreateView(int row, int col, const CRuntimeClass *pViewClass, int nWidth);

    QWidget *GetPane(int row, int col) const;

    // Replaces the pane's view by a new one of the class; false when the pane already shows
    // a view of that class (or the class makes none). The new view becomes the frame's active
    // view when the old one was, or when none was. The size is the new view's initial size
    // before the splitter lays it out.
    bool ReplaceView(int row, int col, const CRuntimeClass *pViewClass, QSize size);

private:
    CFrameWnd *m_pFrame;
};
