#include "ServerLibrary.h"

#include <QFile>
#include <QHash>

#include <mutex>

#include <dlfcn.h>

namespace hvauto {

namespace {

std::mutex g_mutex;
QHash<QString, std::shared_ptr<ServerLibrary>> g_libraries;

} // namespace

ServerLibrary::~ServerLibrary()
{
    if (m_handle)
        ::dlclose(m_handle);
}

std::shared_ptr<ServerLibrary> ServerLibrary::load(const QString &path, QString *errorText)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    if (auto it = g_libraries.constFind(path); it != g_libraries.cend())
        return *it;
    // RTLD_LOCAL: each server keeps its own copy of the layer and of its other static parts.
    void *handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(::dlerror());
        return nullptr;
    }
    auto lib = std::shared_ptr<ServerLibrary>(new ServerLibrary);
    lib->m_path = path;
    lib->m_handle = handle;
    lib->getClassObject =
        reinterpret_cast<HvDllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
    lib->canUnloadNow = reinterpret_cast<HvDllCanUnloadNowFn>(::dlsym(handle, "DllCanUnloadNow"));
    lib->registerServer =
        reinterpret_cast<HvDllRegisterServerFn>(::dlsym(handle, "DllRegisterServer"));
    lib->unregisterServer =
        reinterpret_cast<HvDllUnregisterServerFn>(::dlsym(handle, "DllUnregisterServer"));
    if (!lib->getClassObject) {
        if (errorText)
            *errorText =
                QStringLiteral("%1 is not an automation server (no DllGetClassObject)").arg(path);
        return nullptr;
    }
    g_libraries.insert(path, lib);
    return lib;
}

void ServerLibrary::freeUnused()
{
    std::lock_guard<std::mutex> guard(g_mutex);
    for (auto it = g_libraries.begin(); it != g_libraries.end();) {
        const auto &lib = it.value();
        // Held only by the cache, and the library itself agrees (no objects, no factory locks);
        // one that cannot say stays loaded.
        if (lib.use_count() == 1 && lib->canUnloadNow && lib->canUnloadNow() == HV_S_OK)
            it = g_libraries.erase(it);
        else
            ++it;
    }
}

} // namespace hvauto
