/*
 * Packs an item into the handheld's record bytes and unpacks it again, with encode and decode
 * going through the fields in the same order, since only the flags tell which are present.
 */
#include "ItemRecord.h"

#include <cstring>

std::vector<std::uint8_t> ItemRecord::encode() const
{
    std::uint16_t flags = locked ? kLocked : 0;
    // Holds the place of the flags word, which is complete only after the last field.
    std::vector<std::uint8_t> out(2, 0);
    if (rate) {
        flags |= kRate;
        std::uint64_t bits;
        std::memcpy(&bits, &*rate, sizeof bits);
        // Highest byte first, whatever the byte order of the machine.
        for (int i = 7; i >= 0; --i)
            out.push_back(std::uint8_t(bits >> (8 * i)));
    }
    const auto text = [&out](const std::string &s) {
        out.insert(out.end(), s.begin(), s.end());
        out.push_back(0);
    };
    text(name);
    if (code) {
        flags |= kCode;
        text(*code);
    }
    if (client) {
        flags |= kClient;
        text(*client);
    }
    out[0] = std::uint8_t(flags >> 8);
    out[1] = std::uint8_t(flags);
    return out;
}

std::optional<ItemRecord> ItemRecord::decode(const std::vector<std::uint8_t> &bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const std::uint16_t flags = std::uint16_t(bytes[0] << 8 | bytes[1]);
    std::size_t pos = 2;
    ItemRecord r;
    r.locked = flags & kLocked;
    if (flags & kRate) {
        if (bytes.size() < pos + 8)
            return std::nullopt;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | bytes[pos++];
        double v;
        std::memcpy(&v, &bits, sizeof v);
        r.rate = v;
    }
    const auto text = [&]() {
        std::string s;
        while (pos < bytes.size() && bytes[pos] != 0)
            s += char(bytes[pos++]);
        // Steps over the zero byte. A text that runs to the end of the data has none, and a
        // flagged text beyond the end reads as empty.
        if (pos < bytes.size())
            ++pos;
        return s;
    };
    r.name = text();
    if (flags & kCode)
        r.code = text();
    if (flags & kClient)
        r.client = text();
    return r;
}
