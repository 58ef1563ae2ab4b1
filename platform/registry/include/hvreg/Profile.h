#pragma once

#include <QByteArray>
#include <QString>

namespace hvreg {

// The framework's profile functions over HKEY_CURRENT_USER "Software\<company>\<app>\<section>".
class Profile
{
public:
    // The profile key; the default is "Pemrik Software" / "Horavant".
    static void setRegistryKey(const QString &company, const QString &application);
    static QString appKey();   // "Software\\Pemrik Software\\Horavant"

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
