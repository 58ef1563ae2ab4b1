/*
 * Builds the main window around a splitter, with the tree on the left and a replaceable view on
 * the right, and ties menus, tool bar, status bar and saved placement to it. Menu items and tool
 * bar buttons share the actions in m_commandActions, so the menus must be built before the tool
 * bar, and both before the idle updater watches the list. OnCmdMsg offers a command to the base
 * frame first and then, if it is unhandled, to the right pane. Placement and bar layout are read
 * from the profile during construction and written back in closeEvent.
 */
#include "ui/frame/MainFrame.h"

#include "core/CompactDatabaseFile.h"
#include "core/DaoErrorText.h"
#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "core/MessageBox.h"
#include "core/TestSeam.h"
#include "core/UserList.h"
#include "resources/CommandIds.h"
#include "resources/ControlIds.h"
#include "resources/Resources.h"
#include "resources/StringTable.h"
#include "ui/dialogs/SplashWnd.h"
#include "ui/dialogs/WaitDlg.h"
#include "ui/frame/MainMenu.h"
#include "ui/frame/SelectionTree.h"
#include "ui/frame/Splitter.h"
#include "ui/frame/ViewClasses.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandActions.h"
#include "ui/framework/FrameworkIds.h"
#include "ui/framework/IdleCmdUpdater.h"
#include "ui/framework/QtMessageBox.h"
#include "ui/framework/RuntimeClass.h"

#include "hvreg/Profile.h"
#include "hvsys/System.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWhatsThis>

#include <ctime>

namespace {

// A bit of the first stored placement field: the window comes back maximized even if it was
// minimized when saved.
enum : int { kWpfRestoreToMaximized = 2 };
enum : int { kTreeWidth = 85, kComboWidth = 150, kComboDropHeight = 300, kComboGap = 12 };

const char kWindowPosEntry[] = "WindowPos";
const char kBarStateSection[] = "ControlBars\\State";

// The current time in the C run time's "%x" or "%X" form of its current locale.
QString formatNow(const char *format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[128];
    // strftime returns 0 when the text does not fit the buffer; passing that length on gives an
    // empty string instead of reading undefined bytes.
    const size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return QString::fromLocal8Bit(buffer, qsizetype(n));
}

} // namespace

CMainFrame::CMainFrame(CHoravantDoc *pDoc, QWidget *parent) : CFrameWnd(parent), m_pDoc(pDoc)
{
    setObjectName(QStringLiteral("MainFrame"));
    hvres::initResources();
    QIcon appIcon;
    appIcon.addFile(QStringLiteral(":/images/tree%1.png").arg(IDB_TREE_NODES));
    setWindowIcon(appIcon);
    RegisterCommands();
    RegisterReportCommands();
    // The client area comes before OnCreate, which loads the placement, shows the splash window
    // and installs the event filter on a frame that already has its tree and right pane.
    OnCreateClient();
    OnCreate();
}

CMainFrame::~CMainFrame()
{
    // The timer and the application-wide filter stop first, so neither calls back into the frame
    // while the reports close and the members go.
    m_clockTimer.stop();
    qApp->removeEventFilter(this);
    CloseReports();
}

CHoravantDoc *CMainFrame::GetDocument() const
{
    // The document given to the constructor wins; without one the global is read at every call, so
    // a g_pDoc set later is still found.
    return m_pDoc ? m_pDoc : g_pDoc;
}

bool CMainFrame::IsDatabaseOpen() const
{
    const CHoravantDoc *doc = GetDocument();
    return doc && doc->m_db.IsOpen();
}

CView *CMainFrame::GetRightView() const
{
    // The view in column 1 gets replaced, so it is looked up afresh and not kept. The result is
    // null before the splitter exists or when the pane is no CView.
    return m_pSplitter ? qobject_cast<CView *>(m_pSplitter->GetPane(0, 1)) : nullptr;
}

QAction *CMainFrame::FindCommandAction(int nID) const
{
    // The first match wins. The help-key actions made in CreateMenus are not added to this list.
    for (QAction *action : m_commandActions) {
        if (CommandIdOf(action) == nID)
            return action;
    }
    return nullptr;
}

