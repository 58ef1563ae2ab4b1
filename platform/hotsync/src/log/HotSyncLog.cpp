#include "hvhs/HotSyncLog.h"

#include <exception>

namespace hvhs {

HotSyncLog &HotSyncLog::instance()
{
    static HotSyncLog log;
    return log;
}

void HotSyncLog::add(const char *text, std::int32_t activity, std::int32_t timeStamp)
{
    m_entries.push_back({text ? std::string(text) : std::string(), activity, timeStamp});
    if (activity == kDatabaseStarted)
        m_counter = 0;
    else if (m_counter < 32767)
        ++m_counter;
    if (m_sink)
        m_sink(m_entries.back());
}

void HotSyncLog::clear()
{
    m_entries.clear();
    m_counter = 0;
}

std::string HotSyncLog::formatLine(const LogEntry &entry)
{
    std::string line = std::to_string(entry.activity) + "\t";
    for (const char c : entry.text) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += c;
        }
    }
    return line;
}

std::string HotSyncLog::formatAll() const
{
    std::string out;
    for (const LogEntry &e : m_entries)
        out += formatLine(e) + "\n";
    return out;
}

} // namespace hvhs

extern "C" {

int32_t LogAddEntry(const char *text, int32_t activity, int32_t timeStamp)
{
    try {
        hvhs::HotSyncLog::instance().add(text, activity, timeStamp);
    } catch (const std::exception &) {
        // A log that cannot grow loses the entry; logging never fails a caller.
    }
    return 0;
}

int16_t LogCounter(void)
{
    return hvhs::HotSyncLog::instance().counter();
}

} // extern "C"
