/*
 * Converts between UTC seconds and the handheld's local seconds, asking the C library for the
 * daylight-saving state of each time.
 */
#include "HandheldTime.h"

#include <ctime>
#include <limits>

namespace handheld_time {

namespace {

bool toHandheld(std::int64_t t, bool standard, std::uint32_t &hh)
{
    // Example with timezone 0 and standard time: 3600 becomes 3600 + 2082848400 - 3600 =
    // 2082848400. The sum is made in 64 bits so that the range test sees the true value.
    const std::int64_t v = t + kEpochOffset - std::int64_t(timezone) - (standard ? 3600 : 0);
    if (v < 0 || v > std::int64_t(std::numeric_limits<std::uint32_t>::max()))
        return false;
    hh = std::uint32_t(v);
    return true;
}

} // namespace

bool LocalState(std::int64_t t, bool &standard)
{
    standard = true;
    if (t < 0 || t > std::int64_t(std::numeric_limits<std::time_t>::max()))
        return false;
    const std::time_t tt = std::time_t(t);
    std::tm local{};
    if (!localtime_r(&tt, &local))
        return false;
    // A negative tm_isdst, meaning unknown, counts as standard time.
    standard = local.tm_isdst <= 0;
    return true;
}

void ToHandheld(std::int64_t start, std::int64_t end, std::uint32_t &hhStart, std::uint32_t &hhEnd)
{
    hhStart = hhEnd = 0;
    bool startStandard = true;
    if (!LocalState(start, startStandard) || !toHandheld(start, startStandard, hhStart)) {
        hhStart = 0;
        return;
    }
    bool endStandard = startStandard;
    // An end without a local time borrows the start's state and may still fit the 32 bits.
    if (!LocalState(end, endStandard))
        endStandard = startStandard;
    if (!toHandheld(end, endStandard, hhEnd))
        hhEnd = 0;
}

std::int64_t FromHandheld(std::uint32_t hh)
{
    std::int64_t t = std::int64_t(hh) + std::int64_t(timezone) - kEpochOffset;
    if (t < 0)
        t = 0;
    bool standard = false;
    // The result is tested too, because LocalState leaves standard true when it fails.
    if (LocalState(t, standard) && standard)
        t += 3600;
    return t;
}

void FromHandheld(std::uint32_t hhStart, std::uint32_t hhEnd, std::int64_t &start,
                  std::int64_t &end)
{
    // Tested before converting, as 65535 would otherwise pass for a time in 1904.
    if (hhStart == kNoStart) {
        start = 0;
        end = std::int64_t(hhEnd);
        return;
    }
    start = FromHandheld(hhStart);
    end = FromHandheld(hhEnd);
}

} // namespace handheld_time
