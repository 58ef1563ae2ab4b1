#pragma once

#include "desktop_reportcmds/CommandEngine.h"
#include "desktop_ui/uitest/MessageBoxCapture.h"

#include "core/DateHelpers.h"
#include "core/HoravantDoc.h"
#include "core/PrinterInfo.h"
#include "core/TestSeam.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"
#include "ui/frame/MainFrame.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace reportstest {

// Answers the windows the code under test shows, by their captions: each top-level window that
// appears gets the first queued answer for its caption once the event loop runs (the window's
// own loop, for a modal dialog or a preview). Every caption shown is kept.
class WindowAnswerer : public QObject
{
public:
    using Action = std::function<void(QWidget *)>;
    WindowAnswerer();
    ~WindowAnswerer() override;

    void answer(const QString &caption, Action action);
    QStringList shown; // captions, in order
    bool pending() const { return !m_answers.empty(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::deque<std::pair<QString, Action>> m_answers;
};

inline const QString kDateCaption = QStringLiteral("Enter Start and End Dates for Report");
inline const QString kPreviewCaption = QStringLiteral("Print Preview");
inline const QString kSetupCaption = QStringLiteral("Print Setup");

// A document over a fresh database with the filter range February 1998, the main frame over it,
// the fake print engine in place of the process's (unless a test takes it out) and no printers
// (unless a test lists some). Message boxes are recorded.
class ReportCommandsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the frame (after a test's own set-up of the profile, the engine or the printers).
    CMainFrame *frame();
    // The command as chosen from the menu; returns when its report has ended.
    void choose(int id);
    // The date dialog's answers: OK as it stands, OK after typing the dates, Cancel.
    void acceptDates();
    void typeDates(const QString &from, const QString &to);
    void cancelDates();
    // Print Setup: the printers the dialog offers, and OK on the printer of that name.
    void listPrinters(std::vector<CPrinterInfo> printers);
    void choosePrinter(const QString &name);

    static void setInstallDir(const QString &dir); // empty: no value
    static void setRange(CHoravantDoc *doc, const QDate &from, const QDate &to);

    hvtest::TempDir m_dir;
    QString m_path;
    std::unique_ptr<CHoravantDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
    CommandEngine m_engine;
    CMessageBoxCapture m_boxes;
    WindowAnswerer m_windows;

private:
    hvprint::PrintEngineApi *m_previousEngine = nullptr;
    TestSeam::PrinterList m_previousPrinters;
};

// Closes the windows still there after `ms` and fails the test: a report whose preview should
// have gone would otherwise wait for ever. Deleting the timer calls it off.
std::unique_ptr<QTimer> closeLeftOvers(const std::vector<QPointer<QWidget>> *windows,
                                       int ms = 3000);

// A printer of the fake list.
CPrinterInfo printer(const QString &name, bool isDefault = false,
                     CPrinterInfo::State state = CPrinterInfo::Idle);

// The day number in the first four bytes of a parameter's current value.
std::int32_t dayNumber(const hvprint::ParameterField &field);

} // namespace reportstest