QLabel *CMainFrame::GetPane(int nID) const
{
    switch (nID) {
    case ID_INDICATOR_DATE:
        return m_pDatePane;
    case ID_INDICATOR_TIME:
        return m_pTimePane;
    default:
        return nullptr;
    }
}

// ---- creation ---------------------------------------------------------------------------

bool CMainFrame::OnCreate()
{
    // Menus first: CreateToolBar looks up their actions and appends those it has to make itself.
    // The idle updater then gets the complete list.
    CreateMenus();
    if (!CreateToolBar())
        return false;
    // The menu items follow their routes at idle time as the tool bar's buttons do, so that
    // what assistive tools read of a closed menu is right.
    m_pIdleUpdater = new CIdleCmdUpdater(this, this);
    m_pIdleUpdater->Watch(m_commandActions);
    CreateStatusBar();
    AddClockPanes();
    // This size stands when no valid placement is stored. LoadBarState must follow CreateToolBar,
    // since restoreState finds a tool bar by its object name.
    resize(900, 640);
    LoadWindowPlacement();
    LoadBarState();
    CSplashWnd::ShowSplash(this);
    m_bBrowserPresent = DetectBrowser();
    // Keys tell the lock panes what the window system reports.
    qApp->installEventFilter(this);
    return true;
}

void CMainFrame::OnCreateClient()
{
    m_pSplitter = new CSplitter(this, this);
    m_pTree = new CSelectionTree(m_pSplitter);
    m_pSplitter->CreateView(0, 0, m_pTree, kTreeWidth);
    // The database is never open yet: the empty form until the tree puts a view there.
    m_pSplitter->CreateView(0, 1, EmptyFormClass(), 450);
    setCentralWidget(m_pSplitter);
    // 85 and 815 pixels at the default frame width of 900; setVisible sets the widths again at the
    // first show, when the real size is known.
    m_pSplitter->setSizes({kTreeWidth, 900 - kTreeWidth});
    // The tree is the first pane and so the frame's first active view.
    SetActiveView(m_pTree);
}

void CMainFrame::CreateMenus()
{
    m_commandActions = BuildMainMenu(menuBar(), this);
    for (QAction *action : std::as_const(m_commandActions))
        ConnectCommandAction(action, this);
    for (QAction *top : menuBar()->actions()) {
        if (QMenu *menu = top->menu())
            UpdateMenuOnShow(menu, this);
    }
    // The framework's help keys.
    const struct {
        int id;
        QKeySequence key;
    } helpKeys[] = {{ID_HELP, QKeySequence(Qt::Key_F1)},
                    {ID_CONTEXT_HELP, QKeySequence(Qt::SHIFT | Qt::Key_F1)}};
    for (const auto &k : helpKeys) {
        QAction *action = CreateCommandAction(k.id, QString(), this);
        action->setShortcut(k.key);
        // Application scope lets the keys work in the program's other windows too. No menu holds
        // these action objects, so addAction below gives the shortcuts a widget to belong to.
        action->setShortcutContext(Qt::ApplicationShortcut);
        ConnectCommandAction(action, this);
        addAction(action);
    }
}

