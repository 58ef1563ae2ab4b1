#pragma once

#include <functional>

class CView;
class QWidget;

// The class of a view that a pane is asked to show: a name and the way to make an instance.
// A view made through CreateObject carries its class, so that a pane can tell whether it
// already shows a view of that class.
struct CRuntimeClass {
    const char *m_lpszClassName;
    std::function<CView *()> m_pfnCreateObject;

    // A new view of this class, tagged with it; nullptr when the class makes none.
    CView *CreateObject() const;
};

// The class a view was made from; nullptr for a view made otherwise.
const CRuntimeClass *RuntimeClassOf(const QWidget *pView);
bool IsViewOfClass(const QWidget *pView, const CRuntimeClass *pClass);
