// The preview window: how it is shown, how it ends, and waiting for it.
#include "PrintTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

using printtest::EngineTest;
using printtest::listTemplate;

// Two rows of 400 pt cannot share a page, so the two currencies make two pages. The tests for the
// page label and for the PDF depend on that count.
const char *const kDetail = R"("bands": {
    "detail": {"height_pt": 400, "items": [{"kind": "field", "field": "CurrencyName", "w_pt": 100}]},
    "report_footer": {"height_pt": 14, "items": [{"kind": "text", "text": "End of report", "w_pt": 100}]}})";

class PreviewTest : public EngineTest
{
protected:
    // Opens a job, directs it to a window and starts it. The window must be set before startJob(),
    // since a job without one goes to a printer. Flag 1 is set before the start too, and decides
    // whether the window offers print and export.
    hvprint::JobHandle preview(std::uint32_t style, bool printAndExport)
    {
        const hvprint::JobHandle job =
            open(listTemplate("SELECT CurrencyName FROM tblCurrency ORDER BY CurrencyId",
                              QString::fromLatin1(kDetail)));
        m_engine.outputToWindow(job, QStringLiteral("Print Preview"), hvprint::CW_USEDEFAULT,
                                hvprint::CW_USEDEFAULT, hvprint::CW_USEDEFAULT,
                                hvprint::CW_USEDEFAULT, style, nullptr);
        if (printAndExport)
            m_engine.setJobFlag(job, 1);
        // EXPECT is used because ASSERT cannot leave a function that returns a value; the engine's
        // messages are added to explain a failed start.
        EXPECT_TRUE(m_engine.startJob(job, 1)) << m_messages.join(QLatin1Char('\n')).toStdString();
        return job;
    }
    // Waits for the program to end, within the default time limit of waitForFinished(), and
    // returns only its standard output. A program that cannot start gives an empty text, so the
    // caller's contains() check fails.
    static QString run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The "-" in place of an output file makes pdftotext write to standard output, where run()
    // picks the text up.
    static QString pdfText(const QString &pdf)
    {
        return run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
};

TEST_F(PreviewTest, TheWindowShowsAsAskedWithPrintAndExportOnlyWhenAllowed)
{
    struct Case {
        std::uint32_t style;
        bool flag, maximised, visible;
    };
    // The first style must show the window maximised, the second only visible. The flag is varied
    // along with the style, so each case also covers one setting of print and export.
    const Case cases[] = {{0x110F0000, true, true, true},
                          {hvprint::WS_VISIBLE, false, false, true}};
    for (const Case &c : cases) {
        const hvprint::JobHandle job = preview(c.style, c.flag);
        const hvprint::ReportWindowHandle h = m_engine.windowHandle(job);
        ASSERT_TRUE(h.isWindow());
        QWidget *w = h.widget();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Preview"));
        EXPECT_TRUE(w->isWindow());
        EXPECT_EQ(w->isMaximized(), c.maximised);
        EXPECT_EQ(w->isVisible(), c.visible);
        // Without the flag the actions do not exist at all, rather than being disabled; close is
        // there in both cases.
        EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("print")) != nullptr, c.flag);
        EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("exportPdf")) != nullptr, c.flag);
        EXPECT_NE(w->findChild<QAction *>(QStringLiteral("close")), nullptr);
        // Gives the window a turn of the event loop before its page label is read.
        QApplication::processEvents();
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("pageNumber"))->text(),
                  QStringLiteral("Page 1 of 2"));
        m_engine.closeJob(job);
        EXPECT_FALSE(h.isWindow()); // closing the job closes its window
        // The handle outlives its window and then yields null instead of a dangling pointer.
        EXPECT_EQ(h.widget(), nullptr);
    }
}

TEST_F(PreviewTest, WaitingEndsWhenTheUserClosesTheWindow)
{
    // waitForWindow() blocks, so the close has to be queued first; the timer then fires inside the
    // loop that the wait runs. The window is also the timer's context, so the call is dropped if
    // the window is already gone.
    const hvprint::JobHandle job = preview(0x110F0000, true);
    const hvprint::ReportWindowHandle h = m_engine.windowHandle(job);
    QPointer<QWidget> window = h.widget();
    QTimer::singleShot(0, window, [window] { window->close(); });
    hvprint::waitForWindow(h);
    // The handle counts the window as gone once it is closed, even while the widget still awaits
    // deletion.
    EXPECT_FALSE(h.isWindow());
    // The closed window goes with the next turn of the event loop; closing its job after that
    // deletes nothing twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    m_engine.closeJob(job);
    EXPECT_EQ(m_engine.jobCount(), 0);
}

