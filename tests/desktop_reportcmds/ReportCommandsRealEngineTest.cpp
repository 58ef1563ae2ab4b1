// The Reports menu against the real print engine over the report fixture: each command's
// preview holds exactly the report its template gives over the open database for the dialog's
// dates, and the previews end cleanly when the main window closes under them.
#include "desktop_reportcmds/ReportCommandsFixture.h"
#include "desktop_reports/ReportFixture.h"

#include "core/ReportEngine.h"
#include "core/ReportJob.h"
#include "resources/CommandIds.h"
#include "support/RawDb.h"

#include "hvprint/PrintEngine.h"

#include <QWidget>

namespace {

using namespace reportstest;
using printtest::texts;

struct RealCase {
    int id;
    const char *file;
    bool dated;
};
const RealCase kCommands[] = {
    {ID_REPORTS_TIME_CROSSTAB, "Horavsum1.rpt", true},
    {ID_REPORTS_TIME_LIST_BY_DAY, "TimeEntries1.rpt", true},
    {ID_REPORTS_TIME_BY_CLIENT, "TimeEntriesByClient.rpt", true},
    {ID_REPORTS_TIME_BY_CLIENT_PROJECT, "TimeEntriesByClientProject.rpt", true},
    {ID_REPORTS_EXPENSE_LIST_BY_DAY, "ExpenseEntries1.rpt", true},
    {ID_REPORTS_EXPENSE_AUTOMOBILE_LOG, "Odometer.rpt", true},
    {ID_REPORTS_EXPENSE_BY_ACCOUNT, "ExpensesByPayment.rpt", true},
    {ID_REPORTS_EXPENSE_BY_TRIP, "ExpensesByTrip.rpt", true},
    {ID_REPORTS_EXPENSE_BY_TYPE, "ExpensesByType.rpt", true},
    {ID_REPORTS_COMBINED_LIST_BY_DAY, "Integrated1.rpt", true},
    {ID_REPORTS_COMBINED_BY_CLIENT, "IntegratedByClient.rpt", true},
    {ID_REPORTS_COMBINED_BY_CLIENT_PROJECT, "IntegratedByClientProject.rpt", true},
    {ID_REPORTS_CLIENT_LIST_SIMPLE, "BasicClientList.rpt", false},
    {ID_REPORTS_CLIENT_LIST_CONTACT_INFO, "ClientListContactInfo.rpt", false},
    {ID_REPORTS_CLIENT_LIST_AVERY_5160, "ClientList5160.rpt", false},
    {ID_REPORTS_CLIENT_LIST_AVERY_5266, "ClientList5266.rpt", false},
    {ID_REPORTS_BREAKDOWN_BY_ACTIVITY, "ActivityBreakdown.rpt", true},
    {ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, "ExpenseTypeBreakdown.rpt", true},
};

class ReportCommandsRealEngineTest : public ReportCommandsFixture
{
protected:
    void SetUp() override
    {
        ReportCommandsFixture::SetUp();
        hvtest::RawDb(m_path).exec(QString::fromUtf8(
            hvtest::fileBytes(QStringLiteral(HV_FIXTURES_DIR "/reports/fixture-data.sql"))));
        TestSeam::SetPrintEngine(nullptr);
        setInstallDir(QStringLiteral(HV_INSTALL_DIR));
        engine().setPrintDate(QDate(2024, 1, 15));
        engine().setMessageHandler([this](const QString &m) { m_engineMessages << m; });
    }
    void TearDown() override
    {
        ReportCommandsFixture::TearDown();
        engine().setMessageHandler({});
    }

    static hvprint::PrintEngine &engine() { return hvprint::PrintEngine::instance(); }

    // The report the wrapper gives for a template over the fixture, as the print half's tests
    // drive it.
    QString directDump(const QString &file, const QDate &from, const QDate &to)
    {
        CReportEngine reports;
        reports.Open();
        CReportJob *job = reports.OpenJob(ReportFixture::templatePath(file));
        if (!job)
            return QString();
        job->JobCall107();
        ReportFixture::setTableLocations(job, m_path);
        if (from.isValid())
            ReportFixture::setDateRange(job, from, to);
        QString dump;
        engine().renderText(job->GetHandle(), dump);
        delete job;
        return dump;
    }

    // The report of the preview that waits innermost, in the same dump.
    static QString previewDump()
    {
        CReportEngine *reports = CReportEngine::GetEngine();
        if (!reports || reports->GetJobs().empty())
            return QString();
        QString dump;
        engine().renderText(reports->GetJobs().back()->GetHandle(), dump);
        return dump;
    }

