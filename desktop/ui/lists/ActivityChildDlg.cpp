/*
 * Sets up the detail pane for activities, using only the fields that CEmbeddedChildDlg builds.
 */
#include "ui/lists/ActivityChildDlg.h"

#include "core/ItemListQuery.h"
#include "resources/ControlIds.h"

CActivityChildDlg::CActivityChildDlg(CItemList *pView)
    : CEmbeddedChildDlg(IDD_ACTIVITY_PANE, ItemLists::Activities.tableId, pView)
{
    BuildCommon({"Name", 18, "Code", 44, 145, 236, 247});
}
