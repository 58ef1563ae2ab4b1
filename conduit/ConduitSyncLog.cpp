// The engine's messages in the HotSync log.

#include "ConduitLog.h"
#include "ConduitStrings.h"
#include "ConduitSync.h"
#include "hvhs/HotSyncLog.h"

#include <cstdio>

namespace {

// The size counts the terminating zero, so a text holds at most 127 characters. Overrides of
// GetRecordLogText are promised this many bytes.
constexpr int kTextBuffer = 128;

// A string-table text as a 128-byte buffer holds it.
QByteArray text128(int id)
{
    return LoadConduitString(id).left(kTextBuffer - 1);
}

} // namespace

// The header depends on LogCounter still being 0, so each message calls this before it writes a
// line of its own.
void CConduitSync::LogConduitHeader()
{
    if (LogCounter() != 0)
        return;
    // Zero-filled because the engine's own GetDatabaseLabel writes nothing; the header is then
    // just "-- ".
    char label[kTextBuffer] = {};
    GetDatabaseLabel(label, kTextBuffer);
    AddLogEntry(QByteArrayLiteral("-- ") + QByteArray(label), slText);
}

void CConduitSync::logText(int id, int activity)
{
    AddLogEntry(text128(id), activity);
}

void CConduitSync::logRecord(hvtable::CBaseRecord &record)
{
    char text[kTextBuffer] = {};
    GetRecordLogText(record, text);
    // An override may fill all 128 bytes; without this zero QByteArray would read past the end of
    // the buffer.
    text[kTextBuffer - 1] = '\0';
    AddLogEntry(QByteArray(text), slText);
}

// The format comes from the string table, so its conversions must take a string, a long, a string
// and a long, in that order. A line longer than 127 characters is cut.
void CConduitSync::logCounts(long localCount, long remoteCount)
{
    const QByteArray format = text128(IDS_LOG_COUNTS);
    const QByteArray desktop = text128(IDS_LOG_DESKTOP);
    const QByteArray palm = text128(IDS_LOG_PALMPILOT);
    char line[kTextBuffer] = {};
    std::snprintf(line, sizeof line, format.constData(), desktop.constData(), localCount,
                  palm.constData(), remoteCount);
    AddLogEntry(QByteArray(line), slText);
}

// The code is accepted but not logged. Only the first message line carries the specific activity;
// the header and detail lines go out as slText.
void CConduitSync::LogRemoteAddFailed(hvtable::CBaseRecord &record, std::int32_t)
{
    LogConduitHeader();
    logText(IDS_LOG_REMOTE_ADD_FAILED, slRemoteAddFailed);
    logRecord(record);
    logText(IDS_LOG_PILOT_FULL, slText);
}

void CConduitSync::LogRemotePurgeFailed(std::int32_t)
{
    LogConduitHeader();
    logText(IDS_LOG_PURGE_FAILED, slRemotePurgeFailed);
    logText(IDS_LOG_CHECK_CONNECTIONS, slText);
}

// May be logged for several records in one run, since deleteOnHandheld goes on after a failure
// unless the link broke.
void CConduitSync::LogRemoteDeleteFailed(hvtable::CBaseRecord &record, std::int32_t)
{
    LogConduitHeader();
    logText(IDS_LOG_REMOTE_DELETE_FAILED, slRemoteDeleteFailed);
    logRecord(record);
    logText(IDS_LOG_CHECK_CONNECTIONS, slText);
}

// sendAdditions has already set the record back to modified here, and goes on to the next record
// if the code is a tolerated one.
void CConduitSync::LogRemoteChangeFailed(hvtable::CBaseRecord &record, std::int32_t)
{
    LogConduitHeader();
    logText(IDS_LOG_REMOTE_CHANGE_FAILED, slRemoteChangeFailed);
    logRecord(record);
    logText(IDS_LOG_CHECK_CONNECTIONS, slText);
}

void CConduitSync::LogLocalAddFailed(hvtable::CBaseRecord &record)
{
    LogConduitHeader();
    logText(IDS_LOG_LOCAL_ADD_FAILED, slLocalAddFailed);
    logRecord(record);
}

// SYNCERR_NOT_FOUND doesn't come here: the read loops take it as the normal end of the records.
void CConduitSync::LogRemoteReadFailed(std::int32_t)
{
    LogConduitHeader();
    logText(IDS_LOG_READ_FAILED, slReadFailed);
    logText(IDS_LOG_CHECK_CONNECTIONS, slText);
}

void CConduitSync::LogPositionMapFailed()
{
    LogConduitHeader();
    logText(IDS_LOG_POSITION_MAP_FAILED, slPositionMapFailed);
    logText(IDS_LOG_CHECK_CONNECTIONS, slText);
}

void CConduitSync::LogArchiveFailed()
{
    LogConduitHeader();
    logText(IDS_LOG_ARCHIVE_FAILED, slArchiveFailed);
    logText(IDS_LOG_DISK_FULL, slText);
}

void CConduitSync::LogSaveFailed()
{
    LogConduitHeader();
    logText(IDS_LOG_SAVE_FAILED, slSaveFailed);
    logText(IDS_LOG_DISK_FULL, slText);
}

// Takes the handheld's version, once it is in the local table; the desktop's version has by then
// become an added record with id 0.
void CConduitSync::LogDoubleModify(hvtable::CBaseRecord &record)
{
    LogConduitHeader();
    logText(IDS_LOG_DOUBLE_MODIFY, slDoubleModify);
    logRecord(record);
    logText(IDS_LOG_DUPLICATED, slText);
    logText(IDS_LOG_DELETE_UNWANTED, slText);
}

// Opens with the same text as LogDoubleModify; the activity and the closing lines tell the two
// apart.
void CConduitSync::LogDoubleModifyArchive(hvtable::CBaseRecord &record)
{
    LogConduitHeader();
    logText(IDS_LOG_DOUBLE_MODIFY, slDoubleModifyArchive);
    logRecord(record);
    logText(IDS_LOG_DUPLICATED_ARCHIVE, slText);
    logText(IDS_LOG_NOT_ARCHIVED, slText);
}

// The record is the changed version that survives: the local one when the handheld deleted or
// archived it, the handheld's in the opposite case.
void CConduitSync::LogModifiedDeleted(hvtable::CBaseRecord &record)
{
    LogConduitHeader();
    logText(IDS_LOG_MODIFIED_DELETED, slModifiedDeleted);
    logText(IDS_LOG_MODIFIED_VERSION, slText);
    logRecord(record);
}

void CConduitSync::LogLocalFewer(long localCount, long remoteCount)
{
    LogConduitHeader();
    logText(IDS_LOG_LOCAL_FEWER, slCountsDiffer);
    logText(IDS_LOG_LOCAL_FEWER_2, slText);
    logText(IDS_LOG_CORRECT, slText);
    logCounts(localCount, remoteCount);
}

// Shares the activity slCountsDiffer with LogLocalFewer, so only the text shows which side has
// more.
void CConduitSync::LogLocalMore(long localCount, long remoteCount)
{
    LogConduitHeader();
    logText(IDS_LOG_LOCAL_MORE, slCountsDiffer);
    logText(IDS_LOG_CORRECT, slText);
    logCounts(localCount, remoteCount);
}
