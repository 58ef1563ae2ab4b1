/*
 * Binds the client list's definition to a client-specific data source and detail pane, both
 * created in one step on the same form.
 */
#include "ui/lists/ClientList.h"

#include "resources/ControlIds.h"
#include "ui/grids/ClientCUGDataSource.h"
#include "ui/lists/ClientChildDlg.h"

CClientList::CClientList() : CItemList(ItemLists::Clients, IDD_ITEM_LIST) {}

int CClientList::CreateDataSourceAndPane()
{
    m_pDataSource = std::make_unique<CClientCUGDataSource>();
    m_pPane = new CClientChildDlg(this);
    m_pPane->CreatePane(Form());
    return 0;
}
