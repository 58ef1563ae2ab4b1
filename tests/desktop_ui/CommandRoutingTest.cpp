/*
 * The tests here send, post and update commands against a small tree of targets and check which
 * handler ran. The fixture builds an application target, a document target and a frame with an
 * active view; their handlers write to one shared log, which the tests compare as a whole. Later
 * cases cover menu actions, idle updates, posted commands, the frame's tracking of the focus, and
 * exceptions that end in a message box. The log has to outlive the targets, and the frame has to
 * go before the document and application targets it routes to.
 */
#include "desktop_ui/uitest/MessageBoxCapture.h"
#include "support/QtPrinters.h"
#include "ui/framework/ActionCmdUI.h"
#include "ui/framework/CmdTarget.h"
#include "ui/framework/CmdUI.h"
#include "ui/framework/CommandActions.h"
#include "ui/framework/FrameWnd.h"
#include "ui/framework/IdleCmdUpdater.h"
#include "ui/framework/View.h"
#include "ui/framework/WinApp.h"

#include "hvdb/DaoException.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// A target whose handlers record into a shared log as "<name>:<id>".
class Recorder
{
public:
    // Entries stand in call order. Tests compare the whole vector, so a handler that runs twice,
    // or a second target that also runs, fails just as a missing call does.
    std::vector<QString> log;
    // The returned closure keeps a pointer to this recorder, so the recorder must outlive the
    // target it is registered with. The id is fixed at registration: record("doc", 10) appends
    // "doc:10" whatever was sent.
    std::function<void()> record(const QString &who, int id)
    {
        return [this, who, id] { log.push_back(who + u':' + QString::number(id)); };
    }
};

class TestDoc : public CCmdTarget
{
public:
    explicit TestDoc(Recorder &r)
    {
        OnCommand(10, r.record(QStringLiteral("doc"), 10));
        OnCommand(20, r.record(QStringLiteral("doc"), 20));
        // Command 20 has a handler and is still disabled, which separates "disabled by its update
        // handler" from "disabled because nothing handles it".
        OnUpdateCommandUI(20, [](CCmdUI *ui) { ui->Enable(false); });
    }
};

class TestView : public CView
{
public:
    explicit TestView(Recorder &r)
    {
        OnCommand(10, r.record(QStringLiteral("view"), 10));
        // A range handler receives the actual id, so one registration can log different entries:
        // 42 gives "view:42". Both ends of the range are given in the call.
        OnCommandRange(40, 45,
                       [&r](int id) { r.log.push_back(QStringLiteral("view:%1").arg(id)); });
        OnUpdateCommandUI(41, [](CCmdUI *ui) { ui->SetCheck(1); });
        // Registered for code 1 only and not as a command, so that sending 184 with and without
        // the code gives different results.
        OnNotify(184, 1, r.record(QStringLiteral("view-notify"), 184));
        auto *layout = new QVBoxLayout(this);
        m_edit = new QLineEdit(this);
        layout->addWidget(m_edit);
    }
    QLineEdit *m_edit;
};

class TestFrame : public CFrameWnd
{
public:
    explicit TestFrame(Recorder &r)
    {
        OnCommand(10, r.record(QStringLiteral("frame"), 10));
        OnCommand(30, r.record(QStringLiteral("frame"), 30));
        OnCommand(119, r.record(QStringLiteral("frame"), 119));
        OnCommand(122, r.record(QStringLiteral("frame"), 122));
        OnCommand(123, r.record(QStringLiteral("frame"), 123));
        // Sets the text and leaves the enabled state alone, so that state has to come from the
        // update step itself.
        OnUpdateCommandUI(30, [](CCmdUI *ui) { ui->SetText(QStringLiteral("Renamed")); });
    }
};

class AppCommands : public CCmdTarget
{
public:
    explicit AppCommands(Recorder &r) { OnCommand(57664, r.record(QStringLiteral("app"), 57664)); }
};

class CommandRouting : public ::testing::Test
{
protected:
    // The application and document targets are registered globally before the frame and view
    // exist. The frame takes ownership of the view through setCentralWidget; making it the active
    // view is a separate step, and that one puts it on the command route.
    void SetUp() override
    {
        m_previousApp = AfxGetAppTarget();
        m_app = std::make_unique<AppCommands>(m_rec);
        AfxSetAppTarget(m_app.get());
        m_doc = std::make_unique<TestDoc>(m_rec);
        AfxSetDocumentTarget(m_doc.get());
        m_frame = std::make_unique<TestFrame>(m_rec);
        m_view = new TestView(m_rec);
        m_frame->setCentralWidget(m_view);
        m_frame->SetActiveView(m_view);
    }
    // The frame goes first and takes the view with it, while the targets they route to still
    // exist. The global pointers are then reset before the fixture's members are destroyed, so
    // neither is left pointing at a dead object.
    void TearDown() override
    {
        m_frame.reset();
        AfxSetDocumentTarget(nullptr);
        AfxSetAppTarget(m_previousApp);
    }

