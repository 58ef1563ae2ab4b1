/*
 * Supplies the shared list view with a data source and a pane for expense types, and leaves the
 * pane empty once the base class has run the first query.
 */
#include "ui/lists/ExpenseTypeList.h"

#include "resources/ControlIds.h"
#include "ui/grids/ItemCUGDataSource.h"
#include "ui/lists/ExpenseTypeChildDlg.h"

CExpenseTypeList::CExpenseTypeList() : CItemList(ItemLists::ExpenseTypes, IDD_ITEM_LIST) {}

int CExpenseTypeList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CItemCUGDataSource>(m_list.tableId);
    m_pPane = new CExpenseTypeChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}

void CExpenseTypeList::OnInitialUpdate()
{
    CItemList::OnInitialUpdate();
    RefreshPane();
}
