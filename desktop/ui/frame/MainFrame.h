#pragma once

#include "ui/framework/FrameWnd.h"
#include "ui/framework/View.h"

#include "hvprint/PrintEngineApi.h"

#include <QDate>
#include <QTimer>

#include <optional>

class CHoravantDoc;
class CIdleCmdUpdater;
class CReportEngine;
class CReportJob;
class CSelectionTree;
class CSplitter;
class QComboBox;
class QLabel;
class QToolBar;

// The program's one top-level window: menu IDR_MAINFRAME, its tool bar with the user list, the
// status bar with the date and time panes, and the splitter with the selection tree on the left and
// the current view on the right. Commands that nothing on the usual route handles go on to
// the right-hand view even when it does not have the focus.
class CMainFrame : public CFrameWnd
{
    Q_OBJECT
public:
    // Show commands of ActivateFrame.
    enum : int {
        SW_HIDE = 0,
        SW_SHOWNORMAL = 1,
        SW_SHOWMINIMIZED = 2,
        SW_SHOWMAXIMIZED = 3,
        SW_SHOW = 5
    };

    // The frame of the document (nullptr: the program's document, g_pDoc, whenever asked).
    // Creates the bars, the splitter with the tree and the empty form, restores the stored
    // placement and bar state and shows the splash.
    explicit CMainFrame(CHoravantDoc *pDoc = nullptr, QWidget *parent = nullptr);
    ~CMainFrame() override;

    bool OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI = nullptr, bool bProbe = false) override;

    // Shows the window: maximised when the stored placement says so, else as nCmdShow asks.
    void ActivateFrame(int nCmdShow = SW_SHOW);

    // Start-up steps (after the tree is filled), also ID_PRIVATE_FILLUSERCOMBO and
    // ID_PRIVATE_UPDATETITLE.
    void FillUserCombo();
    void UpdateTitle();
    void ApplyTermsToMenus();

    // A second start asked for this window: restore it when minimised and bring it and its
    // last active pop-up forward.
    void ActivateFromSecondStart();

    CHoravantDoc *GetDocument() const;
    CSplitter *GetSplitter() const { return m_pSplitter; }
    CSelectionTree *GetSelectionTree() const { return m_pTree; }
    // The view in pane (0,1).
    CView *GetRightView() const;
    QComboBox *GetUserCombo() const { return m_pUserCombo; }
    QToolBar *GetToolBar() const { return m_pToolBar; }
    QAction *FindCommandAction(int nID) const;
    QLabel *GetPane(int nID) const; // status panes ID_INDICATOR_DATE, ID_INDICATOR_TIME

    // Runs the update step of the tool bar and the menu items now (it also runs when the event
    // loop idles).
    void UpdateToolBar();

    // Reports (ReportCommands.cpp). Closes every report still open, its preview with it, and the
    // print engine; a report whose preview is still waiting then ends without deleting anything
    // again, and no report starts afterwards. The frame does this when it closes.
    void CloseReports();
    // The number of reports that hold the shared engine (below zero once CloseReports ran).
    int GetReportEngineUses() const { return m_nReportEngineUses; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void setVisible(bool visible) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool OnCreate();
    void CreateMenus();
    bool CreateToolBar();
    void CreateStatusBar();
    void AddClockPanes();
    void OnCreateClient();
    void LoadWindowPlacement();
    void SaveWindowPlacement();
    void LoadBarState();
    void SaveBarState();
    bool DetectBrowser() const;

    void OnUpdateDatePane();
    void OnUpdateTimePane();
    void OnUpdateLockPanes(quint32 nativeModifiers);
    bool IsDatabaseOpen() const;
    void OnRequery();

    // The command tables and their handlers (MainFrameCommands.cpp).
    struct FrameCommand {
        int id;
        void (CMainFrame::*onCommand)();
        void (CMainFrame::*onUpdate)(CCmdUI *); // nullptr: none
    };
    static const FrameCommand kFrameCommands[];
    void RegisterCommands();
    void OnViewCommand(int nViewId);
    void OnNewCommand(int nViewId, int nPostId);
    void OnRecordOriginCommand(int nID);
    void OnTogglePrivateRecords();
    void OnUpdatePrivateRecords(CCmdUI *pCmdUI);
    void OnViewToolBar();
    void OnUpdateViewToolBar(CCmdUI *pCmdUI);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI *pCmdUI);
    void OnAppExit();
    void OnFileImport();
    void OnHelpContext(int nContext);
    void OnContextHelp();
    void OnUpdateNeedsBrowser(CCmdUI *pCmdUI);
    void OnHelpHomepage();
    void OnHelpTechSupport();
    void OnToolsCompactDatabase();
    void OnToolsOptions();
    void OnToolsUploadData();
    void OnUpdateNeedsDatabase(CCmdUI *pCmdUI);
    void OnUserComboChange();

    // The Reports menu and File > Print Setup (ReportCommands.cpp).
    void RegisterReportCommands();
    bool AcquireReportEngine(); // false once the frame has closed its reports
    void ReleaseReportEngine();
    void RunDatedReport(const QString &templateFile);
    void RunReport(const QString &templateFile);
    void OnReportsExpenseListByDay();
    // The job for a template, or nullptr after message 101 and the engine's release.
    CReportJob *OpenReportJob(const QString &templateFile);
    // A dated report's first steps: the engine, the date dialog (its dates into from and to),
    // the job; nullptr when the report ends there (Cancel, no template, the frame closing).
    CReportJob *OpenDatedReportJob(const QString &templateFile, QDate &from, QDate &to);
    void SetReportDateParameters(CReportJob *job, const QDate &from, const QDate &to);
    void PreviewReport(CReportJob *job, CReportEngine *engine);
    void WaitForReportWindow(CReportJob *job);
    void SetReportTableLocations(CReportJob *job);
    void SelectReportPrinter(CReportJob *job);
    QString GetReportTemplatePath(const QString &templateFile) const;
    void OnFilePrintSetup();

    // The user list's item data besides the users' ids.
    enum : int { kAllUsersData = 0, kEditUsersData = -1 };

    CHoravantDoc *m_pDoc;
    CSplitter *m_pSplitter = nullptr;
    QComboBox *m_pUserCombo = nullptr;
    CSelectionTree *m_pTree = nullptr;
    bool m_bBrowserPresent = false;
    QLabel *m_pDatePane = nullptr;
    QLabel *m_pTimePane = nullptr;
    QLabel *m_pCapsPane = nullptr;
    QLabel *m_pNumPane = nullptr;
    QLabel *m_pScrollPane = nullptr;
    QToolBar *m_pToolBar = nullptr;
    QList<QAction *> m_commandActions;
    QTimer m_clockTimer; // 4096: wakes the panes' update once a second
    CIdleCmdUpdater *m_pIdleUpdater = nullptr;
    bool m_bRestoreMaximized = false;
    bool m_bShownOnce = false;
    int m_nRequeries = 0;

    // The reports' shared engine and the printer Print Setup chose.
    CReportEngine *m_pReportEngine = nullptr; // valid while m_nReportEngineUses is above zero
    int m_nReportEngineUses = 0;
    bool m_bPrinterChosen = false;
    std::optional<hvprint::DevMode> m_hPrinterDevMode; // set while m_bPrinterChosen
    QString m_strPrinterDriver;
    QString m_strPrinterDevice;
    QString m_strPrinterPort;
    bool m_bLandscapeOnce = false; // the next printer selection passes the settings
};
