/*
 * Pairs the generic item data source for the currency table with the currency pane, and leaves
 * that pane empty once the base class has run the first query.
 */
#include "ui/lists/CurrencyList.h"

#include "resources/ControlIds.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/lists/CurrencyChildDlg.h"

CCurrencyList::CCurrencyList() : CItemList(ItemLists::Currencies, IDD_ITEM_LIST) {}

int CCurrencyList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CItemCUGDataSource>(m_list.tableId);
    m_pPane = new CCurrencyChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}

void CCurrencyList::OnInitialUpdate()
{
    CItemList::OnInitialUpdate();
    RefreshPane();
}
