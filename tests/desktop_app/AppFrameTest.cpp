// The main window with the document in this process: the view for each state, the title, the
// user list, the Repair command's state, and commands reaching the document through the route.
#include "desktop_app/ProgramRun.h"

// CMainFrame needs the complete view type.
#include "ui/framework/View.h"

#include "desktop_core/DocTestSupport.h"
#include "resources/CommandIds.h"

#include "app/DocumentTarget.h"
#include "app/FrameDocumentHost.h"
#include "core/TestSeam.h"
#include "ui/frame/EmptyForm.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/SelectionTree.h"
#include "ui/framework/CommandActions.h"

#include "hvsys/System.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>

#include <algorithm>

using apptest::ProgramHome;
using doctest::RawDb;

namespace {

// Builds the document, its command target and the main window inside the test process and drives
// them by direct calls. SetUp creates a database with two users and stores its path but does not
// open it, so a test chooses its state: either it stays without a database, or it calls
// OpenDatabaseFile, then LogOnUser, then FillTree to get the matching view. The trace sink gathers
// the program's trace lines, from which requeries are counted. Work that the document queues
// happens when the test processes events.
class AppFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ensureApplication();
        home = std::make_unique<ProgramHome>(dir.path());
        doctest::resetGlobals();
        path = hvtest::makeDatabase(dir);
        {
            // The user exists already, so that log-on asks nothing.
            RawDb db(path);
            // last_insert_rowid() links a user to the preference row inserted just before it.
            // Inserting the user changes that value, so the second user needs a preference row of
            // its own first. One user has a full name and the other has none, which gives the user
            // list both cases to show.
            db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Client')"));
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, FullName, UserPrefId) VALUES "
                                   "('zed', 'Zed Zulu', last_insert_rowid())"));
            db.exec(QStringLiteral("INSERT INTO tblUserPref (AliasClient) VALUES ('Client')"));
            db.exec(QStringLiteral("INSERT INTO tblUser (UserName, UserPrefId) VALUES ('%1', "
                                   "last_insert_rowid())")
                        .arg(hvsys::networkUserName()));
        }
        hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                                           path);
        doc = std::make_unique<CHoravantDoc>(&host);
        target = std::make_unique<CDocumentTarget>(doc.get());
        frame = new CMainFrame(doc.get());
        // Window and document need each other: the document is made with a host that has no frame
        // yet, the frame is made with the document, and the host learns of the frame last.
        host.setFrame(frame);
        m_previousSink = TestSeam::SetTraceSink([this](const QString &line) { traces << line; });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so the previous one is put back before anything it uses
        // goes away.
        TestSeam::SetTraceSink(std::move(m_previousSink));
        // The frame was given the document's pointer, so it goes first, followed by the target and
        // then the document.
        delete frame;
        target.reset();
        doc.reset();
    }

    QAction *action(int id) { return frame->FindCommandAction(id); }
    int requeries() const
    {
        // Matches the start of the line, so whatever follows the word does not matter.
        return int(std::count_if(traces.begin(), traces.end(), [](const QString &t) {
            return t.startsWith(QLatin1String("requery"));
        }));
    }
    // Closes the next modal window and remembers its class.
    void closeNextModal()
    {
        // Has to be called before the command that opens the dialog: the modal dialog runs its own
        // event loop, and the timer fires inside it. If no modal window is open after 100 ms,
        // nothing is closed and modalSeen keeps its value.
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
    QStringList traces;
    TestSeam::TraceSink m_previousSink;
};

} // namespace

TEST_F(AppFrameTest, WithoutADatabaseTheEmptyFormAndRepair)
{
    // The stored path alone changes nothing; as no database was opened, the tree chooses the empty
    // form.
    frame->GetSelectionTree()->FillTree();
    EXPECT_NE(qobject_cast<CEmptyForm *>(frame->GetRightView()), nullptr);
    frame->UpdateTitle();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Horavant - Professional Edition []"));
    frame->FillUserCombo();
    EXPECT_EQ(frame->GetUserCombo()->count(), 0);
    // Brings the enabled states up to date before they are read. Repair is available without an
    // open database and, as the next test shows, disabled with one.
    frame->UpdateAllCommandActions();
    ASSERT_NE(action(ID_TOOLS_REPAIR_DATABASE), nullptr);
    EXPECT_TRUE(action(ID_TOOLS_REPAIR_DATABASE)->isEnabled());
}

