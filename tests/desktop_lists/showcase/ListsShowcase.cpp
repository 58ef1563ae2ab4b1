// lists-showcase DATABASE WHAT: one item list in a window of the size the main frame's pane has,
// its first row shown in the pane, or the client contact sheet or a page of the preference sheet
// over it, for a picture taken from outside. WHAT is a list ("clients", "projects",
// "activities", "payees", "expensetypes", "accounts", "currencies"), "contact", "terms", "time"
// or "autolog". The program ends by itself after eight seconds.

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/CommandIds.h"
#include "ui/controls/LetterTabCtrl.h"
#include "ui/frame/ViewClasses.h"
#include "ui/framework/PropertySheet.h"
#include "ui/framework/RuntimeClass.h"
#include "ui/framework/WinApp.h"
#include "ui/grids/ItemListGrid.h"
#include "ui/lists/ClientChildDlg.h"
#include "ui/lists/ItemList.h"
#include "ui/prefs/Preferences.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <map>

namespace {

const std::map<QString, int> kLists = {
    {QStringLiteral("clients"), IDV_CLIENTS},
    {QStringLiteral("projects"), IDV_PROJECTS},
    {QStringLiteral("activities"), IDV_ACTIVITIES},
    {QStringLiteral("payees"), IDV_VENDORS},
    {QStringLiteral("expensetypes"), IDV_EXPENSE_TYPES},
    {QStringLiteral("accounts"), IDV_ACCOUNTS},
    {QStringLiteral("currencies"), IDV_CURRENCIES},
    {QStringLiteral("contact"), IDV_CLIENTS},
};
const std::map<QString, int> kPages = {
    {QStringLiteral("terms"), 0}, {QStringLiteral("time"), 1}, {QStringLiteral("autolog"), 2}};

} // namespace

int main(int argc, char **argv)
{
    CWinApp app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lists-showcase DATABASE WHAT\n");
        return 2;
    }
    CHoravantDoc doc;
    doc.m_db.Open(QString::fromLocal8Bit(argv[1]));
    g_strAliasClient = QStringLiteral("Client");
    g_strAliasProject = QStringLiteral("Project");
    g_strAliasActivity = QStringLiteral("Activity");
    g_strAliasExpenseType = QStringLiteral("Expense Type");
    g_strAliasPaidby = QStringLiteral("Account");
    g_strAliasPayee = QStringLiteral("Payee");
    g_bShowPrivateRecords = true;
    g_nRoundTime = 15;
    g_lOdometerExpenseTypeId = 163571228;
    g_lOdometerCurrencyId = 3;
    const QString what = QString::fromLocal8Bit(argv[2]);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Item list"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto list = kLists.find(what);
    CItemList *view = nullptr;
    if (list != kLists.end()) {
        view = dynamic_cast<CItemList *>(ViewClassForId(list->second)->CreateObject());
        layout->addWidget(view);
    }
    window.move(0, 0);
    window.resize(860, 600);
    window.show();
    window.activateWindow();
    if (view) {
        view->OnInitialUpdate();
        // The "All" tab and the first row in the pane, as after a click on it.
        view->LetterTabs()->SetCurSel(0);
        view->OnTabChange();
        view->SelectRow(0);
    }
    QTimer::singleShot(500, [&] {
        if (what == u"contact") {
            if (auto *pane = dynamic_cast<CClientChildDlg *>(view->Pane()))
                pane->OnContactInfo();
        } else if (const auto page = kPages.find(what); page != kPages.end()) {
            const int index = page->second;
            QTimer::singleShot(200, [index] {
                if (auto *sheet = qobject_cast<CPropertySheet *>(QApplication::activeModalWidget()))
                    sheet->SetActivePage(index);
            });
            DoPreferencesSheet(&window);
        }
    });
    QTimer::singleShot(8000, [] {
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    return app.exec();
}
