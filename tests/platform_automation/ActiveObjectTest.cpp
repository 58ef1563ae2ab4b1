/*
 * Tests publishing an object under a ProgID on the session bus, finding it from another process,
 * and having the bus start a program on demand. The bus tests share a private dbus-daemon, started
 * on first use. For a second process the program runs itself again with a filter that selects one
 * ActiveObjectChild test, steered by environment variables; parent and child then synchronise
 * through lines the child prints. Those child tests skip themselves in an ordinary run.
 */
#include "FreshRegistry.h"
#include "TestSupport.h"

#include "hvauto/ActiveObject.h"
#include "hvauto/ClassRegistry.h"
#include "hvauto/DispatchException.h"
#include "hvauto/DispatchTable.h"
#include "hvauto/PluginApi.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>

using namespace hvauto;

namespace {

// The running object the tests publish: a few members of each kind.
class TestApplication : public DispatchTable, public std::enable_shared_from_this<TestApplication>
{
public:
    // The tests call members by these numbers: 1 and 5 to read or write, 2 for an object result, 7
    // for a failure, 8 to end the process.
    explicit TestApplication(const QString &name)
    {
        addProperty(
            1, "Interactive", [this] { return QVariant(m_interactive); },
            [this](const QVariant &v) { m_interactive = v.toBool(); });
        // shared_from_this() needs an owning shared_ptr, so instances must come from make_shared.
        // It is called when the property is read, not in the constructor, where no owner exists
        // yet.
        addProperty(2, "Application",
                    [this] { return QVariant::fromValue(DispatchPtr(shared_from_this())); });
        // Given no setter, which is what makes a put on this property fail in the tests.
        addProperty(5, "Name", [name] { return QVariant(name); });
        addMethod(7, "Fail", 0, [](const QVariantList &) -> QVariant {
            throw DispatchException("Nothing to refresh", 7, "HvTest");
        });
        addMethod(8, "Quit", 0, [](const QVariantList &) {
            // After the reply has gone out, as a posted close does.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return QVariant();
        });
    }

private:
    bool m_interactive = false;
};

QCoreApplication *application()
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does;
    // hence static storage.
    static int argc = 1;
    static char name[] = "test_platform_automation";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? QCoreApplication::instance()
                                                                : new QCoreApplication(argc, argv);
    return app;
}

QString selfPath()
{
    // The link names the running executable itself, so a child can be started whatever the working
    // directory or argv[0] was.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

// A private session bus for this test program, found through DBUS_SESSION_BUS_ADDRESS before
// the first connection is made.
class PrivateBus
{
public:
    static bool start()
    {
        // The initialiser runs once per process and its result is kept: later tests reuse the same
        // daemon, and after a failure they all skip without trying again.
        static bool started = [] {
            const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
            if (daemon.isEmpty())
                return false;
            const QString address = "unix:path=" + QDir::homePath() + "/bus-socket";
            // Services started by the bus inherit its environment, this address included.
            qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
            auto *p = new QProcess;
            // The bus ends with this program, even when it dies.
            p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
            p->start(daemon,
                     {"--session", "--nofork", "--nopidfile", "--address=" + address,
                      "--print-address"});
            // The daemon prints its address once it is set up, so output to read means that
            // clients can connect. Waiting for the process start alone would leave a race.
            if (!p->waitForStarted(5000) || !p->waitForReadyRead(5000))
                return false;
            process() = p;
            // The normal way out: ask the daemon to end and give it up to two seconds. The death
            // signal above covers exits that bypass this handler.
            std::atexit([] {
                if (QProcess *d = process()) {
                    d->terminate();
                    d->waitForFinished(2000);
                }
            });
            application();
            return ActiveObject::available();
        }();
        return started;
    }
    static QProcess *&process()
    {
        // Null until the daemon has proved to be running, so the exit handler has a pointer it can
        // test.
        static QProcess *p = nullptr;
        return p;
    }
};

// Runs this test program again with one child test selected.
QProcess *startChild(const QString &test, const QProcessEnvironment &env)
{
    auto *p = new QProcess;
    p->setProcessEnvironment(env);
    // Standard error joins standard output, so that a failing child's messages appear in the text
    // waitForLine reports.
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(selfPath(), {"--gtest_filter=ActiveObjectChild." + test});
    return p;
}

bool waitForLine(QProcess *p, const QByteArray &line, int ms = 10000)
{
    QByteArray seen;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        // A quiet spell of 200 ms is not the end; the loop gives up early only when the child has
        // also stopped running.
        if (!p->waitForReadyRead(200) && p->state() == QProcess::NotRunning)
            break;
        seen += p->readAll();
        // The whole line must match, since the child also prints its test framework's output:
        // "...Serve\nready\n" matches "ready", while "already\n" does not. startsWith covers a
        // line that comes first, with no newline before it.
        if (seen.contains("\n" + line + "\n") || seen.startsWith(line + "\n"))
            return true;
    }
    // Records the failure with what the child did say; the caller's ASSERT_TRUE then ends the
    // test.
    ADD_FAILURE() << "child said: " << seen.toStdString();
    return false;
}

