/*
 * Supports the saving of dated entries: it resolves names to item keys, converts between epoch
 * seconds and OLE dates, and opens an entry's row with its tblSync link settled. Keys found
 * through CachedItemId stay in m_itemIds for later calls. OpenRowForWrite leaves the row in edit
 * mode, so the caller fills in the other columns and calls Update.
 */
#include "DbApiEntry.h"

#include "ConduitLog.h"
#include "ConduitUser.h"
#include "TextExport.h"

#include <QByteArray>
#include <QDate>

#include <ctime>

namespace {

constexpr std::int64_t kOleDaysTo1970 = 25569; // 1899-12-30 to 1970-01-01
constexpr std::int64_t kSecondsPerDay = 86400;

} // namespace

std::int32_t CDbApiEntry::GetClientId(const QString &name)
{
    return GetItemId(name, QStringLiteral("qryGetClientIdByName"), tidClient);
}

std::int32_t CDbApiEntry::GetProjectId(const QString &name)
{
    return GetItemId(name, QStringLiteral("qryGetProjectIdByName"), tidProject);
}

std::int32_t CDbApiEntry::CachedItemId(const QString &name, const QString &queryName,
                                       std::int32_t tableId)
{
    if (name.isEmpty())
        return kNoId;
    // The table id is part of the key because a client and a project may share a name.
    const auto key = std::make_pair(tableId, name);
    if (const auto it = m_itemIds.find(key); it != m_itemIds.end())
        return it->second;
    const std::int32_t id = GetItemId(name, queryName, tableId);
    // A failed lookup is not cached, so the next entry with that name tries again.
    if (id != kNoId)
        m_itemIds.emplace(key, id);
    return id;
}

std::int64_t CDbApiEntry::SecondsFromDate(const hvdb::OleDate &date, std::int64_t fallback)
{
    const QDate d = date.date();
    if (date.isNull() || !d.isValid())
        return fallback;
    const QTime t = date.time();
    std::tm tm{};
    tm.tm_year = d.year() - 1900;
    tm.tm_mon = d.month() - 1;
    tm.tm_mday = d.day();
    tm.tm_hour = t.hour();
    tm.tm_min = t.minute();
    tm.tm_sec = t.second();
    // -1 lets mktime work out whether daylight saving time applies on that date.
    tm.tm_isdst = -1;
    const std::time_t s = std::mktime(&tm);
    return s == std::time_t(-1) ? fallback : std::int64_t(s);
}

std::int64_t CDbApiEntry::WallClock(std::int64_t utc)
{
    const std::time_t t = std::time_t(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return utc;
    // Reads the local clock time as if it were UTC. In a zone two hours ahead, 0 becomes 7200.
    return std::int64_t(timegm(&tm));
}

hvdb::OleDate CDbApiEntry::DateFromWallClock(std::int64_t wall)
{
    std::int64_t day = wall / kSecondsPerDay;
    std::int64_t seconds = wall % kSecondsPerDay;
    // Division truncates toward zero, so times before 1970 need a correction: -1 gives day 0 and
    // second -1, which becomes day -1 and second 86399.
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --day;
    }
    // As OleDate::fromDateTime reckons a clock reading, bit for bit.
    const std::int64_t oleDay = day + kOleDaysTo1970;
    const double fraction = double(seconds * 1000) / double(kSecondsPerDay * 1000);
    // In an OLE date the fraction counts away from zero even for negative days: day -1 at 06:00 is
    // -1.25, not -0.75.
    return hvdb::OleDate{oleDay < 0 ? double(oleDay) - fraction : double(oleDay) + fraction, false};
}

void CDbApiEntry::LogRecordFailure(std::int64_t date, const std::string &first,
                                   const std::string &second)
{
    const std::string line =
        text_export::FormatLocalTime("%x", date) + '\t' + first + '\t' + second;
    AddLogEntry(QByteArray(line.c_str()));
}

bool CDbApiEntry::OpenRowForWrite(hvdb::CDaoRecordset &rs, const QString &syncIdColumn,
                                  std::int32_t hhId, std::int32_t tableId, bool archived)
{
    const bool adding = rs.IsEOF();
    const hvdb::Value syncId = adding ? hvdb::Value() : rs.GetFieldValue(syncIdColumn);
    if (adding)
        rs.AddNew();
    else
        rs.Edit();
    if (!archived && !g_user.DeleteAfterSync) {
        const std::int32_t linked =
            SetSyncStatus(syncId.isNull() ? kNoId : syncId.toLong(), hhId, tableId);
        // The row is still in AddNew or Edit here; the caller must not call Update after false.
        if (linked == -1)
            return false; // reported; the link stays as it was
        rs.SetFieldValue(syncIdColumn, linked);
    } else if (!syncId.isNull()) {
        // Archived, or multi-user DeleteAfterSync: the entry stays without a handheld link.
        rs.SetFieldValue(syncIdColumn, hvdb::Value());
        // The cleared link is saved before the tblSync row goes, so the entry no longer refers to
        // it. Update ends the edit, hence the second Edit on the same row.
        rs.Update();
        rs.SetBookmark(rs.GetLastModifiedBookmark());
        rs.Edit();
        DeleteSyncRecord(syncId.toLong());
    }
    return true;
}