bool CMainFrame::CreateToolBar()
{
    m_pToolBar = new QToolBar(QStringLiteral("Standard"), this);
    // saveState and restoreState identify the bar by this name; with another name a stored layout
    // no longer applies to it.
    m_pToolBar->setObjectName(QString::number(IDR_MAINFRAME));
    m_pToolBar->setIconSize(QSize(16, 15));
    m_pToolBar->setMovable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
    for (const int id : MainToolBarButtons()) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        // A command that is already in a menu reuses that action, so menu item and button share
        // one enabled state and one trigger. A found action was connected in CreateMenus, so just
        // the new ones are connected here.
        QAction *action = FindCommandAction(id);
        if (!action) {
            action = CreateCommandAction(id, MainToolBarTip(id), this);
            ConnectCommandAction(action, this);
            m_commandActions.append(action);
        }
        action->setIcon(QIcon(MainToolBarImage(id)));
        action->setToolTip(MainToolBarTip(id));
        m_pToolBar->addAction(action);
    }

    // The user list on two separators, 12 and 150 pixels wide.
    auto *gap = new QWidget(m_pToolBar);
    gap->setFixedWidth(kComboGap);
    m_pToolBar->addWidget(gap);
    m_pUserCombo = new QComboBox(m_pToolBar);
    m_pUserCombo->setObjectName(QString::number(ID_USER_COMBO));
    m_pUserCombo->setAccessibleName(QStringLiteral("User"));
    m_pUserCombo->setToolTip(QStringLiteral("User"));
    m_pUserCombo->setEditable(false);
    m_pUserCombo->setInsertPolicy(QComboBox::NoInsert);
    m_pUserCombo->setFixedWidth(kComboWidth);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif, QFont::PreferDefault);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    m_pUserCombo->setFont(font);
    // Turns the drop height in pixels into rows: with a font height of 15, 300 / (15 + 4) gives 15
    // visible items. The inner qMax keeps the divisor above zero, the outer one keeps at least one
    // row.
    m_pUserCombo->setMaxVisibleItems(
        qMax(1, kComboDropHeight / qMax(1, m_pUserCombo->fontMetrics().height() + 4)));
    m_pToolBar->addWidget(m_pUserCombo);
    // activated, never currentIndexChanged: filling the list is not the user's choice.
    connect(m_pUserCombo, &QComboBox::activated, this,
            [this](int) { SendCommand(ID_USER_COMBO, CBN_SELCHANGE); });

    return true;
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->addWidget(new QLabel(QStringLiteral("Ready"), bar), 1);
    const auto makePane = [bar](const QString &name, const QString &widest) {
        auto *pane = new QLabel(bar);
        pane->setObjectName(name);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // The width is reserved for the widest text, so a pane keeps its place while it is empty.
        // The panes start without text; the name is not shown.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 8);
        bar->addPermanentWidget(pane);
        return pane;
    };
    m_pCapsPane = makePane(QStringLiteral("CAP"), QStringLiteral("CAP"));
    m_pNumPane = makePane(QStringLiteral("NUM"), QStringLiteral("NUM"));
    m_pScrollPane = makePane(QStringLiteral("SCRL"), QStringLiteral("SCRL"));
}

void CMainFrame::AddClockPanes()
{
    QStatusBar *bar = statusBar();
    for (QLabel **pane : {&m_pDatePane, &m_pTimePane}) {
        *pane = new QLabel(bar);
        (*pane)->setAlignment(Qt::AlignCenter);
        (*pane)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        bar->addPermanentWidget(*pane);
    }
    m_pDatePane->setObjectName(QString::number(ID_INDICATOR_DATE));
    m_pTimePane->setObjectName(QString::number(ID_INDICATOR_TIME));
    // Filled once by hand, because the timer's first tick comes a second later.
    OnUpdateDatePane();
    OnUpdateTimePane();
    m_clockTimer.setInterval(1000);
    connect(&m_clockTimer, &QTimer::timeout, this, [this] {
        OnUpdateDatePane();
        OnUpdateTimePane();
    });
    m_clockTimer.start();
}

void CMainFrame::OnUpdateDatePane()
{
    const QString text = formatNow("%x");
    // Measured anew at each update, since the length of the text varies with the date and the
    // locale.
    m_pDatePane->setMinimumWidth(m_pDatePane->fontMetrics().horizontalAdvance(text) + 12);
    m_pDatePane->setEnabled(true);
    m_pDatePane->setText(text);
}

void CMainFrame::OnUpdateTimePane()
{
    const QString text = formatNow("%X");
    m_pTimePane->setMinimumWidth(m_pTimePane->fontMetrics().horizontalAdvance(text) + 12);
    m_pTimePane->setEnabled(true);
    m_pTimePane->setText(text);
}