// Keeps the event loop turning while a reply from another process is awaited.
void pumpEvents(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

class ActiveObjectTest : public FreshRegistry
{
protected:
    void SetUp() override
    {
        FreshRegistry::SetUp();
        // A skip in SetUp also keeps the test body from running, so bodies may rely on a working
        // bus.
        if (!PrivateBus::start())
            GTEST_SKIP() << "dbus-daemon is not available";
    }
};

TEST(ActiveObjectNames, DerivedFromTheProgId)
{
    EXPECT_EQ(ActiveObject::serviceName("Horavant.Application"), "org.pemrik.Horavant.Application");
    EXPECT_EQ(ActiveObject::objectPath("Horavant.Application"), "/Horavant/Application");
    EXPECT_EQ(ActiveObject::serviceName("HoravantXL1.HoravsumXL1"),
              "org.pemrik.HoravantXL1.HoravsumXL1");
    // A space becomes an underscore, and a part that starts with a digit gets one in front, as bus
    // names do not allow a leading digit. The hyphen is allowed there and stays.
    EXPECT_EQ(ActiveObject::serviceName("My App.1st-Class"), "org.pemrik.My_App._1st-Class");
    // Object paths have the opposite rules: a leading digit is allowed, a hyphen is not, so
    // "1st-Class" becomes "1st_Class".
    EXPECT_EQ(ActiveObject::objectPath("My App.1st-Class"), "/My_App/1st_Class");
}

TEST_F(ActiveObjectTest, PublishedInOneProgramFoundFromAnother)
{
    QProcess *child = startChild("Serve", [] {
        // Read after SetUp has started the bus, so the copy includes the private bus address and
        // the child connects to the same daemon.
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HV_AUTOMATION_SERVE", "HvTest.Running");
        return env;
    }());
    ASSERT_TRUE(waitForLine(child, "ready"));

    DispatchPtr running = ActiveObject::getActiveObject("HvTest.Running");
    ASSERT_TRUE(running);
    EXPECT_EQ(running->invoke(5, PropertyGet, {}).toString(), "HvTest.Running");
    // Lower case on purpose: the member was added as "Name", so the lookup must ignore case across
    // the bus too.
    EXPECT_EQ(running->idOfName("name"), 5);
    running->invoke(1, PropertyPut, {true});
    EXPECT_EQ(running->invoke(1, PropertyGet, {}), QVariant(true));
    // The object's own failure, with its number and source; and a read-only property.
    try {
        running->invoke(7, Method, {});
        ADD_FAILURE() << "no exception";
    } catch (const DispatchException &e) {
        EXPECT_EQ(e.description(), "Nothing to refresh");
        EXPECT_EQ(e.code(), 7);
        EXPECT_EQ(e.source(), "HvTest");
        // Both sides are cast so that the comparison is of bit patterns, whatever the signedness
        // of the two types.
        EXPECT_EQ(quint32(e.status()), quint32(HV_DISP_E_EXCEPTION));
    }
    try {
        running->invoke(5, PropertyPut, {QStringLiteral("x")});
        ADD_FAILURE() << "no exception";
    } catch (const DispatchException &e) {
        EXPECT_EQ(e.description(), "Set not supported.");
    }
    // An object result (Application) comes back as a usable object.
    const DispatchPtr app = running->invoke(2, PropertyGet, {}).value<DispatchPtr>();
    // Reading the name through the returned object shows that it can be called in its own right
    // and is not just a non-null pointer.
    ASSERT_TRUE(app);
    EXPECT_EQ(app->invoke(5, PropertyGet, {}).toString(), "HvTest.Running");

    // The child only queues its quit, so the reply still arrives and this call does not throw.
    running->invoke(8, Method, {}); // Quit
    EXPECT_TRUE(child->waitForFinished(10000));
    EXPECT_EQ(child->exitCode(), 0);
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Running"));
    // The pointer obtained earlier outlives the process it refers to; using it must throw rather
    // than give an empty value.
    EXPECT_THROW(running->invoke(5, PropertyGet, {}), DispatchException);
    delete child;
}

// Two children publish the same ProgID and differ only in the Name they report, which tells the
// test whose object answers.
TEST_F(ActiveObjectTest, AProgramThatHoldsTheNameKeepsItAndTheNextWaitsInItsQueue)
{
    const auto serve = [](const QString &name) {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HV_AUTOMATION_SERVE", "HvTest.Queue");
        env.insert("HV_AUTOMATION_NAME", name);
        return startChild("Serve", env);
    };
    QProcess *first = serve("first");
    // The second child starts only after the first holds the name; started together, either could
    // win.
    ASSERT_TRUE(waitForLine(first, "ready"));
    QProcess *second = serve("second");
    ASSERT_TRUE(waitForLine(second, "queued"));
    // Looks the object up afresh on each call, so it follows a change of owner. While nobody holds
    // the name it gives an empty string, which the polling below simply passes over.
    const auto name = [] {
        const DispatchPtr running = ActiveObject::getActiveObject("HvTest.Queue");
        return running ? running->invoke(5, PropertyGet, {}).toString() : QString();
    };
    EXPECT_EQ(name(), "first");

    // The first ends: the second has the name, without being started anew.
    ActiveObject::getActiveObject("HvTest.Queue")->invoke(8, Method, {}); // Quit
    EXPECT_TRUE(first->waitForFinished(10000));
    QElapsedTimer t;
    t.start();
    // The name changes hands through the bus, not at the instant the first process ends, so the
    // test polls for up to five seconds.
    while (name() != "second" && t.elapsed() < 5000)
        pumpEvents(20);
    EXPECT_EQ(name(), "second");
    ActiveObject::getActiveObject("HvTest.Queue")->invoke(8, Method, {});
    EXPECT_TRUE(second->waitForFinished(10000));
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Queue"));
    delete first;
    delete second;
}

TEST_F(ActiveObjectTest, RegisterAndRevokeInThisProgram)
{
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Local"));
    const quint32 first = ActiveObject::registerActiveObject(
        "HvTest.Local", std::make_shared<TestApplication>("one"));
    // Zero is the result of a failed registration, so a valid cookie is never 0.
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(ActiveObject::getActiveObject("HvTest.Local"));
    EXPECT_EQ(ActiveObject::getActiveObject("HvTest.Local")->invoke(5, PropertyGet, {}).toString(),
              "one");

    // A second registration takes over; withdrawing the first then changes nothing.
    const quint32 second = ActiveObject::registerActiveObject(
        "HvTest.Local", std::make_shared<TestApplication>("two"));
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    ActiveObject::revokeActiveObject(first);
    ASSERT_TRUE(ActiveObject::getActiveObject("HvTest.Local"));
    EXPECT_EQ(ActiveObject::getActiveObject("HvTest.Local")->invoke(5, PropertyGet, {}).toString(),
              "two");

    ActiveObject::revokeActiveObject(second);
    // The first object does not come back, because its registration was withdrawn before this one.
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Local"));
    ActiveObject::revokeActiveObject(second); // twice: ignored
    // A cookie that was not handed out here is ignored just like one already revoked.
    ActiveObject::revokeActiveObject(12345);
}

TEST_F(ActiveObjectTest, CarrierExportsItsOwnAdaptorsBeside)
{
    // Declared in the test body, so it is still alive when the registration is revoked at the end.
    QObject carrier;
    const quint32 cookie = ActiveObject::registerActiveObject(
        "HvTest.Carried", std::make_shared<TestApplication>("carried"), &carrier);
    ASSERT_NE(cookie, 0u);
    // The dispatch interface is reachable through the bus at the derived path.
    QDBusMessage call = QDBusMessage::createMethodCall(
        ActiveObject::serviceName("HvTest.Carried"), ActiveObject::objectPath("HvTest.Carried"),
        ActiveObject::kDispatchInterface, "GetIDOfName");
    call << QStringLiteral("Quit");
    // The called object lives in this same program, so events must go on being processed while the
    // reply is awaited.
    const QDBusMessage reply = ActiveObject::connection().call(call, QDBus::BlockWithGui);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    // The id is the second reply argument. With a shorter reply value(1) is an invalid QVariant,
    // which converts to 0 and fails the check instead of reading out of range.
    EXPECT_EQ(reply.arguments().value(1).toInt(), 8);
    ActiveObject::revokeActiveObject(cookie);
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Carried"));
}

TEST_F(ActiveObjectTest, ServiceFileLetsTheBusStartTheProgram)
{
    // A program started by the bus gets no environment from this test, so /usr/bin/env sets the
    // variable on the command line; without it Serve would skip itself and publish nothing.
    const QString file =
        ActiveObject::writeServiceFile("HvTest.Activated", "/usr/bin/env",
                                       {"HV_AUTOMATION_SERVE=HvTest.Activated", selfPath(),
                                        "--gtest_filter=ActiveObjectChild.Serve"});
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(file,
              QDir::homePath()
                  + "/.local/share/dbus-1/services/"
                    "org.pemrik.HvTest.Activated.service");
    const QString text = QString::fromUtf8(hvtest::fileBytes(file));
    EXPECT_TRUE(
        text.startsWith("[D-BUS Service]\nName=org.pemrik.HvTest.Activated\nExec=/usr/bin/env "))
        << text.toStdString();

    // The bus reads the new file; the class is registered as served by a program.
    ActiveObject::connection().call(
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "ReloadConfig"),
        QDBus::BlockWithGui);
    // Unlike the service file's command, this one does not set HV_AUTOMATION_SERVE.
    ASSERT_TRUE(ClassRegistry::registerClass({"{6D1C0E10-0000-4000-8000-00000000A001}",
                                              "HvTest.Activated",
                                              "activated",
                                              {},
                                              selfPath() + " /Automation"}));
    // Looking for a running object must not start one: it stays empty although the bus could now
    // activate the service. Only createObject below does that.
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Activated")); // nothing runs yet

    QString error;
    DispatchPtr created = ClassRegistry::createObject("HvTest.Activated", &error);
    ASSERT_TRUE(created) << error.toStdString();
    EXPECT_EQ(created->invoke(5, PropertyGet, {}).toString(), "HvTest.Activated");
    // The started program has published its object, so the plain lookup now succeeds too.
    EXPECT_TRUE(ActiveObject::getActiveObject("HvTest.Activated"));
    created->invoke(8, Method, {});
    // The bus started that program, so there is no QProcess to wait on; this just gives the quit a
    // moment to take effect.
    pumpEvents(100);
}

