// The wrapper over the real engine with preview windows open: how previews end, and what
// happens when the program closes the engine while reports still wait for their windows.
#include "core/ReportEngine.h"
#include "core/ReportJob.h"
#include "desktop_reports/ReportFixture.h"

#include "hvprint/PrintEngine.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// The report commands' way through one report, with the frame's shared engine and use count
// (which the frame will hold): acquire, open, relocate, preview, wait, and release, unless the
// engine went away meanwhile.
class ReportSequence
{
public:
    CReportEngine *m_pReportEngine = nullptr;
    int m_nReportEngineUses = 0;
    QStringList log;
    std::vector<hvprint::ReportWindowHandle> waiting; // innermost last

    // The preview window of the innermost report that waits.
    QWidget *innermost() const { return waiting.empty() ? nullptr : waiting.back().widget(); }

    void run(const QString &templatePath, const QString &db,
             const std::function<void()> &whileWaiting)
    {
        if (m_nReportEngineUses == 0) {
            m_pReportEngine = new CReportEngine(false);
            m_pReportEngine->Open();
        }
        ++m_nReportEngineUses;
        CReportEngine *engine = m_pReportEngine;
        CReportJob *job = engine->OpenJob(templatePath);
        ASSERT_NE(job, nullptr);
        ReportFixture::setTableLocations(job, db);
        ReportFixture::setDateRange(job, QDate(1998, 2, 1), QDate(1998, 2, 28));
        job->OutputToWindow(QStringLiteral("Print Preview"), hvprint::CW_USEDEFAULT,
                            hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT,
                            0x110F0000, nullptr);
        job->SetJobFlag1007(1);
        job->Start();
        const hvprint::ReportWindowHandle h = job->GetWindowHandle();
        log << QStringLiteral("shown %1").arg(h.isWindow());
        if (whileWaiting)
            QTimer::singleShot(0, whileWaiting);
        waiting.push_back(h);
        hvprint::waitForWindow(h);
        waiting.pop_back();
        log << QStringLiteral("done");
        if (m_pReportEngine == engine) {
            delete job;
            release();
        }
    }

    void release()
    {
        if (--m_nReportEngineUses == 0) {
            m_pReportEngine->Close();
            delete m_pReportEngine;
            m_pReportEngine = nullptr;
        }
    }

    // What the frame does when it is destroyed with reports still waiting.
    void frameDestroyed()
    {
        if (m_nReportEngineUses > 0) {
            m_nReportEngineUses = -1;
            m_pReportEngine->Close();
            delete m_pReportEngine;
            m_pReportEngine = nullptr;
        }
    }
};

class ReportLifetimeTest : public ReportFixture
{
protected:
    const QString m_template = templatePath(QStringLiteral("TimeEntries1.rpt"));
};

TEST_F(ReportLifetimeTest, ClosingThePreviewEndsTheReportAndReleasesTheEngine)
{
    ReportSequence frame;
    frame.run(m_template, m_db, [&] {
        QWidget *w = frame.innermost();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isMaximized());
        w->close();
    });
    EXPECT_EQ(frame.log, (QStringList{"shown 1", "done"}));
    EXPECT_EQ(frame.m_nReportEngineUses, 0);
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    EXPECT_EQ(hvprint::PrintEngine::instance().jobCount(), 0);
    EXPECT_FALSE(hvprint::PrintEngine::instance().isOpen());
}

// Two previews share one engine: the use count goes 1, 2, 1, 0, and the engine closes last.
TEST_F(ReportLifetimeTest, NestedReportsShareOneEngine)
{
    ReportSequence frame;
    std::vector<int> uses;
    frame.run(m_template, m_db, [&] {
        uses.push_back(frame.m_nReportEngineUses);
        frame.run(m_template, m_db, [&] {
            uses.push_back(frame.m_nReportEngineUses);
            frame.innermost()->close();
        });
        uses.push_back(frame.m_nReportEngineUses);
        EXPECT_TRUE(hvprint::PrintEngine::instance().isOpen());
        frame.innermost()->close();
    });
    uses.push_back(frame.m_nReportEngineUses);
    EXPECT_EQ(uses, (std::vector<int>{1, 2, 1, 0}));
    EXPECT_FALSE(hvprint::PrintEngine::instance().isOpen());
}

// The frame goes while two previews wait: the engine closes both windows and deletes both jobs
// once; the waiting reports then find the engine gone and delete nothing again.
TEST_F(ReportLifetimeTest, ClosingTheEngineUnderWaitingPreviewsDeletesNothingTwice)
{
    ReportSequence frame;
    QPointer<QWidget> first, second;
    frame.run(m_template, m_db, [&] {
        first = frame.innermost();
        frame.run(m_template, m_db, [&] {
            second = frame.innermost();
            ASSERT_TRUE(first && second && first != second);
            frame.frameDestroyed();
        });
    });
    EXPECT_EQ(frame.log, (QStringList{"shown 1", "shown 1", "done", "done"}));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(frame.m_pReportEngine, nullptr);
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    EXPECT_EQ(hvprint::PrintEngine::instance().jobCount(), 0);
}

} // namespace
