#pragma once

// The FROM clauses of the time and expense overviews' lists. An overview's selection
// (SelectionCondition) names the tables of its clause, so every query that takes the selection
// (the exports, Copy to Excel, the purge) reads from the same clause.

inline constexpr char kTimeOverviewFrom[] =
    "FROM (((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN "
    "tblProject ON tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON "
    "tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
    "tblTimeAux.TimeAuxId";

// The time clause with the entry's category joined as well (the exports write its name).
inline constexpr char kTimeOverviewFromWithCategory[] =
    "FROM ((((tblTime LEFT JOIN tblClient ON tblTime.ClientId = tblClient.ClientId) LEFT JOIN "
    "tblProject ON tblTime.ProjectId = tblProject.ProjectId) LEFT JOIN tblActivity ON "
    "tblTime.ActivityId = tblActivity.ActivityId) LEFT JOIN tblTimeAux ON tblTime.TimeAuxId = "
    "tblTimeAux.TimeAuxId) LEFT JOIN tblCategory ON tblTime.CategoryId = tblCategory.CategoryId";

inline constexpr char kExpenseOverviewFrom[] =
    "FROM tblCategory RIGHT JOIN ((((((tblExpense LEFT JOIN tblExpenseType ON "
    "tblExpense.ExpenseTypeId = tblExpenseType.ExpenseTypeId) LEFT JOIN tblCurrency ON "
    "tblExpense.CurrencyId = tblCurrency.CurrencyId) LEFT JOIN tblPaidBy ON tblExpense.PaidById "
    "= tblPaidBy.PaidById) LEFT JOIN tblVendor ON tblExpense.VendorId = tblVendor.VendorId) LEFT "
    "JOIN tblClient ON tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON "
    "tblExpense.ProjectId = tblProject.ProjectId) ON tblCategory.CategoryId = "
    "tblExpense.CategoryId";

// The rows and names of kExpenseOverviewFrom with the category joined last, as a LEFT JOIN:
// "tblCategory RIGHT JOIN (x) ON c" is "(x) LEFT JOIN tblCategory ON c". SQLite plans the RIGHT
// JOIN form as a scan of every entry for each category, and the LEFT JOIN form through the
// entries' indexes, so the exports read this one.
inline constexpr char kExpenseSelectionFrom[] =
    "FROM ((((((tblExpense LEFT JOIN tblExpenseType ON tblExpense.ExpenseTypeId = "
    "tblExpenseType.ExpenseTypeId) LEFT JOIN tblCurrency ON tblExpense.CurrencyId = "
    "tblCurrency.CurrencyId) LEFT JOIN tblPaidBy ON tblExpense.PaidById = tblPaidBy.PaidById) "
    "LEFT JOIN tblVendor ON tblExpense.VendorId = tblVendor.VendorId) LEFT JOIN tblClient ON "
    "tblExpense.ClientId = tblClient.ClientId) LEFT JOIN tblProject ON tblExpense.ProjectId = "
    "tblProject.ProjectId) LEFT JOIN tblCategory ON tblCategory.CategoryId = "
    "tblExpense.CategoryId";