TEST_F(AppFrameTest, WithADatabaseTheViewTitleAndUserList)
{
    ASSERT_TRUE(doc->OpenDatabaseFile());
    ASSERT_TRUE(doc->LogOnUser());
    frame->GetSelectionTree()->FillTree();
    frame->FillUserCombo();
    frame->UpdateTitle();
    EXPECT_EQ(frame->windowTitle(),
              QStringLiteral("Horavant - Professional Edition [%1]").arg(path));

    QComboBox *users = frame->GetUserCombo();
    // Two fixed entries surround the two users: "All Users" with data 0 at index 0, the users with
    // their ids at 1 and 2, and "Edit Users..." with data -1 at 3.
    ASSERT_EQ(users->count(), 4);
    EXPECT_EQ(users->itemText(0), QStringLiteral("All Users"));
    EXPECT_EQ(users->itemData(0).toInt(), 0);
    EXPECT_EQ(users->itemText(3), QStringLiteral("Edit Users..."));
    EXPECT_EQ(users->itemData(3).toInt(), -1);
    // The logged-on user is selected: a name without a full name shows the log-on name.
    EXPECT_EQ(users->itemData(users->currentIndex()).toInt(), g_lUserId);
    EXPECT_EQ(users->currentText(), hvsys::networkUserName());
    // The order of the two users is left open, so the name is looked for in both places.
    QStringList names = {users->itemText(1), users->itemText(2)};
    EXPECT_TRUE(names.contains(QStringLiteral("Zed Zulu")));

    frame->UpdateAllCommandActions();
    EXPECT_FALSE(action(ID_TOOLS_REPAIR_DATABASE)->isEnabled());
}

TEST_F(AppFrameTest, RefreshRequeriesTheViewAndQuitClosesTheWindow)
{
    ASSERT_TRUE(doc->OpenDatabaseFile());
    ASSERT_TRUE(doc->LogOnUser());
    frame->GetSelectionTree()->FillTree();
    frame->show();
    // Lets the work caused by show() finish, so that a late requery is not mistaken for the one
    // from Refresh.
    QCoreApplication::processEvents();
    const int before = requeries();
    doc->Refresh();
    EXPECT_EQ(requeries(), before); // queued: after the call has returned
    QCoreApplication::processEvents();
    EXPECT_EQ(requeries(), before + 1);

    // Unlike Refresh and Quit, SetVisible takes effect before it returns. The window is shown
    // again so that the Quit check starts from a visible one.
    doc->SetVisible(false);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(doc->GetVisible());
    doc->SetVisible(true);
    EXPECT_TRUE(doc->GetVisible());

    doc->Quit();
    // Quit is queued too: its caller gets an answer while the window still stands, and the close
    // comes with the next events.
    EXPECT_TRUE(frame->isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(AppFrameTest, DocumentCommandsArriveThroughTheRoute)
{
    ASSERT_TRUE(doc->OpenDatabaseFile());
    ASSERT_TRUE(doc->LogOnUser());
    frame->GetSelectionTree()->FillTree();
    frame->show();

    // Set up first, because SendCommand does not return until the dialog is closed.
    closeNextModal();
    EXPECT_TRUE(frame->SendCommand(ID_FILE_CONFIGURE_USERS));
    EXPECT_EQ(modalSeen, QStringLiteral("CUsersDialog"));

    // Cleared so that the name from the first dialog cannot stand in for the second.
    modalSeen.clear();
    closeNextModal();
    EXPECT_TRUE(frame->SendCommand(ID_FILE_CONFIGURE_DATABASE_PATH));
    EXPECT_EQ(modalSeen, QStringLiteral("QFileDialog"));
    // Cancelled: the same database, the same user.
    EXPECT_TRUE(doc->m_db.IsOpen());
    EXPECT_EQ(doc->m_strDBPath, path);
}
