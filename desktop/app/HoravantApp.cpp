#include "app/HoravantApp.h"

// CMainFrame needs the complete view type.
#include "ui/framework/View.h"

#include "app/DocumentTarget.h"
#include "app/FrameDocumentHost.h"
#include "app/TestScript.h"
#include "core/FirstRun.h"
#include "core/HoravantApplicationAdaptor.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/SingleInstance.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    if (TestScript *script = TestScript::instance()) {
        CMainFrame::SetTraceHook([](const QString &line) { TestScript::log(line); });
        SetMessageBoxHandler([script](const QString &text, unsigned type) {
            int answer = (type & 0xF) == MB_YESNO || (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
            if (const auto scripted = script->next(QStringLiteral("message")))
                answer = scripted->toInt();
            TestScript::log(QStringLiteral("message %1 -> %2").arg(text).arg(answer));
            return answer;
        });
    }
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
    // 1. The command line; 2. the C run time follows the user's locale.
    m_cmdInfo.ParseCommandLine(arguments().mid(1));
    std::setlocale(LC_ALL, "");

    // 3. Automation: a normal start without a session bus simply runs without its object; a
    // start for automation has nothing to serve without one.
    if (m_cmdInfo.IsAutomationStart() && !hvauto::ActiveObject::available()) {
        AfxMessageBox(LoadString(IDS_OLE_INIT_FAILED), MB_OK);
        return false;
    }

    // 5. One copy per user, unless started for automation.
    if (!m_cmdInfo.IsAutomationStart()) {
        CSplashWnd::EnableSplash(m_cmdInfo.m_bShowSplash && !TestScript::instance());
        m_pSingleInstance = std::make_unique<SingleInstance>(ExecutableBaseName());
        if (!m_pSingleInstance->acquire()) {
            const bool answered = m_pSingleInstance->activateRunning();
            TestScript::log(answered ? QStringLiteral("second copy: first raised")
                                     : QStringLiteral("second copy: nobody answered"));
            m_pSingleInstance.reset();
            return false;
        }
    }

    // 6. The profile key.
    hvreg::Profile::setRegistryKey(QStringLiteral("Pemrik Software"), ExecutableBaseName());
    WatchTermination();

    // 8. Started for automation: the object is published with a hidden window and no
    // database or log-on; the client shows the window through Visible when it wants it.
    if (m_cmdInfo.IsAutomationStart()) {
        if (!ProcessShellCommand())
            return false;
        m_pMainFrame->UpdateTitle();
        TestScript::log(QStringLiteral("automation ready"));
        return true;
    }

    // 9. The registration, the installer's part of a first run, the document and its window.
    UpdateRegistry();
    FirstRun::prepare(InstallDataDir());
    if (!ProcessShellCommand())
        return false;

    // 10, 11. The database, and the user when it is open.
    m_pDoc->OpenDatabaseFile();
    if (m_pDoc->m_db.IsOpen() && !m_pDoc->LogOnUser())
        return false;

    // 12. The window's contents.
    try {
        m_pMainFrame->GetSelectionTree()->FillTree();
        m_pMainFrame->FillUserCombo();
        m_pMainFrame->UpdateTitle();
        m_pMainFrame->ApplyTermsToMenus();
    } catch (const std::exception &e) {
        AfxReportException(e);
    }

    // 13. Shown, and found by a second start from now on.
    m_pMainFrame->ActivateFrame(CMainFrame::SW_SHOW);
    if (m_pSingleInstance) {
        m_pSingleInstance->listen();
        connect(m_pSingleInstance.get(), &SingleInstance::activationRequested, m_pMainFrame,
                &CMainFrame::ActivateFromSecondStart);
    }
    if (TestScript *script = TestScript::instance()) {
        // Commands a test asks for, routed as if chosen from the menu once the loop runs.
        while (const auto command = script->next(QStringLiteral("command")))
            m_pMainFrame->PostCommand(command->toInt());
    }
    TestScript::log(
        QStringLiteral("running %1 user=%2")
            .arg(m_pDoc->m_db.IsOpen() ? QStringLiteral("open") : QStringLiteral("closed"),
                 m_pDoc->m_strUserName));
    return true;
}

bool CHoravantApp::ProcessShellCommand()
{
    m_pHost = std::make_unique<FrameDocumentHost>();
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
}

void CHoravantApp::WatchTermination()
{
    // A session that ends (SIGTERM) or an interrupt closes the main window the normal way,
    // so that the document stores what it keeps.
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
        char buffer[16];
        while (::read(g_termPipe[0], buffer, sizeof buffer) > 0) {}
        TestScript::log(QStringLiteral("terminate"));
        if (m_pMainFrame)
            m_pMainFrame->close();
        else
            quit();
    });
}
