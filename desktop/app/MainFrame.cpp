/*
 * Builds the main window's menus and user list, and keeps the central view in step with whether
 * the database is open. A choice of user or of all users changes the global user state and posts a
 * requery; the requery handler first picks the fitting view and then passes the command on to it.
 * The user list, title and menu texts are copies of global state, so their methods must run again
 * after that state changes.
 */
#include "MainFrame.h"

#include "BlankView.h"
#include "CommandActions.h"
#include "CommandIds.h"
#include "EmptyForm.h"
#include "Globals.h"
#include "HoravantDoc.h"
#include "SplashWnd.h"
#include "StringTable.h"
#include "TestScript.h"

#include "hvdb/DaoRecordset.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Item data of the two fixed entries in the user list. The other entries carry their UserId there,
// so a user with id 0 or -1 would be taken for one of these.
enum : int { kAllUsersData = 0, kEditUsersData = -1 };
enum : int { IDS_TITLE_FORMAT = 109, IDS_LIST_FORMAT = 122 };

// Gives the first match among the frame's descendant actions, or null when none carries the id;
// callers must check for null.
QAction *findCommandAction(const QWidget *frame, int id)
{
    for (QAction *action : frame->findChildren<QAction *>()) {
        if (CommandIdOf(action) == id)
            return action;
    }
    return nullptr;
}

} // namespace

CMainFrame::CMainFrame(QWidget *parent) : CFrameWnd(parent)
{
    setObjectName(QStringLiteral("MainFrame"));
    resize(800, 600);
    CreateMenus();

    auto *toolBar = addToolBar(QStringLiteral("Standard"));
    toolBar->setObjectName(QStringLiteral("128"));
    m_pUserCombo = new QComboBox(toolBar);
    m_pUserCombo->setObjectName(QString::number(ID_USER_COMBO));
    m_pUserCombo->setMinimumWidth(150);
    toolBar->addWidget(m_pUserCombo);
    // activated, never currentIndexChanged: filling the list must not count as the user's choice.
    connect(m_pUserCombo, &QComboBox::activated, this, [this](int index) {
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
    });

    OnCommand(ID_PRIVATE_FILLUSERCOMBO, [this] { FillUserCombo(); });
    OnCommand(ID_PRIVATE_UPDATETITLE, [this] { UpdateTitle(); });
    // The view requeries; a database chosen while the empty form was up brings the view in.
    OnCommand(ID_PRIVATE_REQUERY, [this] {
        // Runs before the forwarding, so that the command reaches the view that fits now and not
        // one about to be replaced.
        ShowCurrentView();
        if (m_pView)
            m_pView->SendCommand(ID_PRIVATE_REQUERY);
    });
    OnCommand(ID_APP_EXIT, [this] { close(); });

    ShowCurrentView();
    CSplashWnd::ShowSplash(this);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QMenu *configure = file->addMenu(QStringLiteral("Configure"));
    configure->addAction(
        CreateCommandAction(ID_FILE_CONFIGURE_DATABASE_PATH, QStringLiteral("Database path..."), this));
    configure->addAction(CreateCommandAction(ID_FILE_CONFIGURE_USERS, QStringLiteral("Users..."), this));
    file->addSeparator();
    file->addAction(CreateCommandAction(ID_APP_EXIT, QStringLiteral("E&xit"), this));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(
        CreateCommandAction(ID_TOOLS_REPAIR_DATABASE, QStringLiteral("Repair Database"), this));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(CreateCommandAction(ID_APP_ABOUT, QStringLiteral("&About Horavant..."), this));

    for (QAction *action : findChildren<QAction *>()) {
        // An id of zero means the action carries no command, and it is left unconnected.
        if (CommandIdOf(action))
            ConnectCommandAction(action, this);
    }
    for (QMenu *menu : {file, tools, help})
        UpdateMenuOnShow(menu, this);
}

void CMainFrame::ReplaceView(CView *view)
{
    // Updated before setCentralWidget disposes of the old view, so that m_pView is not left
    // pointing at it.
    m_pView = view;
    setCentralWidget(view);   // deletes the old view
    SetActiveView(view);
    view->show();
    // Comes last, when the view is already the active one and has been shown.
    view->OnInitialUpdate();
}

