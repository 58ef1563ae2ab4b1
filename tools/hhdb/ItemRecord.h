#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A record of the handheld's item database as the handheld application writes it, made here
// independently of the conduit: a big-endian flags word, then the rate (an 8-byte IEEE
// double, flag 0x0001), the name, the code (flag 0x0002) and the client name (flag 0x0008),
// each text terminated by a zero byte. Flag 0x0010 marks a locked item. Texts are
// Windows-1252 bytes.
struct ItemRecord {
    enum : std::uint16_t { kRate = 0x0001, kCode = 0x0002, kClient = 0x0008, kLocked = 0x0010 };

    std::string name;
    std::optional<std::string> code;
    std::optional<std::string> client;
    std::optional<double> rate;
    bool locked = false;

    std::vector<std::uint8_t> encode() const;
    // nullopt when the bytes are too short for the flags word or the rate.
    static std::optional<ItemRecord> decode(const std::vector<std::uint8_t> &bytes);
};
