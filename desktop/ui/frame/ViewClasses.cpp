#include "ui/frame/ViewClasses.h"

#include "ui/frame/EmptyForm.h"
#include "ui/framework/RuntimeClass.h"

namespace {

CView *newEmptyForm()
{
    return new CEmptyForm;
}

// Node id → view class. The overviews and item lists replace their stand-in factory here
// once their forms exist.
struct ViewClassEntry {
    int id;
    CRuntimeClass cls;
};

ViewClassEntry g_viewClasses[] = {
    {1000, {"CTimeOverview", newEmptyForm}}, {1007, {"CExpenseOverview", newEmptyForm}},
    {102, {"CClientList", newEmptyForm}},    {103, {"CProjectList", newEmptyForm}},
    {104, {"CActivityList", newEmptyForm}},  {106, {"CExpenseTypeList", newEmptyForm}},
    {107, {"CPaidByList", newEmptyForm}},    {105, {"CVendorList", newEmptyForm}},
    {108, {"CCurrencyList", newEmptyForm}},
};

CRuntimeClass g_emptyFormClass{"CEmptyForm", newEmptyForm};

} // namespace

CRuntimeClass *ViewClassForId(int nViewId)
{
    for (ViewClassEntry &e : g_viewClasses) {
        if (e.id == nViewId)
            return &e.cls;
    }
    return nullptr;
}

CRuntimeClass *EmptyFormClass()
{
    return &g_emptyFormClass;
}
