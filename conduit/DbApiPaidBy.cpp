/*
 * Fits paid-by accounts into the shared item load and save, giving their names and ids.
 */
#include "DbApiPaidBy.h"

#include "ItemKinds.h"

namespace {

const CDbApiItemBase::Kind kKind = {
    "CDbApiPaidBy",
    "tblPaidBy",
    CDbApiDataSource::tidPaidBy,
    "qryGetPaidByByIds",
    "qryMarkPaidByAsDeleted",
    "qryGetPaidByIdByName",
    "Saved 10 PC Paidby\n",
    false,
    true,
};

} // namespace

CDbApiPaidBy::CDbApiPaidBy() : CDbApiItem(kKind) {}

bool CDbApiPaidBy::SavesKind(std::int32_t kind) const
{
    return kind == ikPaidBy;
}

std::int32_t CDbApiPaidBy::ConvertFromDAO(CItemRecord &record, CSyncablePaidBysQry &rs)
{
    if (const int r = convertCommon(record, rs, ikPaidBy, rs.m_PaidById))
        return r;
    return 0; // the rate stays the blank row's -1.0
}

bool CDbApiPaidBy::WriteKindColumns(CItemRecord &, CPaidByByIdsQry &)
{
    // There is no column to add, and true lets ConvertToDAO go on to Update; false would cancel
    // the row.
    return true;
}
