#include "ui/frame/ViewClasses.h"

#include "resources/CommandIds.h"
#include "ui/frame/EmptyForm.h"
#include "ui/framework/RuntimeClass.h"
#include "ui/overviews/TimeOverview.h"

namespace {

CView *newEmptyForm()
{
    return new CEmptyForm;
}

CView *newTimeOverview()
{
    return new CTimeOverview;
}

// Node id → view class. The overviews and item lists replace their stand-in factory here
// once their forms exist.
struct ViewClassEntry {
    int id;
    CRuntimeClass cls;
};

ViewClassEntry g_viewClasses[] = {
    {IDV_TIME_ENTRIES, {"CTimeOverview", newTimeOverview}},
    {IDV_EXPENSE_ENTRIES, {"CExpenseOverview", newEmptyForm}},
    {IDV_CLIENTS, {"CClientList", newEmptyForm}},
    {IDV_PROJECTS, {"CProjectList", newEmptyForm}},
    {IDV_ACTIVITIES, {"CActivityList", newEmptyForm}},
    {IDV_EXPENSE_TYPES, {"CExpenseTypeList", newEmptyForm}},
    {IDV_ACCOUNTS, {"CPaidByList", newEmptyForm}},
    {IDV_VENDORS, {"CVendorList", newEmptyForm}},
    {IDV_CURRENCIES, {"CCurrencyList", newEmptyForm}},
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