void CMainFrame::OnUpdateLockPanes(quint32 nativeModifiers)
{
    // X11's key state: Lock is caps lock, Mod2 is num lock; scroll lock has no state bit.
    m_pCapsPane->setText(nativeModifiers & 0x02 ? QStringLiteral("CAP") : QString());
    // Both bits can be set at once: 0x12 shows CAP and NUM, 0x10 shows NUM and clears CAP.
    m_pNumPane->setText(nativeModifiers & 0x10 ? QStringLiteral("NUM") : QString());
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on qApp, so keys typed in the program's other windows count too. The bits
    // read by OnUpdateLockPanes are X11's, hence the xcb test; on other platforms the lock panes
    // stay empty.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && QGuiApplication::platformName() == QLatin1String("xcb")) {
        OnUpdateLockPanes(static_cast<QKeyEvent *>(event)->nativeModifiers());
    }
    return CFrameWnd::eventFilter(watched, event);
}

bool CMainFrame::DetectBrowser() const
{
    // A browser counts as present when xdg-open is on the executable search path; no particular
    // browser is looked for.
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
}

// ---- placement and bar state ------------------------------------------------------------

void CMainFrame::LoadWindowPlacement()
{
    // Reads what SaveWindowPlacement wrote: flags, show command, four numbers that are not used,
    // then left, top, right and bottom. An empty text, a count other than ten or a part that is no
    // integer leaves the default geometry untouched.
    const QString text = hvreg::Profile::GetProfileString(LoadString(IDS_SETTINGS_SECTION),
                                                          QLatin1String(kWindowPosEntry));
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 10)
        return;
    int v[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        v[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return;
    }
    // Right and bottom are stored as left + width and top + height: 100:50:1000:690 gives a window
    // of 900 by 640.
    QRect normal(v[6], v[7], v[8] - v[6], v[9] - v[7]);
    if (normal.width() <= 0 || normal.height() <= 0)
        return;
    // A placement left on a screen that is gone comes back onto the one there is.
    const QScreen *screen = QGuiApplication::screenAt(normal.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        // Shrinking comes before moving, so that the upper bound of the left edge cannot fall
        // below the lower one. On a screen from 0 to 1919 a window 900 wide has its left edge held
        // between 0 and 1919 - 900 + 1 = 1020.
        normal.setSize(normal.size().boundedTo(avail.size()));
        normal.moveLeft(qBound(avail.left(), normal.left(), avail.right() - normal.width() + 1));
        normal.moveTop(qBound(avail.top(), normal.top(), avail.bottom() - normal.height() + 1));
    }
    setGeometry(normal);
    // Remembered here and applied by setVisible at the first show, so the geometry set above stays
    // the one the window restores to. A stored minimized state is not brought back as such.
    m_bRestoreMaximized = (v[0] & kWpfRestoreToMaximized) || v[1] == SW_SHOWMAXIMIZED;
}

