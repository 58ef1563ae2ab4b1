// The main frame's commands: their tables, and the handlers the tables name.
#include "ui/frame/MainFrame.h"

#include "core/CompactDatabaseFile.h"
#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "resources/CommandIds.h"
#include "resources/StringTable.h"
#include "ui/dialogs/UploadAssistDlg.h"
#include "ui/dialogs/WaitDlg.h"
#include "ui/entry/PhraseSelectDlg.h"
#include "ui/frame/SelectionTree.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/FrameworkIds.h"
#include "ui/framework/QtMessageBox.h"
#include "ui/prefs/Preferences.h"

#include "hvreg/Profile.h"
#include "hvsys/System.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QWhatsThis>

#include <exception>
#include <memory>
#include <optional>

namespace {

// View commands: the menu's command, the tree node it selects.
struct ViewCommand {
    int id;
    int viewId;
};
const ViewCommand kViewCommands[] = {
    {ID_VIEW_TIME_ENTRIES, IDV_TIME_ENTRIES}, {ID_VIEW_EXPENSE_ENTRIES, IDV_EXPENSE_ENTRIES},
    {ID_VIEW_CLIENTS, IDV_CLIENTS},           {ID_VIEW_PROJECTS, IDV_PROJECTS},
    {ID_VIEW_ACTIVITIES, IDV_ACTIVITIES},     {ID_VIEW_EXPENSE_TYPES, IDV_EXPENSE_TYPES},
    {ID_VIEW_ACCOUNTS, IDV_ACCOUNTS},         {ID_VIEW_VENDORS, IDV_VENDORS},
    {ID_VIEW_CURRENCIES, IDV_CURRENCIES},
};

// New commands: the tree node they select, then the command posted to its view.
struct NewCommand {
    int id;
    int viewId;
    int postId;
};
const NewCommand kNewCommands[] = {
    {ID_FILE_NEW_TIME_ENTRY, IDV_TIME_ENTRIES, ID_EDIT_NEW},
    {ID_FILE_NEW_EXPENSE_ENTRY, IDV_EXPENSE_ENTRIES, ID_EDIT_NEW},
    {ID_FILE_NEW_AUTOLOG_ENTRY, IDV_EXPENSE_ENTRIES, ID_FILE_NEW_AUTOLOG_ENTRY},
    {ID_FILE_NEW_CLIENT, IDV_CLIENTS, ID_EDIT_NEW},
    {ID_FILE_NEW_PROJECT, IDV_PROJECTS, ID_EDIT_NEW},
    {ID_FILE_NEW_ACTIVITY, IDV_ACTIVITIES, ID_EDIT_NEW},
    {ID_FILE_NEW_EXPENSE_TYPE, IDV_EXPENSE_TYPES, ID_EDIT_NEW},
    {ID_FILE_NEW_ACCOUNT, IDV_ACCOUNTS, ID_EDIT_NEW},
    {ID_FILE_NEW_PAYEE, IDV_VENDORS, ID_EDIT_NEW},
    {ID_FILE_NEW_CURRENCY, IDV_CURRENCIES, ID_EDIT_NEW},
};

// Help commands: the help context they open (0: the index).
struct HelpCommand {
    int id;
    int context;
};
const HelpCommand kHelpCommands[] = {
    {ID_HELP_TIME_ENTRIES, 1},
    {ID_HELP_EXPENSES, 2},
    {ID_HELP_CLIENTS, 3},
    {ID_HELP_PROJECTS, 4},
    {ID_HELP_ACTIVITIES, 5},
    {ID_HELP_EXPENSE_TYPES, 6},
    {ID_HELP_ACCOUNTS, 7},
    {ID_HELP_PAYEES, 8},
    {ID_HELP_CURRENCIES, 9},
    {ID_HELP_FINDER, 0},
    {ID_HELP, 0},
    {ID_DEFAULT_HELP, 0},
};

// The pages of help contexts 1 to 9.
const char *const kHelpContextPages[] = {
    "time-entries.html",  "expenses.html", "clients.html", "projects.html",   "activities.html",
    "expense-types.html", "accounts.html", "payees.html",  "currencies.html",
};

const char kHomePage[] = "https://www.pemrik.com/";
const char kTechSupportPage[] = "https://www.pemrik.com/support/";

// The installation folder ("Core"/"InstallDir"; default ".").
QString installDir()
{
    return hvreg::Profile::GetProfileString(LoadString(IDS_CORE_SECTION),
                                            LoadString(IDS_INSTALL_DIR), QStringLiteral("."));
}

// The help pages of the program, when they are installed: the installation's own "help"
// folder first, then the data folders of the desktop.
QString helpPage(const QString &page)
{
    const QString installed = QDir(installDir()).filePath(QStringLiteral("help/") + page);
    if (QFileInfo(installed).isFile())
        return QFileInfo(installed).absoluteFilePath();
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("horavant/help/") + page);
}

