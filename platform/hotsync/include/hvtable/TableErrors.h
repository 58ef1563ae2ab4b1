#pragma once

#include <cstdint>

namespace hvtable {

// Results of the table library. None of the codes a caller can pass on as a synchronisation
// result has bit 0x2000 set, which would read as a lost connection; 0x6001 and 0x6006 are
// the library's fixed codes for a missing field or row and for a missing file.
enum TableError : std::int32_t {
    kTblOk = 0,
    kTblFieldMissing = 0x6001,    // no such row or field, or a record bound to no row
    kTblFileMissing = 0x6006,     // the table file does not exist (not an error for readers)
    kTblFileUnreadable = 0x4140,  // the file is not a table file of this table's class
    kTblFileNotWritten = 0x4141,  // the file could not be written
    kTblKindMismatch = 0x4142,    // two fields of different kinds
    kTblNotFound = 0x4143,        // no record or category with that id or index
    kTblCategoryRefused = 0x4144, // index outside 0-15, already taken, or 16 categories held
    kTblNoField = 0x4145,         // the table's field factory gave no field for a kind
};

// Field kinds of a schema.
enum FieldKind : std::uint8_t {
    eIntegerField = 1,
    eFloatField = 2,
    eDateField = 3,
    eTextField = 5,
    eBoolField = 6,
};

inline bool isKnownKind(int kind)
{
    return kind == eIntegerField || kind == eFloatField || kind == eDateField || kind == eTextField
        || kind == eBoolField;
}

// Record status values kept in a schema's status field.
enum RecordStatus : std::int32_t {
    eStatusNone = 0,
    eStatusAdded = 1,
    eStatusModified = 2,
    eStatusDeleted = 4,
    eStatusPending = 8,
};

} // namespace hvtable
