/*
 * Runs the small dialogs as a user would and checks the codes and texts they hand back. For a
 * modal dialog the test first queues a function with OnNextModal and then calls DoModal; the
 * function runs inside the modal loop, fills the controls and ends the dialog, after which the
 * result and the members are compared. The wait dialog and the empty form are not modal and are
 * inspected directly.
 */
#include "desktop_ui/uitest/ModalDriver.h"
#include "support/QtPrinters.h"
#include "ui/dialogs/ErrorDlg.h"
#include "ui/dialogs/LoginDlg.h"
#include "ui/dialogs/NewUserDlg.h"
#include "ui/dialogs/PurgeConfirmDlg.h"
#include "ui/dialogs/TimerAlertDlg.h"
#include "ui/dialogs/WaitDlg.h"
#include "ui/frame/EmptyForm.h"

#include "core/MessageBox.h"
#include "core/TimerAlert.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace hvuitest;

TEST(LoginDialog, TypedNameComesBackOnOk)
{
    CLoginDlg dlg;
    // Has to be queued before DoModal, which does not return until the dialog has ended.
    auto answer = OnNextModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Login"));
        TypeInto(w, IDC_USER_NAME, QStringLiteral("maria"));
        Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Proves that the queued function ran to its end, so the checks inside it really took place.
    EXPECT_TRUE(answer->done);
    EXPECT_EQ(dlg.m_strUserName, QStringLiteral("maria"));
}

