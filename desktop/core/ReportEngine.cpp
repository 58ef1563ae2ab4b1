/*
 * Keeps one print engine open for the reports that share it, together with the list of their main
 * jobs. Open() and Close() are guarded by m_bEngineClosed, so repeated calls do nothing. Close()
 * deletes the jobs before it closes the engine.
 */
#include "core/ReportEngine.h"

#include "core/ReportJob.h"

#include "hvprint/PrintEngine.h"

#include <new>

namespace {

CReportEngine *g_pReportEngine = nullptr;

} // namespace

CReportEngine::CReportEngine(bool openNow, hvprint::PrintEngineApi *api)
    : m_pApi(api ? api : &hvprint::PrintEngine::instance())
{
    g_pReportEngine = this;
    if (openNow)
        Open();
}

CReportEngine::~CReportEngine()
{
    Close();
    // An engine constructed later may have taken the pointer over; it then stays.
    if (g_pReportEngine == this)
        g_pReportEngine = nullptr;
}

CReportEngine *CReportEngine::GetEngine()
{
    return g_pReportEngine;
}

bool CReportEngine::Open()
{
    if (!m_bEngineClosed)
        return true;
    if (!m_pApi->openEngine())
        return false;
    m_bEngineClosed = false;
    return true;
}

void CReportEngine::Close()
{
    if (m_bEngineClosed)
        return;
    // Each job takes itself out of the list.
    while (!m_jobs.empty())
        delete m_jobs.front();
    m_pApi->closeEngine();
    m_bEngineClosed = true;
}

CReportJob *CReportEngine::OpenJob(const QString &templatePath)
{
    const hvprint::JobHandle handle = m_pApi->openJob(templatePath);
    if (handle == 0)
        return nullptr;
    try {
        return new CReportJob(handle);
    } catch (const std::bad_alloc &) {
        m_pApi->closeJob(handle);
        return nullptr;
    }
}

void CReportEngine::AddJob(CReportJob *job)
{
    m_jobs.push_back(job);
}

void CReportEngine::RemoveJob(CReportJob *job)
{
    for (auto it = m_jobs.rbegin(); it != m_jobs.rend(); ++it) {
        if (*it == job) {
            // A reverse iterator's base() lies one past its element, so the step forward is needed
            // to erase the match itself: from A, B, A the last A goes.
            m_jobs.erase(std::next(it).base());
            return;
        }
    }
}
