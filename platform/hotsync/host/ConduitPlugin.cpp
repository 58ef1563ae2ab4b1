/*
 * Opens a conduit's shared library, looks up its entry points by name, and closes the library on
 * destruction. Only a missing OpenConduit fails the load; the other five pointers may stay null,
 * so callers test them before use.
 */
#include "ConduitPlugin.h"

#include "hvsys/System.h"

#include <QFileInfo>

#include <dlfcn.h>

ConduitPlugin::~ConduitPlugin()
{
    if (m_handle)
        dlclose(m_handle);
}

bool ConduitPlugin::load(const QString &file, QString *error)
{
    m_file = file;
    // RTLD_NOW makes an unresolved function fail here, with a reason, rather than in the middle of
    // a sync.
    m_handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        *error = QString::fromLocal8Bit(dlerror());
        return false;
    }
    openConduit = reinterpret_cast<OpenConduitFn>(dlsym(m_handle, "OpenConduit"));
    getConduitName = reinterpret_cast<GetConduitNameFn>(dlsym(m_handle, "GetConduitName"));
    getConduitVersion = reinterpret_cast<GetConduitVersionFn>(dlsym(m_handle, "GetConduitVersion"));
    getConduitInfo = reinterpret_cast<GetConduitInfoFn>(dlsym(m_handle, "GetConduitInfo"));
    configureConduit = reinterpret_cast<ConfigureConduitFn>(dlsym(m_handle, "ConfigureConduit"));
    cfgConduit = reinterpret_cast<CfgConduitFn>(dlsym(m_handle, "CfgConduit"));
    if (!openConduit) {
        *error = QStringLiteral("%1 has no OpenConduit").arg(file);
        // The library stays open on this path; the destructor closes it.
        return false;
    }
    return true;
}

QString ConduitPlugin::displayName() const
{
    char name[256] = {};
    if (getConduitName && getConduitName(name, sizeof name) == 0 && name[0])
        return hvsys::fromCp1252(QByteArray(name));
    return QFileInfo(m_file).fileName();
}
