#include "RemoteDispatch.h"

#include "hvauto/ActiveObject.h"

#include "Status.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <climits>

namespace hvauto {

RemoteDispatch::RemoteDispatch(const QDBusConnection &connection, const QString &service,
                               const QString &path, bool autoStart)
    : m_connection(connection), m_service(service), m_path(path), m_autoStart(autoStart)
{}

namespace {

// A call may run as long as the server works (a report over many rows); the bus's default of
// 25 seconds would cut it off.
constexpr int kNoTimeout = INT_MAX;

// While waiting, this thread's events go on being served, as an automation client's message
// loop keeps running during a call to another program: a server that calls back, or this
// program's own published object, would otherwise never be answered.
QDBus::CallMode waitMode()
{
    return QCoreApplication::instance() ? QDBus::BlockWithGui : QDBus::Block;
}

} // namespace

QVariant RemoteDispatch::invoke(DispId id, int kind, const QVariantList &args)
{
    QVariantList wrapped;
    wrapped.reserve(args.size());
    for (const QVariant &a : args) {
        if (a.userType() == qMetaTypeId<DispatchPtr>())
            throwStatus(HV_DISP_E_TYPEMISMATCH);
        // The bus has no empty variant: an empty argument travels as an empty text.
        wrapped.append(QVariant::fromValue(QDBusVariant(a.isValid() ? a : QVariant(QString()))));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_service, m_path, QLatin1String(ActiveObject::kDispatchInterface),
        QStringLiteral("Invoke"));
    call.setAutoStartService(m_autoStart);
    call << id << kind << wrapped;
    const QDBusMessage reply = m_connection.call(call, waitMode(), kNoTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 6)
        throw DispatchException(reply.errorMessage().isEmpty()
                                    ? QStringLiteral("The automation server did not answer.")
                                    : reply.errorMessage(),
                                0, m_service, HV_E_FAIL);
    const QVariantList out = reply.arguments();
    const int status = out.at(0).toInt();
    if (status < 0) {
        const QString description = out.at(5).toString();
        throw DispatchException(description.isEmpty() ? statusText(status) : description,
                                out.at(3).toInt(), out.at(4).toString(), status);
    }
    if (!out.at(1).toBool())
        return QVariant();
    QVariant value = out.at(2);
    if (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.userType() == qMetaTypeId<QDBusObjectPath>())
        return QVariant::fromValue(DispatchPtr(std::make_shared<RemoteDispatch>(
            m_connection, m_service, value.value<QDBusObjectPath>().path(), m_autoStart)));
    return value;
}

std::optional<DispId> RemoteDispatch::idOfName(const QString &name) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_service, m_path, QLatin1String(ActiveObject::kDispatchInterface),
        QStringLiteral("GetIDOfName"));
    call.setAutoStartService(m_autoStart);
    call << name;
    const QDBusMessage reply = const_cast<QDBusConnection &>(m_connection).call(call, waitMode());
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2
        || !reply.arguments().at(0).toBool())
        return std::nullopt;
    return reply.arguments().at(1).toInt();
}

} // namespace hvauto
