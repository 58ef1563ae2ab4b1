#pragma once

#include "hvauto/Dispatch.h"

namespace hvauto {

// The client side of late-bound automation, as the framework's dispatch driver: it holds one
// object, creates it by ProgID, and calls it by dispatch id. Typed wrappers derive from it.
class DispatchDriver
{
public:
    DispatchDriver() = default;
    explicit DispatchDriver(DispatchPtr object) : m_object(std::move(object)) {}
    virtual ~DispatchDriver() = default;

    // Creates the object registered under progId (or a class id "{...}"). False when the class
    // is not registered or cannot be created; errorText then says why.
    bool CreateDispatch(const QString &progId, QString *errorText = nullptr);
    void AttachDispatch(DispatchPtr object) { m_object = std::move(object); }
    void ReleaseDispatch() { m_object.reset(); }
    DispatchPtr dispatch() const { return m_object; }

    // Throws DispatchException, also when no object is attached.
    QVariant InvokeHelper(DispId id, int kind, const QVariantList &args = {});
    QVariant GetProperty(DispId id) { return InvokeHelper(id, PropertyGet); }
    void SetProperty(DispId id, const QVariant &value) { InvokeHelper(id, PropertyPut, {value}); }

private:
    DispatchPtr m_object;
};

} // namespace hvauto
