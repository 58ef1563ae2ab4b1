// The automation object "Horavant.Application" on a private session bus: its properties and
// methods on a running program, and a start by the bus for a client (/Automation).
#include "desktop_app/ProgramRun.h"

#include "support/TestSupport.h"

#include "hvauto/ActiveObject.h"
#include "hvauto/DispatchException.h"
#include "hvreg/Profile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

using apptest::ProgramHome;
using apptest::ProgramRun;

namespace {

// Drives the program from outside over a private D-Bus session: the fixture starts a dbus-daemon,
// connects to it and sends blocking calls to one object path, while ProgramRun starts copies of
// the program and watches the lines they report. The tests compare these two channels, the bus
// replies and the reported lines. SetUp has to succeed first, because the helpers send through the
// connection it opens. What is covered is property access and methods on a running copy, a start
// by the bus on demand, and the handover of the bus name between two copies.
const QString kService = QStringLiteral("org.pemrik.Horavant.Application");
const QString kPath = QStringLiteral("/Horavant/Application");
const QString kInterface = QStringLiteral("org.pemrik.Horavant.Application");

// Members are destroyed in reverse order, so the connection and the daemon go before the home, and
// the temporary folder they work in goes last.
class AppAutomationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        apptest::ensureApplication();
        // A skip or a failed ASSERT here keeps the test body from running, but gtest still calls
        // TearDown, which therefore has to cope with a half-built fixture.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // Built before the environment is read below, so that variables it may set are in the copy
        // handed to the daemon.
        home = std::make_unique<ProgramHome>(dir.path());
        // A private session bus that sees the service files of this home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Programs started by the bus inherit this, so they need no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        daemon.setProcessEnvironment(env); // what a program started by the bus sees
        daemon.setProgram(QStringLiteral("dbus-daemon"));
        // With --nofork the daemon stays the direct child of this QProcess, so terminate() in
        // TearDown reaches it. The address is printed on descriptor 1, the standard output read
        // below.
        daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                             QStringLiteral("--print-address=1")});
        daemon.start();
        ASSERT_TRUE(daemon.waitForStarted());
        // Output may arrive in pieces, so the loop runs until a whole line is there. It also ends
        // when the daemon exits or stays silent for 5 seconds; the address is then normally empty
        // and the ASSERT stops the test.
        while (!daemon.canReadLine() && daemon.waitForReadyRead(5000)) {}
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        // Qt keeps connections by name and returns the existing one if a name is used twice. The
        // static counter gives the first fixture hvtest1 and the next hvtest2, so no test gets a
        // connection to an earlier daemon.
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("hvtest%1").arg(++serial)));
        ASSERT_TRUE(bus->isConnected());
    }
    void TearDown() override
    {
        // Null when SetUp stopped before connecting.
        if (bus)
            QDBusConnection::disconnectFromBus(bus->name());
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished(5000);
        }
    }

    // Returns the raw reply, errors included, so that a caller can judge its type. The call blocks
    // for up to 10 seconds.
    QDBusMessage getProperty(const QString &name)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        m << kInterface << name;
        return bus->call(m, QDBus::Block, 10000);
    }
    // Unwraps the reply of getProperty: its first argument is a D-Bus variant that holds the real
    // value. An error reply records a test failure and yields an empty QVariant, so an
    // EXPECT_FALSE on the result may pass, but the test as a whole still fails.
    QVariant property(const QString &name)
    {
        const QDBusMessage reply = getProperty(name);
        if (reply.type() != QDBusMessage::ReplyMessage) {
            ADD_FAILURE() << name.toStdString() << ": " << reply.errorMessage().toStdString();
            return {};
        }
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QDBusMessage setProperty(const QString &name, const QVariant &value)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(
            kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Set"));
        // Set takes two strings and a variant. Without the QDBusVariant wrapper the value would be
        // sent as its bare type and the signature would not match.
        m << kInterface << name << QVariant::fromValue(QDBusVariant(value));
        return bus->call(m, QDBus::Block, 10000);
    }
    QDBusMessage callMethod(const QString &name)
    {
        return bus->call(QDBusMessage::createMethodCall(kService, kPath, kInterface, name),
                         QDBus::Block, 10000);
    }

    static inline int serial = 0;
    hvtest::TempDir dir;
    std::unique_ptr<ProgramHome> home;
    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> bus;
};

} // namespace

