#pragma once

#include "hvdb/Value.h"

#include <cstdint>
#include <optional>

// The state of one tblSync row (Deleted, DirtyBits, ModTime, UserId), kept so that a mark
// written for a deletion that then failed can be taken back.
class CSyncMarkSnapshot
{
public:
    // The row's state on the document's database; nullopt for the no-id value, a row that is
    // not there, or an engine failure (nothing to take back then).
    static std::optional<CSyncMarkSnapshot> Take(std::int32_t syncId);
    // Writes the kept state back. Throws hvdb::CDaoException.
    void Restore() const;

    std::int32_t m_lSyncId = hvdb::kNoId;
    hvdb::Value m_deleted;
    hvdb::Value m_dirtyBits;
    hvdb::Value m_modTime;
    hvdb::Value m_userId;
};
