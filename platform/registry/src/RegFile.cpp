/*
 * Locates, locks, loads and atomically replaces the registry file, and keeps the last parsed tree
 * for the whole process. A reader calls read(), which holds a shared lock just while loadLocked()
 * runs. A writer calls lockExclusive(), then loadLocked(), then writeLocked() with the lock still
 * held, and unlock() last. loadLocked() and writeLocked() share the cache, which is valid while
 * the path and the file's Stamp stay the same.
 */
#include "RegFile.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvreg {

namespace {

// Identity of one state of the file. A replacement by rename normally shows in the inode, and an
// edit in place in the size or modification time. A missing file has a stamp too, with exists
// false.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeSec = 0;
    long mtimeNsec = 0;

    bool operator==(const Stamp &) const = default;
};

// Guards the three cache variables below, which must change together. The tree is const and
// shared, so a caller goes on using the one it got after the cache has moved to another.
std::mutex g_cacheMutex;
QString g_cachePath;
Stamp g_cacheStamp;
std::shared_ptr<const RegTree> g_cacheTree;

Stamp stampOf(const QString &file)
{
    Stamp s;
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    return s;
}

QString folder()
{
    return QFileInfo(RegFile::path()).absolutePath();
}

// The lock sits on a file of its own because writeLocked() puts a new inode in place of
// registry.reg; a lock on the old inode would not hold back a program that opens the new one. The
// read-only retry serves a lock file that may not be written, since flock() needs no write access.
int openLockFile(bool create)
{
    const QByteArray lock = QFile::encodeName(RegFile::path() + QLatin1String(".lock"));
    int fd = ::open(lock.constData(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        fd = ::open(lock.constData(), O_RDONLY | O_CLOEXEC);
    return fd;
}

bool takeLock(int fd, int op)
{
    // A signal can interrupt the wait; only other errors count as failure.
    while (::flock(fd, op) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

QString RegFile::path()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, or the file would depend on the current directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty()) {
            if (const passwd *pw = ::getpwuid(::geteuid()))
                home = QFile::decodeName(pw->pw_dir);
        }
        base = home + QLatin1String("/.config");
    }
    return base + QLatin1String("/horavant/registry.reg");
}

std::shared_ptr<const RegTree> RegFile::loadLocked(bool *readFailed)
{
    if (readFailed)
        *readFailed = false;
    // The stamp is taken before the content is read. If a program that ignores the lock changes
    // the file in between, the cache holds an older stamp, and the next call parses again.
    const QString file = path();
    const Stamp stamp = stampOf(file);
    {
        std::lock_guard<std::mutex> guard(g_cacheMutex);
        if (g_cacheTree && g_cachePath == file && g_cacheStamp == stamp)
            return g_cacheTree;
    }
    auto tree = std::make_shared<RegTree>();
    // A missing file is no failure: the empty tree is cached and *readFailed stays false.
    if (stamp.exists) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            *tree = RegTree::parse(f.readAll());
            if (tree->badLines() > 0)
                qWarning("registry: %d unreadable line(s) in %s skipped", tree->badLines(),
                         qPrintable(file));
        } else {
            qWarning("registry: cannot read %s: %s", qPrintable(file), qPrintable(f.errorString()));
            if (readFailed)
                *readFailed = true;
            return tree; // not cached: the next call tries again
        }
    }
    std::lock_guard<std::mutex> guard(g_cacheMutex);
    g_cachePath = file;
    g_cacheStamp = stamp;
    g_cacheTree = tree;
    return tree;
}

std::shared_ptr<const RegTree> RegFile::read()
{
    // Reading does not create the folder; without it there is nothing to lock or parse.
    if (!QFileInfo::exists(folder()))
        return std::make_shared<RegTree>();
    const int fd = openLockFile(true);
    if (fd >= 0)
        takeLock(fd, LOCK_SH);
    auto tree = loadLocked();
    if (fd >= 0)
        ::close(fd); // releases the lock
    return tree;
}

int RegFile::lockExclusive()
{
    const QString dir = folder();
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir)) {
            qWarning("registry: cannot create %s", qPrintable(dir));
            return -1;
        }
        // Applied only to a folder just created; the permissions of an existing one are left
        // alone.
        QFile::setPermissions(
            dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const int fd = openLockFile(true);
    if (fd < 0) {
        qWarning("registry: cannot open the lock file: %s", std::strerror(errno));
        return -1;
    }
    if (!takeLock(fd, LOCK_EX)) {
        qWarning("registry: cannot lock: %s", std::strerror(errno));
        ::close(fd);
        return -1;
    }
    return fd;
}

void RegFile::unlock(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

// Bad lines are tested first because parse() also marks such a tree as not canonical, and
// AsCorrupt must win.
RegFile::KeepOld RegFile::keepOldFor(const RegTree &tree)
{
    if (tree.badLines() > 0)
        return KeepOld::AsCorrupt;
    return tree.canonical() ? KeepOld::No : KeepOld::AsOriginal;
}

bool RegFile::writeLocked(const RegTree &tree, KeepOld keep)
{
    const QString file = path();
    const QByteArray target = QFile::encodeName(file);
    const QByteArray temp = target + ".tmp";
    // The temporary file has a fixed name, which the exclusive lock keeps to one writer at a time.
    // O_NOFOLLOW makes the open fail if a symbolic link stands there.
    const int fd =
        ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        qWarning("registry: cannot write %s: %s", temp.constData(), std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, tree.serialize()) && ::fsync(fd) == 0;
    // Saved because close() may overwrite errno before the message is printed.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        qWarning("registry: cannot write %s: %s", temp.constData(), std::strerror(savedErrno));
        ::unlink(temp.constData());
        return false;
    }
    // The old file must be copied before the rename takes its name away. QFile::copy does not
    // overwrite, so an earlier copy is removed first.
    if (keep != KeepOld::No) {
        const QString copy = file
            + (keep == KeepOld::AsCorrupt ? QLatin1String(".corrupt") : QLatin1String(".orig"));
        QFile::remove(copy);
        QFile::copy(file, copy);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        qWarning("registry: cannot replace %s: %s", target.constData(), std::strerror(errno));
        ::unlink(temp.constData());
        return false;
    }
    // Syncing the folder makes the rename itself durable; the fsync above covered only the
    // content.
    const int dirFd =
        ::open(QFile::encodeName(folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // The passed tree may still carry the marks of the file it was parsed from, while the cached
    // copy stands for the file just written.
    auto cached = std::make_shared<RegTree>(tree);
    cached->markClean();
    std::lock_guard<std::mutex> guard(g_cacheMutex);
    g_cachePath = file;
    // Taken after the rename and still under the exclusive lock, so it describes the new file and
    // the next load can use the cache.
    g_cacheStamp = stampOf(file);
    g_cacheTree = cached;
    return true;
}

} // namespace hvreg