TEST(LoginDialog, EnterPressesOkAndEscapeCancels)
{
    {
        CLoginDlg dlg;
        OnNextModal([](QWidget *w) {
            TypeInto(w, IDC_USER_NAME, QStringLiteral("jo"));
            // The key goes to the edit field and not to the button, so this covers the way from
            // the field to the dialog's default action.
            QTest::keyClick(FindControl(w, IDC_USER_NAME), Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strUserName, QStringLiteral("jo"));
    }
    {
        CLoginDlg dlg;
        OnNextModal([](QWidget *w) {
            TypeInto(w, IDC_USER_NAME, QStringLiteral("jo"));
            QTest::keyClick(FindControl(w, IDC_USER_NAME), Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The typed "jo" reaches m_strUserName only on OK; after Escape the member stays as it was
        // made.
        EXPECT_TRUE(dlg.m_strUserName.isEmpty());
    }
}

TEST(NewUserDialog, ShowsTheGivenLogonNameAndReturnsBothFields)
{
    CNewUserDlg dlg;
    // Set before DoModal, which carries the member into the edit field; OK carries the fields back
    // into the members.
    dlg.m_strLogonName = QStringLiteral("maria");
    OnNextModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Setup New User Record"));
        EXPECT_EQ(qobject_cast<QLineEdit *>(FindControl(w, IDC_LOGON_NAME))->text(),
                  QStringLiteral("maria"));
        TypeInto(w, IDC_DEVICE_NAME, QStringLiteral("Maria Palm"));
        Click(w, ID_HELP); // Help does nothing
        EXPECT_TRUE(w->isVisible());
        Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strLogonName, QStringLiteral("maria"));
    EXPECT_EQ(dlg.m_strDeviceName, QStringLiteral("Maria Palm"));
}

TEST(ErrorDialog, ShowsProblemAndSolution)
{
    CErrorDlg dlg;
    dlg.m_strProblem = QStringLiteral("The file is damaged.");
    dlg.m_strSolution = QStringLiteral("Restore it.");
    OnNextModal([](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Horavant Error"));
        EXPECT_EQ(qobject_cast<QLabel *>(FindControl(w, IDC_PROBLEM))->text(),
                  QStringLiteral("The file is damaged."));
        EXPECT_EQ(qobject_cast<QLabel *>(FindControl(w, IDC_SOLUTION))->text(),
                  QStringLiteral("Restore it."));
        Click(w, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(PurgeConfirmDialog, OnlyTheWordInAnyCaseConfirms)
{
    struct Case {
        const char *typed;
        int result;
    };
    // Case is ignored but spaces are not: "yEs" gives IDOK, while "Yes " with a trailing space
    // gives IDCANCEL. OK is clicked for every row, so a wrong word turns that click into a cancel.
    const Case cases[] = {
        {"YES", IDOK},      {"yes", IDOK},   {"Yes", IDOK},  {"yEs", IDOK},    {"Yes ", IDCANCEL},
        {" Yes", IDCANCEL}, {"Y", IDCANCEL}, {"", IDCANCEL}, {"no", IDCANCEL},
    };
    for (const Case &c : cases) {
        // A new dialog for each row, since one click on OK ends it whatever was typed.
        CPurgeConfirmDlg dlg;
        const QString typed = QString::fromLatin1(c.typed);
        OnNextModal([typed](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Purge Confirm"));
            TypeInto(w, IDC_CONFIRM_TEXT, typed);
            Click(w, IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << '"' << c.typed << '"';
        EXPECT_TRUE(dlg.isHidden()) << "one try only";
    }
}

TEST(PurgeConfirmDialog, CancelAndEscapeCancel)
{
    CPurgeConfirmDlg dlg;
    OnNextModal([](QWidget *w) {
        // The right word is entered on purpose: the cancel must come from the button and not from
        // a failed comparison.
        TypeInto(w, IDC_CONFIRM_TEXT, QStringLiteral("yes"));
        Click(w, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(WaitDialog, ShowsItsMessageWithoutCaptionUntilDestroyed)
{
    // QPointer becomes null when the object is deleted, which lets the last line detect it. The
    // test does not delete the dialog itself; DestroyWindow leads to that.
    QPointer<CWaitDlg> dlg = new CWaitDlg;
    dlg->m_strMessage = QStringLiteral("Compacting database file. Please wait....");
    ASSERT_TRUE(dlg->Create());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->isModal());
    EXPECT_TRUE(dlg->windowFlags() & Qt::FramelessWindowHint);
    auto *text = qobject_cast<QLabel *>(dlg->GetDlgItem(IDC_WAIT_MESSAGE));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Compacting database file. Please wait...."));
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    // Compared with the dialog's own conversion of 186 by 52, so the test does not depend on the
    // font or the screen resolution.
    EXPECT_EQ(dlg->size(), dlg->MapDialogSize(186, 52));
    dlg->DestroyWindow();
    // Delivers the deferred delete by hand. No event loop is running here that would do it, and
    // the pointer would stay set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dlg.isNull());
}

TEST(EmptyForm, TellsWhyNoDatabaseIsOpen)
{
    CEmptyForm form;
    QStringList texts;
    // findChildren lists direct children in the order they were made, so the indexes below follow
    // the order of the lines: 0 is the heading and 1 to 5 are the numbered reasons.
    for (QLabel *l : form.findChildren<QLabel *>())
        texts << l->text();
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[0], QStringLiteral("No database is open. Possible reasons include:"));
    EXPECT_EQ(texts[1], QStringLiteral("1. You are not logged on."));
    EXPECT_TRUE(
        texts[3].startsWith(QStringLiteral("3. Database may be open by you or another user")));
    EXPECT_EQ(
        texts[5],
        QStringLiteral("5. Database file may need repair. You can repair it from the Tools menu."));
}

TEST(TimerAlertDialog, EachAnswerEndsWithItsCode)
{
    struct Case {
        const char *how;
        int button; // clicked when `how` is "click"
        int result;
    };
    // Only the "click" rows use the button; the others pass 0. Enter gives the code of the default
    // button, and closing the window counts as a cancel just as Escape does.
    const Case cases[] = {{"click", IDC_CREATE_NEW_ENTRY, IDC_CREATE_NEW_ENTRY},
                          {"click", IDC_ADD_TO_TIME, IDC_ADD_TO_TIME},
                          {"escape", 0, IDCANCEL},
                          {"enter", 0, IDC_CREATE_NEW_ENTRY},
                          {"close", 0, IDCANCEL}};
    for (const Case &c : cases) {
        CTimerAlertDlg dlg;
        const QString how = QString::fromLatin1(c.how);
        const int button = c.button;
        // The values are captured by copy, so the queued function does not depend on the loop's
        // variables.
        OnNextModal([how, button](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Timer Alert"));
            if (how == QLatin1String("escape"))
                QTest::keyClick(w, Qt::Key_Escape);
            else if (how == QLatin1String("enter"))
                QTest::keyClick(w, Qt::Key_Return);
            else if (how == QLatin1String("close"))
                w->close();
            else
                Click(w, button);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.how << " " << c.button;
    }
}

TEST(TimerAlertDialog, DefaultButtonIsCreateNewEntry)
{
    CTimerAlertDlg dlg;
    auto *create = qobject_cast<QPushButton *>(dlg.GetDlgItem(IDC_CREATE_NEW_ENTRY));
    auto *add = qobject_cast<QPushButton *>(dlg.GetDlgItem(IDC_ADD_TO_TIME));
    ASSERT_TRUE(create && add);
    EXPECT_TRUE(create->isDefault());
    EXPECT_FALSE(add->isDefault());
    EXPECT_EQ(create->text(), QStringLiteral("Create New Entry"));
    EXPECT_EQ(add->text(), QStringLiteral("Add To Time"));
    bool found = false;
    // The sentence is looked up by its text among all labels, so its position in the dialog does
    // not matter.
    for (QLabel *l : dlg.findChildren<QLabel *>())
        found |= l->text() == QLatin1String("This entry already has time assigned to it.");
    EXPECT_TRUE(found);
}

TEST(TimerAlertDialog, InstalledHandlerAsksTheEntriesQuestion)
{
    // Empties the handler first and keeps the old one. What ShowTimerAlert does below is then due
    // to InstallTimerAlertHandler alone, and the restored handler keeps this test from influencing
    // others in the same process.
    const TimerAlertHandler previous = SetTimerAlertHandler({});
    InstallTimerAlertHandler();
    auto answer = ClickInNextModal(IDC_ADD_TO_TIME);
    // The caller gets kTimerAlertAddToTime, the answer in terms of the core code, and not the
    // control id of the clicked button.
    EXPECT_EQ(ShowTimerAlert(), kTimerAlertAddToTime);
    EXPECT_EQ(answer->windowTitle, QStringLiteral("Timer Alert"));
    SetTimerAlertHandler(previous);
}

} // namespace
