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
class CExpenseRecord;
class CSyncableExpenseQry;

// Moves the conduit user's expenses between the desktop database (tblExpense, tblExpenseAux,
// tblSync; table id 10) and the local expense table, when desktop integration is on. Its five
// name look-ups serve the time access too. Stateless; one global object, g_dbApiExpense.
//
// Database failures are reported (ReportDaoError, with this class's labels) and turned into
// the results below. Handheld values reach the statements as bound parameters only.
class CDbApiExpense : public CDbApiEntry
{
public:
    // Fills the local table with the conduit user's expenses that have a handheld row not
    // archived (through the synchroniser's AddLocalRecord), then the desktop's deletion marks
    // as deleted records: 0, or 4101 (nothing loaded when the scratch record cannot be made; on
    // a database failure the marks are still added).
    std::int32_t LoadTable(CConduitSync &sync, hvtable::CBaseTable &table);

    // Writes every record of the table that is not deleted and is to be saved into its desktop
    // expense (archived: the archive table's records, which lose their handheld link). A
    // record is found by its ExpenseId, or, without one, as the conduit user's expense that
    // carries its handheld id and that no other record of the table carries as its ExpenseId;
    // else it is added. Each record is written whole or not at all; a record that fails is
    // reported with its log line and the others are still written. 0; 4101 when any record
    // failed or the rows could not be read. The caller's transaction decides what stays.
    std::int32_t SaveTable(hvtable::CBaseTable &table, bool archived);

    // Marks the expense deleted (qryMarkExpenseAsDeleted): true, false on a database failure.
    bool DeleteRecord(std::int32_t expenseId);
    // The expenses marked deleted go, with their auxiliary rows and marks: 0 or -1.
    std::int32_t FlushMarkedForDelete();

    // The key of the item of that name, created when missing (GetItemId): the no-id value for
    // an empty name or a database error (reported). Clients and projects: CDbApiEntry.
    std::int32_t GetExpenseTypeId(const QString &name);
    std::int32_t GetPaidById(const QString &name);
    std::int32_t GetVendorId(const QString &name);

    // One row of CSyncableExpenseQry into the record: 0, or 4101 (a field could not be set).
    // A rate that is NULL or not above 0 is no rate (-1.0). An expense in a currency without a
    // handheld slot is converted once: the amount times its rate, and then no rate.
    std::int32_t ConvertFromDAO(CExpenseRecord &record, CSyncableExpenseQry &rs);
    // The record into the current row of the save's recordset (positioned, not yet in edit):
    // 0, or kConvertFailed (reported); the caller then undoes the record.
    std::int32_t ConvertToDAO(CExpenseRecord &record, hvdb::CDaoRecordset &rs, bool archived);

    static constexpr std::int32_t kConvertFailed = 16642;

private:
    std::int32_t saveRecord(CExpenseRecord &record, hvdb::CDaoRecordset &rs, bool archived,
                            const std::set<std::int32_t> &carried);
    void writeColumns(CExpenseRecord &record, hvdb::CDaoRecordset &rs);
};

extern CDbApiExpense g_dbApiExpense;
