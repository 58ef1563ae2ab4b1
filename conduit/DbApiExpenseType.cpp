/*
 * Adapts the shared item code to expense types: a constant description names the table and
 * queries, and the overrides handle one kind, which has no rate.
 */
#include "DbApiExpenseType.h"

#include "ItemKinds.h"

namespace {

const CDbApiItemBase::Kind kKind = {
    "CDbApiExpenseType",
    "tblExpenseType",
    CDbApiDataSource::tidExpenseType,
    "qryGetExpenseTypeByIds",
    "qryMarkExpenseTypeAsDeleted",
    "qryGetExpenseTypeIdByName",
    "Saved 10 PC ExpenseTypes\n",
    false,
    false,
};

} // namespace

CDbApiExpenseType::CDbApiExpenseType() : CDbApiItem(kKind) {}

bool CDbApiExpenseType::SavesKind(std::int32_t kind) const
{
    return kind == ikExpenseType;
}

std::int32_t CDbApiExpenseType::ConvertFromDAO(CItemRecord &record, CSyncableExpenseTypesQry &rs)
{
    if (const int r = convertCommon(record, rs, ikExpenseType, rs.m_ExpenseTypeId))
        return r;
    // Stores -1.0, the value for no rate; a failure to set it becomes the result of the
    // conversion.
    return record.SetRate(-1.0);
}

bool CDbApiExpenseType::WriteKindColumns(CItemRecord &, CExpenseTypeByIdsQry &)
{
    return true;
}
