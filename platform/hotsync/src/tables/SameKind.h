#pragma once

#include "hvtable/BaseField.h"

namespace hvtable {

// The other field as T when it is of the same kind; null otherwise.
template<class T> const T *sameKind(const CBaseField &self, const CBaseField &other)
{
    if (other.GetMyKind() != self.GetMyKind())
        return nullptr;
    return dynamic_cast<const T *>(&other);
}

} // namespace hvtable