// A report started while another waits waits in a loop of its own; the loops end innermost
// first, and closing the engine ends them all.
TEST_F(PreviewTest, NestedWaitsEndInnermostFirstAndAllEndWithTheEngine)
{
    QStringList order;
    // The first timer fires inside the outer wait and opens a second report, whose own wait runs
    // on top of it. The second timer fires inside that inner wait and closes the engine. Capturing
    // by reference works because the outer wait cannot return before the inner lambda has
    // finished.
    const hvprint::JobHandle outer = preview(0x110F0000, true);
    QTimer::singleShot(0, [&] {
        const hvprint::JobHandle inner = preview(0x110F0000, true);
        QTimer::singleShot(0, [&] { m_engine.closeEngine(); });
        hvprint::waitForWindow(m_engine.windowHandle(inner));
        order << QStringLiteral("inner");
    });
    // The handle is taken before the wait, because the engine has been closed by the time it is
    // checked below.
    const hvprint::ReportWindowHandle h = m_engine.windowHandle(outer);
    hvprint::waitForWindow(h);
    order << QStringLiteral("outer");
    // The outer wait returns only after the inner one has unwound, so this order holds even though
    // a single closeEngine() ends both.
    EXPECT_EQ(order, (QStringList{"inner", "outer"}));
    EXPECT_FALSE(h.isWindow());
    EXPECT_EQ(m_engine.jobCount(), 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(
                    QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                    [](QWidget *w) { return w->objectName() == "ReportPreviewWindow"; }));
}

TEST_F(PreviewTest, PdfFilesHoldThePages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const hvprint::JobHandle job = preview(hvprint::WS_VISIBLE, true);
    const QString pdf = m_dir.file(QStringLiteral("out.pdf"));
    // Exports the same job that is open in the preview, without starting it again.
    ASSERT_TRUE(m_engine.exportPdf(job, pdf)) << m_engine.lastError().toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("US Dollar"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mileage")));
    EXPECT_TRUE(text.contains(QStringLiteral("End of report")));
    // pdftotext ends each page with a form feed, the last one included, so the count equals the
    // number of pages.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2); // two pages

    // 612 x 792 pt is Letter upright, 8.5 x 11 in at 72 pt to the inch.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("612 x 792 pts")));

    // Printer settings that fix the orientation turn the pages.
    const hvprint::DevMode landscape{hvprint::DM_ORIENTATION, hvprint::DMORIENT_LANDSCAPE};
    // No printer is named; only the orientation is passed. It takes effect at the next export,
    // which writes over the same file.
    m_engine.selectPrinter(job, QString(), QString(), QString(), &landscape);
    ASSERT_TRUE(m_engine.exportPdf(job, pdf));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("792 x 612 pts")));

    // An export into a folder that does not exist fails with a text in lastError().
    EXPECT_FALSE(m_engine.exportPdf(job, m_dir.file(QStringLiteral("no/such/folder/out.pdf"))));
    EXPECT_TRUE(m_engine.lastError().contains(QStringLiteral("could not be written")));
}

// Without a preview the job goes to the chosen printer, or the default one; with none at all
// the user is told.
TEST_F(PreviewTest, PrintingWithoutAnyPrinterSaysSo)
{
    // On a machine with a printer the job would fall back to the default one and really print.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers, and the test would print on one";
    // No outputToWindow() here, so startJob() takes the way to the printer.
    const hvprint::JobHandle job =
        open(listTemplate("SELECT CurrencyName FROM tblCurrency", QString::fromLatin1(kDetail)));
    m_engine.selectPrinter(job, QString(), QStringLiteral("NoSuchQueue"), QString(), nullptr);
    EXPECT_FALSE(m_engine.startJob(job, 1));
    // The user is told exactly once; the check must also stop the test before the first message is
    // read from an empty list.
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].contains(QStringLiteral("There is no printer")))
        << m_messages[0].toStdString();
}

} // namespace
