/*
 * Supplies the general item list with the activity table's data source and pane, and refreshes the
 * pane once the base's initial update is done.
 */
#include "ui/lists/ActivityList.h"

#include "resources/ControlIds.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/lists/ActivityChildDlg.h"

CActivityList::CActivityList() : CItemList(ItemLists::Activities, IDD_ITEM_LIST) {}

int CActivityList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CItemCUGDataSource>(m_list.tableId);
    m_pPane = new CActivityChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}

void CActivityList::OnInitialUpdate()
{
    CItemList::OnInitialUpdate();
    RefreshPane();
}
