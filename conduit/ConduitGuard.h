#pragma once

#include <cstdint>
#include <functional>

// Runs an entry point's body: the conduit's one-time start-up first, then the body. A C++
// exception that escapes the body is logged as "%s %d\n%s" with the entry point's name, the
// engine's code (or the failure code) and the description, and gives the failure code; the
// desktop database of the run is closed then.
std::int32_t GuardedEntry(const char *label, std::int32_t failure,
                          const std::function<std::int32_t()> &body);
