#pragma once

#include "hvtable/BaseField.h"
#include "hvtable/BaseTable.h"

#include <memory>
#include <vector>

namespace hvtable {

// One row: a field object per schema field (null where the factory gave none) and the
// archive bit.
struct CBaseTable::Row {
    std::vector<std::unique_ptr<CBaseField>> fields;
    bool archived = false;
};

} // namespace hvtable
