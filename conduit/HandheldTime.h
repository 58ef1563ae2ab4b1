#pragma once

#include <cstdint>

// Times of the handheld's time records: local wall-clock seconds since 1904-01-01, against
// the local table's seconds since 1970 UTC. `timezone` is the C library's offset of standard
// time (seconds west of UTC); 2082848400 is 1904 to 1970 plus an hour, which standard time
// takes off again. Each time uses its own daylight-saving state, in both directions, so that
// an entry that spans a change of the clocks comes back as it was sent.
namespace handheld_time {

constexpr std::int64_t kEpochOffset = 2082848400;
// A handheld start of this value: the entry has no start.
constexpr std::uint32_t kNoStart = 0x0000FFFF;

// True when the C library can express t in local time; `standard` tells whether t is in
// standard time there.
bool LocalState(std::int64_t t, bool &standard);

// The local start and end as the handheld holds them. A start that the C library cannot
// express in local time (a negative or out-of-range one) sends 0 for both times; a time
// beyond the handheld's 32 bits is sent as 0.
void ToHandheld(std::int64_t start, std::int64_t end, std::uint32_t &hhStart, std::uint32_t &hhEnd);

// One handheld time as local seconds: at least 0, and an hour later when it falls in
// standard time.
std::int64_t FromHandheld(std::uint32_t hh);

// Both times of a handheld record: a start of kNoStart gives the start 0 and the end as the
// handheld holds it (unconverted).
void FromHandheld(std::uint32_t hhStart, std::uint32_t hhEnd, std::int64_t &start,
                  std::int64_t &end);

} // namespace handheld_time
