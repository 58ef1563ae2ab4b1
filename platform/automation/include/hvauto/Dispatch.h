#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <memory>
#include <optional>

namespace hvauto {

using DispId = std::int32_t;

// Invocation kinds, combinable as automation clients combine them (Method | PropertyGet).
enum InvokeKind : int { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// An automation object reached by dispatch id: the counterpart of IDispatch. Arguments and
// results are QVariants (bool, int, qlonglong, double, QString, or a DispatchPtr for an
// object); failures are DispatchExceptions.
class Dispatch
{
public:
    virtual ~Dispatch() = default;

    // Arguments in their natural order. An invalid QVariant is "no result".
    virtual QVariant invoke(DispId id, int kind, const QVariantList &args) = 0;
    // The dispatch id of a member name (letter case ignored), when the object knows names.
    virtual std::optional<DispId> idOfName(const QString &name) const;
};

using DispatchPtr = std::shared_ptr<Dispatch>;

} // namespace hvauto

Q_DECLARE_METATYPE(hvauto::DispatchPtr)
