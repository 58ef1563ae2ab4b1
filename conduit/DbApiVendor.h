#pragma once

#include "DbApiItem.h"
#include "recordsets/SyncableVendorsQry.h"
#include "recordsets/VendorByIdsQry.h"

// The desktop access of payees (kind 5), which have no rate: tblVendor and its tblSync rows (table
// id Vendor). See CDbApiItemBase for the operations; the global object is in DbApiItems.h.
class CDbApiVendor : public CDbApiItem<CSyncableVendorsQry, CVendorByIdsQry>
{
public:
    CDbApiVendor();

    std::int32_t ConvertFromDAO(CItemRecord &record, CSyncableVendorsQry &rs) override;
    bool SavesKind(std::int32_t kind) const override;

protected:
    bool WriteKindColumns(CItemRecord &record, CVendorByIdsQry &rs) override;
};
