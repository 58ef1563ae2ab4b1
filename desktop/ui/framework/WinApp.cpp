/*
 * Registers the application as the last command target and sets up its message box and event
 * filter while it is being constructed.
 */
#include "ui/framework/WinApp.h"

#include "ui/framework/AppEventFilter.h"
#include "ui/framework/QtMessageBox.h"

CWinApp::CWinApp(int &argc, char **argv) : QApplication(argc, argv)
{
    AfxSetAppTarget(this);
    InstallMessageBoxHandler();
    CAppEventFilter::Install();
}

CWinApp::~CWinApp()
{
    // Another target registered since then is left in place.
    if (AfxGetAppTarget() == this)
        AfxSetAppTarget(nullptr);
}

bool CWinApp::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        AfxReportException(e);
        // The failed event counts as handled, and the event loop goes on.
        return true;
    }
}

CWinApp *CWinApp::AfxGetApp()
{
    return qobject_cast<CWinApp *>(QCoreApplication::instance());
}
