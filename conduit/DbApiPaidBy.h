#pragma once

#include "DbApiItem.h"
#include "recordsets/PaidByByIdsQry.h"
#include "recordsets/SyncablePaidBysQry.h"

// The desktop access of paid-by accounts (kind 4), which have no rate: tblPaidBy and its tblSync
// rows (table id PaidBy). See CDbApiItemBase for the operations; the global object is in
// DbApiItems.h.
class CDbApiPaidBy : public CDbApiItem<CSyncablePaidBysQry, CPaidByByIdsQry>
{
public:
    CDbApiPaidBy();

    std::int32_t ConvertFromDAO(CItemRecord &record, CSyncablePaidBysQry &rs) override;
    bool SavesKind(std::int32_t kind) const override;

protected:
    bool WriteKindColumns(CItemRecord &record, CPaidByByIdsQry &rs) override;
};
