#include "hvsys/System.h"

#include <pwd.h>
#include <unistd.h>

namespace hvsys {

QString networkUserName()
{
    // The password database first: $USER can be set to anything by whoever starts us.
    if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace hvsys
