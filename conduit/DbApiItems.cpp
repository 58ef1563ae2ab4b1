/*
 * Defines the six item access objects and gives access to them as an ordered list or by a record's
 * kind.
 */
#include "DbApiItems.h"

#include "ItemKinds.h"

CDbApiClient g_dbApiClient;
CDbApiProject g_dbApiProject;
CDbApiActivity g_dbApiActivity;
CDbApiExpenseType g_dbApiExpenseType;
CDbApiPaidBy g_dbApiPaidBy;
CDbApiVendor g_dbApiVendor;

const std::array<CDbApiItemBase *, 6> &ItemAccessClasses()
{
    // Holds addresses only, so the list can be built before the objects themselves are
    // constructed.
    static const std::array<CDbApiItemBase *, 6> all = {&g_dbApiClient,   &g_dbApiProject,
                                                        &g_dbApiActivity, &g_dbApiExpenseType,
                                                        &g_dbApiPaidBy,   &g_dbApiVendor};
    return all;
}

CDbApiItemBase *ItemAccessForKind(std::int32_t kind)
{
    switch (kind) {
    // Both client kinds lead to one object, so the result does not tell which of them was asked
    // for.
    case ikClient10:
    case ikClient:
        return &g_dbApiClient;
    case ikProject:
        return &g_dbApiProject;
    case ikActivity:
        return &g_dbApiActivity;
    case ikExpenseType:
        return &g_dbApiExpenseType;
    case ikPaidBy:
        return &g_dbApiPaidBy;
    case ikPayee:
        return &g_dbApiVendor;
    default:
        return nullptr;
    }
}
