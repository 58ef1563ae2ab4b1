/*
 * Drives report commands through the real main frame while their dialogs and previews are answered
 * from a queue. A test queues its answers first and then triggers a command; an application-wide
 * event filter matches each window that appears by caption and runs the answer from the event
 * loop. SetUp swaps in the fake engine and an empty printer list, and TearDown puts back what was
 * there before.
 */
#include "desktop_reportcmds/ReportCommandsFixture.h"

#include "desktop_ui/uitest/ModalDriver.h"
#include "resources/ControlIds.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandActions.h"

#include "hvreg/Profile.h"
#include "hvreg/Registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace reportstest {

WindowAnswerer::WindowAnswerer()
{
    qApp->installEventFilter(this);
}

WindowAnswerer::~WindowAnswerer()
{
    qApp->removeEventFilter(this);
}

// Answers with the same caption are used in the order they were queued, one for each showing.
void WindowAnswerer::answer(const QString &caption, Action action)
{
    m_answers.emplace_back(caption, std::move(action));
}

// Returns false on every path, so the filter only observes and the window still gets its Show
// event.
bool WindowAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (!w->isWindow())
        return false;
    // Noted before the search, so windows without a queued answer are listed as well.
    shown << w->windowTitle();
    const auto it = std::find_if(m_answers.begin(), m_answers.end(),
                                 [w](const auto &a) { return a.first == w->windowTitle(); });
    if (it == m_answers.end())
        return false;
    Action action = std::move(it->second);
    // The entry leaves the queue before its action runs, so a second window with the same caption,
    // opened from inside that action, gets the next answer.
    m_answers.erase(it);
    // The window may be gone by the time the timer fires; the guarded pointer then reads null and
    // the action is skipped.
    QPointer<QWidget> window(w);
    // Not with the window as context: the answer may delete it.
    QTimer::singleShot(0, qApp, [window, action] {
        if (window)
            action(window);
    });
    return false;
}

void ReportCommandsFixture::SetUp()
{
    m_path = hvtest::makeDatabase(m_dir);
    m_doc = std::make_unique<CHoravantDoc>();
    m_doc->m_db.Open(m_path);
    m_doc->m_strDBPath = m_path;
    setRange(m_doc.get(), QDate(1998, 2, 1), QDate(1998, 2, 28));
    setInstallDir(QString());
    m_previousEngine = TestSeam::SetPrintEngine(&m_engine);
    m_previousPrinters = TestSeam::SetPrinterList([] { return std::vector<CPrinterInfo>(); });
}

void ReportCommandsFixture::TearDown()
{
    // The frame was built on the document's raw pointer, so it goes first and the document last.
    m_frame.reset();
    TestSeam::SetPrintEngine(m_previousEngine);
    TestSeam::SetPrinterList(m_previousPrinters);
    m_doc.reset();
}

CMainFrame *ReportCommandsFixture::frame()
{
    if (!m_frame) {
        m_frame = std::make_unique<CMainFrame>(m_doc.get());
        m_frame->show();
    }
    return m_frame.get();
}

void ReportCommandsFixture::choose(int id)
{
    QAction *action = frame()->FindCommandAction(id);
    ASSERT_NE(action, nullptr) << "no action for command " << id;
    // Brings the action's enabled state up to date before it is checked, since trigger() does
    // nothing on a disabled action. The frame() call above has already created m_frame.
    UpdateCommandActions({action}, m_frame.get());
    ASSERT_TRUE(action->isEnabled()) << "command " << id << " is disabled";
    action->trigger();
}

void ReportCommandsFixture::acceptDates()
{
    m_windows.answer(kDateCaption, [](QWidget *w) { static_cast<QDialog *>(w)->accept(); });
}

void ReportCommandsFixture::typeDates(const QString &from, const QString &to)
{
    // The dates are captured by value because the answer runs after this method has returned.
    m_windows.answer(kDateCaption, [from, to](QWidget *w) {
        hvuitest::TypeInto(w, IDC_REPORT_FROM, from);
        hvuitest::TypeInto(w, IDC_REPORT_TO, to);
        static_cast<QDialog *>(w)->accept();
    });
}

void ReportCommandsFixture::cancelDates()
{
    m_windows.answer(kDateCaption, [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
}

void ReportCommandsFixture::listPrinters(std::vector<CPrinterInfo> printers)
{
    TestSeam::SetPrinterList([printers] { return printers; });
}

void ReportCommandsFixture::choosePrinter(const QString &name)
{
    m_windows.answer(kSetupCaption, [name](QWidget *w) {
        auto *combo = qobject_cast<QComboBox *>(hvuitest::FindControl(w, IDC_PRINTER_NAME));
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a user's choice, so
        // it is emitted by hand for handlers that listen to it.
        emit combo->activated(index);
        static_cast<QDialog *>(w)->accept();
    });
}

void ReportCommandsFixture::setInstallDir(const QString &dir)
{
    // An empty name removes the value instead of storing an empty string, so a setting from an
    // earlier test does not linger.
    if (dir.isEmpty())
        hvreg::Registry::deleteValue(hvreg::Hive::CurrentUser,
                                     hvreg::Profile::appKey() + QStringLiteral("\\Core"),
                                     QStringLiteral("InstallDir"));
    else
        hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                           dir);
}

void ReportCommandsFixture::setRange(CHoravantDoc *doc, const QDate &from, const QDate &to)
{
    doc->m_dtBeginDate = hvdb::OleDate::fromDate(from);
    doc->m_dtEndDate = hvdb::OleDate::fromDate(to);
}

// The vector is read only when the timer fires, so windows added after this call are covered too,
// and it must outlive the timer. The caller has to keep the returned timer, as dropping it cancels
// the check.
std::unique_ptr<QTimer> closeLeftOvers(const std::vector<QPointer<QWidget>> *windows, int ms)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    timer->setInterval(ms);
    QObject::connect(timer.get(), &QTimer::timeout, [windows] {
        for (const QPointer<QWidget> &w : *windows) {
            if (w) {
                // ADD_FAILURE() does not leave the function, so the loop goes on to close the
                // remaining windows.
                ADD_FAILURE() << "a preview is still open";
                w->close();
            }
        }
    });
    timer->start();
    return timer;
}

CPrinterInfo printer(const QString &name, bool isDefault, CPrinterInfo::State state)
{
    CPrinterInfo p;
    p.name = name;
    p.isDefault = isDefault;
    p.state = state;
    // The details are derived from the name: "Laser" gives "Laser PostScript" and "Room of Laser".
    p.makeAndModel = name + QStringLiteral(" PostScript");
    p.location = QStringLiteral("Room of ") + name;
    p.description = QStringLiteral("The ") + name;
    return p;
}

std::int32_t dayNumber(const hvprint::ParameterField &field)
{
    return hvprint::readInt32LE(field.currentValue);
}

} // namespace reportstest
