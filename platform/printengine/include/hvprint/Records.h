#pragma once

#include <cstdint>
#include <cstring>

namespace hvprint {

// Records exchanged with the engine: packed, little-endian, led by their own size. Before asking
// the engine to fill one, a caller sets the size, clears the other 16-bit fields and the first
// byte of every text (prepare() does that).
#pragma pack(push, 1)

// Where a table's data lives: the path of the database file, UTF-8, zero-terminated.
struct TableLocation {
    std::uint16_t structSize = sizeof(TableLocation);
    char location[256] = {};
};

// The same for paths of 256 bytes or more, so that no path is cut.
struct TableLocationEx {
    std::uint16_t structSize = sizeof(TableLocationEx);
    char location[4096] = {};
};

struct SubreportInfo {
    std::uint16_t structSize = sizeof(SubreportInfo);
    char name[128] = {};
};

// A parameter field. For a julian-day field the value texts hold the day number as a 32-bit
// little-endian integer in their first four bytes.
struct ParameterField {
    std::uint16_t structSize = sizeof(ParameterField);
    std::uint16_t valueType = 0;
    std::uint16_t defaultValueSet = 0;
    std::uint16_t currentValueSet = 0;
    char name[256] = {};
    char prompt[256] = {};
    char defaultValue[256] = {};
    char currentValue[256] = {};
};

#pragma pack(pop)

static_assert(sizeof(TableLocation) == 258);
static_assert(sizeof(TableLocationEx) == 4098);
static_assert(sizeof(SubreportInfo) == 130);
static_assert(sizeof(ParameterField) == 1032);

// Value types of parameter fields.
enum ParameterValueType : std::uint16_t {
    kParamJulianDay = 1, // a day number as ComputeJulianDay gives it
};

inline void prepare(TableLocation &r)
{
    r.structSize = sizeof r;
    r.location[0] = 0;
}

inline void prepare(TableLocationEx &r)
{
    r.structSize = sizeof r;
    r.location[0] = 0;
}

inline void prepare(SubreportInfo &r)
{
    r.structSize = sizeof r;
    r.name[0] = 0;
}

inline void prepare(ParameterField &r)
{
    r.structSize = sizeof r;
    r.valueType = r.defaultValueSet = r.currentValueSet = 0;
    r.name[0] = r.prompt[0] = r.defaultValue[0] = r.currentValue[0] = 0;
}

// A 32-bit little-endian integer in the first four bytes of `bytes`, whatever the host's order.
inline void writeInt32LE(char *bytes, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    bytes[0] = static_cast<char>(v & 0xff);
    bytes[1] = static_cast<char>((v >> 8) & 0xff);
    bytes[2] = static_cast<char>((v >> 16) & 0xff);
    bytes[3] = static_cast<char>((v >> 24) & 0xff);
}

inline std::int32_t readInt32LE(const char *bytes)
{
    const auto b = reinterpret_cast<const unsigned char *>(bytes);
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8
                                     | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
}

// Copies a UTF-8 text into a fixed text field, cut at a character boundary so that it stays
// zero-terminated. False when it had to be cut.
bool copyText(char *field, std::size_t fieldSize, const char *text);

} // namespace hvprint
