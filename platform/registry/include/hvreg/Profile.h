#pragma once

#include <QByteArray>
#include <QString>

namespace hvreg {

// The framework's profile functions over HKEY_CURRENT_USER "Software\<company>\<app>\<section>".
// Strings are written as REG_SZ, integers as REG_DWORD, binaries as REG_BINARY.
// GetProfileString reads SZ and EXPAND_SZ (unexpanded); GetProfileInt reads a DWORD, or a text
// that is a whole number; anything else, or a missing value, gives the default. The Write
// functions return false when the registry file could not be written.
class Profile
{
public:
    // The profile key; the default is "Pemrik Software" / "Horavant".
    static void setRegistryKey(const QString &company, const QString &application);
    static QString appKey(); // "Software\\Pemrik Software\\Horavant"

    static QString GetProfileString(const QString &section, const QString &entry,
                                    const QString &defaultValue = QString());
    static bool WriteProfileString(const QString &section, const QString &entry,
                                   const QString &value);
    static int GetProfileInt(const QString &section, const QString &entry, int defaultValue);
    static bool WriteProfileInt(const QString &section, const QString &entry, int value);
    static bool GetProfileBinary(const QString &section, const QString &entry, QByteArray &data);
    static bool WriteProfileBinary(const QString &section, const QString &entry,
                                   const QByteArray &data);
    static bool HasProfileValue(const QString &section, const QString &entry);
};

} // namespace hvreg
