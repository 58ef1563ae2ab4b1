/*
 * Answers print-engine calls from data a test fills in, and keeps the values that callers pass.
 * Each override calls the recording base first, then adds its own answer or stores a copy. Opening
 * a job or subreport enters its name in jobTemplates, and later calls use that name to tell a
 * subreport from a main job. Walking a report goes from section index to section code to subreport
 * handle to name, with arithmetic on the numbers instead of a lookup table.
 */
#include "desktop_reportcmds/CommandEngine.h"

#include <cstring>

namespace {

// Section codes of the fake: 100 + the section's index; subreport handles: code * 100 + index.
constexpr std::int16_t kFirstCode = 100;

} // namespace

QWidget *CommandEngine::lastWindow() const
{
    const auto it = m_windows.find(m_lastMain);
    return it == m_windows.end() ? nullptr : it->second.data();
}

hvprint::JobHandle CommandEngine::openJob(const QString &path)
{
    // A refused open (job 0) leaves m_lastMain on the previous job, so lastWindow() keeps
    // answering for that one.
    const hvprint::JobHandle job = RecordingEngine::openJob(path);
    if (job) {
        jobTemplates[job] = path;
        m_lastMain = job;
    }
    return job;
}

void CommandEngine::closeJob(hvprint::JobHandle job)
{
    RecordingEngine::closeJob(job);
    const auto it = m_windows.find(job);
    if (it != m_windows.end()) {
        // The pointer is null when the window has already closed itself, and deleting null does
        // nothing. The jobTemplates entry stays, so the job's name can still be looked up
        // afterwards.
        delete it->second.data();
        m_windows.erase(it);
    }
}

void CommandEngine::outputToWindow(hvprint::JobHandle job, const QString &title, int left, int top,
                                   int width, int height, std::uint32_t style, QWidget *parent)
{
    RecordingEngine::outputToWindow(job, title, left, top, width, height, style, parent);
    if (!makeWindows)
        return;
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The title has to be set before show(), because WindowAnswerer matches the caption while the
    // Show event is being delivered.
    window->setWindowTitle(title);
    window->show();
    m_windows[job] = window;
}

hvprint::ReportWindowHandle CommandEngine::windowHandle(hvprint::JobHandle job)
{
    RecordingEngine::windowHandle(job);
    const auto it = m_windows.find(job);
    return it == m_windows.end() ? hvprint::ReportWindowHandle()
                                 : hvprint::ReportWindowHandle(it->second.data());
}

void CommandEngine::selectPrinter(hvprint::JobHandle job, const QString &driver,
                                  const QString &device, const QString &port,
                                  const hvprint::DevMode *devMode)
{
    RecordingEngine::selectPrinter(job, driver, device, port, devMode);
    // The mode is copied, so the entry stays valid after the caller's record is gone; a null
    // pointer becomes an empty optional.
    printers.push_back(
        {job, device, devMode ? std::optional<hvprint::DevMode>(*devMode) : std::nullopt});
}

// With duplicate names the first in section order wins. The result points into sections and is
// valid only until that vector changes.
const CommandEngine::Subreport *CommandEngine::subreportNamed(const QString &name) const
{
    for (const auto &section : sections) {
        for (const Subreport &s : section) {
            if (s.name == name)
                return &s;
        }
    }
    return nullptr;
}

// The test is by name alone, so a main job's path must not equal a subreport's name.
bool CommandEngine::isSubreport(hvprint::JobHandle job) const
{
    const auto it = jobTemplates.find(job);
    return it != jobTemplates.end() && subreportNamed(it->second);
}

std::int16_t CommandEngine::tableCount(hvprint::JobHandle job)
{
    RecordingEngine::tableCount(job);
    if (isSubreport(job))
        return std::int16_t(subreportNamed(jobTemplates[job])->tables);
    return std::int16_t(tables);
}

void CommandEngine::setTableLocation(hvprint::JobHandle job, std::int16_t i, const void *record)
{
    RecordingEngine::setTableLocation(job, i, record);
    std::uint16_t size = 0;
    // The leading 16-bit size counts itself: a size of 66 leaves at most 64 bytes of text, ending
    // earlier at a NUL.
    std::memcpy(&size, record, sizeof size);
    const char *text = static_cast<const char *>(record) + sizeof size;
    locations.push_back(
        {job, i, size, QString::fromUtf8(text, qsizetype(strnlen(text, size - 2)))});
}

std::int16_t CommandEngine::sectionCount(hvprint::JobHandle job)
{
    RecordingEngine::sectionCount(job);
    // Subreports report no sections, which ends a caller's walk after one level.
    return isSubreport(job) ? 0 : std::int16_t(sections.size());
}

std::int16_t CommandEngine::sectionCode(hvprint::JobHandle job, std::int16_t i)
{
    RecordingEngine::sectionCode(job, i);
    return std::int16_t(kFirstCode + i);
}

std::int16_t CommandEngine::subreportCount(hvprint::JobHandle job, std::int16_t code)
{
    RecordingEngine::subreportCount(job, code);
    const int s = code - kFirstCode;
    return s >= 0 && s < int(sections.size()) ? std::int16_t(sections[size_t(s)].size()) : 0;
}

hvprint::SubreportHandle CommandEngine::nthSubreport(hvprint::JobHandle job, std::int16_t code,
                                                     std::int16_t i)
{
    RecordingEngine::nthSubreport(job, code, i);
    // Section code 102 and index 3 give 10203, which subreportInfo() splits back into section 2
    // and index 3. An index must stay below 100 to survive this.
    return hvprint::SubreportHandle(code) * 100 + hvprint::SubreportHandle(i);
}

bool CommandEngine::subreportInfo(hvprint::JobHandle job, hvprint::SubreportHandle subreport,
                                  hvprint::SubreportInfo *record)
{
    RecordingEngine::subreportInfo(job, subreport, record);
    const size_t s = subreport / 100 - kFirstCode, i = subreport % 100;
    // A handle below 10000 wraps to a huge section index and is refused here too.
    if (s >= sections.size() || i >= sections[s].size() || sections[s][i].infoFails)
        return false;
    std::strncpy(record->name, sections[s][i].name.toUtf8().constData(), sizeof record->name - 1);
    return true;
}

hvprint::JobHandle CommandEngine::openSubreport(hvprint::JobHandle job, const QString &name)
{
    const hvprint::JobHandle sub = RecordingEngine::openSubreport(job, name);
    if (sub)
        jobTemplates[sub] = name;
    return sub;
}

void CommandEngine::setParameter(hvprint::JobHandle job, std::int16_t i,
                                 const hvprint::ParameterField *record)
{
    RecordingEngine::setParameter(job, i, record);
    parameters.push_back({job, i, *record});
}