    // Runs the update step for a command and reports the element's state.
    CCmdUI update(int id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(m_frame.get(), true);
        return ui;
    }

    // Declared before the targets, hence destroyed after them; their handlers hold pointers and
    // references to it.
    Recorder m_rec;
    CCmdTarget *m_previousApp = nullptr;
    std::unique_ptr<AppCommands> m_app;
    std::unique_ptr<TestDoc> m_doc;
    std::unique_ptr<TestFrame> m_frame;
    // Owned by the frame. A test that deletes the view itself must also clear this pointer.
    TestView *m_view = nullptr;
};

TEST_F(CommandRouting, FirstHandlerOnTheRouteViewDocumentFrameApplicationWins)
{
    struct Case {
        int id;
        const char *expected; // the handler that ran, or "" for none
    };
    // Id 10 is registered with view, document and frame, so it proves the order; 20, 30 and 57664
    // each have one owner further along the route.
    const Case cases[] = {
        {10, "view:10"},  // view before document and frame
        {20, "doc:20"},   // the view's document
        {30, "frame:30"}, // the frame's own table
        {57664, "app:57664"},
        {42, "view:42"}, // a range entry
        {999, ""},
    };
    for (const Case &c : cases) {
        m_rec.log.clear();
        const bool handled = m_frame->SendCommand(c.id);
        // An empty expected string starts with '\0', so for 999 the comparison demands that
        // SendCommand return false.
        EXPECT_EQ(handled, *c.expected != '\0') << c.id;
        if (*c.expected)
            EXPECT_EQ(m_rec.log, std::vector<QString>{QString::fromLatin1(c.expected)}) << c.id;
        else
            EXPECT_TRUE(m_rec.log.empty()) << c.id;
    }
}

TEST_F(CommandRouting, WithoutActiveViewTheFrameAndApplicationStillHandle)
{
    m_frame->SetActiveView(nullptr);
    EXPECT_TRUE(m_frame->SendCommand(10));
    EXPECT_FALSE(m_frame->SendCommand(20)); // the document is reached through the view only
    EXPECT_EQ(m_rec.log, std::vector<QString>{QStringLiteral("frame:10")});
}

TEST_F(CommandRouting, ControlNotificationsAreNotPassedToTheApplication)
{
    EXPECT_TRUE(m_frame->SendCommand(184, 1));
    EXPECT_EQ(m_rec.log, std::vector<QString>{QStringLiteral("view-notify:184")});
    // The same id as a command has no handler.
    EXPECT_FALSE(m_frame->SendCommand(184));
}

TEST_F(CommandRouting, UpdateStepDisablesCommandsNothingHandles)
{
    struct Case {
        int id;
        bool enabled;
        int check;
        const char *text;
    };
    const Case cases[] = {
        {10, true, 0, ""},        // handled, no update handler: enabled
        {20, false, 0, ""},       // the update handler disables a handled command
        {30, true, 0, "Renamed"}, // text set, enabled because handled
        {41, true, 1, ""},        // check set, enabled because handled
        {57664, true, 0, ""},     // application
        {999, false, 0, ""},      // nobody: disabled
    };
    for (const Case &c : cases) {
        const CCmdUI ui = update(c.id);
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
        EXPECT_EQ(ui.m_nCheck, c.check) << c.id;
        EXPECT_EQ(ui.m_strText, QString::fromLatin1(c.text)) << c.id;
    }
    // Enabling is decided by whether a handler exists, and finding that out must not call it.
    EXPECT_TRUE(m_rec.log.empty()) << "the update step must not run command handlers";
}

TEST_F(CommandRouting, ActionsCarryTheirIdAndFollowTheUpdateStep)
{
    QMenu menu;
    QAction *handled = CreateCommandAction(30, QStringLiteral("Thirty"), &menu);
    QAction *orphan = CreateCommandAction(999, QStringLiteral("Nobody"), &menu);
    QAction *checked = CreateCommandAction(41, QStringLiteral("Checked"), &menu);
    menu.addAction(handled);
    menu.addSeparator();
    menu.addAction(orphan);
    menu.addAction(checked);
    // The loop also passes the separator, an action that was not made by CreateCommandAction.
    for (QAction *a : menu.actions())
        ConnectCommandAction(a, m_frame.get());
    EXPECT_EQ(CommandIdOf(handled), 30);
    EXPECT_EQ(CommandIdOf(nullptr), 0);

    UpdateMenuOnShow(&menu, m_frame.get());
    // Emitting the signal by hand runs the update without opening a popup.
    emit menu.aboutToShow();
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_EQ(handled->text(), QStringLiteral("Renamed"));
    EXPECT_FALSE(orphan->isEnabled());
    EXPECT_TRUE(checked->isChecked());

    handled->trigger();
    EXPECT_EQ(m_rec.log, std::vector<QString>{QStringLiteral("frame:30")});
}

