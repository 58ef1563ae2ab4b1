#pragma once

#include "hvauto/Dispatch.h"

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>

namespace hvauto {

// Dispatch calls by id over D-Bus, for a published object. Failures travel as values
// (status, error number, source, description), so that nothing of an exception is lost.
class DispatchAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.pemrik.Automation.Dispatch")

public:
    DispatchAdaptor(QObject *carrier, DispatchPtr object, const QString &path);

public slots:
    int Invoke(int dispId, int kind, const QVariantList &args, bool &hasResult,
               QDBusVariant &result, int &code, QString &source, QString &description);
    bool GetIDOfName(const QString &name, int &dispId);

private:
    DispatchPtr m_object;
    QString m_path;
};

} // namespace hvauto
