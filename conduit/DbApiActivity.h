#pragma once

#include "DbApiItem.h"
#include "recordsets/ActivityByIdsQry.h"
#include "recordsets/SyncableActivitiesQry.h"

// The desktop access of activities (kind 2): tblActivity and its tblSync rows (table id
// Activity). See CDbApiItemBase for the operations; the global object is in DbApiItems.h.
class CDbApiActivity : public CDbApiItem<CSyncableActivitiesQry, CActivityByIdsQry>
{
public:
    CDbApiActivity();

    std::int32_t ConvertFromDAO(CItemRecord &record, CSyncableActivitiesQry &rs) override;
    bool SavesKind(std::int32_t kind) const override;

protected:
    bool WriteKindColumns(CItemRecord &record, CActivityByIdsQry &rs) override;
};
