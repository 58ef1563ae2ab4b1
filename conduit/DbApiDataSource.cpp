/*
 * Carries out the tblSync steps that the derived classes share: finding or creating items by name,
 * turning deletion marks into deleted handheld records, and linking or unlinking rows. Statements
 * run on g_pDatabase, either as SQL text with bound parameters or as stored queries. What passes
 * from one call to the next lies in the database and in the ids returned: SetSyncStatus yields a
 * SyncId that the caller must store in its own row, and DeleteSyncRecord takes such an id. The
 * conduit user in g_user decides whose marks and entry links are touched.
 */
#include "DbApiDataSource.h"

#include "ConduitDatabase.h"
#include "ConduitLog.h"
#include "ConduitRecord.h"
#include "ConduitStrings.h"
#include "ConduitSync.h"
#include "ConduitUser.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"
#include "hvsys/System.h"
#include "hvtable/BaseTable.h"
#include "recordsets/ItemByNameQry.h"

#include <initializer_list>
#include <utility>

using hvdb::CDaoException;
using hvdb::CDaoQueryDef;
using hvdb::CDaoRecordset;
using hvdb::Value;

namespace {

using Params = std::initializer_list<std::pair<const char *, Value>>;

// An action query with bound parameters, failing on error.
void execute(const QString &jetSql, Params params)
{
    CDaoQueryDef qd(g_pDatabase);
    qd.Create(QString(), jetSql);
    for (const auto &[name, value] : params)
        qd.SetParamValue(QLatin1String(name), value);
    qd.Execute(hvdb::dbFailOnError);
}

void open(CDaoRecordset &rs, int type, const QString &jetSql, Params params, int options = 0)
{
    // Bound before Open, because Open runs the query and needs the values by then.
    for (const auto &[name, value] : params)
        rs.SetParamValue(QLatin1String(name), value);
    rs.Open(type, jetSql, options);
}

Value idOrNull(std::int32_t id)
{
    // A missing id goes into the column as NULL, not as the number that kNoId stands for in
    // memory.
    return id == CDbApiDataSource::kNoId ? Value() : Value(id);
}

bool isEntryTable(std::int32_t tableId)
{
    // The two tables whose entries belong to a user; SetSyncStatus searches more narrowly for
    // them.
    return tableId == CDbApiDataSource::tidTime || tableId == CDbApiDataSource::tidExpense;
}

// The handheld ids of the deletion marks of a table id (of the conduit user, or of all users).
template<class F> void forEachMark(std::int32_t tableId, bool userOnly, F &&each)
{
    // `each` gets one handheld id and returns false to end the walk. Exceptions from the query
    // pass through to the caller, and both callers catch them.
    CDaoRecordset rs(g_pDatabase);
    if (userOnly)
        open(rs, hvdb::dbOpenSnapshot,
             QStringLiteral("PARAMETERS lTableId Long, lUserId Long; SELECT tblSync.HpcId FROM "
                            "tblSync WHERE (((tblSync.TableId)=[lTableId]) AND "
                            "((tblSync.Deleted)=Yes) AND ((tblSync.UserId)=[lUserId]));"),
             {{"lTableId", tableId}, {"lUserId", g_user.UserId}}, hvdb::dbForwardOnly);
    else
        open(rs, hvdb::dbOpenSnapshot,
             QStringLiteral("PARAMETERS lTableId Long; SELECT tblSync.HpcId FROM tblSync WHERE "
                            "(((tblSync.TableId)=[lTableId]) AND ((tblSync.Deleted)=Yes));"),
             {{"lTableId", tableId}}, hvdb::dbForwardOnly);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const Value hpc = rs.GetFieldValue(QStringLiteral("HpcId"));
        // GetItemId creates rows with HpcId 0 for items the handheld has not received. Such an
        // item has no handheld record to delete, so its mark yields no marker.
        if (hpc.isNull() || hpc.toLong() == 0)
            continue;
        if (!each(hpc.toLong()))
            break;
    }
    rs.Close();
}

void makeMarker(CConduitRecord &marker, std::int32_t hhId)
{
    // Both callers append the blank record first and then set these fields on it.
    marker.SetRecordId(hhId);
    marker.SetStatus(hvtable::eStatusDeleted);
    marker.SetCategoryId(0);
}

} // namespace

