#pragma once

#include "DbApiCategory.h"
#include "recordsets/SyncTimeCats.h"
#include "recordsets/TimeCatByIdQry.h"

// The time categories: tblCategory rows with CategoryCode "T", tblSync table id 37. See
// CDbApiCategory for the operations and the order the time synchroniser calls them in; without an
// open database RemoveDeletedItems does nothing (0).
class CDbApiTimeCategory : public CDbApiCategory<CSyncTimeCats, CTimeCatByIdQry>
{
public:
    CDbApiTimeCategory();
    // Marks every time category's tblSync row deleted: 0, or -1 (reported).
    std::int32_t PurgeLocalRecords() { return markAllDeleted(); }
    // The desktop's time categories into the manager: 0, or -1 (reported).
    std::int32_t UpLoadCategories(hvtable::CCategoryMgr &categories)
    {
        return loadCategories(categories);
    }
};

extern CDbApiTimeCategory g_dbApiTimeCategory;
