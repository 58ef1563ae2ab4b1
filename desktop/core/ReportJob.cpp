/*
 * Wraps one print engine job per object and passes calls on to it through the API pointer chosen
 * at construction. Main jobs join the list of the CReportEngine, while subreport jobs join their
 * parent's list and take over its API pointer, so the objects form a tree that works on a single
 * engine. Deleting a job takes down its whole branch, children first, and each job closes its own
 * handle last.
 */
#include "core/ReportJob.h"

#include "core/ReportEngine.h"

#include "hvprint/PrintEngine.h"

#include <new>

namespace {

// Null lets every allocation through. The hook is shared by all jobs, so it stays in force until
// SetAllocationHook is called again.
CReportJob::AllocationHook g_allocationHook = nullptr;

} // namespace

void CReportJob::SetAllocationHook(AllocationHook hook)
{
    g_allocationHook = hook;
}

void *CReportJob::operator new(std::size_t size)
{
    // The refusal comes before any memory is taken, so nothing has to be freed when this throws.
    if (g_allocationHook && !g_allocationHook())
        throw std::bad_alloc();
    return ::operator new(size);
}

void CReportJob::operator delete(void *p) noexcept
{
    ::operator delete(p);
}

CReportJob::CReportJob(hvprint::JobHandle handle) : m_hJob(handle)
{
    CReportEngine *engine = CReportEngine::GetEngine();
    // Without a CReportEngine the job still works, on the process's own engine, but then it stands
    // in no list.
    m_pApi = engine ? engine->GetApi() : &hvprint::PrintEngine::instance();
    if (engine)
        engine->AddJob(this);
}

// The parent must not be null: its API pointer is read in the initializer list. The parent owns
// the new object from here on and deletes it in its own destructor.
CReportJob::CReportJob(hvprint::JobHandle handle, CReportJob *parent)
    : m_hJob(handle), m_pParent(parent), m_pApi(parent->m_pApi)
{
    parent->m_subreports.push_back(this);
}

CReportJob::~CReportJob()
{
    // Each child's destructor takes it out of m_subreports through RemoveSubreport, which is what
    // makes this loop end. An iterator over the list would be invalidated by those removals, so
    // the front is read anew each time.
    while (!m_subreports.empty())
        delete m_subreports.front();
    if (m_pParent)
        m_pParent->RemoveSubreport(this);
    else if (CReportEngine *engine = CReportEngine::GetEngine())
        engine->RemoveJob(this);
    // Subreport jobs too are closed as jobs.
    m_pApi->closeJob(m_hJob);
}

void CReportJob::RemoveSubreport(CReportJob *job)
{
    // The search runs from the back. A job that is not in the list changes nothing.
    for (auto it = m_subreports.rbegin(); it != m_subreports.rend(); ++it) {
        if (*it == job) {
            // A reverse iterator's base() points one element past the one it names, so the
            // iterator is advanced before converting. In {A, B, C} with `it` at B, it.base() is C
            // and std::next(it).base() is B, the element to erase.
            m_subreports.erase(std::next(it).base());
            return;
        }
    }
}

void CReportJob::OutputToWindow(const QString &title, int left, int top, int width, int height,
                                std::uint32_t style, QWidget *parent)
{
    m_pApi->outputToWindow(m_hJob, title, left, top, width, height, style, parent);
}

bool CReportJob::Start()
{
    return m_pApi->startJob(m_hJob, 1);
}

hvprint::ReportWindowHandle CReportJob::GetWindowHandle()
{
    return m_pApi->windowHandle(m_hJob);
}

void CReportJob::SelectPrinter(const QString &driver, const QString &device, const QString &port,
                               const hvprint::DevMode *devMode)
{
    m_pApi->selectPrinter(m_hJob, driver, device, port, devMode);
}

short CReportJob::GetTableCount()
{
    return m_pApi->tableCount(m_hJob);
}

// The record's type picks the overload, here and in the setters, and so the form of the location
// that the engine fills or reads.
void CReportJob::GetTableLocation(short index, hvprint::TableLocation &record)
{
    m_pApi->getTableLocation(m_hJob, index, &record);
}

void CReportJob::GetTableLocation(short index, hvprint::TableLocationEx &record)
{
    m_pApi->getTableLocation(m_hJob, index, &record);
}

void CReportJob::SetTableLocation(short index, const hvprint::TableLocation &record)
{
    m_pApi->setTableLocation(m_hJob, index, &record);
}

void CReportJob::SetTableLocation(short index, const hvprint::TableLocationEx &record)
{
    m_pApi->setTableLocation(m_hJob, index, &record);
}

short CReportJob::GetSectionCount()
{
    return m_pApi->sectionCount(m_hJob);
}

short CReportJob::GetSectionCode(short index)
{
    return m_pApi->sectionCode(m_hJob, index);
}

// Takes a section code as GetSectionCode gives it, not the section's index.
short CReportJob::GetSubreportCount(short sectionCode)
{
    return m_pApi->subreportCount(m_hJob, sectionCode);
}

hvprint::SubreportHandle CReportJob::GetNthSubreport(short sectionCode, short index)
{
    return m_pApi->nthSubreport(m_hJob, sectionCode, index);
}

bool CReportJob::GetSubreportInfo(hvprint::SubreportHandle subreport,
                                  hvprint::SubreportInfo &record)
{
    return m_pApi->subreportInfo(m_hJob, subreport, &record);
}

CReportJob *CReportJob::OpenSubreport(const QString &name)
{
    const hvprint::JobHandle handle = m_pApi->openSubreport(m_hJob, name);
    if (handle == 0)
        return nullptr;
    // Either the allocation or the parent's push_back can throw. The destructor does not run for
    // an object whose constructor did not finish, so the handle has to be closed here.
    try {
        return new CReportJob(handle, this);
    } catch (const std::bad_alloc &) {
        m_pApi->closeSubreportJob(handle);
        return nullptr;
    }
}

void CReportJob::GetParameter(short index, hvprint::ParameterField &record)
{
    m_pApi->getParameter(m_hJob, index, &record);
}

void CReportJob::SetParameter(short index, const hvprint::ParameterField &record)
{
    m_pApi->setParameter(m_hJob, index, &record);
}

// Discards the job's saved data. The call is made for this job's handle alone and is not repeated
// for its subreport jobs.
void CReportJob::JobCall107()
{
    m_pApi->discardSavedData(m_hJob);
}

void CReportJob::SetJobFlag1007(int flag)
{
    m_pApi->setJobFlag(m_hJob, flag);
}
