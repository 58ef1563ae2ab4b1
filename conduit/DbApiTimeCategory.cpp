/*
 * Ties the shared category code to the time categories by handing the base constructor one
 * constant description.
 */
#include "DbApiTimeCategory.h"

namespace {

const CategoryTwin kTwin = {
    "CDbApiTimeCategory",
    "T",
    CDbApiDataSource::tidTimeCategory,
    "qryMarkAllTimeCategoriesAsDeleted",
    "PurgeLocalRecords",
    "UpLoadCategories",
    true,
};

} // namespace

CDbApiTimeCategory g_dbApiTimeCategory;

CDbApiTimeCategory::CDbApiTimeCategory() : CDbApiCategory(kTwin) {}
