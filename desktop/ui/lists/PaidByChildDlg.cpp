/*
 * Builds the paid-by pane from the payee template with the common fields alone.
 */
#include "ui/lists/PaidByChildDlg.h"

#include "core/ItemListQuery.h"
#include "resources/ControlIds.h"

CPaidByChildDlg::CPaidByChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_PAYEE_PANE, ItemLists::PaidBys.tableId, pView)
{
    BuildCommon({"Name", 18, "Code", 44, 145, 236, 247});
}
