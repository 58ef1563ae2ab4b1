/*
 * Adds to the shared item load and save what projects have besides: a client and a rate. The
 * client is a name in the record but a key in the desktop row, so saving has to look the name up.
 */
#include "DbApiProject.h"

#include "ItemKinds.h"

namespace {

const CDbApiItemBase::Kind kKind = {
    "CDbApiProject",
    "tblProject",
    CDbApiDataSource::tidProject,
    "qryGetProjectByIds",
    "qryMarkProjectAsDeleted",
    "qryGetProjectIdByName",
    nullptr,
    false,
    true,
};

} // namespace

CDbApiProject::CDbApiProject() : CDbApiItem(kKind) {}

bool CDbApiProject::SavesKind(std::int32_t kind) const
{
    return kind == ikProject;
}

std::int32_t CDbApiProject::ConvertFromDAO(CItemRecord &record, CSyncableProjectsQry &rs)
{
    if (const int r = convertCommon(record, rs, ikProject, rs.m_ProjectId))
        return r;
    if (const int r = record.SetClientName(dbapi_item::cp1252(rs.m_ClientName)))
        return r;
    // A NULL rate becomes -1.0. Others pass through single precision, so 12.1 arrives as about
    // 12.1000004.
    return record.SetRate(rs.m_Rate.isNull() ? -1.0 : double(float(rs.m_Rate.toDouble())));
}

bool CDbApiProject::WriteKindColumns(CItemRecord &record, CProjectByIdsQry &rs)
{
    if (record.HasClientName()) {
        const std::string client = record.GetClientName();
        // The lookup runs inside saveRecord's transaction, so a client created here goes again if
        // the project cannot be written.
        const std::int32_t clientId =
            GetItemId(hvsys::fromCp1252(QByteArray(client.data(), qsizetype(client.size()))),
                      QStringLiteral("qryGetClientIdByName"), tidClient);
        if (clientId == kNoId)
            return false; // reported; nothing of the record is written
        rs.m_ClientId = clientId;
    } else {
        rs.m_ClientId = kNoId;
    }
    rs.m_Rate = rateAsCurrency(record);
    return true;
}
