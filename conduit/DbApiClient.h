#pragma once

#include "DbApiItem.h"
#include "recordsets/ClientByIdsQry.h"
#include "recordsets/SyncableClientsQry.h"

// The desktop access of clients: kind 0 with the 10Doubles setting on, else kind 6; saves both
// kinds: tblClient and its tblSync rows (table id Client). See CDbApiItemBase for the operations;
// the global object is in DbApiItems.h.
class CDbApiClient : public CDbApiItem<CSyncableClientsQry, CClientByIdsQry>
{
public:
    CDbApiClient();

    std::int32_t ConvertFromDAO(CItemRecord &record, CSyncableClientsQry &rs) override;
    bool SavesKind(std::int32_t kind) const override;

protected:
    bool WriteKindColumns(CItemRecord &record, CClientByIdsQry &rs) override;
};
