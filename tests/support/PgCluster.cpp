/*
 * Creates and drives a private PostgreSQL server by running its command-line tools as child
 * processes. Tool calls go through run(), which switches to the postgres user when the test is
 * root and leaves the failure text in m_error. start() makes the folder and the data directory,
 * replaces the access rules and hands over to restart(), which picks the port. psql(), psqlFile()
 * and addDataSource() use that folder and port, so they need a successful start() first. The one
 * temporary folder holds data, socket, log, copied SQL files and odbc.ini.
 */
#include "support/PgCluster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hvtest {

namespace {

const char kBin[] = "/usr/lib/postgresql/15/bin/";

QString bin(const char *tool)
{
    return QString::fromLatin1(kBin) + QLatin1String(tool);
}

bool asRoot()
{
    return geteuid() == 0;
}

// A port nobody listens on at the moment.
int freePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose an unused loopback port, and getsockname() reads back which
    // one. The result stays 0 when either call fails.
    a.sin_port = 0;
    socklen_t len = sizeof(a);
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr *>(&a), sizeof(a)) == 0
        && getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

} // namespace

QString PgCluster::missingReason()
{
    for (const char *tool : {"initdb", "pg_ctl", "postgres", "psql"}) {
        const QString path = QString::fromLatin1(tool) == QLatin1String("psql")
            ? QStringLiteral("/usr/bin/psql")
            : bin(tool);
        if (!QFileInfo(path).isExecutable())
            return QStringLiteral("PostgreSQL 15 is not installed (%1 missing)").arg(path);
    }
    // The user matters only to root, because run() then starts the tools as postgres.
    if (asRoot() && !getpwnam("postgres"))
        return QStringLiteral("there is no postgres user to run the server as");
    // The data sources written by addDataSource() name their driver by this section, so it has to
    // be registered.
    QFile odbcinst(QStringLiteral("/etc/odbcinst.ini"));
    if (!odbcinst.open(QIODevice::ReadOnly) || !odbcinst.readAll().contains("[PostgreSQL Unicode]"))
        return QStringLiteral("the PostgreSQL ODBC driver (odbc-postgresql) is not registered");
    return {};
}

PgCluster::PgCluster() = default;

PgCluster::~PgCluster()
{
    // The server has to be down before its data folder goes. m_dir is null when start() was not
    // called.
    stop();
    if (m_dir)
        m_dir->remove();
}

bool PgCluster::run(const QString &program, const QStringList &args, QString *out)
{
    QProcess p;
    // Merging puts what a failing tool prints on stderr into m_error.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The server's user may not enter the test's current folder.
    if (m_dir)
        p.setWorkingDirectory(m_dir->path());
    if (asRoot()) {
        // The "--" ends runuser's own options, so that arguments such as -D reach the program.
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                            program}
                    + args);
    } else {
        p.start(program, args);
    }
    // A program that cannot be started also ends up here, since waitForFinished() returns false
    // for it too.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        m_error = program + QStringLiteral(" did not finish");
        return false;
    }
    const QString output = QString::fromLocal8Bit(p.readAll());
    if (out)
        *out = output;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + output.trimmed();
        return false;
    }
    return true;
}

bool PgCluster::start()
{
    // Outside /root (the server's user cannot enter it) and outside the test's own folders.
    m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/hvpg-XXXXXX"));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no folder for the cluster");
        return false;
    }
    if (asRoot()) {
        // QTemporaryDir makes a folder that only its owner may enter, so root has to hand it over
        // before initdb runs as postgres.
        const passwd *pw = getpwnam("postgres");
        if (!pw || chown(QFile::encodeName(m_dir->path()).constData(), pw->pw_uid, pw->pw_gid))
            return m_error = QStringLiteral("cannot give the folder to postgres"), false;
    }
    m_data = m_dir->filePath(QStringLiteral("data"));
    // -U fixes the superuser's name whoever runs the test, and --locale=C makes sorting
    // independent of the machine's locale.
    if (!run(bin("initdb"),
             {QStringLiteral("-D"), m_data, QStringLiteral("-A"), QStringLiteral("trust"),
              QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("-E"),
              QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")}))
        return false;
    // The superuser over the socket without a password; everybody over TCP with one.
    QFile hba(m_data + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || hba.write("local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n") < 0)
        return m_error = QStringLiteral("cannot write pg_hba.conf"), false;
    // Closing flushes the rules to disk before the server reads them at its start.
    hba.close();
    return restart();
}

bool PgCluster::restart()
{
    // The first try keeps a port chosen earlier, so that data sources still fit after stop() and
    // restart(). Later tries take a new port, in case another process got the old one first.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (m_port == 0 || attempt > 0)
            m_port = freePort();
        const QString options =
            QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=on")
                .arg(m_dir->path())
                .arg(m_port);
        // With -w, pg_ctl waits until the server is up, so a caller may connect as soon as this
        // returns true.
        if (run(bin("pg_ctl"),
                {QStringLiteral("-D"), m_data, QStringLiteral("-o"), options, QStringLiteral("-l"),
                 m_dir->filePath(QStringLiteral("log")), QStringLiteral("-w"),
                 QStringLiteral("start")})) {
            m_running = true;
            return true;
        }
    }
    return false;
}

bool PgCluster::stop()
{
    if (!m_running)
        return true;
    // Cleared before the attempt, so that the destructor does not repeat a stop that failed.
    m_running = false;
    return run(bin("pg_ctl"),
               {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("fast"),
                QStringLiteral("-w"), QStringLiteral("stop")});
}

QString PgCluster::psql(const QString &sql, const QString &database, bool *ok)
{
    QString out;
    // -X ignores the user's psqlrc, and -A with -t leaves bare values, so SELECT 1 gives "1". A
    // host that starts with a slash is taken as the socket's folder.
    const bool done =
        run(QStringLiteral("/usr/bin/psql"),
            {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
             QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
             m_dir->path(), QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"),
             QStringLiteral("postgres"), QStringLiteral("-d"), database, QStringLiteral("-c"), sql},
            &out);
    if (ok)
        *ok = done;
    return done ? out.trimmed() : QString();
}

bool PgCluster::psqlFile(const QString &file, const QString &database, const QString &role)
{
    // The server's user must be able to read the file.
    const QString copy = m_dir->filePath(QFileInfo(file).fileName());
    // QFile::copy() does not overwrite, so an earlier copy of the same name has to go first.
    QFile::remove(copy);
    if (!QFile::copy(file, copy))
        return m_error = QStringLiteral("cannot copy ") + file, false;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return run(QStringLiteral("/usr/bin/psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), m_dir->path(),
                QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-U"), role,
                QStringLiteral("-d"), database, QStringLiteral("-f"), copy});
}

void PgCluster::addDataSource(const QString &dsn, const QString &database)
{
    const QString ini = m_dir->filePath(QStringLiteral("odbc.ini"));
    QFile f(ini);
    // Appending lets several calls collect their data sources in one file.
    if (f.open(QIODevice::Append)) {
        f.write(QStringLiteral("[%1]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%2\n"
                               "Database=%3\n\n")
                    .arg(dsn)
                    .arg(m_port)
                    .arg(database)
                    .toUtf8());
    }
    f.close();
    qputenv("ODBCINI", QFile::encodeName(ini));
}

} // namespace hvtest
