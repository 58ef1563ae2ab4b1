/*
 * Holds one automation object and forwards calls to it. CreateDispatch must have succeeded, or an
 * object have been set, before InvokeHelper can reach anything.
 */
#include "hvauto/DispatchDriver.h"
#include "hvauto/ClassRegistry.h"
#include "hvauto/DispatchException.h"

#include "Status.h"

namespace hvauto {

bool DispatchDriver::CreateDispatch(const QString &progId, QString *errorText)
{
    // Replaces the object held so far even when creation fails, which leaves the driver empty.
    m_object = ClassRegistry::createObject(progId, errorText);
    return m_object != nullptr;
}

QVariant DispatchDriver::InvokeHelper(DispId id, int kind, const QVariantList &args)
{
    if (!m_object)
        throw DispatchException(QStringLiteral("No object to call."), 0, QString(), HV_E_POINTER);
    return m_object->invoke(id, kind, args);
}

} // namespace hvauto