TEST_F(CommandRouting, IdleUpdaterRunsTheUpdateWhenTheLoopWaits)
{
    QAction *orphan = CreateCommandAction(999, QStringLiteral("Nobody"), m_frame.get());
    CIdleCmdUpdater updater(m_frame.get(), m_frame.get(), 0);
    updater.Watch(orphan);
    // The action starts out enabled, so finding it disabled later can only be the updater's work.
    ASSERT_TRUE(orphan->isEnabled());
    // A real loop that waits (processEvents alone never blocks).
    QEventLoop loop;
    // Ends the loop after 30 ms; until then the loop has time to run dry and wait.
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(orphan->isEnabled());
}

TEST_F(CommandRouting, PostedCommandsArriveLaterInOrder)
{
    // The ids are posted out of numeric order, so sorted delivery would fail too.
    m_frame->PostCommand(122);
    m_frame->PostCommand(123);
    m_frame->PostCommand(119);
    EXPECT_TRUE(m_rec.log.empty()) << "posting must not run the handler at once";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_rec.log,
              (std::vector<QString>{QStringLiteral("frame:122"), QStringLiteral("frame:123"),
                                    QStringLiteral("frame:119")}));
}

TEST_F(CommandRouting, CommandPostedToADestroyedViewIsDropped)
{
    // The frame also handles 10, so the empty log shows that the pending command was neither run
    // by the view nor passed on to the frame.
    m_view->PostCommand(10);
    m_frame->SetActiveView(nullptr);
    delete m_view;
    m_view = nullptr;
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_rec.log.empty());
}

TEST_F(CommandRouting, FocusMakesAViewActive)
{
    m_frame->SetActiveView(nullptr);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    m_view->m_edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
}

// Whether anything listens to the application's focus changes (QObject keeps this protected).
struct SignalPeek : QObject {
    static bool focusListened()
    {
        // Naming the protected member through the derived class is what the access rules allow;
        // the resulting pointer is of a QObject member and can therefore be applied to qApp.
        const auto isConnected = &SignalPeek::isSignalConnected;
        return (qApp->*isConnected)(QMetaMethod::fromSignal(&QApplication::focusChanged));
    }
};

// A child of the frame that, while the frame's own destructor deletes it, looks whether anything
// still listens to focus changes and announces one, as a focused child going away does.
class FocusProbe : public QWidget
{
public:
    FocusProbe(QWidget *parent, bool *listened) : QWidget(parent), m_listened(listened) {}
    ~FocusProbe() override
    {
        *m_listened = SignalPeek::focusListened();
        emit qApp->focusChanged(this, nullptr);
    }

private:
    // Written during destruction, so the flag must outlive the frame that owns the probe.
    bool *m_listened;
};

TEST_F(CommandRouting, AFrameBeingDestroyedNoLongerFollowsTheFocus)
{
    // The fixture's view dies with this frame, so the test works with a view of its own from here
    // on.
    m_frame.reset();
    ASSERT_FALSE(SignalPeek::focusListened()) << "something else listens";
    m_frame = std::make_unique<TestFrame>(m_rec);
    EXPECT_TRUE(SignalPeek::focusListened());
    auto *view = new TestView(m_rec);
    m_frame->setCentralWidget(view);
    // Starts as true, so only the probe's destructor can produce the false expected at the end.
    bool listened = true;
    new FocusProbe(m_frame.get(), &listened);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    view->m_edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_frame->GetActiveView(), view);
    // Destroyed while it has the focus.
    m_frame.reset();
    EXPECT_FALSE(listened);
}

TEST(CommandExceptions, EngineErrorInAHandlerIsShownNotThrown)
{
    class Failing : public CCmdTarget
    {
    public:
        Failing()
        {
            OnCommand(
                1, [] { throw hvdb::CDaoException(3021, QStringLiteral("No current record.")); });
        }
    } target;
    CMessageBoxCapture capture;
    // A handler that throws still counts as having handled the command.
    EXPECT_TRUE(target.SendCommand(1));
    ASSERT_EQ(capture.count(), 1u);
    EXPECT_EQ(capture.lastText(), QStringLiteral("No current record."));

    // The same through a posted command and the event loop.
    target.PostCommand(1);
    QCoreApplication::processEvents();
    // The capture counts on from the first box, hence two.
    EXPECT_EQ(capture.count(), 2u);
}

TEST(CommandExceptions, ExceptionFromAnEventHandlerReachesTheApplicationCatch)
{
    CMessageBoxCapture capture;
    QObject receiver;
    QObject::connect(
        &receiver, &QObject::objectNameChanged, &receiver,
        [] { throw hvdb::CDaoException(3078, QStringLiteral("no such table")); },
        Qt::QueuedConnection);
    // The name changes from empty to "x", which emits the signal. The queued connection delays the
    // throw until processEvents; a direct one would throw out of this call instead.
    receiver.setObjectName(QStringLiteral("x"));
    QCoreApplication::processEvents();
    ASSERT_EQ(capture.count(), 1u);
    EXPECT_EQ(capture.lastText(), QStringLiteral("no such table"));
}

} // namespace
