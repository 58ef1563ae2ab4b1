#pragma once

#include "core/DaoErrorText.h"

#include "hvdb/DaoException.h"

#include <QString>

#include <cstdint>

namespace hvdb {
class CDaoRecordset;
}

// The tblTable ids of the two entry tables, as their tblSync rows name them.
constexpr std::int32_t kTimeTableId = 27;
constexpr std::int32_t kExpenseTableId = 10;

// The edit transaction shared by the time and expense entries: one workspace transaction on
// the document's connection around one edit of the entry's current row.

// Begins the transaction, then the edit. When the edit cannot start, the transaction is rolled
// back and the engine's exception passes on.
void EntryBeginEdit(hvdb::CDaoRecordset *recordset);

// Cancels a pending edit or addition and rolls the transaction back (when one is open).
void EntryCancelEdit(hvdb::CDaoRecordset *recordset);

// Rolls back the document's open transaction, if any.
void EntryRollback();

// Runs an action statement on the document's database; the engine's exception passes on.
void EntryExecute(const QString &sql);

// Marks an entry's tblSync row deleted in the name of the logged-on user: the conduit passes
// the deletion of an entry only to the handheld of the user the row names.
void EntryMarkSyncDeleted(std::int32_t syncId, std::int32_t tableId);
