#include "ui/frame/MainMenu.h"

#include "resources/CommandIds.h"
#include "ui/framework/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// One line of a menu table: a popup opens a submenu (closed by kEnd), an item is a command,
// 0 with no text a separator.
enum Kind { kItem, kPopup, kEnd, kSeparator };
struct MenuLine {
    Kind kind;
    int id;
    const char *text;
    const char *prompt; // fly-by help in the status bar, nullptr for none
};

// clang-format off
const MenuLine kMenu128[] = {
    {kPopup, 0, "&File", nullptr},
        {kPopup, 0, "New", nullptr},
            {kItem, 32793, "Time Entry", "Create a new time entry"},
            {kItem, 32794, "Expense Entry", "Create a new expense entry"},
            {kItem, 32886, "Automobile Log Expense Entry", "Create a new automobile log expense entry"},
            {kSeparator, 0, nullptr, nullptr},
            {kItem, 32790, "Client", nullptr},
            {kItem, 32791, "Project", nullptr},
            {kItem, 32792, "Activity", nullptr},
            {kItem, 32796, "Expense Type", nullptr},
            {kItem, 32797, "Account", nullptr},
            {kItem, 32799, "Payee", nullptr},
            {kItem, 32795, "Currency", nullptr},
            {kSeparator, 0, nullptr, nullptr},
            {kItem, 32798, "Shortcut Phrase", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kItem, 32862, "&Import...", "Start the import program"},
        {kPopup, 0, "Configure", nullptr},
            {kItem, 32885, "Database path...", "Choose the database file to work with"},
            {kItem, 32883, "Users...", "Add, change or remove users"},
        {kEnd, 0, nullptr, nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32823, "&Print Setup", "Choose the printer for reports"},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 57665, "E&xit", "Quit the application"},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&View", nullptr},
        {kItem, 1000, "Time Entries", nullptr},
        {kItem, 32779, "Expense Entries", nullptr},
        {kItem, 102, "Clients", nullptr},
        {kItem, 103, "Projects", nullptr},
        {kItem, 104, "Activities", nullptr},
        {kItem, 32783, "Expense Types", nullptr},
        {kItem, 32784, "Accounts", nullptr},
        {kItem, 105, "Vendors", nullptr},
        {kItem, 108, "Currencies", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32859, "All Records (Handheld and Desktop)", "Show records on the handheld and desktop-only records"},
        {kItem, 32860, "Handheld Records", "Show only records that are on the handheld"},
        {kItem, 32861, "Desktop Only Records", "Show only records that are not on the handheld"},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32835, "Show Private Records", nullptr},
        {kItem, 32836, "Hide Private Records", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 59392, "&Toolbar", "Show or hide the toolbar"},
        {kItem, 59393, "&Status Bar", "Show or hide the status bar"},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&Reports", nullptr},
        {kPopup, 0, "&Time Entries", nullptr},
            {kItem, 32814, "Crosstab", "Crosstab report which breaks down time by client and project"},
            {kItem, 32815, "List by Day", "A listing of time entries over a period"},
            {kItem, 32838, "By Client", "Multi-page report of time entries for each client over a period"},
            {kItem, 32844, "By Client/Project", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "&Expense Entries", nullptr},
            {kItem, 32816, "List By Day", "A listing of expense entries over a period"},
            {kItem, 32839, "Automobile Log", "Listing of all expense entries with odometer values"},
            {kItem, 32847, "By Account", nullptr},
            {kItem, 32845, "By Trip", "List of expenses subtotalled by trip"},
            {kItem, 32846, "By Type", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Combined Time and Expense", nullptr},
            {kItem, 32843, "List by Day", nullptr},
            {kItem, 32848, "By Client", nullptr},
            {kItem, 32849, "By Client/Project", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "&Client List", nullptr},
            {kItem, 32819, "Simple", "List of clients and their codes"},
            {kItem, 32820, "With Contact Information", "List of clients with address information"},
            {kItem, 32850, "Avery Label 5160", "Address labels  1\" x 2 5/8\" (30 labels per sheet)"},
            {kItem, 32852, "Avery Label 5266", "File folder labels 2/3\" x 3 7/16\" (30 labels per sheet)"},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Breakdown Analysis", nullptr},
            {kItem, 32821, "By Activity", "Shows how time was spent between different activies"},
            {kItem, 32822, "By Expense Type", "Shows how money was spent on different items"},
        {kEnd, 0, nullptr, nullptr},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&Tools", nullptr},
        {kItem, 32812, "Compact Database", "Compact the database file"},
        {kItem, 32813, "Repair Database", "Repair the database file"},
        {kSeparator, 0, nullptr, nullptr},
        {kPopup, 0, "Microsoft Office", nullptr},
            {kItem, 32853, "Copy to Excel", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "QuickBooks Pro", nullptr},
            {kItem, 32830, "Read in List File (IIF)...", nullptr},
            {kItem, 32831, "Create Timer Export File (IIF)...", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Quicken && MS Money", nullptr},
            {kItem, 32832, "Create Expense Export Files (QIF)...", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kPopup, 0, "Timeslips Deluxe", nullptr},
            {kItem, 32833, "Create Text File for TS Import Manager...", nullptr},
        {kEnd, 0, nullptr, nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32884, "Upload Data...", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32800, "Options...", nullptr},
    {kEnd, 0, nullptr, nullptr},
    {kPopup, 0, "&Help", nullptr},
        {kItem, 57667, "&Help Topics", "List Help topics"},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32803, "Time Entries", nullptr},
        {kItem, 32804, "Expenses", nullptr},
        {kItem, 32805, "Clients", nullptr},
        {kItem, 32806, "Projects", nullptr},
        {kItem, 32807, "Activities", nullptr},
        {kItem, 32808, "Expense Types", nullptr},
        {kItem, 32809, "Accounts", nullptr},
        {kItem, 32810, "Payees", nullptr},
        {kItem, 32811, "Currencies", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 32801, "Pemrik Software Homepage", nullptr},
        {kItem, 32802, "Pemrik Tech Support", nullptr},
        {kSeparator, 0, nullptr, nullptr},
        {kItem, 57664, "&About Horavant...", "Display program information, version number and copyright"},
    {kEnd, 0, nullptr, nullptr},
};
// clang-format on