int CDbApiDataSource::ReportDaoError(const char *label, const CDaoException &e)
{
    const QByteArray description = hvsys::toCp1252(e.description());
    if (e.code() == kRelatedRecords) {
        QByteArray text = LoadConduitString(IDS_DB_RELATED_RECORDS);
        // A plain replacement instead of formatting, so a percent sign in the engine's description
        // stays ordinary text.
        text.replace("%s", description);
        DebugOutput(text);
        AddLogEntry(text);
    } else {
        LogErrorReport(QByteArray(label), e.code(), description);
    }
    // The code lets a caller tell a refused delete, kRelatedRecords, from other failures.
    return e.code();
}

void CDbApiDataSource::BeginTrans()
{
    if (g_pDatabase)
        g_pDatabase->workspace()->BeginTrans();
}

void CDbApiDataSource::CommitTrans()
{
    if (g_pDatabase)
        g_pDatabase->workspace()->CommitTrans();
}

void CDbApiDataSource::Rollback()
{
    if (g_pDatabase)
        g_pDatabase->workspace()->Rollback();
}

std::int32_t CDbApiDataSource::GetItemId(const QString &name, const QString &queryName,
                                         std::int32_t)
{
    if (name.isEmpty())
        return kNoId;
    try {
        CDaoQueryDef qd(g_pDatabase);
        qd.Open(queryName);
        qd.SetParamValue(QStringLiteral("[strName]"), name);
        CItemByNameQry rs;
        // A dynaset, because the branch below may add a row, which a snapshot does not allow.
        rs.Open(&qd, hvdb::dbOpenDynaset);
        if (rs.IsEOF()) {
            rs.AddNew();
            rs.m_Name = name;
            // The 0 says that the handheld does not have the item yet; forEachMark skips rows with
            // this value.
            rs.m_HpcId = 0;
            rs.m_DirtyBits = 0;
            rs.m_Deleted = false;
            rs.Update();
            // After AddNew and Update DAO stays on the record that was current before. Without
            // this move m_EntryId would not be read from the new row.
            rs.SetBookmark(rs.GetLastModifiedBookmark());
        }
        const std::int32_t id = rs.m_EntryId;
        rs.Close();
        qd.Close();
        return id;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiDataSource::GetItemId", e);
        return kNoId;
    }
}

void CDbApiDataSource::AddDeletedRecords(CConduitSync &sync, hvtable::CBaseTable &table,
                                         std::int32_t tableId)
{
    // The markers are built in a table of their own, so `table` receives them only through
    // AddLocalRecord. It is declared outside the lambda and so outlives each marker made on it.
    std::unique_ptr<hvtable::CBaseTable> scratch;
    if (sync.CreateTable(scratch) != 0 || !scratch)
        return;
    try {
        forEachMark(tableId, true, [&](std::int32_t hhId) {
            std::unique_ptr<CConduitRecord> marker;
            if (sync.CreateRecord(marker, *scratch, 0) == 0 && marker
                && scratch->AppendBlankRecord(*marker) == 0) {
                makeMarker(*marker, hhId);
                sync.AddLocalRecord(*marker, table);
            }
            // Goes on whatever happened to this mark: one that could not be built or added does
            // not hold up the rest.
            return true;
        });
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiDataSource::AddDeletedRecords", e);
    }
}

void CDbApiDataSource::AddDeletedRecords(hvtable::CBaseTable &table, std::int32_t tableId)
{
    try {
        forEachMark(tableId, false, [&](std::int32_t hhId) {
            // Made directly on the target table, so appending it is enough and no AddLocalRecord
            // follows.
            CConduitRecord marker(table);
            if (table.AppendBlankRecord(marker) != 0)
                return false;
            makeMarker(marker, hhId);
            return true;
        });
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiDataSource::AddDeletedRecords", e);
    }
}

