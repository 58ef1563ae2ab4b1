#pragma once

#include "hvprint/PrintEngineApi.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class QWidget;

// One open print job of the engine: a report template, or a subreport opened from one. Owns the
// engine's job handle; deleting the object deletes its subreport jobs, takes it out of its
// parent's (or the engine's) list and closes the handle. A caller never closes a handle itself.
// The engine calls report no failure; the results the engine gives are passed on.
class CReportJob
{
public:
    // A main job: registers itself with the engine (CReportEngine::GetEngine(), which must exist).
    explicit CReportJob(hvprint::JobHandle handle);
    // A subreport job: registers itself with its parent.
    CReportJob(hvprint::JobHandle handle, CReportJob *parent);
    virtual ~CReportJob();
    CReportJob(const CReportJob &) = delete;
    CReportJob &operator=(const CReportJob &) = delete;

    void OutputToWindow(const QString &title, int left, int top, int width, int height,
                        std::uint32_t style, QWidget *parent);
    bool Start();
    hvprint::ReportWindowHandle GetWindowHandle();
    void SelectPrinter(const QString &driver, const QString &device, const QString &port,
                       const hvprint::DevMode *devMode);
    short GetTableCount();
    void GetTableLocation(short index, hvprint::TableLocation &record);
    void GetTableLocation(short index, hvprint::TableLocationEx &record);
    void SetTableLocation(short index, const hvprint::TableLocation &record);
    void SetTableLocation(short index, const hvprint::TableLocationEx &record);
    short GetSectionCount();
    short GetSectionCode(short index);
    short GetSubreportCount(short sectionCode);
    hvprint::SubreportHandle GetNthSubreport(short sectionCode, short index);
    bool GetSubreportInfo(hvprint::SubreportHandle subreport, hvprint::SubreportInfo &record);
    // A new subreport job with this job as its parent, or nullptr when the engine gives none or
    // the object cannot be made (its handle is then closed at once).
    CReportJob *OpenSubreport(const QString &name);
    void GetParameter(short index, hvprint::ParameterField &record);
    void SetParameter(short index, const hvprint::ParameterField &record);
    void JobCall107();
    void SetJobFlag1007(int flag);

    hvprint::JobHandle GetHandle() const { return m_hJob; }
    CReportJob *GetParent() const { return m_pParent; }
    const std::vector<CReportJob *> &GetSubreports() const { return m_subreports; }

    // Job objects come from here, so that tests can refuse one: while the hook answers false,
    // making a job throws std::bad_alloc.
    using AllocationHook = bool (*)();
    static void SetAllocationHook(AllocationHook hook);
    static void *operator new(std::size_t size);
    static void operator delete(void *p) noexcept;

private:
    void RemoveSubreport(CReportJob *job);

    hvprint::JobHandle m_hJob;
    std::vector<CReportJob *> m_subreports;
    CReportJob *m_pParent = nullptr;
    hvprint::PrintEngineApi *m_pApi;
};
