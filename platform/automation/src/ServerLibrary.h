#pragma once

#include "hvauto/PluginApi.h"

#include <QString>

#include <memory>

namespace hvauto {

// A loaded server library. Libraries stay loaded while an object of theirs lives; the cache
// keeps them beyond that until freeUnusedLibraries() finds them unused.
class ServerLibrary
{
public:
    ~ServerLibrary();

    static std::shared_ptr<ServerLibrary> load(const QString &path, QString *errorText);
    static void freeUnused();

    QString path() const { return m_path; }
    HvDllGetClassObjectFn getClassObject = nullptr;
    HvDllCanUnloadNowFn canUnloadNow = nullptr;
    HvDllRegisterServerFn registerServer = nullptr;
    HvDllUnregisterServerFn unregisterServer = nullptr;

private:
    QString m_path;
    void *m_handle = nullptr;
};

} // namespace hvauto
