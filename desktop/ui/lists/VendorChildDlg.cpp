/*
 * Builds the payee pane from the payee template with the common fields alone.
 */
#include "ui/lists/VendorChildDlg.h"

#include "core/ItemListQuery.h"
#include "resources/ControlIds.h"

CVendorChildDlg::CVendorChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_PAYEE_PANE, ItemLists::Vendors.tableId, pView)
{
    BuildCommon({"Name", 18, "Code", 44, 145, 236, 247});
}