QString compactError(const hvdb::CDaoException &e)
{
    return DaoErrorText("CMainFrame::OnToolsCompactDatabase() %d\n%s\n", e);
}

// Compacts on a thread of its own (the compaction opens connections of its own), serving the
// event loop meanwhile so that the program keeps painting. Returns the engine's error, if any;
// other failures are rethrown here.
std::optional<hvdb::CDaoException> compactInBackground(const QString &path)
{
    std::optional<hvdb::CDaoException> error;
    std::exception_ptr failure;
    QEventLoop loop;
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            CompactDatabaseFile(path);
        } catch (const hvdb::CDaoException &e) {
            error = e;
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The loop also ends early when the program is asked to end; the file is replaced whole
    // or not at all, so the end waits for the work.
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
    return error;
}

} // namespace

// The frame's commands with a handler of their own, and their update handlers.
const CMainFrame::FrameCommand CMainFrame::kFrameCommands[] = {
    {ID_VIEW_SHOW_PRIVATE, &CMainFrame::OnTogglePrivateRecords,
     &CMainFrame::OnUpdatePrivateRecords},
    {ID_VIEW_HIDE_PRIVATE, &CMainFrame::OnTogglePrivateRecords,
     &CMainFrame::OnUpdatePrivateRecords},
    {ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolBar, &CMainFrame::OnUpdateViewToolBar},
    {ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar, &CMainFrame::OnUpdateViewStatusBar},
    {ID_FILE_IMPORT, &CMainFrame::OnFileImport, nullptr},
    {ID_APP_EXIT, &CMainFrame::OnAppExit, nullptr},
    {ID_TOOLS_COMPACT_DATABASE, &CMainFrame::OnToolsCompactDatabase, nullptr},
    {ID_TOOLS_OPTIONS, &CMainFrame::OnToolsOptions, nullptr},
    {ID_TOOLS_UPLOAD_DATA, &CMainFrame::OnToolsUploadData, &CMainFrame::OnUpdateNeedsDatabase},
    {ID_CONTEXT_HELP, &CMainFrame::OnContextHelp, nullptr},
    {ID_HELP_HOMEPAGE, &CMainFrame::OnHelpHomepage, &CMainFrame::OnUpdateNeedsBrowser},
    {ID_HELP_TECH_SUPPORT, &CMainFrame::OnHelpTechSupport, &CMainFrame::OnUpdateNeedsBrowser},
    // Private commands of the other parts of the program.
    {ID_PRIVATE_FILLUSERCOMBO, &CMainFrame::FillUserCombo, nullptr},
    {ID_PRIVATE_UPDATETITLE, &CMainFrame::UpdateTitle, nullptr},
};

