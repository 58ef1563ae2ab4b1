#pragma once

#include "DbApiEntry.h"

#include <QString>

#include <cstdint>
#include <set>

namespace hvdb {
class CDaoRecordset;
}
namespace hvtable {
class CBaseTable;
}
class CConduitSync;
class CSyncableTimeQry;
class CTimeRecord;

// Moves the conduit user's time entries between the desktop database (tblTime, tblTimeAux,
// tblSync; table id 27) and the local time table, when desktop integration is on. Stateless;
// one global object, g_dbApiTime.
//
// Database failures are reported (ReportDaoError, with this class's labels) and turned into
// the results below. Handheld values reach the statements as bound parameters only.
class CDbApiTime : public CDbApiEntry
{
public:
    // Fills the local table with the conduit user's entries that have a handheld row not
    // archived (through the synchroniser's AddLocalRecord), then the desktop's deletion marks
    // as deleted records: 0, 4100 (nothing loaded), or 4101 on a database failure (the marks
    // are still added).
    std::int32_t LoadTable(CConduitSync &sync, hvtable::CBaseTable &table);

    // Writes every record of the table that is not deleted and is to be saved into its
    // desktop entry (archived: the archive table's records, which lose their handheld link),
    // with rounding and the minimum time of the user. A record is found by its TimeId, or,
    // without one, as the conduit user's entry that carries its handheld id and that no other
    // record of the table carries as its TimeId; else it is added. Each record is written
    // whole or not at all; a record that fails is reported and the others are still written.
    // 0; 4101 when any record failed or the rows could not be read.
    std::int32_t SaveTable(hvtable::CBaseTable &table, bool archived);

    // Marks the entry deleted (qryMarkTimeEntryAsDeleted): true, false on a database failure.
    bool DeleteRecord(std::int32_t timeId);
    // The entries marked deleted go, with their auxiliary rows and marks: 0 or -1.
    std::int32_t FlushMarkedForDelete();
    // The key of the activity of that name, created when missing: the no-id value for an
    // empty name or a database error.
    std::int32_t GetActivityId(const QString &name);

    // One row of CSyncableTimeQry into the record: 0, or 4101 (reported).
    std::int32_t ConvertFromDAO(CTimeRecord &record, CSyncableTimeQry &rs);
    // The record into the current row of the save's recordset (positioned, not yet in edit):
    // 0, or -1 (reported, with the record's log line); the caller then undoes the record.
    std::int32_t ConvertToDAO(CTimeRecord &record, hvdb::CDaoRecordset &rs, bool archived);

    // Rounding and the minimum time (minutes; 0 = off) of an entry's end, on clock readings
    // in seconds: the rounded end.
    static std::int64_t RoundedEnd(std::int64_t start, std::int64_t end, std::int32_t roundTime,
                                   std::int32_t minimumTime);

private:
    std::int32_t saveRecord(CTimeRecord &record, hvdb::CDaoRecordset &rs, bool archived,
                            const std::set<std::int32_t> &carried);
    void writeEntry(CTimeRecord &record, hvdb::CDaoRecordset &rs);
    void writeAuxiliary(CTimeRecord &record, hvdb::CDaoRecordset &rs);
};

extern CDbApiTime g_dbApiTime;
