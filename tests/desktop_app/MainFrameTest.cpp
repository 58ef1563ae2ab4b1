// The main window with the document in this process: the view for each state, the title, the
// user list, the Repair command's state, and commands reaching the document through the route.
#include "ProgramRun.h"

#include "../desktop_core/DocTestSupport.h"

#include "BlankView.h"
#include "CommandActions.h"
#include "DocumentTarget.h"
#include "EmptyForm.h"
#include "FrameDocumentHost.h"
#include "MainFrame.h"

#include "hvsys/System.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>

using apptest::ProgramHome;
using doctest::RawDb;

namespace {

// Drives the real main window and document inside the test process, without starting the program.
// SetUp prepares a database with two users, then links document, host, command target and frame. A
// test that needs an open database calls OpenDatabaseFile, LogOnUser and ShowCurrentView in that
// order, then looks at the widgets. Calls on the document reach the window through the host, some
// of them queued, so their effect appears only after processEvents.
class MainFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ensureApplication();
        home = std::make_unique<ProgramHome>(dir.path());
        // Values such as g_lUserId are global and outlive a test, so they are reset before a new
        // document is made.
        doctest::resetGlobals();
        path = hvtest::makeDatabase(dir);
        {
            // The user exists already, so that log-on asks nothing.
            RawDb db(path);
            db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Client')"));
            // This user has a FullName and the next one has none, so the list has to show both
            // kinds of entry.
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, FullName, UserPrefId) VALUES "
                                   "('zed', 'Zed Zulu', last_insert_rowid())"));
            db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Client')"));
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('%1', "
                                   "last_insert_rowid())")
                        .arg(hvsys::networkUserName()));
        }
        // OpenDatabaseFile is called without a path, so the stored setting is what leads it to
        // this file.
        hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                                           path);
        doc = std::make_unique<CHoravantDoc>(&host);
        target = std::make_unique<CDocumentTarget>(doc.get());
        frame = new CMainFrame;
        // The host was given to the document before a frame existed; from here on it has a window
        // to act on.
        host.setFrame(frame);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the frame goes while the document still
        // exists, and the target before the document whose raw pointer it was given.
        delete frame;
        target.reset();
        doc.reset();
    }

    // Finds an action by command id among all descendants of the frame. It returns null when there
    // is none, so a test asserts that before using the result.
    QAction *action(int id)
    {
        for (QAction *a : frame->findChildren<QAction *>()) {
            if (CommandIdOf(a) == id)
                return a;
        }
        return nullptr;
    }
    // Closes the next modal window and remembers its class.
    void closeNextModal()
    {
        // Must be armed before the command that opens the dialog, because that call blocks. The
        // timer then fires inside the dialog's own event loop. If nothing modal is open after 100
        // ms, modalSeen stays as it was.
        QTimer::singleShot(100, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                modalSeen = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
    }

    hvtest::TempDir dir;
    std::unique_ptr<ProgramHome> home;
    QString path;
    FrameDocumentHost host;
    std::unique_ptr<CHoravantDoc> doc;
    std::unique_ptr<CDocumentTarget> target;
    CMainFrame *frame = nullptr;
    QString modalSeen;
};

} // namespace

TEST_F(MainFrameTest, WithoutADatabaseTheEmptyFormAndRepair)
{
    // The stored path is valid, but OpenDatabaseFile was not called, so the frame is still in its
    // state without a database.
    EXPECT_NE(qobject_cast<CEmptyForm *>(frame->CurrentView()), nullptr);
    frame->UpdateTitle();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Horavant - Professional Edition []"));
    frame->FillUserCombo();
    EXPECT_EQ(frame->UserCombo()->count(), 0);
    // Enabled states are brought up to date by this call, so it has to come before they are read.
    frame->UpdateAllCommandActions();
    ASSERT_NE(action(32813), nullptr);
    EXPECT_TRUE(action(32813)->isEnabled());
}

TEST_F(MainFrameTest, WithADatabaseTheViewTitleAndUserList)
{
    ASSERT_TRUE(doc->OpenDatabaseFile());
    ASSERT_TRUE(doc->LogOnUser());
    frame->ShowCurrentView();
    frame->FillUserCombo();
    frame->UpdateTitle();
    EXPECT_NE(qobject_cast<CBlankView *>(frame->CurrentView()), nullptr);
    EXPECT_EQ(frame->windowTitle(),
              QStringLiteral("Horavant - Professional Edition [%1]").arg(path));

    QComboBox *users = frame->UserCombo();
    // Four rows: "All Users", the two users from SetUp, and "Edit Users...". The data values 0 and
    // -1 set the outer two apart from real user ids.
    ASSERT_EQ(users->count(), 4);
    EXPECT_EQ(users->itemText(0), QStringLiteral("All Users"));
    EXPECT_EQ(users->itemData(0).toInt(), 0);
    EXPECT_EQ(users->itemText(3), QStringLiteral("Edit Users..."));
    EXPECT_EQ(users->itemData(3).toInt(), -1);
    // The logged-on user is selected: a name without a full name shows the log-on name.
    EXPECT_EQ(users->itemData(users->currentIndex()).toInt(), g_lUserId);
    EXPECT_EQ(users->currentText(), hvsys::networkUserName());
    // The order of the two users is left open, so both rows are searched for the full name.
    QStringList names = {users->itemText(1), users->itemText(2)};
    EXPECT_TRUE(names.contains(QStringLiteral("Zed Zulu")));

    frame->UpdateAllCommandActions();
    // The same action was enabled without a database; an open one must turn it off.
    EXPECT_FALSE(action(32813)->isEnabled());
}

TEST_F(MainFrameTest, RefreshRequeriesTheViewAndQuitClosesTheWindow)
{
    ASSERT_TRUE(doc->OpenDatabaseFile());
    ASSERT_TRUE(doc->LogOnUser());
    frame->ShowCurrentView();
    frame->show();
    auto *view = qobject_cast<CBlankView *>(frame->CurrentView());
    ASSERT_NE(view, nullptr);
    doc->Refresh();
    EXPECT_EQ(view->RequeryCount(), 0);   // queued: after the call has returned
    QCoreApplication::processEvents();
    EXPECT_EQ(view->RequeryCount(), 1);

    doc->SetVisible(false);
    // Unlike Refresh, SetVisible acts at once, so no events are processed in between.
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(doc->GetVisible());
    doc->SetVisible(true);
    EXPECT_TRUE(doc->GetVisible());

    doc->Quit();
    // Quit returns before the window closes, and the close is carried out by processEvents.
    // TearDown still deletes the frame, so closing must not destroy it.
    EXPECT_TRUE(frame->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(MainFrameTest, DocumentCommandsArriveThroughTheRoute)
{
    ASSERT_TRUE(doc->OpenDatabaseFile());
    ASSERT_TRUE(doc->LogOnUser());
    frame->ShowCurrentView();
    frame->show();

    closeNextModal();
    // Returns after the dialog has been closed, so modalSeen can be compared straight away.
    EXPECT_TRUE(frame->SendCommand(32883));
    EXPECT_EQ(modalSeen, QStringLiteral("CUsersDialog"));

    // Cleared so that a command opening no dialog leaves an empty name, not the one from the
    // previous command.
    modalSeen.clear();
    closeNextModal();
    EXPECT_TRUE(frame->SendCommand(32885));
    EXPECT_EQ(modalSeen, QStringLiteral("QFileDialog"));
    // Cancelled: the same database, the same user.
    EXPECT_TRUE(doc->m_db.IsOpen());
    EXPECT_EQ(doc->m_strDBPath, path);
}
