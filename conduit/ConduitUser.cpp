/*
 * Holds the run's shared user state and picks the log-on name from a replaceable source or the
 * system.
 */
#include "ConduitUser.h"

#include "ConduitStrings.h"
#include "hvsys/System.h"

ConduitUser g_user;
QByteArray g_strHHUserName;

namespace {

std::function<QString()> &source()
{
    static std::function<QString()> s;
    return s;
}

} // namespace

void SetNetworkUserNameSource(std::function<QString()> s)
{
    source() = std::move(s);
}

QString ConduitNetworkUserName()
{
    const QString name = source() ? source()() : hvsys::networkUserName();
    // Counted in Windows-1252 bytes: 79 and a terminating zero fill the 80, so 80 is too long.
    if (name.isEmpty() || hvsys::toCp1252(name).size() >= 80)
        return hvsys::fromCp1252(LoadConduitString(IDS_TEMPORARY_USER));
    return name;
}
