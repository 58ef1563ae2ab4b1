/*
 * Supplies the default name lookup, under which no name has an id.
 */
#include "hvauto/Dispatch.h"

namespace hvauto {

std::optional<DispId> Dispatch::idOfName(const QString &) const
{
    return std::nullopt;
}

} // namespace hvauto
