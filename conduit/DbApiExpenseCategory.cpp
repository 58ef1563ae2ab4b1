/*
 * Gives the shared category code a fixed description of expense categories: their table id,
 * category code, delete-all query and log labels.
 */
#include "DbApiExpenseCategory.h"

namespace {

const CategoryTwin kTwin = {
    "CDbApiExpenseCategory",
    "E",
    CDbApiDataSource::tidExpenseCategory,
    "qryMarkAllExpenseCategoriesAsDeleted",
    "DeleteAll",
    "LoadCategories",
    false,
};

} // namespace

CDbApiExpenseCategory g_dbApiExpenseCategory;

CDbApiExpenseCategory::CDbApiExpenseCategory() : CDbApiCategory(kTwin) {}
