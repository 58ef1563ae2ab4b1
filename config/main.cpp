// hvConfig: the conduit's configuration tool.
//   hvConfig            edits the conduit's registration in the registry
//   hvConfig --win32s   test switch: behaves as under Win32s (PILOT.INI, no General page)
#include "ConduitSetupApp.h"
#include "WindowsPlatform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hvConfig"));
    if (QApplication::arguments().contains(QStringLiteral("--win32s")))
        winplat::SimulateWin32s(true);
    CConduitSetupApp theApp;
    theApp.InitInstance();
    return 0;
}