TEST_F(ActiveObjectTest, ShellQuotingInTheServiceFile)
{
    const QString file = ActiveObject::writeServiceFile("HvTest.Quoted", "/opt/My Apps/horavant",
                                                        {"/Automation", "it's"});
    // Only arguments that need it are quoted: the path for its space, "it's" for its apostrophe,
    // while /Automation stays bare. Within single quotes an apostrophe is written by closing the
    // quotes, adding \' and opening them again, giving 'it'\''s'.
    EXPECT_TRUE(
        hvtest::fileBytes(file).endsWith("Exec='/opt/My Apps/horavant' /Automation 'it'\\''s'\n"));
}

// A child process is needed because the bus address must be in place before the first connection,
// and this process may already be connected. The plain TEST needs no daemon.
TEST(ActiveObjectWithoutBus, NotAvailableSilently)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/hv-no-bus");
    env.remove("DISPLAY");
    env.insert("HV_AUTOMATION_NOBUS", "1");
    QProcess *child = startChild("NoBus", env);
    ASSERT_TRUE(child->waitForFinished(20000));
    const QByteArray out = child->readAll();
    EXPECT_EQ(child->exitCode(), 0) << out.toStdString();
    // Exit code 0 alone would also result from a skipped test; this line shows that one test
    // really ran and passed.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    delete child;
}

