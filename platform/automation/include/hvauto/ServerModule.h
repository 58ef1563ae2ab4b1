#pragma once

#include "hvauto/Dispatch.h"
#include "hvauto/PluginApi.h"

#include <QList>
#include <QString>

#include <functional>

namespace hvauto {

// The server side of the C interface, for a library written with this layer: it wraps
// Dispatch objects as HvDispatch, provides the class factories and implements the four
// exports. A server defines one module and exports it:
//
//   static hvauto::ServerModule s_module({{clsid, progId, description, [] { return ...; }}});
//   HVAUTO_EXPORT_SERVER(s_module)
class ServerModule
{
public:
    struct Class {
        QString clsid;
        QString progId;
        QString description;
        std::function<DispatchPtr()> create;
    };

    explicit ServerModule(QList<Class> classes);

    HvResult getClassObject(const char *clsid, HvClassFactory **factory);
    HvResult registerServer(); // every class, with this library as its in-process server
    HvResult unregisterServer();
    HvResult canUnloadNow() const;

    // The library that holds this module.
    QString libraryPath() const;

    // Wraps an object for the C interface (one reference for the caller); counted as a live
    // object of this module until its last Release.
    HvDispatch *wrap(DispatchPtr object);

private:
    QList<Class> m_classes;
};

} // namespace hvauto

#define HVAUTO_EXPORT_SERVER(module)                                                               \
    extern "C" __attribute__((visibility("default"))) HvResult DllGetClassObject(                  \
        const char *clsid, HvClassFactory **factory)                                               \
    {                                                                                              \
        return (module).getClassObject(clsid, factory);                                            \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) HvResult DllRegisterServer(void)             \
    {                                                                                              \
        return (module).registerServer();                                                          \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) HvResult DllUnregisterServer(void)           \
    {                                                                                              \
        return (module).unregisterServer();                                                        \
    }                                                                                              \
    extern "C" __attribute__((visibility("default"))) HvResult DllCanUnloadNow(void)               \
    {                                                                                              \
        return (module).canUnloadNow();                                                            \
    }
