#include "ui/frame/ViewClasses.h"

#include "resources/CommandIds.h"
#include "ui/frame/EmptyForm.h"
#include "ui/framework/RuntimeClass.h"
#include "ui/lists/ActivityList.h"
#include "ui/lists/ClientList.h"
#include "ui/lists/CurrencyList.h"
#include "ui/lists/ExpenseTypeList.h"
#include "ui/lists/PaidByList.h"
#include "ui/lists/ProjectList.h"
#include "ui/lists/VendorList.h"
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
    {IDV_CLIENTS, {"CClientList", [] { return new CClientList; }}},
    {IDV_PROJECTS, {"CProjectList", [] { return new CProjectList; }}},
    {IDV_ACTIVITIES, {"CActivityList", [] { return new CActivityList; }}},
    {IDV_EXPENSE_TYPES, {"CExpenseTypeList", [] { return new CExpenseTypeList; }}},
    {IDV_ACCOUNTS, {"CPaidByList", [] { return new CPaidByList; }}},
    {IDV_VENDORS, {"CVendorList", [] { return new CVendorList; }}},
    {IDV_CURRENCIES, {"CCurrencyList", [] { return new CCurrencyList; }}},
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
