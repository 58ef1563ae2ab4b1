#pragma once

#include "app/CommandLineInfo.h"
#include "ui/framework/WinApp.h"

#include <memory>

class CDocumentTarget;
class CHoravantDoc;
class CMainFrame;
class FrameDocumentHost;
class QSocketNotifier;
class SingleInstance;

// The application object: start-up in its fixed order, the single running copy, the one
// document and its main window, About, and the release of the single-copy lock at the end.
class CHoravantApp : public CWinApp
{
    Q_OBJECT
public:
    CHoravantApp(int &argc, char **argv);
    ~CHoravantApp() override;

    // The start-up, one call per numbered step; false ends the program.
    bool InitInstance();
    // Closes the document (it stores what it keeps) and releases the lock; returns `exitCode`.
    int ExitInstance(int exitCode);

    void OnAppAbout();
    static QString GetClassID();

    // The base name that the lock, the socket and the profile go by, whatever the file's name.
    static QString ExecutableBaseName() { return QStringLiteral("Horavant"); }

    // The installation's data folder (shipped database, "reports"); empty when none is found.
    static QString InstallDataDir();

    CMainFrame *MainFrame() const { return m_pMainFrame; }
    CHoravantDoc *Document() const { return m_pDoc.get(); }
    const CCommandLineInfo &CommandLine() const { return m_cmdInfo; }

private:
    // The numbered steps of InitInstance.
    void ParseCommandLine();
    void SetUserLocale();
    bool InitAutomation();
    bool EnsureSingleCopy();
    void SetProfileKey();
    bool StartForAutomation();
    bool RegisterAndProcessShellCommand();
    bool LogOn();
    void FillMainFrame();
    void ShowMainFrame();

    bool ProcessShellCommand();
    void UpdateRegistry();
    void WatchTermination();
    // Takes a pending termination signal; true once one arrived.
    bool TerminationRequested();
    void OnTerminationRequest();

    CCommandLineInfo m_cmdInfo;
    std::unique_ptr<SingleInstance> m_pSingleInstance;
    std::unique_ptr<FrameDocumentHost> m_pHost;
    std::unique_ptr<CHoravantDoc> m_pDoc;
    std::unique_ptr<CDocumentTarget> m_pDocTarget;
    CMainFrame *m_pMainFrame = nullptr;
    QSocketNotifier *m_pTermNotifier = nullptr;
    bool m_bTerminating = false;
};
