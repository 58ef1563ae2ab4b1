#include "app/HoravantApp.h"

// CMainFrame needs the complete view type.
#include "ui/framework/View.h"

#include "app/DocumentTarget.h"
#include "app/FrameDocumentHost.h"
#include "app/ReportServerRegistration.h"
#include "app/ScriptedRun.h"
#include "core/FirstRun.h"
#include "core/HoravantApplicationAdaptor.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/SingleInstance.h"
#include "core/TestSeam.h"
#include "resources/StringTable.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/SplashWnd.h"
#include "ui/dialogs/TimerAlertDlg.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SelectionTree.h"
#include "ui/framework/FrameworkIds.h"

#include "hvauto/ActiveObject.h"
#include "hvauto/ClassRegistry.h"
#include "hvreg/Profile.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <clocale>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int g_termPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_termPipe[1], &byte, 1);
}

// Whether a termination signal arrived that nobody has taken from the pipe yet.
bool drainTerminationPipe()
{
    bool arrived = false;
    char buffer[16];
    while (g_termPipe[0] >= 0 && ::read(g_termPipe[0], buffer, sizeof buffer) > 0)
        arrived = true;
    return arrived;
}

// While the program ends: every dialog answers Cancel, those already open and those that open
// on the way out, so that no question holds the end up.
class DialogCanceller : public QObject
{
public:
    using QObject::QObject;

