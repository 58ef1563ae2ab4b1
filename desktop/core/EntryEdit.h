#pragma once

#include "hvdb/DaoException.h"

#include <QString>

namespace hvdb {
class CDaoRecordset;
}

// The edit transaction shared by the time and expense entries: one workspace transaction on
// the document's connection around one edit of the entry's current row.

// Begins the transaction, then the edit. When the edit cannot start, the transaction is rolled
// back and the engine's exception passes on.
void EntryBeginEdit(hvdb::CDaoRecordset *recordset);

// Cancels a pending edit or addition and rolls the transaction back (when one is open).
void EntryCancelEdit(hvdb::CDaoRecordset *recordset);

// Rolls back the document's open transaction, if any.
void EntryRollback();

// The database error report of an operation: `format` holds "%d" and "%s" for the error code
// and description, as in "CTimeEntry::Update() %d: %s\n".
QString EntryErrorText(const char *format, const hvdb::CDaoException &e);
