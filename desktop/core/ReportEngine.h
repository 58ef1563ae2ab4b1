#pragma once

#include "hvprint/PrintEngineApi.h"

#include <QString>

#include <vector>

class CReportJob;

// The print engine as the program sees it: opened and closed once, shared by every report that
// is open, keeping the main jobs that are open. At most one exists; GetEngine() finds it.
// Reports failure only through results and shows nothing.
class CReportEngine
{
public:
    // Opens the engine at once when `openNow` (the program passes false and opens it itself).
    // `api` is the engine to call; nullptr means the process's print engine.
    explicit CReportEngine(bool openNow = false, hvprint::PrintEngineApi *api = nullptr);
    virtual ~CReportEngine(); // closes the engine
    CReportEngine(const CReportEngine &) = delete;
    CReportEngine &operator=(const CReportEngine &) = delete;

    static CReportEngine *GetEngine();

    // True when the engine is open (an open engine is not opened again); false when it cannot
    // be opened, and it stays closed.
    bool Open();
    // Deletes every main job (each deletes its subreports first), then closes the engine.
    // Nothing when it is closed.
    void Close();
    bool IsOpen() const { return !m_bEngineClosed; }

    // A new main job for a template, or nullptr when the engine gives no job for it (missing or
    // unreadable template, closed engine) or the job object cannot be made (its handle is then
    // closed at once).
    CReportJob *OpenJob(const QString &templatePath);
    // The list of main jobs: appending, and removing the last entry that is this job (none:
    // nothing changes). Removing never deletes.
    void AddJob(CReportJob *job);
    void RemoveJob(CReportJob *job);
    const std::vector<CReportJob *> &GetJobs() const { return m_jobs; }

    hvprint::PrintEngineApi *GetApi() const { return m_pApi; }

private:
    bool m_bEngineClosed = true;
    std::vector<CReportJob *> m_jobs;
    hvprint::PrintEngineApi *m_pApi;
};
