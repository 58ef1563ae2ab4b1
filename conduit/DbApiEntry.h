#pragma once

#include "ConduitDatabase.h"
#include "ConduitRecord.h"
#include "ConduitSync.h"
#include "DbApiDataSource.h"

#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"
#include "hvtable/BaseTable.h"

#include <QString>

#include <cstdint>
#include <map>
#include <string>

// The desktop access of the entries (time and expenses): what the two share on top of the
// table-independent operations. Between saves it holds nothing.
class CDbApiEntry : public CDbApiDataSource
{
public:
    // The key of the client / project of that name, created when missing (GetItemId): the
    // no-id value for an empty name or a database error (reported).
    std::int32_t GetClientId(const QString &name);
    std::int32_t GetProjectId(const QString &name);

    // A desktop date value (a local clock reading) as seconds since 1970 UTC, the
    // daylight-saving state left to the C library; `fallback` for a null date.
    static std::int64_t SecondsFromDate(const hvdb::OleDate &date, std::int64_t fallback);
    // Seconds since 1970 UTC as the local clock reading of the desktop, itself in seconds
    // counted as if it were UTC (so that spans of the clock can be reckoned in seconds).
    static std::int64_t WallClock(std::int64_t utc);
    // A local clock reading (WallClock's seconds) as a desktop date value, as the desktop
    // program writes one.
    static hvdb::OleDate DateFromWallClock(std::int64_t wall);

    // The HotSync log line (activity -1) that names a record whose desktop write failed: its
    // date formatted "%x" and two of its texts, separated by tabs.
    static void LogRecordFailure(std::int64_t date, const std::string &first,
                                 const std::string &second);

protected:
    // Loads the rows of a Qry into the local table: one scratch Record of a Table takes each
    // row by `convert` (0, or a failure that ends the load) and goes to AddLocalRecord; then
    // the desktop's deleted rows of tableId are added as deleted records.
    // g_bLoadingDesktopRecords is set while it runs. 0; noScratch when the scratch record
    // cannot be made (nothing loaded); else the first failure, kLocalTables for a database
    // failure (reported under `label`; the deleted records are still added).
    template<class Table, class Record, class Qry, class Convert>
    std::int32_t LoadEntries(CConduitSync &sync, hvtable::CBaseTable &table, std::int32_t tableId,
                             std::int32_t noScratch, const char *label, Convert convert);

    // Opens the current row of rs for writing, or a new one at its end, and sets its handheld
    // link (column syncIdColumn, tblSync table tableId) to hhId; archived, or with the user's
    // DeleteAfterSync, a link the row has is taken off at once and its tblSync row goes.
    // False when the link could not be set (reported; the row stays open for writing).
    // Database errors are thrown (CDaoException).
    bool OpenRowForWrite(hvdb::CDaoRecordset &rs, const QString &syncIdColumn, std::int32_t hhId,
                         std::int32_t tableId, bool archived);

    // GetItemId with the ids kept while one save runs, so that each name is looked up (or
    // made) once. A save clears them when it starts and ends, and when a record's writes are
    // undone (an item made for it is then gone again).
    std::int32_t CachedItemId(const QString &name, const QString &queryName, std::int32_t tableId);
    void ClearItemIds() { m_itemIds.clear(); }

private:
    std::map<std::pair<std::int32_t, QString>, std::int32_t> m_itemIds;
};

template<class Table, class Record, class Qry, class Convert>
std::int32_t CDbApiEntry::LoadEntries(CConduitSync &sync, hvtable::CBaseTable &table,
                                      std::int32_t tableId, std::int32_t noScratch,
                                      const char *label, Convert convert)
{
    g_bLoadingDesktopRecords = true;
    Table scratch;
    Record record(scratch);
    if (scratch.AppendBlankRecord(record) != 0) {
        g_bLoadingDesktopRecords = false;
        return noScratch;
    }
    record.SetPlacement(table.GetRecordCount());
    std::int32_t r = 0;
    try {
        Qry rs(g_pDatabase);
        rs.Open(hvdb::dbOpenSnapshot, QString(), hvdb::dbForwardOnly);
        for (; !rs.IsEOF() && r == 0; rs.MoveNext()) {
            r = convert(record, rs);
            if (r == 0)
                r = sync.AddLocalRecord(record, table);
        }
        rs.Close();
    } catch (const hvdb::CDaoException &e) {
        ReportDaoError(label, e);
        r = CConduitSync::kLocalTables;
    }
    AddDeletedRecords(sync, table, tableId);
    g_bLoadingDesktopRecords = false;
    return r;
}