std::int32_t CDbApiDataSource::SetSyncStatus(std::int32_t syncId, std::int32_t hhId,
                                             std::int32_t tableId)
{
    try {
        // syncId must name an existing row: an UPDATE that matches nothing is not an error, and
        // the same id is returned either way.
        if (syncId != kNoId) {
            execute(QStringLiteral("PARAMETERS lTableId Long, lHpcId Long, lSyncId Long; "
                                   "UPDATE tblSync SET tblSync.TableId=[lTableId], "
                                   "tblSync.HpcId=[lHpcId], tblSync.DirtyBits=0, "
                                   "tblSync.Deleted=No WHERE (((tblSync.SyncId)=[lSyncId]));"),
                    {{"lTableId", tableId}, {"lHpcId", hhId}, {"lSyncId", syncId}});
            return syncId;
        }
        // Two handhelds hand out the same record ids: an entry's row is reused only when it
        // belongs to the conduit user and no other user's entry refers to it.
        QString sql = QStringLiteral("PARAMETERS lHpcId Long, lTableId Long, lUserId Long; "
                                     "SELECT * FROM tblSync WHERE (((tblSync.HpcId=[lHpcId]) "
                                     "AND (tblSync.TableId=[lTableId])))");
        // Suppose users 1 and 2 both have a time entry with handheld id 500. When user 2's is
        // linked, the UserId test passes over user 1's row and a new one is added. NOT EXISTS also
        // rules out a row that carries user 2's id but is referred to by an entry of user 1.
        if (isEntryTable(tableId)) {
            const QString entries =
                tableId == tidTime ? QStringLiteral("tblTime") : QStringLiteral("tblExpense");
            // arg() replaces each %1 with the same table name, so one text serves tblTime and
            // tblExpense.
            sql += QStringLiteral(" AND (tblSync.UserId=[lUserId]) AND NOT EXISTS (SELECT "
                                  "%1.SyncId FROM %1 WHERE ((%1.SyncId=tblSync.SyncId) AND "
                                  "(%1.UserId<>[lUserId])))")
                       .arg(entries);
        }
        // When several rows match, the lowest SyncId is reused, so repeated runs settle on the
        // same row.
        sql += QStringLiteral(" ORDER BY tblSync.SyncId;");
        CDaoRecordset rs(g_pDatabase);
        // lUserId is declared and bound for other tables as well, although their WHERE clause does
        // not use it; one parameter list thus fits both forms.
        open(rs, hvdb::dbOpenDynaset, sql,
             {{"lHpcId", hhId}, {"lTableId", tableId}, {"lUserId", g_user.UserId}});
        if (rs.IsEOF())
            rs.AddNew();
        else
            rs.Edit();
        rs.SetFieldValue(QStringLiteral("Deleted"), false);
        rs.SetFieldValue(QStringLiteral("TableId"), tableId);
        rs.SetFieldValue(QStringLiteral("HpcId"), hhId);
        rs.SetFieldValue(QStringLiteral("DirtyBits"), std::int32_t(0));
        rs.SetFieldValue(QStringLiteral("UserId"), idOrNull(g_user.UserId));
        rs.Update();
        // Needed after AddNew, as in GetItemId, to read the SyncId of the new row.
        rs.SetBookmark(rs.GetLastModifiedBookmark());
        const std::int32_t id = rs.GetFieldValue(QStringLiteral("SyncId")).toLong();
        rs.Close();
        return id;
    } catch (const CDaoException &e) {
        ReportDaoError("CDbApiDataSource::SetSyncStatus", e);
        // Distinct from kNoId, which as an argument asks for a row to be found or added. Callers
        // compare with -1 before they store the result.
        return -1;
    }
}

std::int32_t CDbApiDataSource::GetCategoryId(std::int32_t hhId, std::int32_t tableId)
{
    CDaoRecordset rs(g_pDatabase);
    // Both ids are needed: the same handheld id can belong to a time category (37) and to an
    // expense category (38). The inner join leaves out categories without a tblSync row.
    open(rs, hvdb::dbOpenSnapshot,
         QStringLiteral("PARAMETERS lHpcId Long, lTableId Long; SELECT tblCategory.CategoryId "
                        "FROM tblCategory INNER JOIN tblSync ON tblCategory.SyncId = "
                        "tblSync.SyncId WHERE (((tblSync.HpcId)=[lHpcId]) AND "
                        "((tblSync.TableId)=[lTableId]));"),
         {{"lHpcId", hhId}, {"lTableId", tableId}});
    const std::int32_t id =
        rs.IsEOF() ? kNoId : rs.GetFieldValue(QStringLiteral("CategoryId")).toLong();
    rs.Close();
    return id;
}

bool CDbApiDataSource::DeleteSyncRecord(std::int32_t syncId)
{
    try {
        CDaoQueryDef qd(g_pDatabase);
        qd.Open(QStringLiteral("qryDeleteSync"));
        // The stored query names its parameter EntryId, but the value it gets is a SyncId.
        qd.SetParamValue(QStringLiteral("EntryId"), syncId);
        // dbFailOnError turns a refused delete into an exception and so into false. Finding no
        // such row is no error and gives true.
        qd.Execute(hvdb::dbFailOnError);
        return true;
    } catch (...) {
        return false;
    }
}
