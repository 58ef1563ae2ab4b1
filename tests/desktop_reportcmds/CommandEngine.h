#pragma once

#include "desktop_reports/RecordingEngine.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

// The recording engine with jobs that have a shape: every main job has `tables` tables and the
// sections of `sections`, each holding subreports by name (a subreport whose info the engine
// refuses has `infoFails`). It keeps what the program wrote into the records, and, when
// `makeWindows`, gives each job a real top-level window as its preview, which closing the job
// deletes.
class CommandEngine : public RecordingEngine
{
public:
    struct Subreport {
        QString name;
        int tables = 1;
        bool infoFails = false;
    };
    int tables = 1;
    std::vector<std::vector<Subreport>> sections;
    bool makeWindows = false;

    struct Location {
        hvprint::JobHandle job;
        int index;
        int recordSize;
        QString path;
    };
    std::vector<Location> locations;
    struct Parameter {
        hvprint::JobHandle job;
        int index;
        hvprint::ParameterField field;
    };
    std::vector<Parameter> parameters;
    struct Printer {
        hvprint::JobHandle job;
        QString device;
        std::optional<hvprint::DevMode> devMode;
    };
    std::vector<Printer> printers;
    std::map<hvprint::JobHandle, QString> jobTemplates; // main jobs and subreports by name

    // The preview window of the job opened last, while it exists.
    QWidget *lastWindow() const;
    hvprint::JobHandle lastJob() const { return jobTemplates.empty() ? 0 : m_lastMain; }

    hvprint::JobHandle openJob(const QString &path) override;
    void closeJob(hvprint::JobHandle job) override;
    void outputToWindow(hvprint::JobHandle job, const QString &title, int left, int top, int width,
                        int height, std::uint32_t style, QWidget *parent) override;
    hvprint::ReportWindowHandle windowHandle(hvprint::JobHandle job) override;
    void selectPrinter(hvprint::JobHandle job, const QString &driver, const QString &device,
                       const QString &port, const hvprint::DevMode *devMode) override;
    std::int16_t tableCount(hvprint::JobHandle job) override;
    void setTableLocation(hvprint::JobHandle job, std::int16_t i, const void *record) override;
    std::int16_t sectionCount(hvprint::JobHandle job) override;
    std::int16_t sectionCode(hvprint::JobHandle job, std::int16_t i) override;
    std::int16_t subreportCount(hvprint::JobHandle job, std::int16_t code) override;
    hvprint::SubreportHandle nthSubreport(hvprint::JobHandle job, std::int16_t code,
                                          std::int16_t i) override;
    bool subreportInfo(hvprint::JobHandle job, hvprint::SubreportHandle subreport,
                       hvprint::SubreportInfo *record) override;
    hvprint::JobHandle openSubreport(hvprint::JobHandle job, const QString &name) override;
    void setParameter(hvprint::JobHandle job, std::int16_t i,
                      const hvprint::ParameterField *record) override;

private:
    const Subreport *subreportNamed(const QString &name) const;
    bool isSubreport(hvprint::JobHandle job) const;

    std::map<hvprint::JobHandle, QPointer<QWidget>> m_windows;
    hvprint::JobHandle m_lastMain = 0;
};
