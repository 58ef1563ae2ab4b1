/*
 * Plugs clients into the shared item code through one constant descriptor, and adds the column
 * handled separately for them, the rate, in both directions.
 */
#include "DbApiClient.h"

#include "ConduitSettings.h"
#include "ItemKinds.h"

namespace {

const CDbApiItemBase::Kind kKind = {
    "CDbApiClient",
    "tblClient",
    CDbApiDataSource::tidClient,
    "qryGetClientByIds",
    "qryMarkClientAsDeleted",
    "qryGetClientIdByName",
    "Saved 10 PC Clients\n",
    true,
    true,
};

} // namespace

CDbApiClient::CDbApiClient() : CDbApiItem(kKind) {}

bool CDbApiClient::SavesKind(std::int32_t kind) const
{
    return IsClientKind(kind);
}

std::int32_t CDbApiClient::ConvertFromDAO(CItemRecord &record, CSyncableClientsQry &rs)
{
    if (const int r =
            convertCommon(record, rs, g_settings.TenDoubles ? ikClient10 : ikClient, rs.m_ClientId))
        return r;
    // A null rate is passed on as -1.0. Narrowing to float first gives the same precision
    // WriteKindColumns stores.
    return record.SetRate(rs.m_Rate.isNull() ? -1.0 : double(float(rs.m_Rate.toDouble())));
}

bool CDbApiClient::WriteKindColumns(CItemRecord &record, CClientByIdsQry &rs)
{
    rs.m_Rate = record.HasRate() ? float(record.GetRate()) : hvdb::kNoSingle;
    return true;
}
