/*
 * Marks a view with the address of the CRuntimeClass that made it and recognises it later by that
 * address, not by name. The class object must therefore stay where it is for as long as its views
 * are asked about.
 */
#include "ui/framework/RuntimeClass.h"

#include "ui/framework/View.h"

namespace {
constexpr char kClassProperty[] = "hvRuntimeClass";
}

CView *CRuntimeClass::CreateObject() const
{
    if (!m_pfnCreateObject)
        return nullptr;
    CView *view = m_pfnCreateObject();
    if (view)
        view->setProperty(kClassProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    return view;
}

const CRuntimeClass *RuntimeClassOf(const QWidget *pView)
{
    if (!pView)
        return nullptr;
    // An unmarked view has no such property, which reads as 0 and so gives nullptr.
    return reinterpret_cast<const CRuntimeClass *>(
        pView->property(kClassProperty).value<quintptr>());
}

bool IsViewOfClass(const QWidget *pView, const CRuntimeClass *pClass)
{
    return pView && pClass && RuntimeClassOf(pView) == pClass;
}