// Replaces the view only when its class does not fit, so a repeated call in the same state keeps
// the view and its contents. On the first call m_pView is null and fails either cast, so a view is
// created whether or not a database is open.
void CMainFrame::ShowCurrentView()
{
    const bool open = g_pDoc && g_pDoc->m_db.IsOpen();
    if (open && !qobject_cast<CBlankView *>(m_pView))
        ReplaceView(new CBlankView(this));
    else if (!open && !qobject_cast<CEmptyForm *>(m_pView))
        ReplaceView(new CEmptyForm(this));
}

void CMainFrame::FillUserCombo()
{
    // Emptied before the check, so that a closed database leaves no users of the former one in the
    // list.
    m_pUserCombo->clear();
    if (!g_pDoc || !g_pDoc->m_db.IsOpen())
        return;
    hvdb::CDaoRecordset rs(&g_pDoc->m_db);
    rs.Open(hvdb::dbOpenSnapshot, QStringLiteral("SELECT * FROM tblUser ORDER BY FullName;"));
    m_pUserCombo->addItem(QStringLiteral("All Users"), kAllUsersData);
    int current = -1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const hvdb::Value fullName = rs.GetFieldValue(QStringLiteral("FullName"));
        // A null FullName falls back to UserName; an empty one that is not null is shown as it is.
        const QString text = fullName.isNull()
                                 ? rs.GetFieldValue(QStringLiteral("UserName")).toString()
                                 : fullName.toString();
        const std::int32_t id = rs.GetFieldValue(QStringLiteral("UserId")).toLong();
        // The count before the addItem below is the index this row will get: "All Users" holds 0,
        // so the second user read gets 2.
        if (id == g_lUserId)
            current = m_pUserCombo->count();
        m_pUserCombo->addItem(text, id);
    }
    rs.Close();
    m_pUserCombo->addItem(QStringLiteral("Edit Users..."), kEditUsersData);
    // Still -1 when g_lUserId matches no row, which leaves the box with no entry selected.
    m_pUserCombo->setCurrentIndex(current);
}

void CMainFrame::UpdateTitle()
{
    // Without a document the title is formatted with an empty path.
    const QString path = g_pDoc ? g_pDoc->m_strDBPath : QString();
    setWindowTitle(AfxFormatString1(IDS_TITLE_FORMAT, path));
    TestScript::log(QStringLiteral("title %1").arg(windowTitle()));
}

// The first table sets the term itself as the menu text; the second puts it through
// IDS_LIST_FORMAT. Ids without an action in this frame are skipped.
void CMainFrame::ApplyTermsToMenus()
{
    const struct {
        int id;
        const QString *term;
    } terms[] = {
        {ID_FILE_NEW_CLIENT, &g_strAliasClient},     {ID_FILE_NEW_PROJECT, &g_strAliasProject},
        {ID_FILE_NEW_ACTIVITY, &g_strAliasActivity}, {ID_FILE_NEW_EXPENSE_TYPE, &g_strAliasExpenseType},
        {ID_FILE_NEW_ACCOUNT, &g_strAliasPaidby},    {ID_FILE_NEW_PAYEE, &g_strAliasPayee},
    };
    const struct {
        int id;
        const QString *term;
    } lists[] = {
        {ID_VIEW_CLIENTS, &g_strAliasClient},     {ID_VIEW_PROJECTS, &g_strAliasProject},
        {ID_VIEW_ACTIVITIES, &g_strAliasActivity}, {ID_VIEW_EXPENSE_TYPES, &g_strAliasExpenseType},
        {ID_VIEW_ACCOUNTS, &g_strAliasPaidby},    {ID_VIEW_VENDORS, &g_strAliasPayee},
    };
    for (const auto &t : terms) {
        if (QAction *action = findCommandAction(this, t.id))
            action->setText(*t.term);
    }
    for (const auto &l : lists) {
        if (QAction *action = findCommandAction(this, l.id))
            action->setText(AfxFormatString1(IDS_LIST_FORMAT, *l.term));
    }
}

void CMainFrame::ActivateFromSecondStart()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // A modal dialog blocks input to the frame, so it is raised after the frame to end up in front
    // of it.
    if (QWidget *popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
    TestScript::log(QStringLiteral("activated"));
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // The base class decides first: if it leaves the event ignored, the program runs on. The quit
    // is queued, so this handler returns before the event loop ends.
    CFrameWnd::closeEvent(event);
    if (event->isAccepted()) {
        TestScript::log(QStringLiteral("closing"));
        // Closing the main window ends the program, hidden or not.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}
