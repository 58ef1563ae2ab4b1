/*
 * Drives the frame's commands, user list, title, menus and status panes, and checks the outcome in
 * action states, globals and the log kept by the test views. A test starts a frame, picks commands
 * with choose() or sends them directly, and lets the event loop deliver what was posted before it
 * looks. The log outlives a single command, so tests either clear it between steps or index on
 * from the earlier entries. Where other programs are started, shell scripts in the temporary
 * directory take their place and append their command line to a text file, which the test then
 * waits for.
 */
#include "desktop_ui/MainFrameTestFixture.h"
#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "desktop_ui/uitest/ModalDriver.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <ctime>

namespace {

using namespace frametest;

class MainFrameTest : public FrameFixture
{};

// ---- commands enabled and disabled by their route -----------------------------------------

struct RouteCase {
    int id;
    // The expected enabled state while m_db is open; the field after it holds the state once m_db
    // has been closed under the same frame.
    bool withDatabase;
    bool withoutDatabase;
};

TEST_F(MainFrameTest, CommandsAreEnabledAsTheirRouteSays)
{
    const RouteCase cases[] = {
        // File/New and View: only while the database is open.
        {ID_FILE_NEW_TIME_ENTRY, true, false},
        {ID_FILE_NEW_EXPENSE_ENTRY, true, false},
        {ID_FILE_NEW_AUTOLOG_ENTRY, true, false},
        {ID_FILE_NEW_CLIENT, true, false},
        {ID_FILE_NEW_CURRENCY, true, false},
        {ID_FILE_NEW_SHORTCUT_PHRASE, true, false},
        {ID_VIEW_TIME_ENTRIES, true, false},
        {ID_VIEW_EXPENSE_ENTRIES, true, false},
        {ID_VIEW_ACCOUNTS, true, false},
        {ID_VIEW_CURRENCIES, true, false},
        // Display filters.
        {ID_VIEW_ALL_RECORDS, true, false},
        {ID_VIEW_DESKTOP_RECORDS, true, false},
        {ID_VIEW_SHOW_PRIVATE, true, false},
        {ID_VIEW_HIDE_PRIVATE, true, false},
        // Always: the frame's own commands.
        {ID_TOOLS_COMPACT_DATABASE, true, true},
        {ID_FILE_IMPORT, true, true},
        {ID_APP_EXIT, true, true},
        {ID_VIEW_TOOLBAR, true, true},
        {ID_VIEW_STATUS_BAR, true, true},
        {ID_HELP_FINDER, true, true},
        {ID_HELP_TIME_ENTRIES, true, true},
        {ID_HELP_CURRENCIES, true, true},
        // The document's: Repair only while the database is closed; Users always.
        {ID_TOOLS_REPAIR_DATABASE, false, true},
        {ID_FILE_CONFIGURE_USERS, true, true},
        // The reports and Print Setup: always.
        {ID_REPORTS_TIME_CROSSTAB, true, true},
        {ID_REPORTS_CLIENT_LIST_AVERY_5266, true, true},
        {ID_FILE_PRINT_SETUP, true, true},
        // Later parts' commands have no handler yet; the view's commands none on these views.
        {ID_TOOLS_OPTIONS, false, false},
        {ID_TOOLS_QB_READ_LIST, false, false},
        {ID_TOOLS_TIMESLIPS_EXPORT, false, false},
    };
    startFrame();
    for (const RouteCase &c : cases)
        EXPECT_EQ(enabled(c.id), c.withDatabase) << "command " << c.id << " with a database";
    // The frame stays alive across the close. enabled() runs the update step at each call, so the
    // second pass sees states worked out afresh: Repair, for example, goes from disabled to
    // enabled because TestDocTarget enables it only while the database is not open.
    m_doc->m_db.Close();
    for (const RouteCase &c : cases)
        EXPECT_EQ(enabled(c.id), c.withoutDatabase) << "command " << c.id << " without one";
}

// Every command item of the menus, submenus included.
QList<QAction *> menuCommandItems(QMenuBar *bar)
{
    QList<QAction *> items;
    // Works as a queue: entries are taken from the front and a submenu's entries are added at the
    // end. The result is therefore ordered by depth and not as the menus show it. An action that
    // opens a submenu is replaced by its contents, and separators and actions without a command
    // are left out.
    QList<QAction *> pending = bar->actions();
    while (!pending.isEmpty()) {
        QAction *a = pending.takeFirst();
        if (QMenu *menu = a->menu())
            pending += menu->actions();
        else if (!a->isSeparator() && CommandIdOf(a) != 0)
            items << a;
    }
    return items;
}

// Lets the event loop wait a few times, as it does between a user's actions.
void idle()
{
    // A running loop goes to sleep between events, which a plain processEvents() does not do: that
    // returns as soon as the queue is empty. Work tied to idle time gets its turn within these 250
    // ms.
    QEventLoop loop;
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST_F(MainFrameTest, MenuItemsFollowTheirRoutesAtIdleTimeWithTheirMenusShut)
{
    startFrame();
    m_frame->show();
    const QList<QAction *> items = menuCommandItems(m_frame->menuBar());
    // Guards the loops below, which would pass without checking anything if the walk found no
    // items.
    ASSERT_GT(items.size(), 50);
    // The open state has to come first, since the database is closed on the way and not opened
    // again.
    for (const bool open : {true, false}) {
        if (!open)
            m_doc->m_db.Close();
        idle();
        for (QAction *a : items) {
            // The route is asked separately through a CCmdUI of its own and compared with the
            // state the action already has. No menu is opened and UpdateCommandActions() is not
            // called here, so only the frame's own idle-time update can have brought the action up
            // to date.
            CCmdUI route(CommandIdOf(a));
            route.DoUpdate(m_frame.get(), true);
            EXPECT_EQ(a->isEnabled(), route.m_bEnabled)
                << "command " << CommandIdOf(a) << (open ? " with" : " without") << " a database";
        }
        // What an assistive tool reads of the Tools menu without opening it.
        QAction *repair = action(ID_TOOLS_REPAIR_DATABASE);
        // An action can belong to several widgets. The loop keeps the first one that is a QMenu
        // and passes over the rest.
        QMenu *tools = nullptr;
        for (QObject *o : repair->associatedObjects())
            tools = tools ? tools : qobject_cast<QMenu *>(o);
        ASSERT_NE(tools, nullptr);
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(tools);
        ASSERT_NE(menu, nullptr);
        // The accessible children of a menu follow its action list, separators included, so the
        // index in actions() is also the child index.
        QAccessibleInterface *item = menu->child(int(tools->actions().indexOf(repair)));
        ASSERT_NE(item, nullptr);
        // Repair works only on a closed database, so the item must read as disabled exactly when
        // open is true.
        EXPECT_EQ(item->state().disabled, open) << item->text(QAccessible::Name).toStdString();
    }
}

TEST_F(MainFrameTest, CommandsTheTreeDoesNotHandleReachTheRightHandView)
{
    startFrame();
    ASSERT_EQ(rightViewId(), IDV_TIME_ENTRIES);
    // The tree is the active view, as after start-up.
    ASSERT_EQ(m_frame->GetActiveView(), m_frame->GetSelectionTree());
    EXPECT_TRUE(enabled(ID_TOOLS_COPY_TO_EXCEL));
    choose(ID_TOOLS_COPY_TO_EXCEL);
    // TestView writes the log line in its own handler. One line with the id of the time entries
    // view shows that the command passed the active tree and arrived in the right-hand pane.
    EXPECT_EQ(viewLog().commands,
              std::vector<QString>{logLine(IDV_TIME_ENTRIES, ID_TOOLS_COPY_TO_EXCEL)});
    // With the right-hand view itself active the command gets there once, not twice.
    viewLog() = ViewLog();
    m_frame->SetActiveView(m_frame->GetRightView());
    choose(ID_TOOLS_COPY_TO_EXCEL);
    EXPECT_EQ(viewLog().commands.size(), 1u);
}

TEST_F(MainFrameTest, ViewCommandsCheckTheCurrentViewAndSwitchIt)
{
    startFrame();
    EXPECT_TRUE(checked(ID_VIEW_TIME_ENTRIES));
    EXPECT_FALSE(checked(ID_VIEW_EXPENSE_TYPES));
    choose(ID_VIEW_EXPENSE_TYPES); // Expense Types → node IDV_EXPENSE_TYPES
    EXPECT_EQ(rightViewId(), IDV_EXPENSE_TYPES);
    // The pane and the tree have to move together; a command that replaced only the view would
    // leave the tree on the old node.
    EXPECT_EQ(m_frame->GetSelectionTree()->GetCurrentViewId(), IDV_EXPENSE_TYPES);
    EXPECT_TRUE(checked(ID_VIEW_EXPENSE_TYPES));
    EXPECT_FALSE(checked(ID_VIEW_TIME_ENTRIES));
}

TEST_F(MainFrameTest, NewCommandsSelectTheNodeThenPostToItsView)
{
    struct Case {
        int id;
        int viewId;
        // The command the view must receive, which can differ from the one chosen:
        // ID_FILE_NEW_CLIENT arrives at the clients view as ID_EDIT_NEW, while the automobile-log
        // command keeps its own id because the expense view has to tell the two apart.
        int posted;
    } const cases[] = {
        {ID_FILE_NEW_EXPENSE_ENTRY, IDV_EXPENSE_ENTRIES, ID_EDIT_NEW},
        {ID_FILE_NEW_AUTOLOG_ENTRY, IDV_EXPENSE_ENTRIES, ID_FILE_NEW_AUTOLOG_ENTRY},
        {ID_FILE_NEW_CLIENT, IDV_CLIENTS, ID_EDIT_NEW},
        {ID_FILE_NEW_ACCOUNT, IDV_ACCOUNTS, ID_EDIT_NEW},
        {ID_FILE_NEW_PAYEE, IDV_VENDORS, ID_EDIT_NEW},
        {ID_FILE_NEW_TIME_ENTRY, IDV_TIME_ENTRIES, ID_EDIT_NEW},
    };
    startFrame();
    // The order of the rows matters. The first row switches to the expense entries, so the second
    // one runs with its view already shown and covers posting without a switch; the later rows
    // change the view each time.
    for (const Case &c : cases) {
        viewLog() = ViewLog();
        choose(c.id);
        // Comparing the whole log checks three things at once: the command came once, with the
        // right id, and to the newly selected view instead of the one it replaced.
        EXPECT_EQ(viewLog().commands, std::vector<QString>{logLine(c.viewId, c.posted)})
            << "command " << c.id;
        EXPECT_EQ(rightViewId(), c.viewId);
    }
}

// ---- display filters ------------------------------------------------------------------------

TEST_F(MainFrameTest, RecordOriginFiltersPostARequeryThatTheViewSees)
{
    startFrame();
    const struct {
        int id;
        int origin;
    } cases[] = {
        {ID_VIEW_HANDHELD_RECORDS, 1}, {ID_VIEW_DESKTOP_RECORDS, 2}, {ID_VIEW_ALL_RECORDS, 0}};
    // SetUp() leaves the origin at 0, so the sequence 1, 2, 0 makes each choice a real change, the
    // return to all records included.
    for (const auto &c : cases) {
        viewLog() = ViewLog();
        choose(c.id);
        EXPECT_EQ(g_nRecordOrigin, c.origin);
        ASSERT_EQ(viewLog().requeries.size(), 1u) << "command " << c.id;
        // The view copies the global at the moment its requery handler runs. Equality here means
        // the filter was set before the requery was delivered.
        EXPECT_EQ(viewLog().requeries[0].origin, c.origin);
        // The three items act as a group: after each choice the chosen one is checked and the
        // other two are not.
        for (int id : {ID_VIEW_ALL_RECORDS, ID_VIEW_HANDHELD_RECORDS, ID_VIEW_DESKTOP_RECORDS})
            EXPECT_EQ(checked(id), id == c.id) << "check mark of " << id;
    }
}

TEST_F(MainFrameTest, BothPrivateRecordItemsFlipTheSwitch)
{
    // Neither item stands for a fixed value; both invert the switch. Over the three choices it
    // goes from false to true, false and true, so choosing Hide while it is the checked item shows
    // the private records again.
    startFrame();
    ASSERT_FALSE(g_bShowPrivateRecords);
    EXPECT_TRUE(checked(ID_VIEW_HIDE_PRIVATE));
    choose(ID_VIEW_SHOW_PRIVATE);
    EXPECT_TRUE(g_bShowPrivateRecords);
    EXPECT_TRUE(checked(ID_VIEW_SHOW_PRIVATE));
    EXPECT_FALSE(checked(ID_VIEW_HIDE_PRIVATE));
    // The checked item flips it back too.
    choose(ID_VIEW_SHOW_PRIVATE);
    EXPECT_FALSE(g_bShowPrivateRecords);
    choose(ID_VIEW_HIDE_PRIVATE);
    EXPECT_TRUE(g_bShowPrivateRecords);
    // There is one requery for each flip, so index 2 is the one caused by the last choice.
    ASSERT_EQ(viewLog().requeries.size(), 3u);
    EXPECT_TRUE(viewLog().requeries[2].privateShown);
}

// ---- the user list --------------------------------------------------------------------------

QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

void chooseInCombo(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the signal is emitted by hand. The event loop then delivers the requery that the choice
    // posts, and callers can check the log straight away.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
}

TEST_F(MainFrameTest, UserListHoldsTheUsersAndSelectsTheLoggedOnOne)
{
    startFrame();
    QComboBox *combo = m_frame->GetUserCombo();
    // Ordered by full name; a user without one is listed by the log-on name (NULL sorts first).
    EXPECT_EQ(comboTexts(combo),
              (QStringList{QStringLiteral("All Users"), QStringLiteral("kim"),
                           QStringLiteral("Bob Stone"), QStringLiteral("Maria Lopez"),
                           QStringLiteral("Edit Users...")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Maria Lopez"));
    // The item data holds the user id. 0 marks All Users at the front and -1 marks Edit Users at
    // the end, which tells these two rows from the users between them.
    EXPECT_EQ(combo->itemData(0).toInt(), 0);
    EXPECT_EQ(combo->itemData(combo->count() - 1).toInt(), -1);
    EXPECT_EQ(combo->itemData(1).toInt(), m_kim);
    // Filling the list is not a choice: nothing was requeried.
    QCoreApplication::processEvents();
    // The event loop has run just before, so a requery posted while the list was filled would be
    // in the log by now.
    EXPECT_TRUE(viewLog().requeries.empty());
}

TEST_F(MainFrameTest, ChoosingAUserChangesWhoseEntriesTheViewShows)
{
    startFrame();
    QComboBox *combo = m_frame->GetUserCombo();
    chooseInCombo(combo, QStringLiteral("kim"));
    EXPECT_EQ(g_lUserId, m_kim);
    // This user has no full name in the table, so the log-on name stands in for it here as it does
    // in the list.
    EXPECT_EQ(g_strUserName, QStringLiteral("kim"));
    EXPECT_FALSE(g_bAllUsers);
    ASSERT_EQ(viewLog().requeries.size(), 1u);
    EXPECT_EQ(viewLog().requeries[0].userId, m_kim);

    chooseInCombo(combo, QStringLiteral("All Users"));
    // All Users raises only the flag. The id and the name stay those of the user chosen last, so
    // code that reads g_lUserId has to look at g_bAllUsers as well.
    EXPECT_TRUE(g_bAllUsers);
    EXPECT_EQ(g_lUserId, m_kim); // unchanged
    EXPECT_EQ(g_strUserName, QStringLiteral("kim"));
    ASSERT_EQ(viewLog().requeries.size(), 2u);
    EXPECT_TRUE(viewLog().requeries[1].allUsers);

    // Refilled (after the users dialog, another database) while all users are shown, the
    // list keeps saying so.
    m_frame->SendCommand(ID_PRIVATE_FILLUSERCOMBO);
    // g_lUserId still holds kim's id at this point. A refill that selected its row by the id alone
    // would jump to kim, so the flag has to take precedence.
    EXPECT_EQ(combo->currentText(), QStringLiteral("All Users"));

    chooseInCombo(combo, QStringLiteral("Bob Stone"));
    EXPECT_FALSE(g_bAllUsers);
    EXPECT_EQ(g_lUserId, m_bob);
    EXPECT_EQ(g_strUserName, QStringLiteral("Bob Stone"));
    // With the flag down again, the refill finds its row by the user id.
    m_frame->SendCommand(ID_PRIVATE_FILLUSERCOMBO);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bob Stone"));
}

TEST_F(MainFrameTest, EditUsersOpensTheUsersCommandAndTheListIsEmptyWithoutADatabase)
{
    startFrame();
    QComboBox *combo = m_frame->GetUserCombo();
    chooseInCombo(combo, QStringLiteral("Edit Users..."));
    // The last row is a command and not a user. It ends in the handler of TestDocTarget, which
    // counts the call, and it must leave the current user as it is and cause no requery.
    EXPECT_EQ(m_docTarget->m_nUsersCommands, 1);
    EXPECT_EQ(g_lUserId, m_maria);
    EXPECT_TRUE(viewLog().requeries.empty());

    m_doc->m_db.Close();
    m_frame->SendCommand(ID_PRIVATE_FILLUSERCOMBO);
    // The list is completely empty, so the fixed rows All Users and Edit Users go as well.
    EXPECT_EQ(combo->count(), 0);
}

// ---- title, menu texts, status panes --------------------------------------------------------

TEST_F(MainFrameTest, TitleShowsTheDatabasePath)
{
    startFrame();
    EXPECT_EQ(m_frame->windowTitle(),
              QStringLiteral("Horavant - Professional Edition [%1]").arg(m_path));
    m_doc->m_strDBPath = QStringLiteral("/data/other.mdb");
    // The command is posted and not sent, so the event loop has to run before the title can be
    // compared.
    m_frame->PostCommand(ID_PRIVATE_UPDATETITLE);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->windowTitle(),
              QStringLiteral("Horavant - Professional Edition [/data/other.mdb]"));
}

TEST_F(MainFrameTest, MenuItemsCarryTheUsersTerms)
{
    startFrame();
    // The expected texts join the terms set in SetUp() with fixed words. "Customer" alone names
    // the New item, "Customer List" the View item and "Customer &List" the report, where the
    // ampersand marks the access key.
    const struct {
        int id;
        const char *text;
    } cases[] = {
        {ID_FILE_NEW_CLIENT, "Customer"},
        {ID_FILE_NEW_PROJECT, "Job"},
        {ID_FILE_NEW_ACTIVITY, "Task"},
        {ID_FILE_NEW_EXPENSE_TYPE, "Cost Kind"},
        {ID_FILE_NEW_ACCOUNT, "Card"},
        {ID_FILE_NEW_PAYEE, "Shop"},
        {ID_VIEW_CLIENTS, "Customer List"},
        {ID_VIEW_PROJECTS, "Job List"},
        {ID_VIEW_ACTIVITIES, "Task List"},
        {ID_VIEW_EXPENSE_TYPES, "Cost Kind List"},
        {ID_VIEW_ACCOUNTS, "Card List"},
        {ID_VIEW_VENDORS, "Shop List"},
        {ID_REPORTS_CLIENT_LIST_SIMPLE, "Customer &List"},
        {ID_REPORTS_CLIENT_LIST_CONTACT_INFO, "Customer List &w/ Contact Info"},
        {ID_REPORTS_BREAKDOWN_BY_ACTIVITY, "Task &Breakdown"},
        {ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, "Cost Kind B&reakdown"},
        // Fixed texts stay.
        {ID_FILE_NEW_TIME_ENTRY, "Time Entry"},
        {ID_VIEW_CURRENCIES, "Currencies"},
        {ID_FILE_NEW_CURRENCY, "Currency"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(action(c.id)->text(), QString::fromLatin1(c.text)) << "command " << c.id;
    // Terms changed later show at the next start only.
    g_strAliasClient = QStringLiteral("Patient");
    // The terms are written into the actions by ApplyTermsToMenus(), which startFrame() calls
    // once, so a later change of the global does not reach the text.
    EXPECT_EQ(action(ID_FILE_NEW_CLIENT)->text(), QStringLiteral("Customer"));
}

TEST_F(MainFrameTest, MenuAndToolBarCarryEveryCommandOfTheTable)
{
    startFrame();
    const int menuIds[] = {
        ID_FILE_NEW_TIME_ENTRY,
        ID_FILE_NEW_EXPENSE_ENTRY,
        ID_FILE_NEW_AUTOLOG_ENTRY,
        ID_FILE_NEW_CLIENT,
        ID_FILE_NEW_PROJECT,
        ID_FILE_NEW_ACTIVITY,
        ID_FILE_NEW_EXPENSE_TYPE,
        ID_FILE_NEW_ACCOUNT,
        ID_FILE_NEW_PAYEE,
        ID_FILE_NEW_CURRENCY,
        ID_FILE_NEW_SHORTCUT_PHRASE,
        ID_FILE_IMPORT,
        ID_FILE_CONFIGURE_DATABASE_PATH,
        ID_FILE_CONFIGURE_USERS,
        ID_FILE_PRINT_SETUP,
        ID_APP_EXIT,
        ID_VIEW_TIME_ENTRIES,
        ID_VIEW_EXPENSE_ENTRIES,
        ID_VIEW_CLIENTS,
        ID_VIEW_PROJECTS,
        ID_VIEW_ACTIVITIES,
        ID_VIEW_EXPENSE_TYPES,
        ID_VIEW_ACCOUNTS,
        ID_VIEW_VENDORS,
        ID_VIEW_CURRENCIES,
        ID_VIEW_ALL_RECORDS,
        ID_VIEW_HANDHELD_RECORDS,
        ID_VIEW_DESKTOP_RECORDS,
        ID_VIEW_SHOW_PRIVATE,
        ID_VIEW_HIDE_PRIVATE,
        ID_VIEW_TOOLBAR,
        ID_VIEW_STATUS_BAR,
        ID_REPORTS_TIME_CROSSTAB,
        ID_REPORTS_TIME_LIST_BY_DAY,
        ID_REPORTS_TIME_BY_CLIENT,
        ID_REPORTS_TIME_BY_CLIENT_PROJECT,
        ID_REPORTS_EXPENSE_LIST_BY_DAY,
        ID_REPORTS_EXPENSE_AUTOMOBILE_LOG,
        ID_REPORTS_EXPENSE_BY_ACCOUNT,
        ID_REPORTS_EXPENSE_BY_TRIP,
        ID_REPORTS_EXPENSE_BY_TYPE,
        ID_REPORTS_COMBINED_LIST_BY_DAY,
        ID_REPORTS_COMBINED_BY_CLIENT,
        ID_REPORTS_COMBINED_BY_CLIENT_PROJECT,
        ID_REPORTS_CLIENT_LIST_SIMPLE,
        ID_REPORTS_CLIENT_LIST_CONTACT_INFO,
        ID_REPORTS_CLIENT_LIST_AVERY_5160,
        ID_REPORTS_CLIENT_LIST_AVERY_5266,
        ID_REPORTS_BREAKDOWN_BY_ACTIVITY,
        ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE,
        ID_TOOLS_COMPACT_DATABASE,
        ID_TOOLS_REPAIR_DATABASE,
        ID_TOOLS_COPY_TO_EXCEL,
        ID_TOOLS_QB_READ_LIST,
        ID_TOOLS_QB_TIMER_EXPORT,
        ID_TOOLS_QIF_EXPORT,
        ID_TOOLS_TIMESLIPS_EXPORT,
        ID_TOOLS_UPLOAD_DATA,
        ID_TOOLS_OPTIONS,
        ID_HELP_FINDER,
        ID_HELP_TIME_ENTRIES,
        ID_HELP_EXPENSES,
        ID_HELP_CLIENTS,
        ID_HELP_PROJECTS,
        ID_HELP_ACTIVITIES,
        ID_HELP_EXPENSE_TYPES,
        ID_HELP_ACCOUNTS,
        ID_HELP_PAYEES,
        ID_HELP_CURRENCIES,
        ID_HELP_HOMEPAGE,
        ID_HELP_TECH_SUPPORT,
        ID_APP_ABOUT,
    };
    QList<int> inMenus;
    // A std::function, and not auto, because the lambda has to call itself for submenus.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                walk(a->menu());
            else if (CommandIdOf(a))
                inMenus << CommandIdOf(a);
        }
    };
    for (QAction *top : m_frame->menuBar()->actions())
        walk(top->menu());
    for (int id : menuIds)
        EXPECT_TRUE(inMenus.contains(id)) << "menu lacks " << id;
    // All the listed ids were looked for above and each is listed once, so an equal count means
    // that the menus hold no further command and none twice. A command added to a menu has to be
    // added to menuIds too.
    EXPECT_EQ(inMenus.size(), int(std::size(menuIds)));

    QList<int> buttons;
    // Unlike the menu check this one depends on the order. A separator, or an entry without a
    // command, is noted as 0.
    for (QAction *a : m_frame->GetToolBar()->actions())
        buttons << (a->isSeparator() ? 0 : CommandIdOf(a));
    // The two separators of the user list are a gap and the list (no command).
    const QList<int> expected = {ID_FILE_NEW_TIME_ENTRY,
                                 ID_FILE_NEW_EXPENSE_ENTRY,
                                 ID_FILE_NEW_AUTOLOG_ENTRY,
                                 0,
                                 ID_FILE_NEW_CLIENT,
                                 ID_FILE_NEW_PROJECT,
                                 ID_FILE_NEW_ACTIVITY,
                                 ID_FILE_NEW_EXPENSE_TYPE,
                                 ID_FILE_NEW_ACCOUNT,
                                 ID_FILE_NEW_PAYEE,
                                 ID_FILE_NEW_CURRENCY,
                                 0,
                                 ID_HELP_HOMEPAGE,
                                 0,
                                 0};
    EXPECT_EQ(buttons, expected);
    for (QAction *a : m_frame->GetToolBar()->actions()) {
        if (CommandIdOf(a)) {
            EXPECT_FALSE(a->icon().isNull()) << "button " << CommandIdOf(a) << " has no image";
        }
    }
}

TEST_F(MainFrameTest, DateAndTimePanesShowTheCurrentTimeInTheRunTimesForm)
{
    startFrame();
    // Formats the time with the C library, so %x and %X give the date and time in the form of the
    // process's locale, the same form the panes must use.
    const auto now = [](const char *format) {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char buffer[64];
        // strftime() returns the number of bytes written without the closing zero, which is just
        // the length fromLocal8Bit() needs.
        return QString::fromLocal8Bit(buffer,
                                      qsizetype(std::strftime(buffer, sizeof buffer, format, &tm)));
    };
    EXPECT_EQ(m_frame->GetPane(ID_INDICATOR_DATE)->text(), now("%x"));
    const QString before = now("%X");
    // The panes follow the clock once a second (waited for generously: a loaded machine may
    // deliver the tick late).
    QString shown;
    for (int waited = 0; waited < 5000; waited += 50) {
        // qWait() keeps the event loop running, so the frame's clock can tick meanwhile; a plain
        // sleep would hold it up. With steps of 50 ms the loop looks at most 100 times and stops
        // at the first change.
        QTest::qWait(50);
        shown = m_frame->GetPane(ID_INDICATOR_TIME)->text();
        if (shown != before)
            break;
    }
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown.size(), before.size());
}

// ---- import, help and the maker's pages -----------------------------------------------------

// A program standing in for the desktop's opener or the import program: writes its arguments
// to `log`, exits with `code`.
void writeProgram(const QString &path, const QString &log, int code)
{
    // Each run appends one line with the program's path and its arguments, so the number of
    // newlines in the log is the number of starts. echo is built into the shell, so the script
    // also works when PATH holds nothing but the test's own directory.
    ASSERT_TRUE(
        hvtest::writeExecutable(path,
                                QStringLiteral("#!/bin/sh\necho \"$0 $*\" >> '%1'\nexit %2\n")
                                    .arg(log)
                                    .arg(code)
                                    .toUtf8()));
}

QString readAll(const QString &path)
{
    return QString::fromUtf8(hvtest::fileBytes(path));
}

TEST_F(MainFrameTest, WebCommandsNeedABrowserAndOpenTheMakersPages)
{
    const QString bin = m_dir.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QByteArray savedPath = qgetenv("PATH");
    // PATH now holds only this empty directory, so an opener installed on the machine cannot be
    // found and the commands must be disabled. The old value is kept because the environment
    // belongs to the whole process.
    qputenv("PATH", bin.toUtf8());
    startFrame();
    EXPECT_FALSE(enabled(ID_HELP_HOMEPAGE));
    EXPECT_FALSE(enabled(ID_HELP_TECH_SUPPORT));
    m_frame.reset();

    const QString log = m_dir.file(QStringLiteral("opened.txt"));
    writeProgram(bin + QStringLiteral("/xdg-open"), log, 0);
    startFrame();
    EXPECT_TRUE(enabled(ID_HELP_HOMEPAGE));
    choose(ID_HELP_HOMEPAGE);
    choose(ID_HELP_TECH_SUPPORT);
    // The opener runs as a process of its own, so its lines may come late and in either order. The
    // test waits for both and then looks for each one anywhere in the log.
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return readAll(log).count(u'\n') == 2; }));
    // The newline is part of the match because the first address is the beginning of the second.
    // Without it the support line alone would satisfy this check.
    EXPECT_TRUE(readAll(log).contains(QStringLiteral("https://www.pemrik.com/\n")));
    EXPECT_TRUE(readAll(log).contains(QStringLiteral("https://www.pemrik.com/support/\n")));
    qputenv("PATH", savedPath);
}

