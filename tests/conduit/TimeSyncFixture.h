#pragma once

// The time synchroniser's tests run CTimeConduitSync against an emulated handheld (the host's
// sync manager), a fresh desktop database from the shipped database's generator with two
// users, and a HotSync user folder of their own. Times are in UTC unless a test sets a zone.

#include "ConduitTestSupport.h"
#include "RawDb.h"
#include "TestSupport.h"
#include "TimeTestSupport.h"
#include "hvhs/ConduitAbi.h"
#include "hvhs/SyncSession.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ctest {

constexpr std::int64_t kHandheldEpoch = 2082844800; // 1904 to 1970, in seconds

// A time record as a handheld application writes it (times as wall-clock seconds since 1904).
struct HHTime {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    std::uint16_t flags = 0;
    std::optional<double> flatFee;
    std::string client, project, activity, reference, notes;
};
Bytes encodeTime(const HHTime &t);
HHTime decodeTime(const Bytes &data);
// A UTC time (seconds since 1970) as the handheld's wall clock in UTC.
inline std::uint32_t hhUtc(std::int64_t t)
{
    return std::uint32_t(t + kHandheldEpoch);
}

// A record of the handheld's time database.
struct HHTimeRecord {
    std::uint32_t id = 0;
    HHTime time;
    bool dirty = false;
    bool deleted = false;
    bool archived = false;
    bool secret = false;
    int category = 0;
};

// A desktop time entry with its names, its tblSync row and its tblTimeAux row.
struct DesktopTime {
    std::int32_t timeId = 0;
    std::int32_t userId = 1;
    std::optional<double> start, end; // desktop date values (OLE days, local clock)
    bool timerOn = false;
    std::optional<std::string> reference, notes;
    std::optional<std::string> client, project, activity;
    std::optional<std::int32_t> categoryId;
    bool secret = false;
    int chargeCode = 0;
    std::optional<std::int32_t> hpcId; // with dirty: the tblSync row
    std::int32_t dirtyBits = 0;
    bool linked = false;           // a tblSync row exists
    std::optional<double> flatFee; // with noTimeSpan: the tblTimeAux row
    std::optional<bool> noTimeSpan;
};

// The desktop date value of a UTC time, read as the local clock in UTC.
inline double oleUtc(std::int64_t t)
{
    return double(t) / 86400.0 + 25569.0;
}

class TimeSyncTest : public ConduitTest
{
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The handheld's time database before the run (none when `create` is false and the list
    // is empty), with these categories in its application information (index, id, name).
    void putHandheld(const std::vector<HHTimeRecord> &records, bool create = true,
                     const std::vector<std::tuple<int, int, std::string>> &categories = {});
    std::vector<HHTimeRecord> handheld() const;
    bool handheldHasDatabase() const;
    std::uint32_t handheldCreator() const;
    // The category names of the handheld's application information by index.
    std::vector<std::string> handheldCategories() const;

    // One synchronisation of the time database; the session then ends (the handheld's files
    // are written). The engine's result.
    std::int32_t runSync(std::int32_t syncType, std::int32_t firstSync = eNotFirstSync);

    // A desktop entry (item rows made by name when missing, a tblSync row when linked or
    // hpcId or dirtyBits is given, an aux row when flatFee or noTimeSpan is given): its TimeId.
    std::int32_t addEntry(const DesktopTime &entry);
    // The entries of a user, in TimeId order.
    std::vector<DesktopTime> entries(std::int32_t userId = 1);
    std::int32_t addTimeCategory(const std::string &name, std::optional<std::int32_t> hpcId);

    // The log's lines other than the database's start and result lines; the result line.
    std::vector<LogLine> problemLines() const { return problemLogLines(); }
    int resultActivity() const { return resultLogActivity(); }

    QString file(const QString &name) const { return userFolder + name; }

    std::unique_ptr<TimeZone> zone;
    hvtest::TempDir dir;
    QString dbPath;
    QString handheldFolder;
    QString userFolder;
    HotSyncProperties props{};
};

} // namespace ctest