    static void cancelOpenDialogs()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<QDialog *>(watched); dialog && dialog->isWindow()) {
                const QPointer<QDialog> guarded(dialog);
                QMetaObject::invokeMethod(
                    this,
                    [guarded] {
                        if (guarded)
                            guarded->done(QDialog::Rejected);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// The registry file-type name: the seventh field of the document template string.
QString fileTypeName()
{
    return LoadString(IDR_MAINFRAME).split(QLatin1Char('\n')).value(6);
}

} // namespace

CHoravantApp::CHoravantApp(int &argc, char **argv) : CWinApp(argc, argv)
{
    setQuitOnLastWindowClosed(false);
    // The entries' timer asks its question through the program's dialog.
    InstallTimerAlertHandler();
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    if (ScriptedRun *script = ScriptedRun::Active())
        script->Install();
}

CHoravantApp::~CHoravantApp()
{
    ExitInstance(0);
}

QString CHoravantApp::GetClassID()
{
    return HoravantApplicationAdaptor::classId();
}

QString CHoravantApp::InstallDataDir()
{
    const QString exeDir = applicationDirPath();
    const QStringList candidates = {
        // Installed: relative to the program, so that the installation can move.
        QDir(exeDir).filePath(QStringLiteral("../" HV_INSTALL_RELATIVE_DATADIR)),
        // The build tree: the program in desktop/, the generated database beside it.
        QDir(exeDir).filePath(QStringLiteral("..")),
        QStringLiteral(HV_INSTALL_DATADIR),
    };
    for (const QString &dir : candidates) {
        if (QFileInfo(QDir(dir).filePath(FirstRun::shippedDatabaseName())).isFile())
            return QDir(dir).canonicalPath();
    }
    return QString();
}

bool CHoravantApp::InitInstance()
{
    // 1. The command line.
    ParseCommandLine();
    // 2. The C run time's locale.
    SetUserLocale();
    // 3. Automation. (4, the control container, has nothing to do here.)
    if (!InitAutomation())
        return false;
    // 5. One copy per user.
    if (!EnsureSingleCopy())
        return false;
    // 6. The profile key; from here on a session's end closes the window the normal way.
    // (7, the document template, is ProcessShellCommand's.)
    SetProfileKey();
    WatchTermination();
    // 8. Started for automation: the object, and nothing more.
    if (m_cmdInfo.IsAutomationStart())
        return StartForAutomation();
    // 9. The registration, the first run's files, the document and its window.
    if (!RegisterAndProcessShellCommand() || TerminationRequested())
        return false;
    // 10. The database. (A termination request answers the questions of 10 to 12 with Cancel
    // and ends the start-up after the step that was running.)
    m_pDoc->OpenDatabaseFile();
    if (TerminationRequested())
        return false;
    // 11. The user, when the database is open.
    if (!LogOn() || TerminationRequested())
        return false;
    // 12. The window's contents.
    FillMainFrame();
    if (TerminationRequested())
        return false;
    // 13. The window shown.
    ShowMainFrame();
    return true;
}

void CHoravantApp::ParseCommandLine()
{
    m_cmdInfo.ParseCommandLine(arguments().mid(1));
}

void CHoravantApp::SetUserLocale()
{
    // The C run time follows the user's locale for all categories.
    std::setlocale(LC_ALL, "");
}

bool CHoravantApp::InitAutomation()
{
    // A normal start without a session bus simply runs without its object; a start for
    // automation has nothing to serve without one.
    if (m_cmdInfo.IsAutomationStart() && !hvauto::ActiveObject::available()) {
        AfxMessageBox(LoadString(IDS_OLE_INIT_FAILED), MB_OK);
        return false;
    }
    return true;
}

bool CHoravantApp::EnsureSingleCopy()
{
    // One copy per user, unless started for automation.
    if (m_cmdInfo.IsAutomationStart())
        return true;
    CSplashWnd::EnableSplash(m_cmdInfo.m_bShowSplash && !ScriptedRun::Active());
    m_pSingleInstance = std::make_unique<SingleInstance>(ExecutableBaseName());
    if (m_pSingleInstance->acquire())
        return true;
    const bool answered = m_pSingleInstance->activateRunning();
    TestSeam::Trace(answered ? QStringLiteral("second copy: first raised")
                             : QStringLiteral("second copy: nobody answered"));
    m_pSingleInstance.reset();
    return false;
}

void CHoravantApp::SetProfileKey()
{
    hvreg::Profile::setRegistryKey(QStringLiteral("Pemrik Software"), ExecutableBaseName());
}

bool CHoravantApp::StartForAutomation()
{
    // The object is published with a hidden window and no database or log-on; the client shows
    // the window through Visible when it wants it.
    if (!ProcessShellCommand())
        return false;
    m_pMainFrame->UpdateTitle();
    // A copy that runs already keeps the name; this one serves once the name comes to it.
    TestSeam::Trace(m_pDoc->IsPublishedRunningObject()
                        ? QStringLiteral("automation ready")
                        : QStringLiteral("automation ready, waiting for the name"));
    return true;
}

bool CHoravantApp::RegisterAndProcessShellCommand()
{
    // The registration, the installer's part of a first run, the document and its window.
    UpdateRegistry();
    FirstRun::prepare(InstallDataDir());
    return ProcessShellCommand();
}

bool CHoravantApp::LogOn()
{
    // The user, when the database is open; without one the log-on is skipped.
    return !m_pDoc->m_db.IsOpen() || m_pDoc->LogOnUser();
}

void CHoravantApp::FillMainFrame()
{
    try {
        m_pMainFrame->GetSelectionTree()->FillTree();
        m_pMainFrame->FillUserCombo();
        m_pMainFrame->UpdateTitle();
        m_pMainFrame->ApplyTermsToMenus();
    } catch (const std::exception &e) {
        AfxReportException(e);
    }
}

void CHoravantApp::ShowMainFrame()
{
    // Shown, and found by a second start from now on.
    m_pMainFrame->ActivateFrame(CMainFrame::SW_SHOW);
    if (m_pSingleInstance) {
        m_pSingleInstance->listen();
        connect(m_pSingleInstance.get(), &SingleInstance::activationRequested, m_pMainFrame,
                &CMainFrame::ActivateFromSecondStart);
    }
    if (ScriptedRun *script = ScriptedRun::Active())
        script->PostCommands(m_pMainFrame);
    TestSeam::Trace(
        QStringLiteral("running %1 user=%2")
            .arg(m_pDoc->m_db.IsOpen() ? QStringLiteral("open") : QStringLiteral("closed"),
                 m_pDoc->m_strUserName));
}

bool CHoravantApp::ProcessShellCommand()
{
    ScriptedRun *script = ScriptedRun::Active();
    m_pHost = script ? script->MakeDocumentHost() : std::make_unique<FrameDocumentHost>();
    m_pDoc = std::make_unique<CHoravantDoc>(m_pHost.get());
    m_pDocTarget = std::make_unique<CDocumentTarget>(m_pDoc.get());
    m_pDoc->OnNewDocument();
    m_pMainFrame = new CMainFrame(m_pDoc.get());
    m_pHost->setFrame(m_pMainFrame);
    return true;
}

int CHoravantApp::ExitInstance(int exitCode)
{
    // The frame goes first, then the document stores what it keeps, then the lock.
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
    m_pDocTarget.reset();
    m_pDoc.reset();
    m_pHost.reset();
    if (m_pSingleInstance)
        m_pSingleInstance->release();
    m_pSingleInstance.reset();
    return exitCode;
}

void CHoravantApp::OnAppAbout()
{
    CAboutDlg dlg(m_pMainFrame);
    dlg.DoModal();
}

void CHoravantApp::UpdateRegistry()
{
    hvauto::ClassRegistration reg;
    reg.clsid = GetClassID();
    reg.progId = HoravantApplicationAdaptor::progId();
    reg.description = fileTypeName();
    reg.localServer = applicationFilePath() + QStringLiteral(" /Automation");
    hvauto::ClassRegistry::registerClass(reg);
    // The bus starts the program for a client that asks for the object while none runs.
    hvauto::ActiveObject::writeServiceFile(reg.progId, applicationFilePath());
    // The report server of Copy to Excel.
    RegisterReportServer(ReportServerLibrary(applicationDirPath()));
}

void CHoravantApp::WatchTermination()
{
    // A session that ends (SIGTERM) or an interrupt ends the program the normal way, so that
    // the document stores what it keeps, whatever state the program is in.
    if (g_termPipe[0] < 0 && ::pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    m_pTermNotifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, this);
    connect(m_pTermNotifier, &QSocketNotifier::activated, this, [this] {
        if (drainTerminationPipe())
            OnTerminationRequest();
    });
}

bool CHoravantApp::TerminationRequested()
{
    // Also a signal that arrived while no event loop ran.
    if (drainTerminationPipe())
        OnTerminationRequest();
    return m_bTerminating;
}

void CHoravantApp::OnTerminationRequest()
{
    if (!m_bTerminating) {
        m_bTerminating = true;
        TestSeam::Trace(QStringLiteral("terminate"));
        installEventFilter(new DialogCanceller(this));
    }
    // The open questions are cancelled first; the window closes once their loops have
    // returned (before the main window is up, the start-up sees the request and stops).
    DialogCanceller::cancelOpenDialogs();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pMainFrame)
                m_pMainFrame->close();
            else
                quit();
        },
        Qt::QueuedConnection);
}
