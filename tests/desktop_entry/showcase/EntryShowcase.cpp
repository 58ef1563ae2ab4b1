// entry-showcase DATABASE WHAT: the time entry dialog on the database's first time entry, for a
// picture taken from outside. WHAT is "collapsed", "expanded", "running" (the entry's timer on,
// expanded), "notes" (expanded, on the Notes tab), "phrases" (the phrase list) or "phrase" (the
// phrase dialog). The user is the database's first; the program ends by itself after eight
// seconds.

#include "ui/entry/PhraseSelectDlg.h"
#include "ui/entry/ShortcutPhraseDlg.h"
#include "ui/entry/TimeEntryDlg.h"
#include "ui/entry/TimeEntryPropSheet.h"
#include "ui/framework/WinApp.h"

#include "core/Globals.h"
#include "core/HoravantDoc.h"
#include "resources/StringTable.h"

#include "hvreg/Profile.h"

#include <QTabWidget>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    CWinApp app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: entry-showcase DATABASE WHAT\n");
        return 2;
    }
    const QString what = QString::fromLocal8Bit(argv[2]);
    CHoravantDoc doc;
    doc.m_db.Open(QString::fromLocal8Bit(argv[1]));
    g_lUserId = 1;
    g_strAliasClient = QStringLiteral("Client");
    g_strAliasProject = QStringLiteral("Project");
    g_strAliasActivity = QStringLiteral("Activity");
    hvreg::Profile::WriteProfileInt(LoadString(IDS_SETTINGS_SECTION), QStringLiteral("BigDetails"),
                                    what == u"collapsed" ? 0 : 1);

    std::unique_ptr<QDialog> shown;
    if (what == u"phrases") {
        shown = std::make_unique<CPhraseSelectDlg>();
    } else if (what == u"phrase") {
        auto dlg = std::make_unique<CShortcutPhraseDlg>();
        dlg->m_strPhrase = QStringLiteral("Weekly status meeting with the project team");
        dlg->m_strShortcut = QStringLiteral("mtg");
        dlg->m_bHandheld = 1;
        shown = std::move(dlg);
    } else {
        auto dlg = std::make_unique<CTimeEntryDlg>();
        dlg->m_lTimeId = what == u"running" ? 2 : 1;
        dlg->EnsureInitialized();
        if (what == u"notes")
            dlg->Sheet()->Tabs()->setCurrentIndex(1);
        shown = std::move(dlg);
    }
    static_cast<CDialog *>(shown.get())->EnsureInitialized();
    shown->show();
    QTimer::singleShot(8000, &app, [] { QApplication::quit(); });
    return app.exec();
}
