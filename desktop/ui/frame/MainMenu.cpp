/*
 * Turns two static tables into the main window's menus and into the data for its tool bar.
 * BuildMainMenu walks the menu table once from top to bottom, keeps a stack of the submenus still
 * open, and hands back the command actions it made so that the caller can work with them. The tool
 * bar is not built here: three lookups give its button order, image paths and tips, all keyed by
 * command id. The tables are constant and no state is kept between calls, so the lookups need no
 * menu to have been built first.
 */
#include "ui/frame/MainMenu.h"

#include "resources/CommandIds.h"
#include "ui/framework/CommandActions.h"
#include "ui/framework/FrameworkIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// One line of a menu table: a popup opens a submenu (closed by kEnd), an item is a command,
// 0 with no text a separator.
enum Kind { kItem, kPopup, kEnd, kSeparator };
// The kind decides which fields count. A popup uses only its text, an item uses id, text and
// possibly prompt, and kEnd and kSeparator lines use none of them. A prompt given to a popup would
// therefore never be shown.
struct MenuLine {
    Kind kind;
    int id;
    // Read as Latin-1, so characters outside ASCII would be garbled if the source were saved as
    // UTF-8. A single & marks the access key and && shows one ampersand.
    const char *text;
    const char *prompt; // fly-by help in the status bar, nullptr for none
};

