/*
 * Keeps report jobs in a table keyed by integer handles and turns a job into a preview window,
 * printed pages, a PDF file or a text dump. The calls that prepare a job only record choices in
 * its EngineJob or edit its template. startJob, exportPdf and renderText go through run, which
 * reads the database, lays out the pages and passes the job to an output callback. Subreport jobs
 * point into the template of the job they came from, so edits made through them show when the main
 * report runs. openEngine must come before openJob.
 */
#include "hvprint/PrintEngine.h"

#include "ReportData.h"
#include "ReportLayout.h"
#include "ReportPainter.h"
#include "ReportPreviewWindow.h"
#include "ReportTemplate.h"

#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QPrinter>
#include <QSize>
#include <QtGlobal>

#include <cstring>

namespace hvprint {

// root keeps the template tree alive while tmpl points at it or at a subreport inside it, so a
// subreport job stays usable after the job it came from is closed.
struct EngineJob {
    JobHandle handle = 0;
    JobHandle parent = 0;                 // subreport jobs: the job they came from
    std::shared_ptr<ReportTemplate> root; // the main template, shared with its subreport jobs
    ReportTemplate *tmpl = nullptr;       // what this job's calls read and change
    bool toWindow = false;
    QString windowTitle;
    QPoint position; // CW_USEDEFAULT: the engine's own
    QSize size;      // empty: the engine's own
    std::uint32_t style = 0;
    QPointer<QWidget> windowParent;
    bool offerPrintExport = false;
    PrinterChoice printer;
    // The result of the last run that got as far as layout; the preview window is given the same
    // shared pages.
    std::shared_ptr<const LaidOutReport> laidOut;
    // Becomes null by itself when the window is destroyed elsewhere, so it can be deleted or asked
    // for at any time.
    QPointer<ReportPreviewWindow> window;
};

PrintEngine::PrintEngine() = default;

PrintEngine::~PrintEngine()
{
    // At exit the application may be gone before the process's engine: its windows went with
    // it, or cannot be deleted any more.
    if (!QCoreApplication::instance()) {
        // With the guarded pointers cleared, the delete in closeJob acts on null and does nothing.
        for (auto &entry : m_jobs)
            entry.second->window.clear();
    }
    closeEngine();
}

PrintEngine &PrintEngine::instance()
{
    static PrintEngine engine;
    return engine;
}

bool PrintEngine::openEngine()
{
    m_open = true;
    return true;
}

void PrintEngine::closeEngine()
{
    // Starts from begin() each time, because closeJob erases the entry and destroying its window
    // may let other code change the table.
    while (!m_jobs.empty())
        closeJob(m_jobs.begin()->first);
    m_open = false;
}

// The table owns the job, so the pointer is good only until closeJob. An unknown handle gives
// null, and so does 0, which is the failure value and is not given to a job.
EngineJob *PrintEngine::find(JobHandle job) const
{
    const auto it = m_jobs.find(job);
    return it == m_jobs.end() ? nullptr : it->second.get();
}

JobHandle PrintEngine::nextHandle()
{
    // Handles count up and wrap from 65535 to 1, skipping those still open, so a closed handle is
    // not reused until the count comes round again. After 65535 tries each value has been looked
    // at, and 0 reports a full table.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        m_lastHandle = static_cast<JobHandle>(m_lastHandle == 0xFFFF ? 1 : m_lastHandle + 1);
        if (!m_jobs.count(m_lastHandle))
            return m_lastHandle;
    }
    return 0;
}

JobHandle PrintEngine::openJob(const QString &templatePath)
{
    if (!m_open)
        return 0;
    QString error;
    std::shared_ptr<ReportTemplate> t = loadTemplate(templatePath, error);
    if (!t) {
        m_lastError = QStringLiteral("%1: %2").arg(templatePath, error);
        qWarning("hvprint: %s", qUtf8Printable(m_lastError));
        return 0;
    }
    const JobHandle h = nextHandle();
    if (h == 0)
        return 0;
    auto job = std::make_unique<EngineJob>();
    job->handle = h;
    job->root = std::move(t);
    // Taken from job->root, since the move on the line before has emptied t.
    job->tmpl = job->root.get();
    m_jobs.emplace(h, std::move(job));
    return h;
}

// Also destroys the job's preview window. Jobs opened for its subreports stay in the table and
// must be closed on their own; an unknown handle is ignored.
void PrintEngine::closeJob(JobHandle job)
{
    const auto it = m_jobs.find(job);
    if (it == m_jobs.end())
        return;
    // Taken out first: the window's destructor lets waiting loops run their course.
    std::unique_ptr<EngineJob> gone = std::move(it->second);
    m_jobs.erase(it);
    delete gone->window.data();
}

