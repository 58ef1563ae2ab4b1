/*
 * Supplies the shared item list with a data source and pane for paid-by accounts, and clears the
 * pane once the base class has started up.
 */
#include "ui/lists/PaidByList.h"

#include "resources/ControlIds.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/lists/PaidByChildDlg.h"

CPaidByList::CPaidByList() : CItemList(ItemLists::PaidBys, IDD_ITEM_LIST) {}

int CPaidByList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CItemCUGDataSource>(m_list.tableId);
    m_pPane = new CPaidByChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}

void CPaidByList::OnInitialUpdate()
{
    CItemList::OnInitialUpdate();
    RefreshPane();
}
