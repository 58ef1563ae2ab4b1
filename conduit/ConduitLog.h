#pragma once

#include <QByteArray>

// Activity codes of the conduit's HotSync log entries.
enum LogActivity : int {
    slText = -1,               // plain text: continuation lines, record texts, run messages
    slDoubleModify = 0,        // record changed on both sides
    slDoubleModifyArchive = 1, // the same, the handheld copy marked for archiving
    slModifiedDeleted = 2,     // changed on one side, deleted on the other
    slReadFailed = 8,          // a handheld record could not be read
    slRemoteAddFailed = 9,     // a record could not be added on the handheld
    slRemotePurgeFailed = 10,  // the handheld's deleted records could not be purged
    slRemoteChangeFailed = 11, // a record could not be changed on the handheld
    slRemoteDeleteFailed = 12, // a record could not be deleted on the handheld
    slLocalAddFailed = 13,     // a record could not be added to a local table
    slCountsDiffer = 14,       // record counts differ after the synchronisation
    slPositionMapFailed = 15,  // the position map could not be applied
    slArchiveFailed = 16,      // archiving failed
    slSaveFailed = 17,         // the local table file could not be saved
    slSyncStarted = 19,        // a database's synchronisation began (empty text)
    slSyncFinished = 20,       // result line: synchronised
    slSyncFailed = 21,         // result line: failed
    slInitProblem = 22,        // an initialisation problem of the entry points
};

// Adds a HotSync log entry (time-stamp flag 0). Logging never fails its caller.
void AddLogEntry(const QByteArray &text, int activity = slText);

// The debugger output: a line on the host's standard error, "hvsync: " first.
void DebugOutput(const QByteArray &text);

// A database failure as the conduit reports it, "%s %d\n%s" with the operation's label, the
// engine's code and its description, to the debugger output and to the log (activity -1).
void LogErrorReport(const QByteArray &label, int code, const QByteArray &description);
