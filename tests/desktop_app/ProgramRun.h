#pragma once

// Starts the built Horavant offscreen with a test script, in a home of its own, and follows
// the "HV: ..." lines it reports.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>

#include <iterator>
#include <memory>
#include <vector>

namespace apptest {

// The widget application of the test process (offscreen), made once.
inline void ensureApplication()
{
    static int argc = 1;
    static char arg0[] = "test_desktop_app";
    static char *argv[] = {arg0, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// A private home for program runs; the test process uses it too, so that it reads the same
// registry file and data folder.
class ProgramHome
{
public:
    explicit ProgramHome(const QString &path) : m_path(path)
    {
        for (const char *name : kVariables)
            m_saved.push_back(qgetenv(name));
        QDir(path).mkpath(QStringLiteral(".config"));
        QDir(path).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(
            runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", path.toUtf8());
        qputenv("XDG_CONFIG_HOME", (path + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (path + QStringLiteral("/.local/share")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", runtime().toUtf8());
    }
    ~ProgramHome()
    {
        for (size_t i = 0; i < std::size(kVariables); ++i)
            qputenv(kVariables[i], m_saved[i]);
    }
    ProgramHome(const ProgramHome &) = delete;
    ProgramHome &operator=(const ProgramHome &) = delete;

    QString path() const { return m_path; }
    QString runtime() const { return m_path + QStringLiteral("/runtime"); }
    QString defaultDatabase() const
    {
        return m_path + QStringLiteral("/.local/share/Pemrik Software/Horavant/Horavant.MDB");
    }

private:
    static constexpr const char *kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                                 "XDG_RUNTIME_DIR"};
    QString m_path;
    std::vector<QByteArray> m_saved;
};

class ProgramRun
{
public:
    // `environment`: more "NAME=value" settings for the program.
    ProgramRun(const ProgramHome &home, const QStringList &script,
               const QStringList &arguments = {}, const QString &busAddress = {},
               const QStringList &environment = {})
    {
        static int serial = 0;
        const QString scriptPath = home.path() + QStringLiteral("/script-%1.txt").arg(++serial);
        QFile f(scriptPath);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(script.join(QLatin1Char('\n')).toUtf8() + '\n');
        f.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HV_TEST_SCRIPT"), scriptPath);
        // Never the session bus of whoever runs the tests.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   busAddress.isEmpty()
                       ? QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus")
                       : busAddress);
        for (const QString &setting : environment)
            env.insert(setting.section(QLatin1Char('='), 0, 0),
                       setting.section(QLatin1Char('='), 1));
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(HV_PROGRAM));
        m_process.setReadChannel(QProcess::StandardError);
        m_process.setArguments(arguments);
        m_timer.start();
        m_process.start();
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits until the program reports an event starting with `prefix`; false on timeout or
    // when the program ended first.
    bool waitFor(const QString &prefix, int ms = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            readLines();
            for (qsizetype i = m_seen; i < m_lines.size(); ++i) {
                if (m_lines[i].startsWith(prefix)) {
                    m_seen = i + 1;
                    m_eventMs = m_timer.elapsed();
                    return true;
                }
            }
            if (m_process.state() == QProcess::NotRunning || timer.elapsed() > ms)
                return false;
            m_process.waitForReadyRead(50);
        }
    }
    // How many events so far start with `prefix`.
    int count(const QString &prefix)
    {
        return int(std::count_if(events().begin(), events().end(),
                                 [&](const QString &line) { return line.startsWith(prefix); }));
    }
    // Waits until `n` events start with `prefix`.
    bool waitForCount(const QString &prefix, int n, int ms = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (count(prefix) < n) {
            if (m_process.state() == QProcess::NotRunning || timer.elapsed() > ms)
                return false;
            m_process.waitForReadyRead(50);
        }
        return true;
    }

    // Asks the program to end as a session end would, and waits for it.
    bool terminate(int ms = 15000)
    {
        m_process.terminate();
        return waitForExit(ms);
    }
    // The same request without waiting.
    void requestTermination() { m_process.terminate(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    bool waitForExit(int ms = 15000)
    {
        const bool done =
            m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms);
        readLines();
        return done;
    }
    int exitCode() const { return m_process.exitCode(); }
    bool crashed() const { return m_process.exitStatus() == QProcess::CrashExit; }
    // Milliseconds from start to the last event found by waitFor.
    qint64 eventMs() const { return m_eventMs; }

    const QStringList &events()
    {
        readLines();
        return m_lines;
    }
    bool reported(const QString &prefix)
    {
        for (const QString &line : events()) {
            if (line.startsWith(prefix))
                return true;
        }
        return false;
    }
    QString all() { return events().join(QLatin1Char('\n')); }

private:
    void readLines()
    {
        m_buffer += m_process.readAllStandardError();
        qsizetype nl;
        while ((nl = m_buffer.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_buffer.left(nl));
            m_buffer.remove(0, nl + 1);
            if (line.startsWith(QLatin1String("HV: ")))
                m_lines << line.mid(4);
        }
    }

    QProcess m_process;
    QByteArray m_buffer;
    QStringList m_lines;
    qsizetype m_seen = 0;
    QElapsedTimer m_timer;
    qint64 m_eventMs = -1;
};

} // namespace apptest
