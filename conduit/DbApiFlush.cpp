// CDbApiDataSource::FlushMarkedForDelete: the deletions the handheld made reach the desktop.

#include "ConduitDatabase.h"
#include "ConduitUser.h"
#include "DbApiDataSource.h"
#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoQueryDef.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/DaoWorkspace.h"

using hvdb::CDaoException;
using hvdb::CDaoQueryDef;
using hvdb::CDaoRecordset;
using hvdb::Value;

namespace {

const char kLabel[] = "CDbApiDataSource::FlushMarkedForDelete";

struct AuxTable {
    QString table;
    QString key;
};

// The auxiliary table of an entry table; empty for the item tables.
AuxTable auxTableOf(const QString &tableName)
{
    if (tableName.compare(QLatin1String("tblTime"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("tblTimeAux"), QStringLiteral("TimeAuxId")};
    if (tableName.compare(QLatin1String("tblExpense"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("tblExpenseAux"), QStringLiteral("ExpenseAuxId")};
    // The empty table name also tells FlushMarkedForDelete that the rows are not limited to one
    // user.
    return {};
}

// Rows that belong to an item row alone and go just before it: a client's contact row, which the
// desktop program's own client delete removes first. Empty for the other tables.
AuxTable ownedRowsOf(const QString &tableName)
{
    if (tableName.compare(QLatin1String("tblClient"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("tblClientInfo"), QStringLiteral("ClientId")};
    return {};
}

// Runs a statement with one parameter. The value is bound, while table and column names are
// already part of the text; dbFailOnError turns a failed statement into a CDaoException for the
// caller.
void executeWith(const QString &jetSql, const char *param, const Value &value)
{
    CDaoQueryDef qd(g_pDatabase);
    qd.Create(QString(), jetSql);
    qd.SetParamValue(QLatin1String(param), value);
    qd.Execute(hvdb::dbFailOnError);
}

// The current row, its owned rows and its auxiliary row go together or not at all.
void deleteRow(CDaoRecordset &rs, const AuxTable &aux, const AuxTable &owned)
{
    // Both keys are read before any delete, because the current row can no longer be read once it
    // is gone. A null key means there is nothing to remove in that table, and its delete is
    // skipped.
    const Value auxId = aux.table.isEmpty() ? Value() : rs.GetFieldValue(aux.key);
    const Value ownerId = owned.table.isEmpty() ? Value() : rs.GetFieldValue(owned.key);
    hvdb::CDaoWorkspace &ws = *g_pDatabase->workspace();
    // A transaction is begun here only when the workspace has none, so the commit and the rollback
    // below never end one that a caller began.
    const bool own = !ws.InTransaction();
    if (own)
        ws.BeginTrans();
    try {
        if (!ownerId.isNull())
            executeWith(
                QStringLiteral("PARAMETERS lOwnerId Long; DELETE FROM %1 WHERE (%2=[lOwnerId]);")
                    .arg(owned.table, owned.key),
                "lOwnerId", ownerId);
        // The entry row holds the key of its auxiliary row, so it goes first and never points to a
        // row already deleted.
        rs.Delete();
        if (!auxId.isNull())
            executeWith(
                QStringLiteral("PARAMETERS lAuxId Long; DELETE FROM %1 WHERE (%2=[lAuxId]);")
                    .arg(aux.table, aux.key),
                "lAuxId", auxId);
        if (own)
            ws.CommitTrans();
    } catch (...) {
        if (own)
            ws.Rollback();
        throw;
    }
}

} // namespace

std::int32_t CDbApiDataSource::FlushMarkedForDelete(const QString &tableName)
{
    const AuxTable aux = auxTableOf(tableName);
    const AuxTable owned = ownedRowsOf(tableName);
    // Entry tables have an auxiliary table, item tables do not. So tblExpense is flushed for the
    // conduit user alone, while tblClient is flushed for the marks of every user.
    const bool userOnly = !aux.table.isEmpty();
    try {
        CDaoRecordset rs(g_pDatabase);
        QString sql = QStringLiteral("PARAMETERS lUserId Long; SELECT * FROM %1 INNER JOIN tblSync "
                                     "ON %1.SyncId = tblSync.SyncId WHERE (((tblSync.Deleted)=Yes)")
                          .arg(tableName);
        if (userOnly)
            sql += QStringLiteral(" AND ((%1.UserId)=[lUserId])").arg(tableName);
        sql += QStringLiteral(");");
        // The parameter is declared in both forms of the statement, so it can be set even when the
        // user condition is left out.
        rs.SetParamValue(QStringLiteral("lUserId"), g_user.UserId);
        rs.Open(hvdb::dbOpenDynaset, sql);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The join yields a SyncId from both tables, hence the qualified name, such as
            // tblExpense.SyncId. It is read before the delete because the handler below needs it.
            const Value syncId = rs.GetFieldValue(tableName + QStringLiteral(".SyncId"));
            try {
                deleteRow(rs, aux, owned);
            } catch (const CDaoException &e) {
                // Only a row that other records still refer to lets the loop go on; another error
                // ends the flush with -1. An exception from the update below leaves this handler
                // and reaches the outer one.
                if (ReportDaoError(kLabel, e) != kRelatedRecords) {
                    rs.Close();
                    return -1;
                }
                // Still used: kept on the desktop, no longer on the handheld.
                executeWith(QStringLiteral("PARAMETERS lSyncId Long; UPDATE %1 SET %1.SyncId=NULL "
                                           "WHERE (%1.SyncId=[lSyncId]);")
                                .arg(tableName),
                            "lSyncId", syncId);
            }
        }
        rs.Close();
        // The marks go last, since the loop finds its rows through them and has by now deleted or
        // unlinked each one. tblTable turns the table name into the TableId that tblSync stores.
        QString marks = QStringLiteral(
            "PARAMETERS strTable Text(64), lUserId Long; DELETE tblSync.* FROM tblSync INNER JOIN "
            "tblTable ON tblSync.TableId = tblTable.TableId WHERE (((tblSync.Deleted)=Yes) AND "
            "((tblTable.TableName)=[strTable])");
        if (userOnly)
            marks += QStringLiteral(" AND ((tblSync.UserId)=[lUserId])");
        marks += QStringLiteral(");");
        CDaoQueryDef qd(g_pDatabase);
        qd.Create(QString(), marks);
        qd.SetParamValue(QStringLiteral("strTable"), tableName);
        qd.SetParamValue(QStringLiteral("lUserId"), g_user.UserId);
        qd.Execute(hvdb::dbFailOnError);
        return 0;
    } catch (const CDaoException &e) {
        // A related-records error that gets this far is reported but still counts as success.
        return ReportDaoError(kLabel, e) == kRelatedRecords ? 0 : -1;
    }
}
