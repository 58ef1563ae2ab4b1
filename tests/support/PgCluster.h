#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace hvtest {

// A throw-away PostgreSQL cluster for one test: initdb in a fresh folder under /tmp (owned by
// the postgres user when the test runs as root, since the server refuses to run as root), a
// server on 127.0.0.1 at a free port with password log-ons over TCP, and an odbc.ini naming it
// that the test's ODBC connections read (ODBCINI). Stopped and removed at destruction.
class PgCluster
{
public:
    // Why PostgreSQL or its ODBC driver cannot be used here; empty when both are installed.
    static QString missingReason();

    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    // Creates and starts the cluster; false with the reason in error() on failure.
    bool start();
    // Stops the server (fast shutdown: open connections are cut) / starts it again.
    bool stop();
    bool restart();
    const QString &error() const { return m_error; }

    int port() const { return m_port; }
    // Runs SQL as the superuser through the server's socket (psql -v ON_ERROR_STOP=1); the
    // output, or nullopt-like empty with ok=false on failure (the reason in error()).
    QString psql(const QString &sql, const QString &database = QStringLiteral("postgres"),
                 bool *ok = nullptr);
    // Runs a file of SQL as `role` in `database`.
    bool psqlFile(const QString &file, const QString &database, const QString &role);
    // Writes an odbc.ini with a data source `dsn` for `database` on this server, and points
    // ODBCINI at it for this process and its children.
    void addDataSource(const QString &dsn, const QString &database);

private:
    bool run(const QString &program, const QStringList &args, QString *out = nullptr);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_data;
    int m_port = 0;
    bool m_running = false;
    QString m_error;
};

} // namespace hvtest