void CMainFrame::SaveWindowPlacement()
{
    // A maximized or minimized window saves its normal geometry, so restoring it after the next
    // start gives the former size. If there is no valid one, the current geometry is used.
    QRect r = (isMaximized() || isMinimized()) ? normalGeometry() : geometry();
    if (!r.isValid())
        r = geometry();
    const int flags = isMaximized() ? kWpfRestoreToMaximized : 0;
    // Minimized is tested first for the show command, while the flag above keeps the maximized
    // state; a window minimized from maximized can store both.
    const int showCmd = isMinimized() ? SW_SHOWMINIMIZED
        : isMaximized()               ? SW_SHOWMAXIMIZED
                                      : SW_SHOWNORMAL;
    const QString text = CrtFormat("%i:%i:%i:%i:%i:%i:%i:%i:%i:%i", flags, showCmd, -1, -1, -1, -1,
                                   r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    hvreg::Profile::WriteProfileString(LoadString(IDS_SETTINGS_SECTION),
                                       QLatin1String(kWindowPosEntry), text);
}

void CMainFrame::LoadBarState()
{
    const QString section = QLatin1String(kBarStateSection);
    const QString layout = hvreg::Profile::GetProfileString(section, QStringLiteral("Layout"));
    if (!layout.isEmpty())
        restoreState(QByteArray::fromHex(layout.toLatin1()));
    // QMainWindow's saved state does not cover the status bar's visibility, which therefore has
    // its own value; with none stored the bar is shown.
    statusBar()->setVisible(hvreg::Profile::GetProfileInt(section, QStringLiteral("StatusBar"), 1)
                            != 0);
}

void CMainFrame::SaveBarState()
{
    const QString section = QLatin1String(kBarStateSection);
    hvreg::Profile::WriteProfileString(section, QStringLiteral("Layout"),
                                       QString::fromLatin1(saveState().toHex()));
    // isVisibleTo asks whether the bar would show together with the frame, so closing a hidden
    // frame does not store the bar as hidden.
    hvreg::Profile::WriteProfileInt(section, QStringLiteral("StatusBar"),
                                    statusBar()->isVisibleTo(this) ? 1 : 0);
}

void CMainFrame::setVisible(bool visible)
{
    // Hiding comes through here too, so the first-show work needs its own flag. The maximized
    // state is set before the base call, so the window appears maximized at once; the splitter
    // must wait until after it.
    const bool first = visible && !m_bShownOnce;
    if (first) {
        m_bShownOnce = true;
        if (m_bRestoreMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    CFrameWnd::setVisible(visible);
    if (first) {
        // The splitter takes its pane widths once it has a size of its own. The tree is 85
        // pixels wide, or as wide as its longest caption in the font of this desktop.
        QTreeWidget *tree = m_pTree->GetTreeCtrl();
        int widest = 0;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            widest =
                qMax(widest, tree->fontMetrics().horizontalAdvance(tree->topLevelItem(i)->text(0)));
        // With a longest caption of 60, icons of 16, an indentation of 20 and a frame of 1 this is
        // 60 + 16 + 20 + 2 + 20 = 118, which beats 85. The right pane gets the rest, but at least
        // one pixel.
        const int wanted = qMax(int(kTreeWidth),
                                widest + tree->iconSize().width() + tree->indentation()
                                    + 2 * tree->frameWidth() + 20);
        m_pSplitter->setSizes({wanted, qMax(1, m_pSplitter->width() - wanted)});
    }
}

void CMainFrame::ActivateFrame(int nCmdShow)
{
    m_pSplitter->show();
    m_pSplitter->update();
    switch (nCmdShow) {
    // Hiding returns early, so a hidden window is not raised or activated.
    case SW_HIDE:
        hide();
        return;
    case SW_SHOWMINIMIZED:
        showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    default:
        show();
        break;
    }
    raise();
    activateWindow();
}

void CMainFrame::ActivateFromSecondStart()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // An open modal dialog goes above the frame and takes the activation, because the frame
    // accepts no input until it closes.
    if (QWidget *popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
    TestSeam::Trace(QStringLiteral("activated"));
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Open previews go first, while the frame is whole.
    CloseReports();
    // A window that was never shown (a start for automation) has no placement of the user's.
    if (m_bShownOnce)
        SaveWindowPlacement();
    // Unlike the placement, the bar state is saved even if the window was never shown.
    SaveBarState();
    event->accept();
    TestSeam::Trace(QStringLiteral("closing"));
    // The main window's end is the program's end, also while it is hidden.
    if (!QGuiApplication::quitOnLastWindowClosed())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// ---- command routing --------------------------------------------------------------------

bool CMainFrame::OnCmdMsg(int nID, int nCode, CCmdUI *pCmdUI, bool bProbe)
{
    // The requery is handled here and still routed on below, so other targets can act on it too. A
    // probe merely asks for a handler and must not run it.
    if (nID == ID_PRIVATE_REQUERY && nCode == CN_COMMAND && !bProbe)
        OnRequery();
    if (CFrameWnd::OnCmdMsg(nID, nCode, pCmdUI, bProbe))
        return true;
    // Control notifications, such as the user list's CBN_SELCHANGE, end at the base frame.
    // Commands and their update requests go on to the right pane, so its commands stay available
    // while the tree is the active view.
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)
        return false;
    CView *pane = GetRightView();
    if (pane && pane != GetActiveView())
        return pane->OnCmdMsg(nID, nCode, pCmdUI, bProbe);
    return false;
}

void CMainFrame::OnRequery()
{
    // A database chosen while none was open: the view of the current node replaces the empty
    // form at once, instead of waiting for the next click in the tree.
    if (IsDatabaseOpen() && m_pTree && IsViewOfClass(GetRightView(), EmptyFormClass()))
        m_pTree->RestoreCurrentView();
    // Counted and traced even when no view was replaced.
    TestSeam::Trace(QStringLiteral("requery %1").arg(++m_nRequeries));
}

void CMainFrame::UpdateToolBar()
{
    // Null until OnCreate has made the updater; an earlier call does nothing.
    if (m_pIdleUpdater)
        m_pIdleUpdater->UpdateNow();
}

// ---- user list, title, menus ------------------------------------------------------------

void CMainFrame::FillUserCombo()
{
    // The list is rebuilt from scratch and stays empty while no database is open.
    m_pUserCombo->clear();
    if (!IsDatabaseOpen())
        return;
    const std::vector<CUserList::Entry> users = CUserList(&GetDocument()->m_db).ByFullName();
    m_pUserCombo->addItem(QStringLiteral("All Users"), kAllUsersData);
    int current = -1;
    for (const CUserList::Entry &user : users) {
        // count() before addItem is the index this user is about to get: All Users has 0, so the
        // first user gets 1. If nobody matches, current stays -1 and the box shows no selection.
        if (user.userId == g_lUserId)
            current = m_pUserCombo->count();
        m_pUserCombo->addItem(user.text, user.userId);
    }
    m_pUserCombo->addItem(QStringLiteral("Edit Users..."), kEditUsersData);
    // While all users are shown the list says so, whoever is logged on.
    m_pUserCombo->setCurrentIndex(g_bAllUsers ? 0 : current);
}

void CMainFrame::UpdateTitle()
{
    const CHoravantDoc *doc = GetDocument();
    // Without a document the title is formatted with an empty path.
    setWindowTitle(AfxFormatString1(IDS_TITLE_FORMAT, doc ? doc->m_strDBPath : QString()));
    TestSeam::Trace(QStringLiteral("title %1").arg(windowTitle()));
}

void CMainFrame::ApplyTermsToMenus()
{
    const struct {
        int newId;
        int listId;
        const QString *term;
    } terms[] = {
        {ID_FILE_NEW_CLIENT, ID_VIEW_CLIENTS, &g_strAliasClient},
        {ID_FILE_NEW_PROJECT, ID_VIEW_PROJECTS, &g_strAliasProject},
        {ID_FILE_NEW_ACTIVITY, ID_VIEW_ACTIVITIES, &g_strAliasActivity},
        {ID_FILE_NEW_EXPENSE_TYPE, ID_VIEW_EXPENSE_TYPES, &g_strAliasExpenseType},
        {ID_FILE_NEW_ACCOUNT, ID_VIEW_ACCOUNTS, &g_strAliasPaidby},
        {ID_FILE_NEW_PAYEE, ID_VIEW_VENDORS, &g_strAliasPayee},
    };
    // The terms are read through pointers at each call, so calling this again after a term has
    // changed renews the captions. Commands without an action are skipped.
    for (const auto &t : terms) {
        if (QAction *action = FindCommandAction(t.newId))
            action->setText(*t.term);
        if (QAction *action = FindCommandAction(t.listId))
            action->setText(AfxFormatString1(IDS_LIST_FORMAT, *t.term));
    }
    const struct {
        int id;
        const QString *term;
        const char *suffix;
    } reports[] = {
        {ID_REPORTS_CLIENT_LIST_SIMPLE, &g_strAliasClient, " &List"},
        {ID_REPORTS_CLIENT_LIST_CONTACT_INFO, &g_strAliasClient, " List &w/ Contact Info"},
        {ID_REPORTS_BREAKDOWN_BY_ACTIVITY, &g_strAliasActivity, " &Breakdown"},
        {ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, &g_strAliasExpenseType, " B&reakdown"},
    };
    // The ampersand marks the access key: the client term Customer gives "Customer &List". The two
    // breakdown items use different letters, B and r.
    for (const auto &r : reports) {
        if (QAction *action = FindCommandAction(r.id))
            action->setText(*r.term + QLatin1String(r.suffix));
    }
}
