#pragma once

#include <QString>

// The few Windows platform calls the tool makes, answered for Linux.
namespace winplat {

enum PlatformId : int {
    VER_PLATFORM_WIN32s = 0,
    VER_PLATFORM_WIN32_WINDOWS = 1,
    VER_PLATFORM_WIN32_NT = 2,
    VER_PLATFORM_LINUX = 10, // what this system runs on; no Windows value
};

struct OsVersionInfo {
    PlatformId dwPlatformId = VER_PLATFORM_LINUX;
    int dwMajorVersion = 0;
    int dwMinorVersion = 0;
    QString szCSDVersion;
    QString systemName; // the kernel's name and release, "Linux 6.1.0-18-amd64"
};

// GetVersionEx: Linux, with the kernel's name and release; Win32s while simulated.
OsVersionInfo GetVersionEx();
// The test switch that makes GetVersionEx answer Win32s, so that the PILOT.INI form of the
// tool can run at all.
void SimulateWin32s(bool on);

// GetSystemDirectory: the system's shared-library folder.
QString GetSystemDirectory();
// GetWindowsDirectory: the user's emulated Windows folder, the folder of the registry file
// (${XDG_CONFIG_HOME:-~/.config}/horavant), where the HotSync manager's PILOT.INI lies.
QString GetWindowsDirectory();
// The HotSync manager's PILOT.INI in the Windows folder.
QString PilotIniPath();

// A Windows file name in its Linux form: "X.dll" becomes "libx.so", "X.exe" becomes "X".
QString LinuxFileName(const QString &windowsName);

} // namespace winplat
