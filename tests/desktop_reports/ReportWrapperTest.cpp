// The report engine wrapper against a recording engine: which engine calls it makes, and the
// lifetime of engine, jobs and subreport jobs.
#include "core/ReportEngine.h"
#include "core/ReportJob.h"
#include "desktop_reports/RecordingEngine.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ReportEngineWrapper, OpensAndClosesTheEngineOnlyWhenNeeded)
{
    // One row of the table: what to do with a fresh engine, which calls that must cause, and
    // whether the engine must be open afterwards. The calls are those made before the destructor
    // runs.
    struct Case {
        const char *name;
        bool openSucceeds;
        std::function<void(CReportEngine &)> steps;
        QStringList calls;
        bool open;
    };
    const Case cases[] = {
        {"open twice",
         true,
         [](CReportEngine &e) {
             EXPECT_TRUE(e.Open());
             // The second Open succeeds without reaching the print engine, which is why one
             // openEngine is expected.
             EXPECT_TRUE(e.Open());
         },
         {"openEngine"},
         true},
        {"close a closed engine", true, [](CReportEngine &e) { e.Close(); }, {}, false},
        {"open, close, close",
         true,
         [](CReportEngine &e) {
             e.Open();
             e.Close();
             e.Close();
         },
         {"openEngine", "closeEngine"},
         false},
        {"an engine that does not open",
         false,
         [](CReportEngine &e) {
             EXPECT_FALSE(e.Open());
             // A failed Open leaves the wrapper closed, so the next one tries again: two
             // openEngine calls, and no closeEngine from the destructor.
             EXPECT_FALSE(e.Open());
         },
         {"openEngine", "openEngine"},
         false},
        {"no job for a template",
         true,
         [](CReportEngine &e) {
             e.Open();
             EXPECT_EQ(e.OpenJob(QStringLiteral("x.rpt")), nullptr);
             EXPECT_TRUE(e.GetJobs().empty());
         },
         {"openEngine", "openJob x.rpt"},
         true},
    };
    for (const Case &c : cases) {
        RecordingEngine api;
        api.openSucceeds = c.openSucceeds;
        // Set for every row, though only the last one opens a job. There the refused handle 0 must
        // give a null job, an empty job list and no closeJob.
        api.refuseJobs = true;
        {
            // The inner block ends the engine's life while the recorder still exists, so the calls
            // of the destructor can be checked after it.
            CReportEngine engine(false, &api);
            c.steps(engine);
            EXPECT_EQ(engine.IsOpen(), c.open) << c.name;
            EXPECT_EQ(api.calls, c.calls) << c.name;
        }
        // The destructor closes an open engine, and nothing else.
        EXPECT_EQ(api.calls, c.open ? c.calls + QStringList{"closeEngine"} : c.calls) << c.name;
    }
}

TEST(ReportEngineWrapper, ThereIsOneEngineAtATimeFoundThroughGetEngine)
{
    RecordingEngine api;
    // Also shows that no engine of an earlier test is still registered.
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    {
        CReportEngine engine(true, &api); // opened at once
        EXPECT_EQ(CReportEngine::GetEngine(), &engine);
        EXPECT_EQ(api.calls, QStringList{"openEngine"});
    }
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    EXPECT_EQ(api.calls, (QStringList{"openEngine", "closeEngine"}));
}

TEST(ReportEngineWrapper, ClosingTheEngineClosesSubreportsFirstThenJobsInOrder)
{
    RecordingEngine api;
    CReportEngine engine(false, &api);
    engine.Open();
    CReportJob *j1 = engine.OpenJob(QStringLiteral("a.rpt"));  // handle 1
    CReportJob *s1 = j1->OpenSubreport(QStringLiteral("Sub")); // handle 2
    CReportJob *j2 = engine.OpenJob(QStringLiteral("b.rpt"));  // handle 3
    ASSERT_TRUE(j1 && s1 && j2);
    // A subreport job is listed by its parent and not by the engine; the engine reaches it only
    // through that parent.
    EXPECT_EQ(engine.GetJobs(), (std::vector<CReportJob *>{j1, j2}));
    EXPECT_EQ(j1->GetSubreports(), std::vector<CReportJob *>{s1});
    EXPECT_EQ(s1->GetParent(), j1);
    api.calls.clear();
    engine.Close();
    // Closing the first job takes its subreport along, so handle 2 goes before 1. Handle 3 follows
    // as the second job, and the engine closes when no job is left.
    EXPECT_EQ(api.calls, (QStringList{"closeJob 2", "closeJob 1", "closeJob 3", "closeEngine"}));
    EXPECT_TRUE(engine.GetJobs().empty());
}