struct ToolBarButton {
    int id;
    const char *tip;
};

const ToolBarButton kToolBar128[] = {
    {32793, "New Time Entry"},
    {32794, "New Expense Entry"},
    {32886, "New Automobile Log Expense Entry"},
    {0, nullptr},
    {32790, "New Client"},
    {32791, "New Project"},
    {32792, "New Activity"},
    {32796, "New Expense Type"},
    {32797, "New Account"},
    {32799, "New Payee"},
    {32795, "New Currency"},
    {0, nullptr},
    {32801, "Pemrik Software Homepage"},
};

} // namespace

QList<QAction *> BuildMainMenu(QMenuBar *pMenuBar, QObject *actionParent)
{
    QList<QAction *> actions;
    QList<QMenu *> open;
    for (const MenuLine &line : kMenu128) {
        switch (line.kind) {
        case kPopup: {
            const QString text = QString::fromLatin1(line.text);
            QMenu *menu = open.isEmpty() ? pMenuBar->addMenu(text) : open.last()->addMenu(text);
            menu->setObjectName(QString(text).remove(QLatin1Char('&')));
            open.append(menu);
            break;
        }
        case kEnd:
            open.removeLast();
            break;
        case kSeparator:
            open.last()->addSeparator();
            break;
        case kItem: {
            QAction *action = nullptr;
            for (QAction *a : std::as_const(actions)) {
                if (CommandIdOf(a) == line.id)
                    action = a;
            }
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
    return actions;
}

QList<int> MainToolBarButtons()
{
    QList<int> ids;
    for (const ToolBarButton &b : kToolBar128)
        ids.append(b.id);
    return ids;
}

QString MainToolBarImage(int nID)
{
    return QStringLiteral(":/images/toolbar%1.png").arg(nID);
}

QString MainToolBarTip(int nID)
{
    for (const ToolBarButton &b : kToolBar128) {
        if (b.id == nID && b.tip)
            return QString::fromLatin1(b.tip);
    }
    return QString();
}
