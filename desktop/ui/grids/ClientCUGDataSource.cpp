/*
 * Binds the item data source to the client table and adds the removal of a client's contact row,
 * turning a database exception into a plain false for the caller to act on.
 */
#include "ui/grids/ClientCUGDataSource.h"

#include "core/EntryEdit.h"
#include "core/ItemListQuery.h"

CClientCUGDataSource::CClientCUGDataSource() : CItemCUGDataSource(ItemLists::Clients.tableId) {}

bool CClientCUGDataSource::DeleteDependentRows(std::int32_t itemId)
{
    try {
        EntryExecute(QString::asprintf(
            "DELETE tblClientInfo.* FROM tblClientInfo WHERE (tblClientInfo.ClientId=%d);",
            itemId));
    } catch (const hvdb::CDaoException &) {
        return false;
    }
    return true;
}
