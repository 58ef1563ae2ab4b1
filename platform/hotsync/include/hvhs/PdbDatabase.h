#pragma once

#include "hvhs/PdbError.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hvhs {

// Record attribute byte of a Palm database file: the four flag bits and the category in the
// low nibble. An archived record is one with the delete bit that still holds its data.
enum PdbRecordAttr : std::uint8_t {
    kPdbDelete = 0x80,
    kPdbDirty = 0x40,
    kPdbBusy = 0x20,
    kPdbSecret = 0x10,
    kPdbCategoryMask = 0x0F,
};

struct PdbRecord {
    std::uint32_t uniqueId = 0; // 24 bits
    std::uint8_t attributes = 0;
    std::vector<std::uint8_t> data;

    bool isDeleted() const { return attributes & kPdbDelete; }
    bool isArchived() const { return isDeleted() && !data.empty(); }
    bool isDirty() const { return attributes & kPdbDirty; }
    bool isSecret() const { return attributes & kPdbSecret; }
    int category() const { return attributes & kPdbCategoryMask; }
};

// One Palm database (.pdb) as the standard file format holds it: a 78-byte big-endian header,
// the record list (offset, attributes, 24-bit unique id per record), two padding bytes, the
// application information and sort information blocks, then the records' data in order.
// Dates are seconds since 1904-01-01.
class PdbDatabase
{
public:
    static constexpr std::size_t kHeaderSize = 78;
    static constexpr std::size_t kRecordEntrySize = 8;
    static constexpr std::size_t kNameSize = 32;

    std::string name; // at most 31 bytes
    std::uint16_t attributes = 0;
    std::uint16_t version = 0;
    std::uint32_t creationDate = 0;
    std::uint32_t modificationDate = 0;
    std::uint32_t lastBackupDate = 0;
    std::uint32_t modificationNumber = 0;
    std::uint32_t type = 0;    // four characters, first in the high byte
    std::uint32_t creator = 0; // likewise
    std::uint32_t uniqueIdSeed = 0;
    std::optional<std::vector<std::uint8_t>> appInfo;
    std::optional<std::vector<std::uint8_t>> sortInfo;
    std::vector<PdbRecord> records;

    // Parses a whole file. Throws PdbError for anything that is not a well-formed database:
    // short header, offsets outside the file or out of order, a name without its terminator.
    static PdbDatabase parse(const std::uint8_t *bytes, std::size_t size);
    static PdbDatabase parse(const std::vector<std::uint8_t> &bytes)
    {
        return parse(bytes.data(), bytes.size());
    }
    // The name field of a file's header alone; nullopt when the file is too short for one.
    static std::optional<std::string> peekName(const std::vector<std::uint8_t> &bytes);

    // The file's bytes. Throws PdbError when the database cannot be written in the format
    // (a name of 32 bytes or more, more than 65535 records, a unique id beyond 24 bits).
    std::vector<std::uint8_t> serialize() const;

    // Index of the record with this unique id; -1 when there is none.
    int indexOfId(std::uint32_t id) const;
    // A unique id no record holds, taken from the seed (which moves on); never 0.
    std::uint32_t takeUniqueId();
};

// Four characters as a type or creator ("Time" → 0x54696D65); 0 when not four characters.
std::uint32_t fourCC(const std::string &text);
std::string fourCCText(std::uint32_t value);

// Palm dates: seconds since 1904-01-01 00:00 for the current time of the C library.
std::uint32_t palmNow();

} // namespace hvhs
