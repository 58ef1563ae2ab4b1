#pragma once

#include "DbApiCategory.h"
#include "recordsets/ExpenseCatByIdQry.h"
#include "recordsets/SyncExpenseCats.h"

// The expense categories (trips): tblCategory rows with CategoryCode "E", tblSync table id 38.
// See CDbApiCategory for the operations and the order the expense synchroniser calls them in.
class CDbApiExpenseCategory : public CDbApiCategory<CSyncExpenseCats, CExpenseCatByIdQry>
{
public:
    CDbApiExpenseCategory();
    // Marks every expense category's tblSync row deleted: 0, or -1 (reported).
    std::int32_t DeleteAll() { return markAllDeleted(); }
    // The desktop's expense categories into the manager: 0, or -1 (reported).
    std::int32_t LoadCategories(hvtable::CCategoryMgr &categories)
    {
        return loadCategories(categories);
    }
};

extern CDbApiExpenseCategory g_dbApiExpenseCategory;