void PrintEngine::closeSubreportJob(JobHandle job)
{
    // The handle of a main report is ignored here, because only subreport jobs have a parent.
    if (EngineJob *j = find(job); j && j->parent != 0)
        closeJob(job);
}

// The handler comes first; a message box needs a QApplication, so a program without widgets gets a
// log line instead. startJob calls this, while exportPdf and renderText only leave their message
// in m_lastError.
void PrintEngine::tell(const QString &message)
{
    if (m_messageHandler)
        m_messageHandler(message);
    else if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        QMessageBox::warning(nullptr, QGuiApplication::applicationDisplayName(), message);
    else
        qWarning("hvprint: %s", qUtf8Printable(message));
}

void PrintEngine::setMessageHandler(std::function<void(const QString &)> handler)
{
    m_messageHandler = std::move(handler);
}

bool PrintEngine::run(EngineJob &job, const std::function<bool(EngineJob &)> &output)
{
    // A subreport's rows are fetched together with those of its main report, so it has no run of
    // its own.
    if (job.parent != 0) {
        m_lastError = QStringLiteral("A subreport is run with its report.");
        return false;
    }
    // Rows are read afresh for each run and dropped on return; only the laid-out pages are kept in
    // the job.
    ReportData data;
    QString error;
    if (!fetchReportData(*job.tmpl, data, error)) {
        m_lastError =
            QStringLiteral("The report \"%1\" cannot be run. %2").arg(job.tmpl->title, error);
        return false;
    }
    LayoutOptions options;
    options.printDate = m_printDate.isValid() ? m_printDate : QDate::currentDate();
    // The printer's orientation shapes the page layout itself, so selectPrinter has to be called
    // before the run, even for a window or a PDF.
    options.orientationOverride = job.printer.orientation();
    // A new object for each run, so whoever still holds the earlier pages keeps them unchanged.
    job.laidOut = std::make_shared<LaidOutReport>(layoutReport(*job.tmpl, data, options));
    return output(job);
}

bool PrintEngine::startJob(JobHandle handle, int)
{
    EngineJob *job = find(handle);
    if (!job)
        return false;
    const bool ok = run(*job, [this](EngineJob &j) {
        if (!j.toWindow) {
            QPrinter printer(QPrinter::HighResolution);
            if (!j.printer.apply(printer)) {
                m_lastError =
                    QStringLiteral("There is no printer to print \"%1\" on.").arg(j.laidOut->title);
                return false;
            }
            // Paper and orientation must be set before paint begins a painter on the printer.
            ReportPainter::setUpPrinter(*j.laidOut, printer);
            return ReportPainter::paint(*j.laidOut, &printer);
        }
        // Starting a job again replaces its window, so a job has at most one.
        delete j.window.data();
        j.window = new ReportPreviewWindow(j.laidOut, j.printer, j.offerPrintExport,
                                           j.windowParent.data());
        j.window->setWindowTitle(j.windowTitle);
        // QSize counts as empty when either side is 0 or less. A default width with a height of
        // 500 is stored as 0 by 500 and therefore opens at 900 by 700.
        j.window->resize(j.size.isEmpty() ? QSize(900, 700) : j.size);
        // One default coordinate is enough to leave the placement to the window system.
        if (j.position.x() != CW_USEDEFAULT && j.position.y() != CW_USEDEFAULT)
            j.window->move(j.position);
        // Maximizing wins over plain showing; with neither bit set the window exists but stays
        // hidden.
        if (j.style & WS_MAXIMIZE)
            j.window->showMaximized();
        else if (j.style & WS_VISIBLE)
            j.window->show();
        return true;
    });
    if (!ok)
        tell(m_lastError);
    return ok;
}

bool PrintEngine::exportPdf(JobHandle handle, const QString &pdfPath)
{
    EngineJob *job = find(handle);
    if (!job)
        return false;
    // Does a full run of its own, so it needs no startJob before it and ignores any window
    // settings.
    return run(*job, [&](EngineJob &j) {
        if (ReportPainter::writePdf(*j.laidOut, pdfPath))
            return true;
        m_lastError = QStringLiteral("The file \"%1\" could not be written.").arg(pdfPath);
        return false;
    });
}

bool PrintEngine::renderText(JobHandle handle, QString &dump, QStringList *overflows)
{
    EngineJob *job = find(handle);
    if (!job)
        return false;
    // The dump and the overflow list are written only when the run succeeds; a null overflows
    // skips the measuring.
    return run(*job, [&](EngineJob &j) {
        dump = j.laidOut->dumpText();
        if (overflows)
            *overflows = ReportPainter::overflows(*j.laidOut);
        return true;
    });
}