// clang-format off
const MenuLine kMainMenu[] = {
    {kPopup, 0, "&File", nullptr},
        {kPopup, 0, "New", nullptr},
            {kItem, ID_FILE_NEW_TIME_ENTRY, "Time Entry", "Create a new time entry"},
            {kItem, ID_FILE_NEW_EXPENSE_ENTRY, "Expense Entry", "Create a new expense entry"},
            {kItem, ID_FILE_NEW_AUTOLOG_ENTRY, "Automobile Log Expense Entry", "Create a new automobile log expense entry"},
            {kSeparator, 0, nullptr, nullptr},
            {kItem, ID_FILE_NEW_CLIENT, "Client", nullptr},
            {kItem, ID_FILE_NEW_PROJECT, "Project", nullptr},
            {kItem, ID_FILE_NEW_ACTIVITY, "Activity", nullptr},
            {kItem, ID_FILE_NEW_EXPENSE_TYPE, "Expense Type", nullptr},
            {kItem, ID_FILE_NEW_ACCOUNT, "Account", nullptr},
            {kItem, ID_FILE_NEW_PAYEE, "Payee", nullptr},
            {kItem, ID_FILE_NEW_CURRENCY, "Currency", nullptr},
            {kSeparator, 0, nullptr, nullptr},
            {kItem, ID_FILE_NEW_SHORTCUT_PHRASE, "Shortcut Phrase", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kItem, ID_FILE_IMPORT, "&Import...", "Start the import program"},
        {kPopup, 0, "Configure", nullptr},
            {kItem, ID_FILE_CONFIGURE_DATABASE_PATH, "Database path...", "Choose the database file to work with"},
            {kItem, ID_FILE_CONFIGURE_USERS, "Users...", "Add, change or remove users"},
        {kEnd, 0, nullptr, nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_FILE_PRINT_SETUP, "&Print Setup", "Choose the printer for reports"},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_APP_EXIT, "E&xit", "Quit the application"},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&View", nullptr},
        {kItem, ID_VIEW_TIME_ENTRIES, "Time Entries", nullptr},
        {kItem, ID_VIEW_EXPENSE_ENTRIES, "Expense Entries", nullptr},
        {kItem, ID_VIEW_CLIENTS, "Clients", nullptr},
        {kItem, ID_VIEW_PROJECTS, "Projects", nullptr},
        {kItem, ID_VIEW_ACTIVITIES, "Activities", nullptr},
        {kItem, ID_VIEW_EXPENSE_TYPES, "Expense Types", nullptr},
        {kItem, ID_VIEW_ACCOUNTS, "Accounts", nullptr},
        {kItem, ID_VIEW_VENDORS, "Vendors", nullptr},
        {kItem, ID_VIEW_CURRENCIES, "Currencies", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_VIEW_ALL_RECORDS, "All Records (Handheld and Desktop)", "Show records on the handheld and desktop-only records"},
        {kItem, ID_VIEW_HANDHELD_RECORDS, "Handheld Records", "Show only records that are on the handheld"},
        {kItem, ID_VIEW_DESKTOP_RECORDS, "Desktop Only Records", "Show only records that are not on the handheld"},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_VIEW_SHOW_PRIVATE, "Show Private Records", nullptr},
        {kItem, ID_VIEW_HIDE_PRIVATE, "Hide Private Records", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_VIEW_TOOLBAR, "&Toolbar", "Show or hide the toolbar"},
        {kItem, ID_VIEW_STATUS_BAR, "&Status Bar", "Show or hide the status bar"},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&Reports", nullptr},
        {kPopup, 0, "&Time Entries", nullptr},
            {kItem, ID_REPORTS_TIME_CROSSTAB, "Crosstab", "Crosstab report which breaks down time by client and project"},
            {kItem, ID_REPORTS_TIME_LIST_BY_DAY, "List by Day", "A listing of time entries over a period"},
            {kItem, ID_REPORTS_TIME_BY_CLIENT, "By Client", "Multi-page report of time entries for each client over a period"},
            {kItem, ID_REPORTS_TIME_BY_CLIENT_PROJECT, "By Client/Project", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "&Expense Entries", nullptr},
            {kItem, ID_REPORTS_EXPENSE_LIST_BY_DAY, "List By Day", "A listing of expense entries over a period"},
            {kItem, ID_REPORTS_EXPENSE_AUTOMOBILE_LOG, "Automobile Log", "Listing of all expense entries with odometer values"},
            {kItem, ID_REPORTS_EXPENSE_BY_ACCOUNT, "By Account", nullptr},
            {kItem, ID_REPORTS_EXPENSE_BY_TRIP, "By Trip", "List of expenses subtotalled by trip"},
            {kItem, ID_REPORTS_EXPENSE_BY_TYPE, "By Type", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Combined Time and Expense", nullptr},
            {kItem, ID_REPORTS_COMBINED_LIST_BY_DAY, "List by Day", nullptr},
            {kItem, ID_REPORTS_COMBINED_BY_CLIENT, "By Client", nullptr},
            {kItem, ID_REPORTS_COMBINED_BY_CLIENT_PROJECT, "By Client/Project", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "&Client List", nullptr},
            {kItem, ID_REPORTS_CLIENT_LIST_SIMPLE, "Simple", "List of clients and their codes"},
            {kItem, ID_REPORTS_CLIENT_LIST_CONTACT_INFO, "With Contact Information", "List of clients with address information"},
            {kItem, ID_REPORTS_CLIENT_LIST_AVERY_5160, "Avery Label 5160", "Address labels  1\" x 2 5/8\" (30 labels per sheet)"},
            {kItem, ID_REPORTS_CLIENT_LIST_AVERY_5266, "Avery Label 5266", "File folder labels 2/3\" x 3 7/16\" (30 labels per sheet)"},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Breakdown Analysis", nullptr},
            {kItem, ID_REPORTS_BREAKDOWN_BY_ACTIVITY, "By Activity", "Shows how time was spent between different activies"},
            {kItem, ID_REPORTS_BREAKDOWN_BY_EXPENSE_TYPE, "By Expense Type", "Shows how money was spent on different items"},
        {kEnd, 0, nullptr, nullptr},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&Tools", nullptr},
        {kItem, ID_TOOLS_COMPACT_DATABASE, "Compact Database", "Compact the database file"},
        {kItem, ID_TOOLS_REPAIR_DATABASE, "Repair Database", "Repair the database file"},
        {kSeparator, 0, nullptr, nullptr},
        {kPopup, 0, "Microsoft Office", nullptr},
            {kItem, ID_TOOLS_COPY_TO_EXCEL, "Copy to Excel", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "QuickBooks Pro", nullptr},
            {kItem, ID_TOOLS_QB_READ_LIST, "Read in List File (IIF)...", nullptr},
            {kItem, ID_TOOLS_QB_TIMER_EXPORT, "Create Timer Export File (IIF)...", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Quicken && MS Money", nullptr},
            {kItem, ID_TOOLS_QIF_EXPORT, "Create Expense Export Files (QIF)...", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Timeslips Deluxe", nullptr},
            {kItem, ID_TOOLS_TIMESLIPS_EXPORT, "Create Text File for TS Import Manager...", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_TOOLS_UPLOAD_DATA, "Upload Data...", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_TOOLS_OPTIONS, "Options...", nullptr},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&Help", nullptr},
        {kItem, ID_HELP_FINDER, "&Help Topics", "List Help topics"},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_HELP_TIME_ENTRIES, "Time Entries", nullptr},
        {kItem, ID_HELP_EXPENSES, "Expenses", nullptr},
        {kItem, ID_HELP_CLIENTS, "Clients", nullptr},
        {kItem, ID_HELP_PROJECTS, "Projects", nullptr},
        {kItem, ID_HELP_ACTIVITIES, "Activities", nullptr},
        {kItem, ID_HELP_EXPENSE_TYPES, "Expense Types", nullptr},
        {kItem, ID_HELP_ACCOUNTS, "Accounts", nullptr},
        {kItem, ID_HELP_PAYEES, "Payees", nullptr},
        {kItem, ID_HELP_CURRENCIES, "Currencies", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_HELP_HOMEPAGE, "Pemrik Software Homepage", nullptr},
        {kItem, ID_HELP_TECH_SUPPORT, "Pemrik Tech Support", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, ID_APP_ABOUT, "&About Horavant...", "Display program information, version number and copyright"},
    {kEnd, 0, nullptr, nullptr},
};
// clang-format on

struct ToolBarButton {
    // 0 marks a gap between groups of buttons; such a line has no tip.
    int id;
    const char *tip;
};

// The order here is the order MainToolBarButtons reports. Each id other than 0 also has an item
// line in kMainMenu, so its action is among those BuildMainMenu returns. A new button needs an
// image under the name MainToolBarImage forms from its id.
const ToolBarButton kMainToolBar[] = {
    {ID_FILE_NEW_TIME_ENTRY, "New Time Entry"},
    {ID_FILE_NEW_EXPENSE_ENTRY, "New Expense Entry"},
    {ID_FILE_NEW_AUTOLOG_ENTRY, "New Automobile Log Expense Entry"},
    {0, nullptr},
    {ID_FILE_NEW_CLIENT, "New Client"},
    {ID_FILE_NEW_PROJECT, "New Project"},
    {ID_FILE_NEW_ACTIVITY, "New Activity"},
    {ID_FILE_NEW_EXPENSE_TYPE, "New Expense Type"},
    {ID_FILE_NEW_ACCOUNT, "New Account"},
    {ID_FILE_NEW_PAYEE, "New Payee"},
    {ID_FILE_NEW_CURRENCY, "New Currency"},
    {0, nullptr},
    {ID_HELP_HOMEPAGE, "Pemrik Software Homepage"},
};

} // namespace

