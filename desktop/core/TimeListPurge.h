#pragma once

#include "core/TimeListFilter.h"

#include <cstdint>

// Deletes every time entry of the selection, in one transaction on the document's workspace:
// first their tblSync rows are marked deleted (in the name of `userId`, now, DirtyBits 1), then
// the entries go; their tblTimeAux rows stay. Throws hvdb::CDaoException after rolling both
// back: nothing is marked or deleted then.
void PurgeTimeList(const TimeSelection &selection, std::int32_t userId);
