/*
 * Packs rows read from an SQLite statement into large memory blocks and decodes single fields on
 * demand. append has readColumn feed an EncodeSink, which writes tags and payloads into m_scratch;
 * reserve then finds room for the finished run and records its offset. value locates a field
 * through fieldStart, decodes it and leaves a cursor behind it. EncodeSink, skipField and
 * decodeField share one byte layout, so a changed payload has to be changed in all three.
 */
#include "RowStore.h"

#include "SqlValue.h"

#include <algorithm>
#include <cstring>

namespace hvdb {

namespace {

// One byte ahead of every field says what follows.
enum Tag : char {
    // Null and the booleans are complete in the tag byte, so skipField can leave them to its
    // default case.
    tagNull,
    tagFalse,
    tagTrue,
    tagByte,     // 1 byte
    tagInt32,    // zigzag varint
    tagSingle,   // 4 bytes
    tagDouble,   // 8 bytes
    tagCurrency, // zigzag varint of the units
    tagDate,     // 8 bytes
    tagText,     // varint length, UTF-8
    tagBlob,     // varint length, bytes
};

// Writes seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes
// 0xAC 0x02, and values below 128 take one byte.
void putVarint(std::string &out, std::uint64_t v)
{
    while (v >= 0x80) {
        out.push_back(char(v | 0x80));
        v >>= 7;
    }
    out.push_back(char(v));
}

std::uint64_t getVarint(const char *&p)
{
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = std::uint8_t(*p++);
        v |= std::uint64_t(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return v;
    }
}

// Interleaves the signs so that small negatives stay short as varints: 0, -1, 1, -2 become 0, 1,
// 2, 3. A plain cast of -1 would take ten bytes.
std::uint64_t zigzag(std::int64_t v)
{
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v)
{
    return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
}

template<typename T> void putRaw(std::string &out, Tag tag, T v)
{
    out.push_back(tag);
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

// Uses memcpy because a packed field can start at any address, where a direct load of T could be
// misaligned.
template<typename T> T getRaw(const char *&p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

struct EncodeSink {
    std::string &out;
    void null() { out.push_back(tagNull); }
    void boolean(bool b) { out.push_back(b ? tagTrue : tagFalse); }
    void byte(std::uint8_t b)
    {
        out.push_back(tagByte);
        out.push_back(char(b));
    }
    void int32(std::int32_t i)
    {
        out.push_back(tagInt32);
        putVarint(out, zigzag(i));
    }
    void single(float f) { putRaw(out, tagSingle, f); }
    void real(double d) { putRaw(out, tagDouble, d); }
    void currency(std::int64_t units)
    {
        out.push_back(tagCurrency);
        putVarint(out, zigzag(units));
    }
    void date(double days) { putRaw(out, tagDate, days); }
    void text(const char *p, int bytes)
    {
        out.push_back(tagText);
        putVarint(out, std::uint64_t(bytes));
        out.append(p, size_t(bytes));
    }
    void blob(const void *p, int bytes)
    {
        out.push_back(tagBlob);
        putVarint(out, std::uint64_t(bytes));
        out.append(static_cast<const char *>(p), size_t(bytes));
    }
};

// Moves p past one field.
void skipField(const char *&p)
{
    switch (*p++) {
    case tagByte:
        ++p;
        break;
    case tagInt32:
    case tagCurrency:
        getVarint(p);
        break;
    case tagSingle:
        p += sizeof(float);
        break;
    case tagDouble:
    case tagDate:
        p += sizeof(double);
        break;
    case tagText:
    case tagBlob:
        // getVarint first moves p from the length to the payload; the length is then added to that
        // new position.
        p += getVarint(p);
        break;
    default:
        break;
    }
}

Value decodeField(const char *&p)
{
    switch (*p++) {
    case tagFalse:
        return Value(false);
    case tagTrue:
        return Value(true);
    case tagByte:
        return Value(std::uint8_t(*p++));
    case tagInt32:
        return Value(std::int32_t(unzigzag(getVarint(p))));
    case tagSingle:
        return Value(getRaw<float>(p));
    case tagDouble:
        return Value(getRaw<double>(p));
    case tagCurrency: {
        Currency c;
        c.units = unzigzag(getVarint(p));
        return Value(c);
    }
    case tagDate: {
        OleDate d;
        d.days = getRaw<double>(p);
        return Value(d);
    }
    case tagText: {
        const auto n = qsizetype(getVarint(p));
        const char *s = p;
        p += n;
        return Value(QString::fromUtf8(s, n));
    }
    case tagBlob: {
        const auto n = qsizetype(getVarint(p));
        const char *s = p;
        p += n;
        return Value(QByteArray(s, n));
    }
    default:
        return Value();
    }
}

} // namespace

void RowStore::clear()
{
    m_blocks.clear();
    m_used = m_capacity = 0;
    m_offsets = {};
    // The cursor points into the blocks just freed, and a new row 0 could otherwise match the old
    // one.
    m_cursorRow = SIZE_MAX;
    m_cursor = nullptr;
}

char *RowStore::reserve(size_t bytes)
{
    if (m_blocks.empty() || m_capacity - m_used < bytes) {
        // A row longer than a block (a long memo) gets a block of its own size.
        m_capacity = std::max(kBlockBytes, bytes);
        m_blocks.emplace_back(new char[m_capacity]);
        m_used = 0;
    }
    char *p = m_blocks.back().get() + m_used;
    // Offset 100 in block 2 is stored as (2 << 32) | 100. A row does not cross blocks, so one
    // offset is enough to find all its fields.
    m_offsets.push_back((std::uint64_t(m_blocks.size() - 1) << 32) | m_used);
    m_used += bytes;
    return p;
}

void RowStore::append(sqlite3_stmt *st, const std::vector<int> &types)
{
    m_scratch.clear();
    EncodeSink sink{m_scratch};
    for (size_t i = 0; i < types.size(); ++i)
        readColumn(st, int(i), types[i], sink);
    // The row is encoded in full first because reserve needs its size to keep it in one block.
    std::memcpy(reserve(m_scratch.size()), m_scratch.data(), m_scratch.size());
}

const char *RowStore::fieldStart(size_t row, size_t column) const
{
    // m_cursorColumn is the next unread field: after reading column 2, a request for 5 skips two
    // fields from the cursor, while a request for 1 starts again at the beginning of the row.
    if (row == m_cursorRow && column >= m_cursorColumn && m_cursor) {
        const char *p = m_cursor;
        for (size_t c = m_cursorColumn; c < column; ++c)
            skipField(p);
        return p;
    }
    const std::uint64_t at = m_offsets[row];
    const char *p = m_blocks[size_t(at >> 32)].get() + (at & 0xffffffffu);
    for (size_t c = 0; c < column; ++c)
        skipField(p);
    return p;
}

Value RowStore::value(size_t row, size_t column) const
{
    const char *p = fieldStart(row, column);
    Value v = decodeField(p);
    m_cursorRow = row;
    m_cursorColumn = column + 1;
    m_cursor = p;
    return v;
}

} // namespace hvdb
