/*
 * Maps section and entry settings onto values below one application key of the current user's
 * hive. Each getter and setter builds its key with sectionKey(), which takes the prefix from
 * appKey(), and makes a single Registry call, so nothing is kept here between calls except the
 * company and application names. Those two names are shared by all threads under g_keyMutex. A
 * later setRegistryKey() redirects the calls that follow but moves no stored values.
 */
#include "hvreg/Profile.h"
#include "hvreg/Registry.h"

#include <mutex>

namespace hvreg {

namespace {

// Guards both names together, so that no reader sees a new company with an old application.
std::mutex g_keyMutex;
QString g_company = QStringLiteral("Pemrik Software");
QString g_application = QStringLiteral("Horavant");

// Must not be called with g_keyMutex held: appKey() locks it, and std::mutex is not recursive.
QString sectionKey(const QString &section)
{
    return Profile::appKey() + u'\\' + section;
}

} // namespace

void Profile::setRegistryKey(const QString &company, const QString &application)
{
    std::lock_guard<std::mutex> guard(g_keyMutex);
    g_company = company;
    g_application = application;
}

QString Profile::appKey()
{
    std::lock_guard<std::mutex> guard(g_keyMutex);
    return QLatin1String("Software\\") + g_company + u'\\' + g_application;
}

QString Profile::GetProfileString(const QString &section, const QString &entry,
                                  const QString &defaultValue)
{
    const auto v = Registry::queryValue(Hive::CurrentUser, sectionKey(section), entry);
    // A DWORD passes as well and is returned as decimal text, so a number stored by
    // WriteProfileInt can be read as a string.
    if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ && v->type != REG_DWORD))
        return defaultValue;
    return v->toString();
}

bool Profile::WriteProfileString(const QString &section, const QString &entry, const QString &value)
{
    return Registry::setValue(Hive::CurrentUser, sectionKey(section), entry, RegValue::sz(value));
}

int Profile::GetProfileInt(const QString &section, const QString &entry, int defaultValue)
{
    const auto v = Registry::queryValue(Hive::CurrentUser, sectionKey(section), entry);
    if (!v)
        return defaultValue;
    // The bits are reinterpreted, which undoes the cast in WriteProfileInt: -1 is stored as
    // ffffffff and read back as -1.
    if (v->type == REG_DWORD)
        return int(v->toDword());
    if (v->type == REG_SZ || v->type == REG_EXPAND_SZ) {
        // A number written as text (by hand, or by an older version) still counts.
        bool ok = false;
        const int n = v->toString().trimmed().toInt(&ok);
        if (ok)
            return n;
        // Second try for the upper half of the DWORD range: "4294967295" does not fit an int but
        // does fit a uint, and gives -1 as the same DWORD would.
        const uint u = v->toString().trimmed().toUInt(&ok);
        if (ok)
            return int(u);
    }
    return defaultValue;
}

bool Profile::WriteProfileInt(const QString &section, const QString &entry, int value)
{
    return Registry::setValue(Hive::CurrentUser, sectionKey(section), entry,
                              RegValue::dword(std::uint32_t(value)));
}

bool Profile::GetProfileBinary(const QString &section, const QString &entry, QByteArray &data)
{
    const auto v = Registry::queryValue(Hive::CurrentUser, sectionKey(section), entry);
    // On false, data keeps what the caller had in it.
    if (!v || v->type != REG_BINARY)
        return false;
    data = v->toBinary();
    return true;
}

bool Profile::WriteProfileBinary(const QString &section, const QString &entry,
                                 const QByteArray &data)
{
    return Registry::setValue(Hive::CurrentUser, sectionKey(section), entry,
                              RegValue::binary(data));
}

bool Profile::HasProfileValue(const QString &section, const QString &entry)
{
    return Registry::queryValue(Hive::CurrentUser, sectionKey(section), entry).has_value();
}

} // namespace hvreg
