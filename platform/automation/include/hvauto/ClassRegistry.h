#pragma once

#include "hvauto/Dispatch.h"

#include <QString>

#include <optional>

namespace hvauto {

// One creatable class as the registry records it under HKEY_CLASSES_ROOT:
//   <ProgID>                          @ = description
//   <ProgID>\CLSID                    @ = {clsid}
//   CLSID\{clsid}                     @ = description
//   CLSID\{clsid}\ProgID              @ = <ProgID>
//   CLSID\{clsid}\InprocServer32      @ = the server library, ThreadingModel
//   CLSID\{clsid}\LocalServer32       @ = the program's command line
struct ClassRegistration {
    QString clsid;  // "{0A6FBA80-7E00-11D0-AFB7-00609755988C}"
    QString progId; // "Horavant.Application"
    QString description;
    QString inprocServer; // path of the shared library; empty: none
    QString localServer;  // command line of the program; empty: none
    QString threadingModel = QStringLiteral("Apartment");
};

class ClassRegistry
{
public:
    // Writes the keys above in one step (replacing an older registration of the same class).
    static bool registerClass(const ClassRegistration &reg);
    // Removes the class id's key and, when it points to this class, the ProgID's key.
    static bool unregisterClass(const QString &clsid, const QString &progId);

    static std::optional<QString> clsidFromProgId(const QString &progId);
    static std::optional<QString> progIdFromClsid(const QString &clsid);
    static std::optional<ClassRegistration> lookUp(const QString &progIdOrClsid);

    // Creates an object: resolves the ProgID (or takes a class id "{...}"), loads the class's
    // InprocServer32 library and asks its class factory. A class served only by a program
    // (LocalServer32) is reached as that program's running object on the session bus, which
    // starts the program through its service file when it is not running (see ActiveObject).
    // Null on failure, with the reason in errorText.
    static DispatchPtr createObject(const QString &progIdOrClsid, QString *errorText = nullptr);

    // Unloads the server libraries that no object holds and whose DllCanUnloadNow agrees.
    static void freeUnusedLibraries();

    // Loads a server library and calls its DllRegisterServer / DllUnregisterServer.
    static bool registerServer(const QString &libraryPath, QString *errorText = nullptr);
    static bool unregisterServer(const QString &libraryPath, QString *errorText = nullptr);
};

} // namespace hvauto