// Menus belong to the menu bar or to the menu above them, but adding an existing action to a QMenu
// does not pass ownership. That is why actionParent is handed on separately for the actions.
// Calling this twice on one menu bar would append a second set of menus.
QList<QAction *> BuildMainMenu(QMenuBar *pMenuBar, QObject *actionParent)
{
    QList<QAction *> actions;
    // The path of menus from the top level down to the one being filled. Inside File > New it
    // holds File, then New; the kEnd after the shortcut phrase leaves only File, so Import lands
    // there.
    QList<QMenu *> open;
    for (const MenuLine &line : kMainMenu) {
        switch (line.kind) {
        case kPopup: {
            const QString text = QString::fromLatin1(line.text);
            // An empty stack means a top-level menu, which goes on the bar; otherwise the popup
            // nests in the innermost open menu.
            QMenu *menu = open.isEmpty() ? pMenuBar->addMenu(text) : open.last()->addMenu(text);
            // The object name is the text without its access key mark: "&File" becomes "File".
            // Both characters of && go too, which leaves two spaces where the ampersand stood.
            // Changing a popup's text thus changes the name it can be found by.
            menu->setObjectName(QString(text).remove(QLatin1Char('&')));
            open.append(menu);
            break;
        }
        case kEnd:
            // Each kEnd must pair with an earlier kPopup, because removeLast must not be called on
            // an empty list. A forgotten kEnd would instead nest the following top-level menus
            // inside this one.
            open.removeLast();
            break;
        case kSeparator:
            // Separators and items need an open menu, so neither may stand outside a popup in the
            // table.
            open.last()->addSeparator();
            break;
        case kItem: {
            QAction *action = nullptr;
            // A command listed in several places shares one action, so its enabled and checked
            // state is the same wherever it appears. The search is linear, which is enough for a
            // table this size.
            for (QAction *a : std::as_const(actions)) {
                if (CommandIdOf(a) == line.id)
                    action = a;
            }
            // The first line for an id sets the text and prompt; a later line with the same id
            // only places the same action in another menu.
            if (!action) {
                action = CreateCommandAction(line.id, QString::fromLatin1(line.text), actionParent);
                if (line.prompt)
                    action->setStatusTip(QString::fromLatin1(line.prompt));
                actions.append(action);
            }
            open.last()->addAction(action);
            break;
        }
        }
    }
    // Holds one action per command id, in order of first appearance, without separators or the
    // popups' own actions.
    return actions;
}

QList<int> MainToolBarButtons()
{
    // The zeros stay in the list, so the caller must treat them as separators and not look up a
    // command for them.
    QList<int> ids;
    for (const ToolBarButton &b : kMainToolBar)
        ids.append(b.id);
    return ids;
}

QString MainToolBarImage(int nID)
{
    // Only forms the resource path and does not check that the image exists: an id of 123 gives
    // ":/images/toolbar123.png". The number is the id's value, so renumbering a command means
    // renaming its image.
    return QStringLiteral(":/images/toolbar%1.png").arg(nID);
}

QString MainToolBarTip(int nID)
{
    for (const ToolBarButton &b : kMainToolBar) {
        // The test for a tip keeps the separator lines out, since an id of 0 would match them and
        // their text is null.
        if (b.id == nID && b.tip)
            return QString::fromLatin1(b.tip);
    }
    // An id without a button gets an empty string, as does 0.
    return QString();
}
