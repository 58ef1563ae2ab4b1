/*
 * Supplies the activity-specific parts of the shared item code: its table and query names, the
 * kind it accepts and the rate column in both directions.
 */
#include "DbApiActivity.h"

#include "ItemKinds.h"

namespace {

const CDbApiItemBase::Kind kKind = {
    "CDbApiActivity",
    "tblActivity",
    CDbApiDataSource::tidActivity,
    "qryGetActivityByIds",
    "qryMarkActivityAsDeleted",
    "qryGetActivityIdByName",
    "Saved 10 PC Activities\n",
    false,
    true,
};

} // namespace

CDbApiActivity::CDbApiActivity() : CDbApiItem(kKind) {}

bool CDbApiActivity::SavesKind(std::int32_t kind) const
{
    return kind == ikActivity;
}

std::int32_t CDbApiActivity::ConvertFromDAO(CItemRecord &record, CSyncableActivitiesQry &rs)
{
    if (const int r = convertCommon(record, rs, ikActivity, rs.m_ActivityId))
        return r;
    // A null rate becomes -1, which keeps it apart from a real 0; others are narrowed to float
    // first, so 0.1 becomes about 0.1000000015.
    return record.SetRate(rs.m_Rate.isNull() ? -1.0 : double(float(rs.m_Rate.toDouble())));
}

bool CDbApiActivity::WriteKindColumns(CItemRecord &record, CActivityByIdsQry &rs)
{
    rs.m_Rate = rateAsCurrency(record);
    return true;
}
