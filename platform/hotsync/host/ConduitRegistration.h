#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// A conduit's entry in the HotSync manager's registration: the subkey "Application<N>" of
// HKEY_CURRENT_USER "Software\U.S. Robotics\Pilot Desktop" (or, when that key is missing,
// "Software\Palm Computing\Pilot Desktop").
struct ConduitRegistration {
    QString key; // the entry's key path
    std::uint32_t creator = 0;
    QString conduit; // "hvsync.dll"
    QString directory;
    QString localName;  // File0
    QString remoteName; // Remote0
    QString name;

    // The manager's key: the first of the two that exists; empty when neither does.
    static QString managerKey();
    // The manager's key, created (the U.S. Robotics one) when neither exists.
    static QString ensureManagerKey();
    // The entries Application0, 1, ... up to the first missing one (at most 50).
    static std::vector<ConduitRegistration> list();
    // The plug-in a registered name stands for: "X.dll" is libx.so in the plug-in folder, and a
    // name already in that form ("libx.so") is itself; matched ignoring letter case; empty when
    // there is no such file.
    static QString pluginFile(const QString &conduit, const QString &pluginDir);
};