    // Runs a command whose preview is read and then closed by the user; returns the dump.
    QString runAndRead(int id, bool dated)
    {
        QString dump;
        if (dated)
            acceptDates();
        m_windows.answer(kPreviewCaption, [&dump](QWidget *w) {
            dump = previewDump();
            w->close();
        });
        choose(id);
        return dump;
    }

    QStringList m_engineMessages;
};

// Each command previews its own template, over the open database (every table relocated), for
// the dates of the dialog: the same report, line for line, as the wrapper renders directly.
TEST_F(ReportCommandsRealEngineTest, EachCommandPreviewsItsTemplateOverTheOpenDatabase)
{
    const QDate from(1998, 2, 1), to(1998, 2, 28);
    for (const RealCase &c : kCommands) {
        SCOPED_TRACE(c.file);
        const QString expected = directDump(QString::fromLatin1(c.file), c.dated ? from : QDate(),
                                            c.dated ? to : QDate());
        ASSERT_FALSE(expected.isEmpty()) << engine().lastError().toStdString();
        const QString got = runAndRead(c.id, c.dated);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
        EXPECT_FALSE(engine().isOpen());
    }
    EXPECT_TRUE(m_engineMessages.isEmpty()) << m_engineMessages.join("\n").toStdString();
    EXPECT_TRUE(m_boxes.boxes().empty());
}

// The dates typed in the dialog and the "All" preset's range reach the template.
TEST_F(ReportCommandsRealEngineTest, TheDialogsRangeDecidesWhatIsListed)
{
    const struct {
        const char *name;
        int preset;
        const char *typedFrom, *typedTo;
        const char *period, *hours;
    } cases[] = {
        {"February", 0, nullptr, nullptr, "02/01/1998 to 02/28/1998", "16.25"},
        {"typed", 0, "02/02/1998", "02/03/1998", "02/02/1998 to 02/03/1998", "8.50"},
        {"All", ID_DATE_ALL, nullptr, nullptr, "01/01/0100 to 12/31/9999", "28.25"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.preset)
            SetDateRangeFromCommand(m_doc->m_dtBeginDate, m_doc->m_dtEndDate, c.preset);
        if (c.typedFrom)
            typeDates(QString::fromLatin1(c.typedFrom), QString::fromLatin1(c.typedTo));
        const auto lines =
            printtest::parseDump(runAndRead(ID_REPORTS_TIME_LIST_BY_DAY, !c.typedFrom));
        const QStringList header = texts(lines, "page_header", "text");
        ASSERT_GE(header.size(), 2);
        EXPECT_EQ(header[1], QString::fromLatin1(c.period));
        EXPECT_EQ(texts(lines, "report_footer", "sum", "Hours"), QStringList{c.hours});
    }
}

// Two previews wait, the inner one started from the outer, when the main window closes: both
// windows go, every job is closed once and the engine with them, and each report's sequence
// ends without touching a deleted job (the sanitizer build checks that no memory is used or
// freed twice).
TEST_F(ReportCommandsRealEngineTest, ClosingTheMainWindowUnderTwoPreviewsEndsBoth)
{
    std::vector<QPointer<QWidget>> previews;
    std::unique_ptr<QTimer> watchdog;
    QStringList log;
    m_windows.answer(kPreviewCaption, [&](QWidget *w) {
        previews.emplace_back(w);
        log << QStringLiteral("outer shown %1").arg(w->isMaximized());
        choose(ID_REPORTS_CLIENT_LIST_SIMPLE);
        log << QStringLiteral("inner ended");
    });
    m_windows.answer(kPreviewCaption, [&](QWidget *w) {
        previews.emplace_back(w);
        watchdog = closeLeftOvers(&previews);
        log << QStringLiteral("inner shown, jobs %1").arg(engine().jobCount());
        frame()->close();
        log << QStringLiteral("closed, jobs %1").arg(engine().jobCount());
    });
    acceptDates();
    choose(ID_REPORTS_TIME_LIST_BY_DAY);
    log << QStringLiteral("outer ended");
    EXPECT_EQ(log,
              (QStringList{"outer shown 1", "inner shown, jobs 2", "closed, jobs 0", "inner ended",
                           "outer ended"}));
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_TRUE(previews[0].isNull());
    EXPECT_TRUE(previews[1].isNull());
    EXPECT_FALSE(engine().isOpen());
    EXPECT_EQ(CReportEngine::GetEngine(), nullptr);
    m_frame.reset();
    EXPECT_EQ(engine().jobCount(), 0);
}

} // namespace
