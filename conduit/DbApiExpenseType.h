#pragma once

#include "DbApiItem.h"
#include "recordsets/ExpenseTypeByIdsQry.h"
#include "recordsets/SyncableExpenseTypesQry.h"

// The desktop access of expense types (kind 3), which have no rate: tblExpenseType and its tblSync
// rows (table id ExpenseType). See CDbApiItemBase for the operations; the global object is in
// DbApiItems.h.
class CDbApiExpenseType : public CDbApiItem<CSyncableExpenseTypesQry, CExpenseTypeByIdsQry>
{
public:
    CDbApiExpenseType();

    std::int32_t ConvertFromDAO(CItemRecord &record, CSyncableExpenseTypesQry &rs) override;
    bool SavesKind(std::int32_t kind) const override;

protected:
    bool WriteKindColumns(CItemRecord &record, CExpenseTypeByIdsQry &rs) override;
};
