#pragma once

#include "DbApiDataSource.h"

#include "hvdb/Value.h"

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
    // GetItemId with the ids kept while one save runs, so that each name is looked up (or
    // made) once. A save clears them when it starts and ends, and when a record's writes are
    // undone (an item made for it is then gone again).
    std::int32_t CachedItemId(const QString &name, const QString &queryName, std::int32_t tableId);
    void ClearItemIds() { m_itemIds.clear(); }

private:
    std::map<std::pair<std::int32_t, QString>, std::int32_t> m_itemIds;
};