TEST_F(AppAutomationTest, PropertiesAndMethodsOfTheRunningProgram)
{
    const QString path = hvtest::makeDatabase(dir);
    // Stored before the program starts, so that it finds this database at start-up.
    hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                                       path);
    ProgramRun run(*home, {QStringLiteral("newuser ok")}, {}, address);
    // The bus calls below need an object that already answers, so the test first waits for the
    // program's own report.
    ASSERT_TRUE(run.waitFor(QStringLiteral("running open"))) << run.all().toStdString();

    EXPECT_EQ(property(QStringLiteral("Name")).toString(), QStringLiteral("Pemrik Horavant 97"));
    // Empty, but still a successful read: property() would have recorded an error reply as a
    // failure.
    EXPECT_EQ(property(QStringLiteral("FullName")).toString(), QString());
    // Application and Parent both lead back to the object itself, which is the top of its own
    // hierarchy.
    EXPECT_EQ(property(QStringLiteral("Application")).value<QDBusObjectPath>().path(), kPath);
    EXPECT_EQ(property(QStringLiteral("Parent")).value<QDBusObjectPath>().path(), kPath);
    // Read-only properties refuse a put.
    for (const char *name : {"Name", "FullName", "Application", "Parent"}) {
        const QDBusMessage reply = setProperty(QString::fromLatin1(name), QStringLiteral("x"));
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << name;
    }
    // Read again to show that the refused put left the value alone.
    EXPECT_EQ(property(QStringLiteral("Name")).toString(), QStringLiteral("Pemrik Horavant 97"));

    EXPECT_EQ(setProperty(QStringLiteral("Interactive"), false).type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(property(QStringLiteral("Interactive")).toBool());

    EXPECT_TRUE(property(QStringLiteral("Visible")).toBool());
    EXPECT_EQ(setProperty(QStringLiteral("Visible"), false).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(run.waitFor(QStringLiteral("hidden")));
    EXPECT_FALSE(property(QStringLiteral("Visible")).toBool());
    EXPECT_EQ(setProperty(QStringLiteral("Visible"), true).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(property(QStringLiteral("Visible")).toBool());

    // Counted before the call, because starting up may already have caused requeries. With 3 so
    // far, Refresh must bring the count to 4 and the dispatch call further down to 5.
    const int requeries = run.count(QStringLiteral("requery"));
    EXPECT_EQ(callMethod(QStringLiteral("Refresh")).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(run.waitForCount(QStringLiteral("requery"), requeries + 1))
        << run.all().toStdString();

    // The same object by dispatch id, as automation clients reach it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    if (const hvauto::DispatchPtr app =
            hvauto::ActiveObject::getActiveObject(QStringLiteral("Horavant.Application"))) {
        // Id 5 gives the same text as Name and refuses a put too, here as an exception instead of
        // an error reply. Id 7 causes one more requery, as Refresh did.
        EXPECT_EQ(app->invoke(5, hvauto::PropertyGet, {}).toString(),
                  QStringLiteral("Pemrik Horavant 97"));
        EXPECT_THROW(app->invoke(5, hvauto::PropertyPut, {QStringLiteral("x")}),
                     hvauto::DispatchException);
        EXPECT_TRUE(app->invoke(6, hvauto::PropertyGet, {}).toBool());
        app->invoke(7, hvauto::Method, {});
        EXPECT_TRUE(run.waitForCount(QStringLiteral("requery"), requeries + 2))
            << run.all().toStdString();
    } else {
        ADD_FAILURE() << "no running object by dispatch";
    }

    // The reply shows that the call was accepted; the end of the process is awaited separately.
    EXPECT_EQ(callMethod(QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(run.waitForExit());
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_TRUE(run.reported(QStringLiteral("closing")));
    // The preferences were saved as at any exit.
    EXPECT_EQ(
        hvreg::Profile::GetProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath")),
        path);
}

TEST_F(AppAutomationTest, TheBusStartsTheProgramForAClient)
{
    // A normal start writes the service file; after it ends, a client's call starts the
    // program for automation: hidden, without database or log-on.
    {
        ProgramRun run(*home, {QStringLiteral("newuser ok")});
        ASSERT_TRUE(run.waitFor(QStringLiteral("running"))) << run.all().toStdString();
        ASSERT_TRUE(run.terminate());
    }
    // The daemon was running before the service file was written. The reload makes it read its
    // service folders again, and the blocking call returns before the next request is sent.
    QDBusMessage reload = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig"));
    bus->call(reload);

    // Nobody owns the name now, so this call makes the bus start the program and hold the message
    // until the name is taken. The 10 second limit of the call includes that start.
    EXPECT_EQ(property(QStringLiteral("Name")).toString(), QStringLiteral("Pemrik Horavant 97"));
    EXPECT_FALSE(property(QStringLiteral("Visible")).toBool());
    EXPECT_EQ(callMethod(QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    // The started program ends: its name goes away.
    bool gone = false;
    // Asks the bus and not the object, since a call to the object would start the program again. A
    // failed query does not count as gone. 100 rounds of 50 ms give about 5 seconds.
    for (int i = 0; i < 100 && !gone; ++i) {
        QDBusReply<bool> owned = bus->interface()->isServiceRegistered(kService);
        gone = owned.isValid() && !owned.value();
        if (!gone)
            QThread::msleep(50);
    }
    EXPECT_TRUE(gone);
}

TEST_F(AppAutomationTest, AnAutomationStartBesideANormalCopyLeavesItTheName)
{
    const QString path = hvtest::makeDatabase(dir);
    hvreg::Profile::WriteProfileString(QStringLiteral("Data"), QStringLiteral("DatabasePath"),
                                       path);
    ProgramRun normal(*home, {QStringLiteral("newuser ok")}, {}, address);
    ASSERT_TRUE(normal.waitFor(QStringLiteral("running open"))) << normal.all().toStdString();
    // The process id behind the name as the bus sees it, or 0 when there is no owner or the query
    // fails; 0 matches no started copy.
    const auto owner = [this]() -> qint64 {
        const QDBusReply<uint> pid = bus->interface()->servicePid(kService);
        return pid.isValid() ? qint64(pid.value()) : 0;
    };
    ASSERT_EQ(owner(), normal.pid());

    // No single-copy test for it; it starts beside the normal copy, which keeps the name.
    ProgramRun automation(*home, {}, {QStringLiteral("/Automation")}, address);
    ASSERT_TRUE(automation.waitFor(QStringLiteral("automation ready, waiting for the name")))
        << automation.all().toStdString();
    EXPECT_FALSE(automation.reported(QStringLiteral("second copy")));
    EXPECT_FALSE(normal.reported(QStringLiteral("activated")));
    EXPECT_EQ(owner(), normal.pid());
    EXPECT_TRUE(property(QStringLiteral("Visible")).toBool()) << "the user's window answers";

    // When the normal copy ends, the waiting copy gets the name: clients keep a running object
    // instead of the bus starting yet another copy.
    ASSERT_TRUE(normal.terminate());
    EXPECT_EQ(normal.exitCode(), 0);
    QElapsedTimer timer;
    timer.start();
    // The bus hands the name on after the first process has ended, so the new owner is polled for
    // up to 5 seconds.
    while (owner() != automation.pid() && timer.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(owner(), automation.pid());
    // True before the handover and false now: the answer comes from the hidden copy, which is also
    // the one that Quit ends.
    EXPECT_FALSE(property(QStringLiteral("Visible")).toBool());
    EXPECT_EQ(callMethod(QStringLiteral("Quit")).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(automation.waitForExit());
    EXPECT_EQ(automation.exitCode(), 0);
}
