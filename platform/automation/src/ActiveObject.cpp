/*
 * Publishes dispatch objects on the D-Bus session bus under names derived from a ProgID, and finds
 * or starts such objects for clients. Registering exports the object at its path first and then
 * asks for the bus name; the entry is kept in a table under a cookie, which later serves to query
 * or withdraw it. Looking up goes by the name's owner: this process's own object is handed back
 * directly, another's through a RemoteDispatch proxy. One mutex guards the table and the cookie
 * counter.
 */
#include "hvauto/ActiveObject.h"

#include "DispatchAdaptor.h"
#include "RemoteDispatch.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>

#include <mutex>

namespace hvauto {

namespace {

// One exported object. The QPointers turn null when their QObject is destroyed elsewhere, so a
// carrier deleted early by its owner leaves nothing dangling here.
struct Registration {
    QString service;
    QString path;
    QPointer<QObject> carrier;
    // True when no carrier was passed in and a bare QObject was made to hold the adaptor; drop()
    // then deletes that too.
    bool ownsCarrier = false;
    QPointer<DispatchAdaptor> adaptor;
    DispatchPtr object;
};

std::mutex g_mutex;
QHash<quint32, Registration> g_registrations;
// Starts at 1 because 0 is the value returned for a failed registration.
quint32 g_nextCookie = 1;

// D-Bus allows letters, digits, '_' (and '-' in bus names) in each element, and no element
// may start with a digit.
QStringList cleanElements(const QString &progId, bool forPath)
{
    static const QRegularExpression invalidName(QStringLiteral("[^A-Za-z0-9_-]"));
    static const QRegularExpression invalidPath(QStringLiteral("[^A-Za-z0-9_]"));
    QStringList parts = progId.split(u'.', Qt::SkipEmptyParts);
    // For "3D.App-1" the bus name elements become "_3D" and "App-1", the path elements "3D" and
    // "App_1". Skipping empty parts above ensures that front() has a character to read.
    for (QString &p : parts) {
        p.replace(forPath ? invalidPath : invalidName, QStringLiteral("_"));
        if (!forPath && p.front().isDigit())
            p.prepend(u'_');
    }
    return parts;
}

// Undoes a registration, finished or half made. With releaseName the name is given up while the
// object is still exported. A caller's carrier survives and loses only the adaptor added to it;
// deleting a null pointer does nothing.
void drop(Registration &r, QDBusConnection &c, bool releaseName)
{
    if (releaseName)
        c.interface()->unregisterService(r.service);
    c.unregisterObject(r.path);
    if (r.ownsCarrier)
        delete r.carrier.data();
    else
        delete r.adaptor.data();
}

QString shellQuote(const QString &arg)
{
    // The + demands at least one character, so an empty argument falls through and comes out as ''
    // instead of vanishing from the command line.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_/.,:=+@%-]+$"));
    if (plain.match(arg).hasMatch())
        return arg;
    QString quoted = arg;
    // A quote cannot stand inside single quotes, so each one closes the string, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

QString ActiveObject::serviceName(const QString &progId)
{
    return QStringLiteral("org.pemrik.") + cleanElements(progId, false).join(u'.');
}

QString ActiveObject::objectPath(const QString &progId)
{
    return u'/' + cleanElements(progId, true).join(u'/');
}

QDBusConnection ActiveObject::connection()
{
    return QDBusConnection::sessionBus();
}

bool ActiveObject::available()
{
    return connection().isConnected();
}

quint32 ActiveObject::registerActiveObject(const QString &progId, DispatchPtr object,
                                           QObject *carrier)
{
    QDBusConnection c = connection();
    if (!object || !c.isConnected() || progId.isEmpty())
        return 0;
    Registration r;
    r.service = serviceName(progId);
    r.path = objectPath(progId);
    r.ownsCarrier = carrier == nullptr;
    r.carrier = carrier ? carrier : new QObject;
    // Copied before the next line moves object away; getActiveObject() hands out this pointer
    // within the process.
    r.object = object;
    r.adaptor = new DispatchAdaptor(r.carrier, std::move(object), r.path);

    std::lock_guard<std::mutex> guard(g_mutex);
    // An earlier registration of ours at the same place gives way (strong registration).
    for (auto it = g_registrations.begin(); it != g_registrations.end();) {
        if (it->path == r.path) {
            // The old entry must leave the path before registerObject() below, which refuses an
            // occupied one. The bus name is kept, so that a program waiting in its queue does not
            // get it in between.
            drop(*it, c, false);
            it = g_registrations.erase(it);
        } else {
            ++it;
        }
    }
    if (!c.registerObject(r.path, r.carrier, QDBusConnection::ExportAdaptors)) {
        drop(r, c, false);
        return 0;
    }
    // Never taken from the program that holds it: in the queue behind it otherwise. (The
    // object is exported at its path already; calls reach it once the name is ours.)
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        c.interface()->registerService(r.service, QDBusConnectionInterface::QueueService,
                                       QDBusConnectionInterface::DontAllowReplacement);
    // Being queued counts as success and yields a cookie too; isPublished() tells the two states
    // apart.
    if (!reply.isValid()
        || (reply.value() != QDBusConnectionInterface::ServiceRegistered
            && reply.value() != QDBusConnectionInterface::ServiceQueued)) {
        drop(r, c, false);
        return 0;
    }
    const quint32 cookie = g_nextCookie++;
    g_registrations.insert(cookie, r);
    return cookie;
}

bool ActiveObject::isPublished(quint32 cookie)
{
    QString service;
    {
        std::lock_guard<std::mutex> guard(g_mutex);
        const auto it = g_registrations.constFind(cookie);
        if (it == g_registrations.constEnd())
            return false;
        // Copied out so that the bus call below runs without the mutex.
        service = it->service;
    }
    QDBusConnection c = connection();
    const QDBusReply<QString> owner = c.interface()->serviceOwner(service);
    // While the registration is queued, the owner is another connection's unique name and the
    // comparison fails.
    return owner.isValid() && owner.value() == c.baseService();
}

void ActiveObject::revokeActiveObject(quint32 cookie)
{
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = g_registrations.find(cookie);
    if (it == g_registrations.end())
        return;
    QDBusConnection c = connection();
    drop(*it, c, true);
    g_registrations.erase(it);
}

DispatchPtr ActiveObject::getActiveObject(const QString &progId)
{
    QDBusConnection c = connection();
    if (!c.isConnected())
        return nullptr;
    const QString service = serviceName(progId);
    const QDBusReply<QString> owner = c.interface()->serviceOwner(service);
    if (!owner.isValid() || owner.value().isEmpty())
        return nullptr;
    if (owner.value() == c.baseService()) {
        // Our own running object: the object itself, as the running object table gives it.
        std::lock_guard<std::mutex> guard(g_mutex);
        for (const Registration &r : std::as_const(g_registrations))
            if (r.service == service)
                return r.object;
    }
    // Also reached when this process owns the name but no entry in the table carries it.
    return std::make_shared<RemoteDispatch>(c, service, objectPath(progId), false);
}

DispatchPtr ActiveObject::connectTo(const QString &progId, bool autoStart)
{
    QDBusConnection c = connection();
    if (!c.isConnected())
        return nullptr;
    const QString service = serviceName(progId);
    const QDBusReply<bool> running = c.interface()->isServiceRegistered(service);
    // A failed query is treated like a program that is not running.
    if (!running.isValid() || !running.value()) {
        if (!autoStart)
            return nullptr;
        // Start it now, as creating an object of a program's class starts the program.
        const QDBusReply<void> started = c.interface()->startService(service);
        if (!started.isValid())
            return nullptr;
    }
    return std::make_shared<RemoteDispatch>(c, service, objectPath(progId), autoStart);
}

QString ActiveObject::writeServiceFile(const QString &progId, const QString &program,
                                       const QStringList &arguments)
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored in the same way as an unset one.
    if (dataHome.isEmpty() || !QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QLatin1String("/.local/share");
    const QString dir = dataHome + QLatin1String("/dbus-1/services");
    const QString service = serviceName(progId);
    if (!QDir().mkpath(dir))
        return QString();
    QStringList exec{shellQuote(program)};
    for (const QString &a : arguments)
        exec << shellQuote(a);
    const QString path = dir + u'/' + service + QLatin1String(".service");
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    // Both values go into one arg() call, so a "%1" or "%2" within the command line is not taken
    // for a place marker.
    f.write(QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n")
                .arg(service, exec.join(u' '))
                .toUtf8());
    // QSaveFile replaces the target only here; an earlier write error makes commit() fail and
    // leaves an existing service file as it was.
    return f.commit() ? path : QString();
}

} // namespace hvauto
