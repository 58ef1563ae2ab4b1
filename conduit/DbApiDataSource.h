#pragma once

#include <QString>

#include <cstdint>

namespace hvdb {
class CDaoException;
}
namespace hvtable {
class CBaseTable;
}
class CConduitSync;

// The desktop access that does not depend on the table: the conduit's side of the tblSync
// protocol on the run's connection (g_pDatabase). The desktop access classes of the item,
// time, expense, category and currency synchronisers derive from it. It keeps no state.
//
// Every value that comes from the handheld (record ids, names) reaches the statements as a
// bound parameter. Database errors are reported (ReportDaoError: debugger output and HotSync
// log) and turned into the results stated; GetCategoryId alone lets them pass.
class CDbApiDataSource
{
public:
    static constexpr std::int32_t kNoId = 1246576928;
    static constexpr int kRelatedRecords = 3200; // a delete refused: other rows use the row

    // Table ids of tblSync.TableId.
    enum TableId : std::int32_t {
        tidActivity = 1,
        tidClient = 5,
        tidCurrency = 8,
        tidExpense = 10,
        tidExpenseType = 13,
        tidPaidBy = 19,
        tidProject = 20,
        tidTime = 27,
        tidVendor = 32,
        tidTimeCategory = 37,
        tidExpenseCategory = 38,
    };

    virtual ~CDbApiDataSource() = default;

    // Reports a database failure under the operation's label: for 3200 the explanation of a
    // refused item deletion (the engine's description between "**"), otherwise "%s %d\n%s"
    // (label, code, description); to the debugger output and the log (activity -1). Returns the
    // engine's code.
    int ReportDaoError(const char *label, const hvdb::CDaoException &e);

    // The workspace's transaction; nothing without a connection. Failures are the engine's
    // exceptions (3034 without a transaction).
    void BeginTrans();
    void CommitTrans();
    void Rollback();

    // The key of the item of that name, found through the stored query (one of the
    // qryGet...IdByName queries, parameter strName) and created with a tblSync row not yet on
    // the handheld when there is none. The no-id value for an empty name (nothing touched) and
    // on a database error (reported).
    std::int32_t GetItemId(const QString &name, const QString &queryName, std::int32_t tableId);

    // The desktop's deletion marks of the table id as deleted local records of the table, each
    // a blank record with the marked handheld id, status 4 and category 0 (so no other record's
    // desktop id reaches a deletion). Entry form: the conduit user's marks only, added through
    // the synchroniser's AddLocalRecord; a failed add is passed over. Item form: every user's
    // marks; the first failed append ends it. A database error is reported and ends it.
    void AddDeletedRecords(CConduitSync &sync, hvtable::CBaseTable &table, std::int32_t tableId);
    void AddDeletedRecords(hvtable::CBaseTable &table, std::int32_t tableId);

    // Links a record's tblSync row to the handheld record: HpcId, TableId, DirtyBits 0, Deleted
    // No. With a SyncId that row is updated (its UserId kept). With the no-id value the first row
    // of that handheld id and table id is reused, or a row is added, and its UserId becomes the
    // conduit user's; for time and expense entries only a row of the conduit user that no other
    // user's entry refers to is reused. Returns the row's SyncId, or -1 on a database error
    // (reported): the caller must then leave the record's SyncId as it was.
    std::int32_t SetSyncStatus(std::int32_t syncId, std::int32_t hhId, std::int32_t tableId);

    // At the end of a run: deletes the rows of the table whose tblSync row is marked deleted
    // (for tblTime and tblExpense the conduit user's only), each with its auxiliary row (a
    // client: with its contact row, tblClientInfo) in one transaction; a row that other rows still
    // use (3200) is unlinked (SyncId NULL) and kept, with the explanation in the log. Then deletes
    // the table's marks. 0; -1 on any other database error (reported).
    std::int32_t FlushMarkedForDelete(const QString &tableName);

    // The desktop CategoryId of the category whose tblSync row carries the handheld id and
    // table id; the no-id value when there is none. Database errors pass to the caller.
    std::int32_t GetCategoryId(std::int32_t hhId, std::int32_t tableId);

    // Removes the tblSync row (stored query qryDeleteSync): true, or false on any failure
    // (nothing logged).
    bool DeleteSyncRecord(std::int32_t syncId);
};
