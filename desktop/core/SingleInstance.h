#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// One running copy per user: a lock file in the user's runtime folder stands for the named
// mutex (the kernel drops it with the process, so a crash never blocks later starts), and a
// local socket of the same name stands for the main window's mark, through which a second
// start asks the first to come forward.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock; false when another process holds it.
    bool acquire();
    // Drops the lock and the socket.
    void release();
    bool isHeld() const { return m_lockFd >= 0; }

    // Starts answering second starts (the holder only). False when the socket cannot be made.
    bool listen();
    bool isListening() const { return m_listenFd >= 0; }

    // Asks the running copy to come forward; false when nobody answered.
    bool activateRunning() const;

    QString lockPath() const;
    QString socketPath() const;

signals:
    void activationRequested();

private:
    void onConnection();

    QString m_name;
    int m_lockFd = -1;
    int m_listenFd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
