/*
 * Keeps a second copy of the program from running beside the first and lets it call the first one
 * forward. The right to run is an flock on a file, and the call is a bare connection to a Unix
 * socket. A start calls acquire() first; the holder then calls listen(), while a start that was
 * refused calls activateRunning(). Connections reach the holder through the socket notifier and
 * come out as activationRequested().
 */
#include "core/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString runtimeDir()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir;
}

bool fillAddress(const QString &path, sockaddr_un &addr)
{
    const QByteArray native = QFile::encodeName(path);
    // The path must be shorter than sun_path, so that the zero bytes from the memset below still
    // end it.
    if (native.isEmpty() || native.size() >= qsizetype(sizeof(addr.sun_path)))
        return false;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::lockPath() const
{
    return QDir(runtimeDir()).filePath(m_name + QStringLiteral(".lock"));
}

QString SingleInstance::socketPath() const
{
    return QDir(runtimeDir()).filePath(m_name + QStringLiteral(".socket"));
}

// True does not prove that the lock is held. When the lock file cannot be opened, m_lockFd stays
// -1, isHeld() is false and listen() refuses.
bool SingleInstance::acquire()
{
    if (m_lockFd >= 0)
        return true;
    QDir().mkpath(runtimeDir());
    const QByteArray path = QFile::encodeName(lockPath());
    // An flock belongs to the open file, so a child program that inherited the descriptor would
    // keep the lock after this process ends; O_CLOEXEC prevents that.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return true; // no runtime folder to lock in: do not stop the program over it
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_lockFd = fd;
    return true;
}

void SingleInstance::release()
{
    // The socket goes before the lock. Once the lock is free another copy may bind the same path,
    // and the unlink would then remove that copy's socket.
    if (m_listenFd >= 0) {
        // The notifier must go before its descriptor is closed, or it would watch a closed or
        // reused number.
        delete m_notifier;
        m_notifier = nullptr;
        ::close(m_listenFd);
        m_listenFd = -1;
        ::unlink(QFile::encodeName(socketPath()).constData());
    }
    // Closing the descriptor drops the lock. The file stays, since removing it could let two
    // processes lock different files under one path.
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

bool SingleInstance::listen()
{
    if (m_listenFd >= 0)
        return true;
    sockaddr_un addr;
    if (m_lockFd < 0 || !fillAddress(socketPath(), addr))
        return false;
    // Only the lock holder gets here, so a socket file left by a crashed copy is stale.
    ::unlink(addr.sun_path);
    // Non-blocking mode is what ends the accept loop in onConnection: with no connection left,
    // accept4 fails instead of waiting.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::onConnection);
    return true;
}

void SingleInstance::onConnection()
{
    bool requested = false;
    // Takes all waiting connections at once, so several starts in quick succession give a single
    // signal.
    for (;;) {
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        // A connection is the request; nothing else travels over it.
        ::close(client);
        requested = true;
    }
    if (requested)
        emit activationRequested();
}

bool SingleInstance::activateRunning() const
{
    sockaddr_un addr;
    if (!fillAddress(socketPath(), addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The connection succeeds as soon as the kernel queues it, so true does not mean that the
    // running copy has already reacted.
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}