// Only stores the settings. The window is made by startJob, so changes after that count from the
// next start.
void PrintEngine::outputToWindow(JobHandle handle, const QString &title, int left, int top,
                                 int width, int height, std::uint32_t style, QWidget *parent)
{
    EngineJob *job = find(handle);
    if (!job)
        return;
    job->toWindow = true;
    job->windowTitle = title;
    job->position = QPoint(left, top);
    // Default sizes become 0, which startJob reads as an empty size.
    job->size = QSize(width == CW_USEDEFAULT ? 0 : width, height == CW_USEDEFAULT ? 0 : height);
    job->style = style;
    job->windowParent = parent;
}

ReportWindowHandle PrintEngine::windowHandle(JobHandle handle)
{
    // Null until startJob has made the window, and again once that window is destroyed.
    EngineJob *job = find(handle);
    return job ? ReportWindowHandle(job->window.data()) : ReportWindowHandle();
}

void PrintEngine::selectPrinter(JobHandle handle, const QString &, const QString &device,
                                const QString &, const DevMode *devMode)
{
    EngineJob *job = find(handle);
    if (!job)
        return;
    job->printer.device = device;
    // The structure is copied, so the caller need not keep it. Null drops earlier settings, and
    // the template's own orientation applies again.
    job->printer.devMode = devMode ? std::optional<DevMode>(*devMode) : std::nullopt;
}

std::int16_t PrintEngine::tableCount(JobHandle handle)
{
    EngineJob *job = find(handle);
    return job ? static_cast<std::int16_t>(job->tmpl->tables.size()) : 0;
}

void PrintEngine::getTableLocation(JobHandle handle, std::int16_t index, void *record)
{
    EngineJob *job = find(handle);
    if (!job || !record || index < 0 || index >= tableCount(handle))
        return;
    const QByteArray &loc = job->tmpl->tables[static_cast<std::size_t>(index)].location;
    // The record's first two bytes give its size, which tells the two layouts apart. They are
    // copied out because the type is not known yet; with any other size the record is left
    // untouched.
    std::uint16_t size = 0;
    std::memcpy(&size, record, sizeof size);
    if (size == sizeof(TableLocation))
        copyText(static_cast<TableLocation *>(record)->location, 256, loc.constData());
    else if (size == sizeof(TableLocationEx))
        copyText(static_cast<TableLocationEx *>(record)->location, 4096, loc.constData());
}

// Changes one table only. A run demands the same location for all tables, those of subreports
// included, so moving a report to another database means setting each of them.
void PrintEngine::setTableLocation(JobHandle handle, std::int16_t index, const void *record)
{
    EngineJob *job = find(handle);
    if (!job || !record || index < 0 || index >= tableCount(handle))
        return;
    std::uint16_t size = 0;
    std::memcpy(&size, record, sizeof size);
    const char *text = nullptr;
    std::size_t max = 0;
    if (size == sizeof(TableLocation)) {
        text = static_cast<const TableLocation *>(record)->location;
        max = 256;
    } else if (size == sizeof(TableLocationEx)) {
        text = static_cast<const TableLocationEx *>(record)->location;
        max = 4096;
    } else {
        return;
    }
    // Stops at the terminator or at the field's end, so a field filled to its last byte is not
    // read past.
    job->tmpl->tables[static_cast<std::size_t>(index)].location =
        QByteArray(text, qstrnlen(text, max));
}

// Nothing to drop: run queries the database each time.
void PrintEngine::discardSavedData(JobHandle) {}

std::int16_t PrintEngine::sectionCount(JobHandle handle)
{
    EngineJob *job = find(handle);
    return job ? static_cast<std::int16_t>(job->tmpl->sectionCodes().size()) : 0;
}

std::int16_t PrintEngine::sectionCode(JobHandle handle, std::int16_t index)
{
    EngineJob *job = find(handle);
    if (!job || index < 0)
        return 0;
    const std::vector<std::int16_t> codes = job->tmpl->sectionCodes();
    return static_cast<std::size_t>(index) < codes.size() ? codes[static_cast<std::size_t>(index)]
                                                          : 0;
}

namespace {

// The subreport items of a section, in their order.
std::vector<const ReportItem *> subreportItems(const ReportTemplate &t, std::int16_t code)
{
    std::vector<const ReportItem *> out;
    if (const Band *band = t.section(code)) {
        for (const ReportItem &it : band->items) {
            if (it.kind == ItemKind::Subreport)
                out.push_back(&it);
        }
    }
    return out;
}

// A subreport handle is this base plus the index in the template's list, so the third subreport is
// 0x10002. The base lies just above the highest job handle, 0xFFFF, which keeps the two ranges
// apart.
constexpr SubreportHandle kSubreportBase = 0x10000;

} // namespace