void CMainFrame::RegisterCommands()
{
    for (const ViewCommand &v : kViewCommands) {
        const int viewId = v.viewId;
        OnCommand(v.id, [this, viewId] { OnViewCommand(viewId); });
        OnUpdateCommandUI(v.id, [this, viewId](CCmdUI *pCmdUI) {
            pCmdUI->Enable(IsDatabaseOpen());
            pCmdUI->SetCheck(m_pTree && m_pTree->GetCurrentViewId() == viewId ? 1 : 0);
        });
    }
    for (const NewCommand &n : kNewCommands) {
        const int viewId = n.viewId;
        const int postId = n.postId;
        OnCommand(n.id, [this, viewId, postId] { OnNewCommand(viewId, postId); });
        OnUpdateCommandUI(n.id, [this](CCmdUI *pCmdUI) { pCmdUI->Enable(IsDatabaseOpen()); });
    }
    // The record-origin filters, in the order of g_nRecordOrigin.
    OnCommandRange(ID_VIEW_ALL_RECORDS, ID_VIEW_DESKTOP_RECORDS,
                   [this](int id) { OnRecordOriginCommand(id); });
    OnUpdateCommandUIRange(ID_VIEW_ALL_RECORDS, ID_VIEW_DESKTOP_RECORDS, [this](CCmdUI *pCmdUI) {
        pCmdUI->Enable(IsDatabaseOpen());
        pCmdUI->SetCheck(g_nRecordOrigin == pCmdUI->m_nID - ID_VIEW_ALL_RECORDS ? 1 : 0);
    });
    for (const HelpCommand &h : kHelpCommands) {
        const int context = h.context;
        OnCommand(h.id, [this, context] { OnHelpContext(context); });
    }
    for (const FrameCommand &c : kFrameCommands) {
        const auto handler = c.onCommand;
        OnCommand(c.id, [this, handler] { (this->*handler)(); });
        if (const auto update = c.onUpdate)
            OnUpdateCommandUI(c.id, [this, update](CCmdUI *pCmdUI) { (this->*update)(pCmdUI); });
    }
    OnNotify(ID_USER_COMBO, CBN_SELCHANGE, [this] { OnUserComboChange(); });
    // File/New/Shortcut Phrase: the phrase list on its own.
    OnCommand(ID_FILE_NEW_SHORTCUT_PHRASE, [this] { CPhraseSelectDlg(this).DoModal(); });
    OnUpdateCommandUI(ID_FILE_NEW_SHORTCUT_PHRASE,
                      [this](CCmdUI *pCmdUI) { pCmdUI->Enable(IsDatabaseOpen()); });
}

// ---- views, New and the display filters -------------------------------------------------

void CMainFrame::OnViewCommand(int nViewId)
{
    if (m_pTree)
        m_pTree->SelectNodeById(nViewId);
}

void CMainFrame::OnNewCommand(int nViewId, int nPostId)
{
    OnViewCommand(nViewId);
    // The pane's view after the selection replaced it.
    if (CView *view = GetRightView())
        view->PostCommand(nPostId);
}

void CMainFrame::OnRecordOriginCommand(int nID)
{
    g_nRecordOrigin = nID - ID_VIEW_ALL_RECORDS;
    PostCommand(ID_PRIVATE_REQUERY);
}

void CMainFrame::OnTogglePrivateRecords()
{
    g_bShowPrivateRecords = !g_bShowPrivateRecords;
    PostCommand(ID_PRIVATE_REQUERY);
}

void CMainFrame::OnUpdatePrivateRecords(CCmdUI *pCmdUI)
{
    pCmdUI->Enable(IsDatabaseOpen());
    pCmdUI->SetCheck(g_bShowPrivateRecords == (pCmdUI->m_nID == ID_VIEW_SHOW_PRIVATE) ? 1 : 0);
}

// ---- the framework's bar toggles and Exit -----------------------------------------------

void CMainFrame::OnViewToolBar()
{
    m_pToolBar->setVisible(!m_pToolBar->isVisibleTo(this));
}

void CMainFrame::OnUpdateViewToolBar(CCmdUI *pCmdUI)
{
    pCmdUI->SetCheck(m_pToolBar && m_pToolBar->isVisibleTo(this) ? 1 : 0);
}

void CMainFrame::OnViewStatusBar()
{
    statusBar()->setVisible(!statusBar()->isVisibleTo(this));
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI *pCmdUI)
{
    pCmdUI->SetCheck(statusBar()->isVisibleTo(this) ? 1 : 0);
}

void CMainFrame::OnAppExit()
{
    close();
}

// ---- import, help and the maker's pages -------------------------------------------------

void CMainFrame::OnFileImport()
{
    // The import program of the installation; nothing is said when it does not start.
    hvsys::shellOpen(QDir(installDir()).filePath(QStringLiteral("Import")));
}

