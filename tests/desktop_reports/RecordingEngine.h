/*
 * Lets a test check what a caller asks of the print engine, in which order and with which handles,
 * while no report is opened or printed. Each override turns its name and some of its arguments
 * into one line of text through the two note overloads and adds it to one public list. The two
 * switches take effect from the next call, so a test sets them before the calls they are to
 * change. Queries answer zero, false or an empty handle, so a loop over tables, sections or
 * subreports finds nothing to visit.
 */
#pragma once

#include "hvprint/PrintEngineApi.h"

#include <QString>
#include <QStringList>

// A print engine that writes down every call ("openJob a.rpt", "closeJob 3") and answers
// as it is told: job handles count up from 1, 0 when `refuseJobs`.
class RecordingEngine : public hvprint::PrintEngineApi
{
public:
    // Grows in call order and is never emptied here; a test clears it to look at one phase alone.
    QStringList calls;
    bool openSucceeds = true;
    bool refuseJobs = false;

    // note returns nothing, so the comma operator records the call first and then yields the
    // answer; the other one-line overrides with a result do the same.
    bool openEngine() override { return note("openEngine"), openSucceeds; }
    void closeEngine() override { note("closeEngine"); }
    hvprint::JobHandle openJob(const QString &path) override
    {
        note("openJob " + path);
        // The increment comes before the return, so the first handle is 1 and 0 stays free to mean
        // refusal. A refused call is still recorded but uses up no number.
        return refuseJobs ? 0 : ++m_next;
    }
    void closeJob(hvprint::JobHandle job) override { note("closeJob", job); }
    bool startJob(hvprint::JobHandle job, int flag) override
    {
        return note("startJob", job, flag), true;
    }
    void outputToWindow(hvprint::JobHandle job, const QString &title, int, int, int, int,
                        std::uint32_t style, QWidget *) override
    {
        // Position, size and parent are left out. The style is written in hexadecimal without a
        // prefix: 0x110F0000 appears as 110f0000.
        note(QStringLiteral("outputToWindow %1 %2 %3").arg(job).arg(title).arg(style, 0, 16));
    }
    hvprint::ReportWindowHandle windowHandle(hvprint::JobHandle job) override
    {
        return note("windowHandle", job), hvprint::ReportWindowHandle();
    }
    void selectPrinter(hvprint::JobHandle job, const QString &, const QString &device,
                       const QString &, const hvprint::DevMode *) override
    {
        note(QStringLiteral("selectPrinter %1 %2").arg(job).arg(device));
    }
    std::int16_t tableCount(hvprint::JobHandle job) override { return note("tableCount", job), 0; }
    void getTableLocation(hvprint::JobHandle job, std::int16_t i, void *) override
    {
        note("getTableLocation", job, i);
    }
    void setTableLocation(hvprint::JobHandle job, std::int16_t i, const void *) override
    {
        note("setTableLocation", job, i);
    }
    void discardSavedData(hvprint::JobHandle job) override { note("discardSavedData", job); }
    std::int16_t sectionCount(hvprint::JobHandle job) override
    {
        return note("sectionCount", job), 0;
    }
    std::int16_t sectionCode(hvprint::JobHandle job, std::int16_t i) override
    {
        return note("sectionCode", job, i), 0;
    }
    std::int16_t subreportCount(hvprint::JobHandle job, std::int16_t code) override
    {
        return note("subreportCount", job, code), 0;
    }
    hvprint::SubreportHandle nthSubreport(hvprint::JobHandle job, std::int16_t code,
                                          std::int16_t i) override
    {
        return note("nthSubreport", job, code, i), 0;
    }
    bool subreportInfo(hvprint::JobHandle job, hvprint::SubreportHandle,
                       hvprint::SubreportInfo *) override
    {
        return note("subreportInfo", job), false;
    }
    hvprint::JobHandle openSubreport(hvprint::JobHandle job, const QString &name) override
    {
        note(QStringLiteral("openSubreport %1 %2").arg(job).arg(name));
        // Jobs and subreport jobs draw on the same counter, so a number in the list names one
        // handle whatever its kind: a job, its subreport and a second job get 1, 2 and 3.
        return refuseJobs ? 0 : ++m_next;
    }
    void closeSubreportJob(hvprint::JobHandle job) override { note("closeSubreportJob", job); }
    void setJobFlag(hvprint::JobHandle job, int flag) override { note("setJobFlag", job, flag); }
    void getParameter(hvprint::JobHandle job, std::int16_t i, hvprint::ParameterField *) override
    {
        note("getParameter", job, i);
    }
    void setParameter(hvprint::JobHandle job, std::int16_t i,
                      const hvprint::ParameterField *) override
    {
        note("setParameter", job, i);
    }

private:
    void note(const QString &call) { calls << call; }
    // The fold adds a space and a number for each argument, left to right: note("nthSubreport", 3,
    // 1, 0) gives "nthSubreport 3 1 0". Without arguments it adds nothing and the bare name is
    // recorded. Arguments must be numbers; calls with text build their line first and use the
    // other overload.
    template<typename... A> void note(const char *name, A... args)
    {
        QString call = QString::fromLatin1(name);
        ((call += QLatin1Char(' ') + QString::number(args)), ...);
        calls << call;
    }

    hvprint::JobHandle m_next = 0;
};
