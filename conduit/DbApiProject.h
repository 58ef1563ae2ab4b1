#pragma once

#include "DbApiItem.h"
#include "recordsets/ProjectByIdsQry.h"
#include "recordsets/SyncableProjectsQry.h"

// The desktop access of projects (kind 1), with the name of the project's client: tblProject and
// its tblSync rows (table id Project). See CDbApiItemBase for the operations; the global object is
// in DbApiItems.h.
class CDbApiProject : public CDbApiItem<CSyncableProjectsQry, CProjectByIdsQry>
{
public:
    CDbApiProject();

    std::int32_t ConvertFromDAO(CItemRecord &record, CSyncableProjectsQry &rs) override;
    bool SavesKind(std::int32_t kind) const override;

protected:
    bool WriteKindColumns(CItemRecord &record, CProjectByIdsQry &rs) override;
};