std::int16_t PrintEngine::subreportCount(JobHandle handle, std::int16_t code)
{
    EngineJob *job = find(handle);
    return job ? static_cast<std::int16_t>(subreportItems(*job->tmpl, code).size()) : 0;
}

SubreportHandle PrintEngine::nthSubreport(JobHandle handle, std::int16_t code, std::int16_t index)
{
    EngineJob *job = find(handle);
    if (!job || index < 0)
        return 0;
    const std::vector<const ReportItem *> items = subreportItems(*job->tmpl, code);
    if (static_cast<std::size_t>(index) >= items.size())
        return 0;
    // Turns the position within the section into the position in the whole template, which is what
    // subreportInfo expects. If the section's first item names the template's third subreport,
    // index 0 gives 0x10002.
    const int i = job->tmpl->subreportIndex(items[static_cast<std::size_t>(index)]->subreport);
    return kSubreportBase + static_cast<SubreportHandle>(i);
}

bool PrintEngine::subreportInfo(JobHandle handle, SubreportHandle sub, SubreportInfo *record)
{
    EngineJob *job = find(handle);
    // The caller must fill in structSize beforehand, and the handle is only meaningful with the
    // job it was obtained from. The base is tested before it is subtracted, so the index cannot
    // fall below 0.
    if (!job || !record || record->structSize != sizeof(SubreportInfo) || sub < kSubreportBase
        || sub - kSubreportBase >= job->tmpl->subreports.size())
        return false;
    copyText(record->name, sizeof record->name,
             job->tmpl->subreports[sub - kSubreportBase].name.toUtf8().constData());
    return true;
}

JobHandle PrintEngine::openSubreport(JobHandle handle, const QString &name)
{
    EngineJob *parent = find(handle);
    if (!parent)
        return 0;
    const int i = parent->tmpl->subreportIndex(name);
    if (i < 0)
        return 0;
    const JobHandle h = nextHandle();
    if (h == 0)
        return 0;
    auto job = std::make_unique<EngineJob>();
    job->handle = h;
    job->parent = handle;
    job->root = parent->root;
    // Points into the shared template rather than at a copy: parameters and locations set through
    // this job change the main report's tree. Opening the same name twice gives two handles to one
    // subreport.
    job->tmpl = parent->tmpl->subreports[static_cast<std::size_t>(i)].report.get();
    m_jobs.emplace(h, std::move(job));
    return h;
}

void PrintEngine::setJobFlag(JobHandle handle, int flag)
{
    if (EngineJob *job = find(handle))
        job->offerPrintExport = flag == 1;
}

void PrintEngine::getParameter(JobHandle handle, std::int16_t index, ParameterField *record)
{
    EngineJob *job = find(handle);
    if (!job || !record || record->structSize != sizeof(ParameterField) || index < 0
        || static_cast<std::size_t>(index) >= job->tmpl->parameters.size())
        return;
    const Parameter &p = job->tmpl->parameters[static_cast<std::size_t>(index)];
    record->valueType = p.type;
    record->defaultValueSet = p.hasDefault ? 1 : 0;
    record->currentValueSet = p.currentSet ? 1 : 0;
    copyText(record->name, sizeof record->name, p.name.toUtf8().constData());
    copyText(record->prompt, sizeof record->prompt, p.prompt.toUtf8().constData());
    // Both buffers are cleared first, so an unset value reads as zeros and nothing old remains
    // around the integer.
    std::memset(record->defaultValue, 0, sizeof record->defaultValue);
    std::memset(record->currentValue, 0, sizeof record->currentValue);
    if (p.hasDefault)
        writeInt32LE(record->defaultValue, p.defaultValue);
    if (p.currentSet)
        writeInt32LE(record->currentValue, p.currentValue);
}

void PrintEngine::setParameter(JobHandle handle, std::int16_t index, const ParameterField *record)
{
    EngineJob *job = find(handle);
    if (!job || !record || record->structSize != sizeof(ParameterField) || index < 0
        || static_cast<std::size_t>(index) >= job->tmpl->parameters.size())
        return;
    Parameter &p = job->tmpl->parameters[static_cast<std::size_t>(index)];
    // A cleared current flag removes the current value, and the run falls back to the default. A
    // cleared default flag, by contrast, leaves the existing default alone. Values are Julian day
    // numbers, checked only when the report runs.
    p.currentSet = record->currentValueSet != 0;
    p.currentValue = p.currentSet ? readInt32LE(record->currentValue) : 0;
    if (record->defaultValueSet != 0) {
        p.hasDefault = true;
        p.defaultValue = readInt32LE(record->defaultValue);
    }
}

} // namespace hvprint
