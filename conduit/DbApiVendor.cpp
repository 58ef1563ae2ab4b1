/*
 * Supplies the payee variant of the shared item access: a constant description for the base, and
 * overrides for the kind.
 */
#include "DbApiVendor.h"

#include "ItemKinds.h"

namespace {

const CDbApiItemBase::Kind kKind = {
    "CDbApiVendor",
    "tblVendor",
    CDbApiDataSource::tidVendor,
    "qryGetVendorByIds",
    "qryMarkVendorAsDeleted",
    "qryGetVendorIdByName",
    "Saved 10 PC Payee\n",
    false,
    true,
};

} // namespace

CDbApiVendor::CDbApiVendor() : CDbApiItem(kKind) {}

bool CDbApiVendor::SavesKind(std::int32_t kind) const
{
    return kind == ikPayee;
}

std::int32_t CDbApiVendor::ConvertFromDAO(CItemRecord &record, CSyncableVendorsQry &rs)
{
    if (const int r = convertCommon(record, rs, ikPayee, rs.m_VendorId))
        return r;
    // Runs only after the common columns converted; -1.0 is the no-value rate, as payees have
    // none.
    return record.SetRate(-1.0);
}

bool CDbApiVendor::WriteKindColumns(CItemRecord &, CVendorByIdsQry &)
{
    // Nothing to write counts as success.
    return true;
}
