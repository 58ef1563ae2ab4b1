#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hvtable {

// The byte stream an object serializes its value into (storing) or from (loading), little-
// endian. Reading past the end sets the failed state and gives zeros.
class CArchive
{
public:
    // Storing into `out`.
    explicit CArchive(std::vector<std::uint8_t> &out) : m_out(&out) {}
    // Loading from [data, data + size).
    CArchive(const std::uint8_t *data, std::size_t size) : m_in(data), m_size(size) {}

    bool IsStoring() const { return m_out != nullptr; }
    bool IsLoading() const { return m_out == nullptr; }
    bool failed() const { return m_failed; }
    // Loading: true when every byte was read.
    bool atEnd() const { return m_pos == m_size; }
    std::size_t remaining() const { return m_size - m_pos; }

    void writeU8(std::uint8_t v);
    void writeU16(std::uint16_t v);
    void writeU32(std::uint32_t v);
    void writeU64(std::uint64_t v);
    void writeBytes(const void *data, std::size_t size);

    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    std::uint64_t readU64();
    // Fails (giving empty) when fewer than `size` bytes are left.
    std::string readBytes(std::size_t size);

private:
    bool take(std::size_t n);
    std::vector<std::uint8_t> *m_out = nullptr;
    const std::uint8_t *m_in = nullptr;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
    bool m_failed = false;
};

} // namespace hvtable
