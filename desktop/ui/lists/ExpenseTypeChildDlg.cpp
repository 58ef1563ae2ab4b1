/*
 * Only sets labels and rows; the base pane does the loading and storing.
 */
#include "ui/lists/ExpenseTypeChildDlg.h"

#include "core/ItemListQuery.h"
#include "resources/ControlIds.h"

CExpenseTypeChildDlg::CExpenseTypeChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_EXPENSE_TYPE_PANE, ItemLists::ExpenseTypes.tableId, pView)
{
    BuildCommon({"Name", 18, "Code", 44, 145, 236, 247});
}
