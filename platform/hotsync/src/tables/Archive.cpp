/*
 * Packs integers and raw bytes into a byte vector, low byte first, and reads them back from a
 * memory block. Reads share a position and a sticky failure flag, so a caller can read a whole
 * value and test for failure once.
 */
#include "hvtable/Archive.h"

namespace hvtable {

void CArchive::writeU8(std::uint8_t v)
{
    m_out->push_back(v);
}

void CArchive::writeU16(std::uint16_t v)
{
    writeU8(std::uint8_t(v));
    writeU8(std::uint8_t(v >> 8));
}

void CArchive::writeU32(std::uint32_t v)
{
    writeU16(std::uint16_t(v));
    writeU16(std::uint16_t(v >> 16));
}

void CArchive::writeU64(std::uint64_t v)
{
    writeU32(std::uint32_t(v));
    writeU32(std::uint32_t(v >> 32));
}

void CArchive::writeBytes(const void *data, std::size_t size)
{
    const auto *p = static_cast<const std::uint8_t *>(data);
    m_out->insert(m_out->end(), p, p + size);
}

bool CArchive::take(std::size_t n)
{
    // Subtracting avoids the overflow that m_pos + n could give for a huge n; a set flag refuses
    // later reads too.
    if (m_failed || n > m_size - m_pos) {
        m_failed = true;
        return false;
    }
    return true;
}

std::uint8_t CArchive::readU8()
{
    if (!take(1))
        return 0;
    return m_in[m_pos++];
}

std::uint16_t CArchive::readU16()
{
    // The low half gets its own statement because the operands of | have no fixed order: bytes 34
    // 12 give 0x1234.
    const std::uint16_t lo = readU8();
    return std::uint16_t(lo | readU8() << 8);
}

std::uint32_t CArchive::readU32()
{
    const std::uint32_t lo = readU16();
    return lo | std::uint32_t(readU16()) << 16;
}

std::uint64_t CArchive::readU64()
{
    const std::uint64_t lo = readU32();
    return lo | std::uint64_t(readU32()) << 32;
}

std::string CArchive::readBytes(std::size_t size)
{
    if (!take(size))
        return {};
    std::string s(reinterpret_cast<const char *>(m_in + m_pos), size);
    m_pos += size;
    return s;
}

} // namespace hvtable
