// The export name dialogs (QuickBooks employee, Timeslips nickname) and the host through which
// the exporters show their dialogs.

#include "desktop_exchange/ExchangeFixture.h"
#include "desktop_ui/uitest/ModalDriver.h"

#include "resources/StringTable.h"
#include "ui/dialogs/ExchangeDialogs.h"
#include "ui/dialogs/QuickBooksExportDlg.h"
#include "ui/dialogs/TimeslipsExportDlg.h"
#include "ui/dialogs/WaitDlg.h"

#include "hvreg/Profile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace hvuitest;

// One row per dialog, so that a single test body puts both through the same steps. `ask` is a
// pointer to member and is called on the test's own CExchangeDialogs.
struct DialogCase {
    const char *caption;
    int profileValue;
    std::optional<QString> (CExchangeDialogs::*ask)();
};

const DialogCase kDialogs[] = {
    {"QuickBooks Export", IDS_QB_EMPLOYEE, &CExchangeDialogs::AskQuickBooksEmployee},
    {"Timeslips Export", IDS_TIMESLIPS_USER, &CExchangeDialogs::AskTimeslipsNickname},
};

QString stored(int profileValue)
{
    return hvreg::Profile::GetProfileString(LoadString(IDS_DATA_SECTION), LoadString(profileValue),
                                            QStringLiteral("<none>"));
}

// Answers the next dialog: records the name it shows, types `typed` (unless empty) and clicks.
std::shared_ptr<ModalAnswer> answer(QString &shown, const QString &typed, int button)
{
    // The handler runs after answer() has returned, so `typed` and `button` are copied, while
    // `shown` is a reference and must outlive the dialog.
    return OnNextModal([&shown, typed, button](QWidget *w) {
        // Read before anything is typed; afterwards the field would hold the test's own text.
        shown = qobject_cast<QLineEdit *>(FindControl(w, IDC_EXPORT_NAME))->text();
        if (!typed.isEmpty())
            TypeInto(w, IDC_EXPORT_NAME, typed);
        Click(w, button);
    });
}

TEST(ExportNameDialogs, ShowTheUserFirstThenTheNameLastConfirmed)
{
    g_strUserName = QStringLiteral("mlopez");
    for (const DialogCase &c : kDialogs) {
        CExchangeDialogs dialogs;
        QString shown;
        // The answer must be registered before the dialog is asked for, because the call below
        // returns only once the dialog is closed.
        auto first = answer(shown, QStringLiteral("Maria L."), IDOK);
        EXPECT_EQ((dialogs.*c.ask)(), std::optional<QString>(QStringLiteral("Maria L.")));
        EXPECT_EQ(first->windowTitle, QLatin1String(c.caption));
        EXPECT_EQ(shown, QStringLiteral("mlopez")) << c.caption;
        EXPECT_EQ(stored(c.profileValue), QStringLiteral("Maria L."));

        // The second round starts with a confirmed name in the profile, which now wins over
        // g_strUserName.
        answer(shown, QStringLiteral("changed"), IDCANCEL);
        EXPECT_EQ((dialogs.*c.ask)(), std::nullopt);
        EXPECT_EQ(shown, QStringLiteral("Maria L.")) << c.caption;
        EXPECT_EQ(stored(c.profileValue), QStringLiteral("Maria L.")); // Cancel keeps it
    }
    // A global that would carry over into later tests of the same process.
    g_strUserName.clear();
}

TEST(ExportNameDialogs, ControlsAreFoundByTheirIds)
{
    CQuickBooksExportDlg qb;
    CTimeslipsExportDlg ts;
    EXPECT_EQ(qb.TemplateID(), int(IDD_QUICKBOOKS_EXPORT));
    EXPECT_EQ(ts.TemplateID(), int(IDD_TIMESLIPS_EXPORT));
    for (CDialog *d : {static_cast<CDialog *>(&qb), static_cast<CDialog *>(&ts)}) {
        // Fatal on failure, since the next line dereferences the control.
        ASSERT_NE(d->GetDlgItem(IDC_EXPORT_NAME), nullptr);
        EXPECT_FALSE(d->GetDlgItem(IDC_EXPORT_NAME)->accessibleName().isEmpty());
    }
}

TEST(ExchangeDialogs, TheWaitDialogShowsWhileTheWorkRuns)
{
    CExchangeDialogs dialogs;
    dialogs.BeginWait(LoadString(IDS_IMPORTING_QB));
    // BeginWait hands back no window, so the dialog is searched for among the visible top-level
    // widgets.
    CWaitDlg *wait = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<CWaitDlg *>(w); d && d->isVisible())
            wait = d;
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->GetDlgItemText(IDC_WAIT_MESSAGE), LoadString(IDS_IMPORTING_QB));
    dialogs.EndWait();
    // Uses the pointer after EndWait, so the dialog object must still exist here and only be
    // hidden.
    EXPECT_FALSE(wait->isVisible());
}

} // namespace
