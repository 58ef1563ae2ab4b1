#pragma once

#include "hvprint/Records.h"
#include "hvprint/ReportWindowHandle.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace hvprint {

using JobHandle = std::uint16_t;       // 0: no job
using SubreportHandle = std::uint32_t; // 0: no subreport

// The printer settings that may come with a printer choice (the platform's DEVMODE): only the
// orientation is kept, with its field bit.
struct DevMode {
    std::uint32_t dmFields = 0;
    std::int16_t dmOrientation = 0;
};
inline constexpr std::uint32_t DM_ORIENTATION = 0x1;
inline constexpr std::int16_t DMORIENT_PORTRAIT = 1;
inline constexpr std::int16_t DMORIENT_LANDSCAPE = 2;

// Window position or size left to the engine, and the style bits the engine reads.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;

// Section codes: kind * 1000, plus the group's index for group headers and footers.
enum SectionKind : std::int16_t {
    kSectionReportHeader = 1000,
    kSectionPageHeader = 2000,
    kSectionGroupHeader = 3000,
    kSectionDetail = 4000,
    kSectionGroupFooter = 5000,
    kSectionPageFooter = 7000,
    kSectionReportFooter = 8000,
};

// The print engine's operations, one per call of the report engine wrapper. Calls with an
// unknown job do nothing and answer 0, false or an empty handle. Nothing here shows a message
// except startJob, which tells the user why a report could not be run.
class PrintEngineApi
{
public:
    virtual ~PrintEngineApi() = default;

    virtual bool openEngine() = 0;  // false: the engine cannot be used
    virtual void closeEngine() = 0; // closes every job still open, and its window
    // A job for a template file; 0 when the engine is closed or the file is missing or invalid.
    virtual JobHandle openJob(const QString &templatePath) = 0;
    virtual void closeJob(JobHandle job) = 0; // also closes the job's preview window
    // Runs the report to its destination: the preview window after outputToWindow, else the
    // printer. False (after telling the user) when it cannot be run.
    virtual bool startJob(JobHandle job, int flag) = 0;
    virtual void outputToWindow(JobHandle job, const QString &title, int left, int top, int width,
                                int height, std::uint32_t style, QWidget *parent) = 0;
    virtual ReportWindowHandle windowHandle(JobHandle job) = 0;
    // The printer the job prints to; an unknown device falls back to the default printer when
    // printing. A DevMode with DM_ORIENTATION overrides the template's orientation.
    virtual void selectPrinter(JobHandle job, const QString &driver, const QString &device,
                               const QString &port, const DevMode *devMode) = 0;
    virtual std::int16_t tableCount(JobHandle job) = 0;
    // `record` is a TableLocation or a TableLocationEx, told apart by its size; a record of any
    // other size, or an index out of range, is left alone.
    virtual void getTableLocation(JobHandle job, std::int16_t index, void *record) = 0;
    virtual void setTableLocation(JobHandle job, std::int16_t index, const void *record) = 0;
    // Discards data saved with the template; ours never hold any, so this does nothing.
    virtual void discardSavedData(JobHandle job) = 0;
    virtual std::int16_t sectionCount(JobHandle job) = 0;
    virtual std::int16_t sectionCode(JobHandle job, std::int16_t index) = 0; // 0 out of range
    virtual std::int16_t subreportCount(JobHandle job, std::int16_t sectionCode) = 0;
    virtual SubreportHandle nthSubreport(JobHandle job, std::int16_t sectionCode,
                                         std::int16_t index) = 0;
    // False when the handle names no subreport of the job (the record is then left alone).
    virtual bool subreportInfo(JobHandle job, SubreportHandle subreport, SubreportInfo *record) = 0;
    // A job over a subreport of `job`; changes made through it go into `job`'s template.
    virtual JobHandle openSubreport(JobHandle job, const QString &name) = 0;
    virtual void closeSubreportJob(JobHandle job) = 0;
    // Flag 1: the preview window offers Print and Export.
    virtual void setJobFlag(JobHandle job, int flag) = 0;
    // An index out of range leaves the record alone.
    virtual void getParameter(JobHandle job, std::int16_t index, ParameterField *record) = 0;
    virtual void setParameter(JobHandle job, std::int16_t index, const ParameterField *record) = 0;
};

} // namespace hvprint
