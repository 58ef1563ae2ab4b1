#pragma once

#include "core/SelectionCondition.h"

#include <cstdint>

// Deletes every expense of the selection (over the expense list's FROM clause), in one
// transaction on the document's workspace: first their tblSync rows are marked deleted (in the
// name of `userId`, now, DirtyBits 1), then the expenses go; their tblExpenseAux rows stay.
// Throws hvdb::CDaoException after rolling both back: nothing is marked or deleted then.
void PurgeExpenseList(const SelectionCondition &selection, std::int32_t userId);
