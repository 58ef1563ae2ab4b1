/*
 * Carries out the operations that are the same for each kind of item and need no typed recordset,
 * with the query, table and id taken from the Kind the object was built with.
 */
#include "DbApiItemBase.h"

#include "ConduitDatabase.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"

std::string CDbApiItemBase::label(const char *operation) const
{
    return std::string(m_kind.className) + "::" + operation;
}

std::int32_t CDbApiItemBase::FindOrCreate(const QString &name)
{
    return GetItemId(name, QLatin1String(m_kind.byNameQuery), m_kind.tableId);
}

std::int32_t CDbApiItemBase::DeleteRecord(std::int32_t itemId)
{
    try {
        hvdb::CDaoQueryDef qd(g_pDatabase);
        qd.Open(QLatin1String(m_kind.markDeletedQuery));
        qd.SetParamValue(QStringLiteral("EntryId"), itemId);
        qd.Execute(hvdb::dbFailOnError);
        qd.Close();
        // 1 means that the query ran without an exception; whether a row had this id is not
        // checked.
        return 1;
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label("DeleteRecord").c_str(), e);
        return 0;
    }
}

std::int32_t CDbApiItemBase::FlushMarkedForDelete()
{
    return CDbApiDataSource::FlushMarkedForDelete(QLatin1String(m_kind.tableName));
}
