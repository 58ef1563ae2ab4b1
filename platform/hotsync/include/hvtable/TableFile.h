#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hvtable {

// The local table file, our own format (version 1, little-endian):
//   "HVTB" | u16 version | u16 flags (0)
//   str8 table class | str8 schema class | str8 table name
//   u16 field count | per field: u8 kind, str8 field class
//   5 × u16 role positions (record id, status, placement, category, private; 0xFFFF none)
//   u16 category count (≤ 16) | per category: str8 class, u8 index, u8 id, u8 name changed,
//       str8 name (≤ 15), u16 length + the class's own bytes
//   u32 row count | per row: u8 archive bit, then per field: u8 present, and when present
//       u32 length + the value (integer 4 bytes, float 4 bytes IEEE single, date 8 bytes of
//       seconds since 1970 UTC, text its bytes, boolean 1 byte)
//   u32 CRC-32 of everything before it
// (str8: u8 length + bytes.) The reader checks every length against what is left.
struct TableFileData {
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint16_t kNoRole = 0xFFFF;
    static constexpr std::size_t kMaxFields = 255;

    struct Field {
        std::uint8_t kind = 0;
        std::string className;
    };
    struct Category {
        std::string className;
        std::uint8_t index = 0;
        std::uint8_t id = 0;
        bool nameChanged = false;
        std::string name;
        std::vector<std::uint8_t> extra;
    };
    struct Value {
        bool present = false;
        std::vector<std::uint8_t> bytes;
    };
    struct Row {
        bool archived = false;
        std::vector<Value> values; // one per field
    };

    std::string tableClass;
    std::string schemaClass;
    std::string tableName;
    std::vector<Field> fields;
    std::uint16_t roles[5] = {kNoRole, kNoRole, kNoRole, kNoRole, kNoRole};
    std::vector<Category> categories;
    std::vector<Row> rows;

    // False (with the reason) for anything but a well-formed file of this version.
    static bool parse(const std::uint8_t *data, std::size_t size, TableFileData &out,
                      std::string *error = nullptr);
    std::vector<std::uint8_t> serialize() const;
};

// CRC-32 (the polynomial of zlib and PNG).
std::uint32_t crc32(const std::uint8_t *data, std::size_t size);

// The value size the format fixes for a kind; -1 for text (any), -2 for an unknown kind.
int tableValueSize(std::uint8_t kind);

} // namespace hvtable
