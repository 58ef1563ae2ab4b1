#pragma once

#include "core/TimeEntry.h"

#include <cstdint>

// Rows of tblTime that the time entry dialog makes and removes itself: a new entry without
// times for its New, the copy that Another... edits next, and the removal of an entry that no
// grid shows. Engine failures throw hvdb::CDaoException unless a function says otherwise.
class CTimeEntryRows
{
public:
    // Adds an entry of the user with no times, items or extras; returns its TimeId.
    static std::int32_t AddBlank(std::int32_t userId);

    // Deletes an entry in one transaction with its tblSync row's deletion mark (in the name of
    // the logged-on user). Throws after rolling back: nothing is changed then. An entry that is
    // gone already is no error.
    static void Delete(std::int32_t timeId);

    // CTimeEntry::CopyToNew, after which `entry` stands on the copy with all its keys: its TimeId,
    // its SyncId (none) and its times (none), so that the next save, handheld mark or deletion
    // goes to the copy and never to the entry it was made from. Returns the copy's TimeId;
    // hvdb::kNoId when the copy was made but could not be opened (CTimeEntry::Create reported
    // it), and throws when the copy could not be made.
    static std::int32_t CopyToNew(CTimeEntry &entry);
};
