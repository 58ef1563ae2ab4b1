#pragma once

#include "hvauto/Dispatch.h"

#include <QDBusConnection>

namespace hvauto {

// A published object of another program (or of this one), called through the bus.
class RemoteDispatch : public Dispatch
{
public:
    RemoteDispatch(const QDBusConnection &connection, const QString &service, const QString &path,
                   bool autoStart);

    QVariant invoke(DispId id, int kind, const QVariantList &args) override;
    std::optional<DispId> idOfName(const QString &name) const override;

private:
    QDBusConnection m_connection;
    QString m_service;
    QString m_path;
    bool m_autoStart;
};

} // namespace hvauto
