#pragma once

#include "hvauto/Dispatch.h"

#include <QDBusConnection>
#include <QString>

class QObject;

namespace hvauto {

// The running object of a class, published on the D-Bus session bus: the stand-in for the
// running object table. A published object answers dispatch calls by id through the
// interface "org.pemrik.Automation.Dispatch" (Invoke, GetIDOfName) at its object path; a
// carrier QObject given at registration also exports its own D-Bus adaptors there, for
// clients that call members by name.
//
// Without a session bus nothing is published and nothing is found, silently.
//
// Register from the thread that owns the carrier (the user-interface thread): calls arrive
// there through its event loop. Calls to another program's object wait with this thread's
// events still served, as an automation client's message loop runs during such a call.
class ActiveObject
{
public:
    static constexpr const char *kDispatchInterface = "org.pemrik.Automation.Dispatch";

    // Names derived from a ProgID: "Horavant.Application" → service
    // "org.pemrik.Horavant.Application", path "/Horavant/Application".
    static QString serviceName(const QString &progId);
    static QString objectPath(const QString &progId);

    // Whether the session bus can be reached (automation can start).
    static bool available();

    // Registers the object as the running object of progId. The program that holds the name
    // keeps it: when another program holds it, this registration waits in the name's queue and
    // the object is found once the name passes to it (that program ended or withdrew). A second
    // registration in this program at the same place replaces the first. Returns a cookie, 0
    // when the object could not be registered (no bus, or the bus refused).
    static quint32 registerActiveObject(const QString &progId, DispatchPtr object,
                                        QObject *carrier = nullptr);
    // Whether the registration holds the name now (false while it waits in the queue, or for
    // an unknown cookie).
    static bool isPublished(quint32 cookie);
    // Withdraws a registration, from the queue too; unknown cookies are ignored.
    static void revokeActiveObject(quint32 cookie);

    // The running object of progId (in this or another program), or null.
    static DispatchPtr getActiveObject(const QString &progId);
    // A proxy for progId's service whose calls let the bus start the program when it is not
    // running (through its service file). Null without a session bus.
    static DispatchPtr connectTo(const QString &progId, bool autoStart = true);

    // Writes the session bus's activation file for progId's service, so that a call to it
    // starts the program: ${XDG_DATA_HOME:-~/.local/share}/dbus-1/services/<service>.service.
    // Returns its path, empty on failure.
    static QString writeServiceFile(const QString &progId, const QString &program,
                                    const QStringList &arguments = {QStringLiteral("/Automation")});

    // The connection used (the session bus); tests may point DBUS_SESSION_BUS_ADDRESS elsewhere
    // before the first call.
    static QDBusConnection connection();
};

} // namespace hvauto