TEST_F(MainFrameTest, ABrowserThatCannotBeStartedIsReported)
{
    const QString bin = m_dir.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // The file exists and is executable, so the commands are enabled, but its interpreter does not
    // exist and starting it fails. That leads to the error path and not to the disabled state.
    ASSERT_TRUE(
        hvtest::writeExecutable(bin + QStringLiteral("/xdg-open"), "#!/nonexistent/interpreter\n"));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    startFrame();
    CMessageBoxCapture boxes;
    choose(ID_HELP_HOMEPAGE);
    choose(ID_HELP_TECH_SUPPORT);
    qputenv("PATH", savedPath);
    // Stops here if a box is missing, as the checks below index both. The two commands word their
    // messages differently, so the boxes are compared in the order of the choices.
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text,
              QStringLiteral("There was a problem starting Internet Explorer."));
    EXPECT_EQ(boxes.boxes()[0].type, unsigned(MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.boxes()[1].text,
              QStringLiteral("There was a problem opening Internet Explorer."));
    EXPECT_EQ(boxes.boxes()[1].caption, QStringLiteral("Error: Internet Explorer"));
}

TEST_F(MainFrameTest, ImportStartsTheInstallationsImportProgram)
{
    const QString install = m_dir.file(QStringLiteral("install"));
    // mkpath() also creates the missing parent, so this makes the install directory that receives
    // the program below.
    QDir().mkpath(install + QStringLiteral("/help"));
    hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                       install);
    const QString log = m_dir.file(QStringLiteral("started.txt"));
    writeProgram(install + QStringLiteral("/Import"), log, 0);
    startFrame();
    CMessageBoxCapture boxes;
    choose(ID_FILE_IMPORT);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return !readAll(log).isEmpty(); }));
    // The script logs $0, the path it was started by. The match shows that the program came from
    // InstallDir and was not looked up by name elsewhere.
    EXPECT_TRUE(readAll(log).startsWith(install + QStringLiteral("/Import")));

    // Without the program nothing happens and nothing is said.
    QFile::remove(install + QStringLiteral("/Import"));
    // choose() requires an enabled action, so the command stays available without the program. The
    // capture has been active since before the first start, so its count of 0 covers both choices.
    choose(ID_FILE_IMPORT);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(MainFrameTest, HelpOpensTheInstalledPageOfItsContextAndNothingWithoutOne)
{
    const QString install = m_dir.file(QStringLiteral("install"));
    QDir().mkpath(install + QStringLiteral("/help"));
    hvreg::Profile::WriteProfileString(QStringLiteral("Core"), QStringLiteral("InstallDir"),
                                       install);
    // The pages are empty files, as only their presence counts. None is made for the expenses,
    // which gives the case without a page.
    for (const char *page : {"index.html", "clients.html"}) {
        QFile f(install + QStringLiteral("/help/") + QLatin1String(page));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString bin = m_dir.file(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString log = m_dir.file(QStringLiteral("opened.txt"));
    writeProgram(bin + QStringLiteral("/xdg-open"), log, 0);
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8());
    startFrame();
    choose(ID_HELP_CLIENTS);  // Clients: context 3
    choose(ID_HELP_EXPENSES); // Expenses: no page installed
    choose(ID_HELP_FINDER);
    ASSERT_TRUE(hvuitest::WaitUntil([&] { return readAll(log).count(u'\n') >= 2; }));
    // Three commands were chosen but only two have a page. The wait above can end as soon as two
    // lines are there, so this pause gives an unwanted third start time to show before the exact
    // count is checked.
    QTest::qWait(200);
    const QString opened = readAll(log);
    EXPECT_EQ(opened.count(u'\n'), 2);
    EXPECT_TRUE(opened.contains(install + QStringLiteral("/help/clients.html")));
    EXPECT_TRUE(opened.contains(install + QStringLiteral("/help/index.html")));
    qputenv("PATH", savedPath);
}

} // namespace
