#pragma once

#include "ui/framework/CmdTarget.h"

#include <QApplication>

// The application object of the framework: the end of every command route, the catch of
// exceptions that escape event handlers (shown with their description instead of ending the
// program), the application's event filter, and the message box behind the data core's
// AfxMessageBox.
class CWinApp : public QApplication, public CCmdTarget
{
    Q_OBJECT
public:
    CWinApp(int &argc, char **argv);
    ~CWinApp() override;

    bool notify(QObject *receiver, QEvent *event) override;

    static CWinApp *AfxGetApp();
};