void CMainFrame::OnHelpContext(int nContext)
{
    const QString page = nContext == 0 ? QStringLiteral("index.html")
                                       : QString::fromLatin1(kHelpContextPages[(nContext - 1) % 9]);
    const QString file = helpPage(page);
    if (!file.isEmpty())
        hvsys::shellOpen(file);
}

void CMainFrame::OnContextHelp()
{
    QWhatsThis::enterWhatsThisMode();
}

void CMainFrame::OnUpdateNeedsBrowser(CCmdUI *pCmdUI)
{
    pCmdUI->Enable(m_bBrowserPresent);
}

void CMainFrame::OnHelpHomepage()
{
    if (!DetectBrowser())
        return;
    if (!hvsys::shellOpen(QLatin1String(kHomePage)))
        AfxMessageBox(LoadString(IDS_IE_START_PROBLEM), MB_ICONEXCLAMATION);
}

void CMainFrame::OnHelpTechSupport()
{
    if (!DetectBrowser())
        return;
    if (!hvsys::shellOpen(QLatin1String(kTechSupportPage)))
        ShowMessageBox(QStringLiteral("There was a problem opening Internet Explorer."),
                       QStringLiteral("Error: Internet Explorer"), MB_ICONEXCLAMATION);
}

// ---- Compact Database -------------------------------------------------------------------

void CMainFrame::OnToolsCompactDatabase()
{
    // The wait window is painted before the work starts, and holds the input while it runs.
    CWaitDlg wait;
    wait.m_strMessage = LoadString(IDS_COMPACTING);
    wait.setWindowModality(Qt::ApplicationModal);
    wait.Create();

    CHoravantDoc *doc = GetDocument();
    const QString path = doc ? doc->DatabaseFilePath() : QString();
    const bool wasOpen = IsDatabaseOpen();
    if (wasOpen) {
        m_pTree->ShowEmptyForm();
        doc->m_db.Close();
    }

    setEnabled(false);
    std::optional<hvdb::CDaoException> error;
    try {
        error = compactInBackground(path);
    } catch (...) {
        setEnabled(true);
        wait.DestroyWindow();
        throw;
    }
    setEnabled(true);
    if (error)
        AfxMessageBox(compactError(*error), MB_ICONSTOP);

    if (wasOpen) {
        try {
            doc->m_db.Open(path);
        } catch (const hvdb::CDaoException &e) {
            AfxMessageBox(compactError(e), MB_ICONSTOP);
        }
        m_pTree->RestoreCurrentView();
    }
    wait.DestroyWindow();
}

// ---- Preferences ----------------------------------------------------------------------------

void CMainFrame::OnToolsOptions()
{
    if (DoPreferencesSheet(this) != IDOK)
        return;
    // The terms may have changed: the tree and the menus take them now, the views at the requery.
    if (m_pTree)
        m_pTree->ApplyTerms();
    ApplyTermsToMenus();
    PostCommand(ID_PRIVATE_REQUERY);
}

// ---- Upload Data ----------------------------------------------------------------------

// The Data Uploading Assistant on the document's database; the views requery after an upload.
void CMainFrame::OnToolsUploadData()
{
    CHoravantDoc *doc = GetDocument();
    if (!doc || !IsDatabaseOpen())
        return;
    CUploadAssistDlg dlg(doc, this);
    if (dlg.DoModal() == IDOK)
        PostCommand(ID_PRIVATE_REQUERY);
}

void CMainFrame::OnUpdateNeedsDatabase(CCmdUI *pCmdUI)
{
    pCmdUI->Enable(IsDatabaseOpen());
}

// ---- the user list ----------------------------------------------------------------------

void CMainFrame::OnUserComboChange()
{
    const int index = m_pUserCombo->currentIndex();
    if (index < 0)
        return;
    const int data = m_pUserCombo->itemData(index).toInt();
    if (data == kEditUsersData) {
        SendCommand(ID_FILE_CONFIGURE_USERS);
    } else if (data == kAllUsersData) {
        g_bAllUsers = true;
        PostCommand(ID_PRIVATE_REQUERY);
    } else {
        g_lUserId = data;
        g_strUserName = m_pUserCombo->itemText(index);
        g_bAllUsers = false;
        PostCommand(ID_PRIVATE_REQUERY);
    }
}
