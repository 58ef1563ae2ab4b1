#pragma once

#include "hvprint/PrintEngineApi.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace hvprint {

struct EngineJob;

// The process's print engine: jobs over report templates (our own text format, see
// platform/printengine/TEMPLATES.md), rendered with QPainter to the preview window, to
// printers, to PDF and, for tests, to a text dump.
class PrintEngine : public PrintEngineApi
{
public:
    PrintEngine();
    ~PrintEngine() override;
    PrintEngine(const PrintEngine &) = delete;
    PrintEngine &operator=(const PrintEngine &) = delete;

    // The engine the program uses.
    static PrintEngine &instance();

    bool openEngine() override;
    void closeEngine() override;
    JobHandle openJob(const QString &templatePath) override;
    void closeJob(JobHandle job) override;
    bool startJob(JobHandle job, int flag) override;
    void outputToWindow(JobHandle job, const QString &title, int left, int top, int width,
                        int height, std::uint32_t style, QWidget *parent) override;
    ReportWindowHandle windowHandle(JobHandle job) override;
    void selectPrinter(JobHandle job, const QString &driver, const QString &device,
                       const QString &port, const DevMode *devMode) override;
    std::int16_t tableCount(JobHandle job) override;
    void getTableLocation(JobHandle job, std::int16_t index, void *record) override;
    void setTableLocation(JobHandle job, std::int16_t index, const void *record) override;
    void discardSavedData(JobHandle job) override;
    std::int16_t sectionCount(JobHandle job) override;
    std::int16_t sectionCode(JobHandle job, std::int16_t index) override;
    std::int16_t subreportCount(JobHandle job, std::int16_t sectionCode) override;
    SubreportHandle nthSubreport(JobHandle job, std::int16_t sectionCode,
                                 std::int16_t index) override;
    bool subreportInfo(JobHandle job, SubreportHandle subreport, SubreportInfo *record) override;
    JobHandle openSubreport(JobHandle job, const QString &name) override;
    void closeSubreportJob(JobHandle job) override;
    void setJobFlag(JobHandle job, int flag) override;
    void getParameter(JobHandle job, std::int16_t index, ParameterField *record) override;
    void setParameter(JobHandle job, std::int16_t index, const ParameterField *record) override;

    // Outside the wrapper's calls: run a job now into a PDF file or into the text dump (one
    // line per laid-out item: page, band, item kind, field, text). False with lastError().
    // `overflows`, when given, gets the items whose text does not fit its box (page, band,
    // field, text); that check needs a QGuiApplication.
    bool exportPdf(JobHandle job, const QString &pdfPath);
    bool renderText(JobHandle job, QString &dump, QStringList *overflows = nullptr);
    QString lastError() const { return m_lastError; }

    bool isOpen() const { return m_open; }
    int jobCount() const { return static_cast<int>(m_jobs.size()); }

    // Where startJob's failures go; by default a warning box when widgets run, else the log.
    void setMessageHandler(std::function<void(const QString &)> handler);
    // The date the reports show as their print date; an invalid date means today.
    void setPrintDate(const QDate &date) { m_printDate = date; }

private:
    EngineJob *find(JobHandle job) const;
    JobHandle nextHandle();
    bool run(EngineJob &job, const std::function<bool(EngineJob &)> &output);
    void tell(const QString &message);

    bool m_open = false;
    std::map<JobHandle, std::unique_ptr<EngineJob>> m_jobs;
    JobHandle m_lastHandle = 0;
    QString m_lastError;
    QDate m_printDate;
    std::function<void(const QString &)> m_messageHandler;
};

} // namespace hvprint
