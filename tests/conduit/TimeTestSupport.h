#pragma once

// Helpers of the time synchroniser's tests: a time zone for the length of a test, time entries
// as the tests write and read them, and bytes from hex text.

#include "TimeRecord.h"
#include "TimeTable.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ctest {

using Bytes = std::vector<std::uint8_t>;

// "B1 21 77 10" as bytes.
inline Bytes hexBytes(const std::string &text)
{
    Bytes out;
    std::istringstream in(text);
    for (std::string b; in >> b;)
        out.push_back(std::uint8_t(std::stoul(b, nullptr, 16)));
    return out;
}

// The C library's time zone for the lifetime of the object, the earlier one restored after.
class TimeZone
{
public:
    explicit TimeZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    std::optional<std::string> m_old;
};

// Seconds since 1970 UTC of a local wall-clock time in the current zone; isDst -1 lets the C
// library decide, 0 or 1 picks one of the two readings of an hour the clocks repeat.
inline std::int64_t localTime(int year, int month, int day, int hour, int minute, int second = 0,
                              int isDst = -1)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = isDst;
    return std::int64_t(std::mktime(&tm));
}

// A time entry of the local table, field by field.
struct TimeEntry {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int32_t flags = 0;
    double flatFee = -1.0;
    std::string client, project, activity, reference, notes;
    bool secret = false;
    std::int32_t category = 0;
    std::int32_t timeId = 0;
    std::int32_t recordId = 0;
    std::int32_t status = 0;
};

inline TimeEntry span(std::int64_t start, std::int64_t end, std::int32_t flags = 0,
                      double flatFee = -1.0)
{
    TimeEntry e;
    e.start = start;
    e.end = end;
    e.flags = flags;
    e.flatFee = flatFee;
    return e;
}

inline void setEntry(CTimeRecord &r, const TimeEntry &e)
{
    r.SetStart(e.start);
    r.SetEnd(e.end);
    r.SetFlags(e.flags);
    r.SetFlatFee(e.flatFee);
    r.SetClient(e.client);
    r.SetProject(e.project);
    r.SetActivity(e.activity);
    r.SetReference(e.reference);
    r.SetNotes(e.notes);
    r.SetPrivate(e.secret);
    r.SetCategoryId(e.category);
    r.SetTimeId(e.timeId);
    r.SetRecordId(e.recordId);
    r.SetStatus(e.status);
}

inline TimeEntry getEntry(const CTimeRecord &r)
{
    TimeEntry e;
    r.GetStart(e.start);
    r.GetEnd(e.end);
    r.GetFlags(e.flags);
    r.GetFlatFee(e.flatFee);
    r.GetClient(e.client);
    r.GetProject(e.project);
    r.GetActivity(e.activity);
    r.GetReference(e.reference);
    r.GetNotes(e.notes);
    r.GetPrivate(e.secret);
    r.GetCategoryId(e.category);
    r.GetTimeId(e.timeId);
    r.GetRecordId(e.recordId);
    r.GetStatus(e.status);
    return e;
}

} // namespace ctest
