/*
 * Supplies the shared item list with a data source and pane for payees, and clears the pane once
 * the base class has started up.
 */
#include "ui/lists/VendorList.h"

#include "resources/ControlIds.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/lists/VendorChildDlg.h"

CVendorList::CVendorList() : CItemList(ItemLists::Vendors, IDD_ITEM_LIST) {}

int CVendorList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CItemCUGDataSource>(m_list.tableId);
    m_pPane = new CVendorChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}

void CVendorList::OnInitialUpdate()
{
    CItemList::OnInitialUpdate();
    RefreshPane();
}
