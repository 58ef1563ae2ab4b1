/*
 * Answers a few Windows system queries with Linux facts: the platform from uname, folders from Qt
 * and the registry file's location, and file names by rewriting suffixes. The one piece of shared
 * state is the Win32s switch, which GetVersionEx reads on each call, so it must be set before the
 * code that asks.
 */
#include "WindowsPlatform.h"

#include "hvreg/Registry.h"

#include <QFileInfo>
#include <QLibraryInfo>

#include <atomic>

#include <sys/utsname.h>

namespace winplat {

namespace {
std::atomic<bool> g_win32s{false};
}

OsVersionInfo GetVersionEx()
{
    OsVersionInfo info;
    // The simulated answer returns before uname, so systemName stays empty, as it also does when
    // uname fails.
    if (g_win32s) {
        info.dwPlatformId = VER_PLATFORM_WIN32s;
        return info;
    }
    struct utsname name {};
    if (uname(&name) == 0) {
        info.systemName = QStringLiteral("%1 %2").arg(QString::fromUtf8(name.sysname),
                                                      QString::fromUtf8(name.release));
    }
    return info;
}

void SimulateWin32s(bool on)
{
    g_win32s = on;
}

QString GetSystemDirectory()
{
    return QLibraryInfo::path(QLibraryInfo::LibrariesPath);
}

QString GetWindowsDirectory()
{
    return QFileInfo(hvreg::Registry::filePath()).absolutePath();
}

QString PilotIniPath()
{
    return GetWindowsDirectory() + QStringLiteral("/PILOT.INI");
}

QString LinuxFileName(const QString &windowsName)
{
    // Only the library form is lower-cased: "Tools.DLL" gives "libtools.so", while "Setup.EXE"
    // gives "Setup". Other names pass through unchanged.
    if (windowsName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        return QStringLiteral("lib") + windowsName.chopped(4).toLower() + QStringLiteral(".so");
    if (windowsName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return windowsName.chopped(4);
    return windowsName;
}

} // namespace winplat