TEST(ReportEngineWrapper, ASubreportJobLeavesOnlyItsParentsList)
{
    RecordingEngine api;
    CReportEngine engine(false, &api);
    engine.Open();
    CReportJob *j1 = engine.OpenJob(QStringLiteral("a.rpt"));
    CReportJob *s1 = j1->OpenSubreport(QStringLiteral("One"));
    CReportJob *s2 = j1->OpenSubreport(QStringLiteral("Two"));
    api.calls.clear();
    // Deleting a job by hand is allowed while the engine is open: it removes itself from its
    // parent's list, so the parent will not delete it again.
    delete s1;
    EXPECT_EQ(j1->GetSubreports(), std::vector<CReportJob *>{s2});
    EXPECT_EQ(engine.GetJobs(), std::vector<CReportJob *>{j1});
    EXPECT_EQ(api.calls, QStringList{"closeJob 2"}); // subreport jobs are closed as jobs
}

TEST(ReportEngineWrapper, RemoveJobTakesTheLastEntryAndIgnoresStrangers)
{
    RecordingEngine api;
    CReportEngine engine(false, &api);
    engine.Open();
    CReportJob *j1 = engine.OpenJob(QStringLiteral("a.rpt"));
    CReportJob *j2 = engine.OpenJob(QStringLiteral("b.rpt"));
    CReportJob *other = engine.OpenJob(QStringLiteral("c.rpt"));
    // RemoveJob only takes the job off the list. It makes no engine call and leaves the object
    // alive, so the test still owns it until it is added again below.
    engine.RemoveJob(other); // now a stranger to the list
    engine.RemoveJob(other);
    EXPECT_EQ(engine.GetJobs(), (std::vector<CReportJob *>{j1, j2}));
    // Duplicates are accepted, and two of them are needed to tell removal of the last match from
    // removal of the first: the latter would leave j2, j1, j2.
    engine.AddJob(j1);
    engine.AddJob(j2);
    engine.RemoveJob(j1); // j1, j2, j1, j2 -> j1, j2, j2
    EXPECT_EQ(engine.GetJobs(), (std::vector<CReportJob *>{j1, j2, j2}));
    // Takes out the extra j2, so that each job is listed once when Close goes through the list;
    // the third job is put back to be closed with the others.
    engine.RemoveJob(j2);
    engine.AddJob(other);
    api.calls.clear();
    engine.Close();
    EXPECT_EQ(api.calls, (QStringList{"closeJob 1", "closeJob 2", "closeJob 3", "closeEngine"}));
}

TEST(ReportEngineWrapper, AHandleWhoseJobCannotBeMadeIsClosedAtOnce)
{
    RecordingEngine api;
    CReportEngine engine(false, &api);
    engine.Open();
    CReportJob *j1 = engine.OpenJob(QStringLiteral("a.rpt")); // handle 1
    // With a hook that answers false no job object is made, although the engine has already given
    // out a handle. That handle must be closed at once, since no object is there to do it later.
    CReportJob::SetAllocationHook([] { return false; });
    api.calls.clear();
    EXPECT_EQ(engine.OpenJob(QStringLiteral("b.rpt")), nullptr);  // handle 2
    EXPECT_EQ(j1->OpenSubreport(QStringLiteral("Sub")), nullptr); // handle 3
    // The hook is static and would also stop the jobs opened after this point, here and in later
    // tests.
    CReportJob::SetAllocationHook(nullptr);
    // The two failures are undone by different calls: closeJob for a job's handle,
    // closeSubreportJob for a subreport's. A subreport job that was made and then deleted goes
    // through closeJob instead.
    EXPECT_EQ(
        api.calls,
        (QStringList{"openJob b.rpt", "closeJob 2", "openSubreport 1 Sub", "closeSubreportJob 3"}));
    EXPECT_EQ(engine.GetJobs(), std::vector<CReportJob *>{j1});
    EXPECT_TRUE(j1->GetSubreports().empty());
    // With objects made normally, the subreport call never closes a handle.
    api.calls.clear();
    ASSERT_NE(j1->OpenSubreport(QStringLiteral("Sub")), nullptr);
    EXPECT_EQ(api.calls, QStringList{"openSubreport 1 Sub"});
}

} // namespace
