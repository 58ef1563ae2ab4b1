#pragma once

// The HotSync log (libhslog.so, one copy shared by the host and the conduit): the entries a
// conduit adds during a HotSync, each a text (8-bit, Windows-1252) with an activity code.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Adds an entry; the time-stamp flag is kept with it. Always 0.
__attribute__((visibility("default"))) int32_t LogAddEntry(const char *text, int32_t activity,
                                                           int32_t timeStamp);
// The entries added since the last one with activity 19 (a database's synchronisation began),
// which resets it and is not counted itself; at most 32767.
__attribute__((visibility("default"))) int16_t LogCounter(void);

#ifdef __cplusplus
}

#include <functional>
#include <string>
#include <vector>

namespace hvhs {

struct LogEntry {
    std::string text; // as the conduit gave it
    std::int32_t activity = -1;
    std::int32_t timeStamp = 0;
};

// The session's entries, for the host and for tests.
class HotSyncLog
{
public:
    static HotSyncLog &instance();

    static constexpr std::int32_t kDatabaseStarted = 19;

    void add(const char *text, std::int32_t activity, std::int32_t timeStamp);
    std::int16_t counter() const { return m_counter; }
    const std::vector<LogEntry> &entries() const { return m_entries; }
    // Forgets the entries and resets the counter (a new session).
    void clear();
    // Called for every entry added, after it was stored; empty to remove.
    void setSink(std::function<void(const LogEntry &)> sink) { m_sink = std::move(sink); }

    // One entry as a line "activity<TAB>text", with \\, \n, \r and \t escaped in the text.
    static std::string formatLine(const LogEntry &entry);
    // The whole log in that form, one line per entry.
    std::string formatAll() const;

private:
    HotSyncLog() = default;
    std::vector<LogEntry> m_entries;
    std::int16_t m_counter = 0;
    std::function<void(const LogEntry &)> m_sink;
};

} // namespace hvhs
#endif
