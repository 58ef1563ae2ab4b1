/*
 * Asks the system for memory, disk and kernel figures and puts them into display texts. A failed
 * query gives nullopt, which the text functions turn into the "unavailable" string; systemText
 * gives an empty string instead.
 */
#include "core/SystemInfo.h"

#include "resources/StringTable.h"

#include <QFile>

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

namespace SystemInfo {

std::optional<std::uint64_t> totalMemoryKB()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return std::nullopt;
    // totalram counts units of mem_unit bytes and is widened before multiplying. For example,
    // 4194304 units of 4096 bytes are 17179869184 bytes, and the shift by 10 makes that 16777216
    // KB.
    return (std::uint64_t(info.totalram) * info.mem_unit) >> 10;
}

std::optional<std::uint64_t> freeDiskKB(const QString &path)
{
    struct statvfs fs {};
    // An empty path stands for the current directory.
    const QByteArray native = QFile::encodeName(path.isEmpty() ? QStringLiteral(".") : path);
    if (statvfs(native.constData(), &fs) != 0)
        return std::nullopt;
    // f_bavail leaves out blocks reserved for root, and it counts in units of f_frsize.
    return (std::uint64_t(fs.f_bavail) * std::uint64_t(fs.f_frsize)) >> 10;
}

QString memoryText()
{
    const auto kb = totalMemoryKB();
    if (!kb)
        return LoadString(IDS_UNAVAILABLE);
    // The resource string is itself the printf format, so its placeholder must fit an unsigned
    // long. The disk text needs one for a character after that.
    return QString::asprintf(LoadString(IDS_MEMORY_KB).toUtf8().constData(),
                             static_cast<unsigned long>(*kb));
}

QString diskText(const QString &path)
{
    const auto kb = freeDiskKB(path);
    if (!kb)
        return LoadString(IDS_UNAVAILABLE);
    // A Linux file system has no drive letter; its root stands in for one.
    return QString::asprintf(LoadString(IDS_DISK_FREE).toUtf8().constData(),
                             static_cast<unsigned long>(*kb), '/');
}

QString systemText()
{
    struct utsname name {};
    if (uname(&name) != 0)
        return QString();
    return QStringLiteral("%1 %2 ").arg(QString::fromUtf8(name.sysname),
                                        QString::fromUtf8(name.release));
}

} // namespace SystemInfo