// Run by the tests above in a process of their own.
TEST(ActiveObjectChild, Serve)
{
    const QString progId = qEnvironmentVariable("HV_AUTOMATION_SERVE");
    if (progId.isEmpty())
        GTEST_SKIP() << "started by the other tests";
    QCoreApplication *app = application();
    // Without a name of its own the object reports its ProgID, which is why most tests expect the
    // ProgID from member 5.
    const QString name = qEnvironmentVariable("HV_AUTOMATION_NAME", progId);
    const quint32 cookie =
        ActiveObject::registerActiveObject(progId, std::make_shared<TestApplication>(name));
    ASSERT_NE(cookie, 0u);
    // "queued": another program holds the name.
    std::printf(ActiveObject::isPublished(cookie) ? "ready\n" : "queued\n");
    // Output to a pipe is buffered, and exec() below blocks; without the flush the parent would
    // wait for the line until its time ran out.
    std::fflush(stdout);
    // Ends the child after 30 seconds if no Quit arrives, for instance because the parent's test
    // stopped early.
    QTimer::singleShot(30000, app, &QCoreApplication::quit);
    app->exec();
    ActiveObject::revokeActiveObject(cookie);
}

TEST(ActiveObjectChild, NoBus)
{
    if (qEnvironmentVariableIsEmpty("HV_AUTOMATION_NOBUS"))
        GTEST_SKIP() << "started by the other tests";
    // Called directly rather than through PrivateBus::start(), which would replace the unreachable
    // address with that of a working bus.
    application();
    EXPECT_FALSE(ActiveObject::available());
    // With no bus, registration reports failure by its return value and does not throw.
    EXPECT_EQ(
        ActiveObject::registerActiveObject("HvTest.Nobus", std::make_shared<TestApplication>("x")),
        0u);
    EXPECT_FALSE(ActiveObject::getActiveObject("HvTest.Nobus"));
    // The registered program ends at once without publishing an object, so createObject has to
    // fail and must say why in error.
    ClassRegistry::registerClass(
        {"{6D1C0E10-0000-4000-8000-00000000A002}", "HvTest.Nobus", "", {}, "/usr/bin/false"});
    QString error;
    EXPECT_FALSE(ClassRegistry::createObject("HvTest.Nobus", &error));
    EXPECT_FALSE(error.isEmpty());
}
