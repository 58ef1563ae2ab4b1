/*
 * Translates between the bytes of a table file and TableFileData. The layout is a four-byte mark,
 * version, flags, a header with columns and roles, categories, rows, and a CRC-32 over all that
 * precedes it, with numbers low byte first. parse verifies the checksum, then runs readHeader,
 * readCategories and readRows in that order on one Reader, because rows can't be read until the
 * columns are known. serialize writes the same sequence, so a change to one side needs the same
 * change to the other.
 */
#include "hvtable/TableFile.h"

#include <array>
#include <cstring>

namespace hvtable {

namespace {

// Reads forward through a block without passing its end. The first short read clears m_ok for
// good; from then on numbers are 0 and byte runs empty, so callers can read several items and test
// ok() once.
class Reader
{
public:
    Reader(const std::uint8_t *p, std::size_t n) : m_p(p), m_n(n) {}
    bool ok() const { return m_ok; }
    std::size_t left() const { return m_n - m_pos; }
    std::uint64_t number(int bytes)
    {
        if (!need(std::size_t(bytes)))
            return 0;
        // Starts at the last byte so that the first one ends up lowest: 2C 01 gives 0x012C, which
        // is 300.
        std::uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = v << 8 | m_p[m_pos + std::size_t(i)];
        m_pos += std::size_t(bytes);
        return v;
    }
    std::vector<std::uint8_t> bytes(std::size_t count)
    {
        if (!need(count))
            return {};
        std::vector<std::uint8_t> out(m_p + m_pos, m_p + m_pos + count);
        m_pos += count;
        return out;
    }
    std::string str8()
    {
        const auto b = bytes(std::size_t(number(1)));
        return std::string(b.begin(), b.end());
    }

private:
    bool need(std::size_t count)
    {
        // count is compared with what is left instead of being added to m_pos, which a huge count
        // could overflow.
        if (!m_ok || count > left())
            m_ok = false;
        return m_ok;
    }
    const std::uint8_t *m_p;
    std::size_t m_n;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

void put(std::vector<std::uint8_t> &out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

void putStr8(std::vector<std::uint8_t> &out, const std::string &s)
{
    // The length is stored in one byte, so a longer string is cut to 255 bytes.
    const std::size_t n = s.size() > 255 ? 255 : s.size();
    out.push_back(std::uint8_t(n));
    out.insert(out.end(), s.begin(), s.begin() + std::ptrdiff_t(n));
}

// Returns false in every case, so a check can report and leave in one statement; error may be
// null.
bool fail(std::string *error, const char *why)
{
    if (error)
        *error = why;
    return false;
}

bool readHeader(Reader &r, TableFileData &d, std::string *error)
{
    d.tableClass = r.str8();
    d.schemaClass = r.str8();
    d.tableName = r.str8();
    const std::size_t fieldCount = std::size_t(r.number(2));
    if (fieldCount > TableFileData::kMaxFields)
        return fail(error, "too many fields");
    for (std::size_t i = 0; i < fieldCount && r.ok(); ++i) {
        TableFileData::Field f;
        f.kind = std::uint8_t(r.number(1));
        f.className = r.str8();
        // Unknown kinds are refused here, so readRows never meets a size of -2.
        if (tableValueSize(f.kind) == -2)
            return fail(error, "unknown field kind");
        d.fields.push_back(std::move(f));
    }
    for (std::uint16_t &role : d.roles) {
        role = std::uint16_t(r.number(2));
        // A role is either kNoRole or an existing column: with 3 columns, 0 to 2 are accepted.
        if (role != TableFileData::kNoRole && role >= fieldCount)
            return fail(error, "role position outside the schema");
    }
    return r.ok() || fail(error, "file ends inside the header");
}

bool readCategories(Reader &r, TableFileData &d, std::string *error)
{
    const std::size_t count = std::size_t(r.number(2));
    if (count > 16)
        return fail(error, "more than 16 categories");
    for (std::size_t i = 0; i < count && r.ok(); ++i) {
        TableFileData::Category c;
        c.className = r.str8();
        c.index = std::uint8_t(r.number(1));
        c.id = std::uint8_t(r.number(1));
        c.nameChanged = r.number(1) != 0;
        c.name = r.str8();
        c.extra = r.bytes(std::size_t(r.number(2)));
        if (c.index > 15 || c.name.size() > 15)
            return fail(error, "category index or name out of range");
        d.categories.push_back(std::move(c));
    }
    return r.ok() || fail(error, "file ends inside the categories");
}

bool readRows(Reader &r, TableFileData &d, std::string *error)
{
    const std::uint64_t count = r.number(4);
    // Every row takes at least one byte per field and its archive byte.
    if (count > r.left() / (d.fields.size() + 1))
        return fail(error, "row count larger than the file");
    // The count is bounded by now, so a damaged one can't ask for a huge reserve: with 3 columns
    // and 40 bytes left, 40 / 4 allows at most 10 rows.
    d.rows.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count && r.ok(); ++i) {
        TableFileData::Row row;
        row.archived = r.number(1) != 0;
        row.values.resize(d.fields.size());
        for (std::size_t f = 0; f < d.fields.size() && r.ok(); ++f) {
            TableFileData::Value &v = row.values[f];
            v.present = r.number(1) != 0;
            if (!v.present)
                continue;
            const std::uint64_t length = r.number(4);
            // -1 marks a variable length, limited just by the bytes left; other kinds must match
            // their size exactly.
            const int fixed = tableValueSize(d.fields[f].kind);
            if (length > r.left() || (fixed >= 0 && length != std::uint64_t(fixed)))
                return fail(error, "value of the wrong size");
            v.bytes = r.bytes(std::size_t(length));
        }
        d.rows.push_back(std::move(row));
    }
    return r.ok() || fail(error, "file ends inside the rows");
}

} // namespace

std::uint32_t crc32(const std::uint8_t *data, std::size_t size)
{
    // Built once, on the first call; each entry is the result of eight shift steps on one byte
    // value.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Gives the stored size of a value in bytes, -1 when the length varies and -2 for an unknown kind.
int tableValueSize(std::uint8_t kind)
{
    switch (kind) {
    case 1:
    case 2:
        return 4;
    case 3:
        return 8;
    case 5:
        return -1;
    case 6:
        return 1;
    default:
        return -2;
    }
}

bool TableFileData::parse(const std::uint8_t *data, std::size_t size, TableFileData &out,
                          std::string *error)
{
    // Nothing from an earlier parse survives, but after a failure out may hold a partial result.
    out = TableFileData();
    // Twelve bytes are the mark, version, flags and checksum; the test also keeps size - 4 and
    // size - 8 from wrapping.
    if (size < 12 || std::memcmp(data, "HVTB", 4) != 0)
        return fail(error, "not a table file");
    Reader tail(data + size - 4, 4);
    if (std::uint32_t(tail.number(4)) != crc32(data, size - 4))
        return fail(error, "checksum mismatch");
    // Leaves out the mark and the checksum, so left() must reach 0 after the last row.
    Reader r(data + 4, size - 8);
    if (r.number(2) != kVersion)
        return fail(error, "unsupported version");
    if (r.number(2) != 0)
        return fail(error, "unknown flags");
    if (!readHeader(r, out, error) || !readCategories(r, out, error) || !readRows(r, out, error))
        return false;
    if (r.left() != 0)
        return fail(error, "bytes after the rows");
    return true;
}

std::vector<std::uint8_t> TableFileData::serialize() const
{
    std::vector<std::uint8_t> out = {'H', 'V', 'T', 'B'};
    put(out, kVersion, 2);
    put(out, 0, 2);
    putStr8(out, tableClass);
    putStr8(out, schemaClass);
    putStr8(out, tableName);
    put(out, fields.size(), 2);
    for (const Field &f : fields) {
        out.push_back(f.kind);
        putStr8(out, f.className);
    }
    for (const std::uint16_t role : roles)
        put(out, role, 2);
    put(out, categories.size(), 2);
    for (const Category &c : categories) {
        putStr8(out, c.className);
        out.push_back(c.index);
        out.push_back(c.id);
        out.push_back(c.nameChanged ? 1 : 0);
        putStr8(out, c.name);
        put(out, c.extra.size(), 2);
        out.insert(out.end(), c.extra.begin(), c.extra.end());
    }
    put(out, rows.size(), 4);
    for (const Row &row : rows) {
        out.push_back(row.archived ? 1 : 0);
        // No value count is written: readRows takes it from the columns, so each row must hold
        // exactly one value per field.
        for (const Value &v : row.values) {
            out.push_back(v.present ? 1 : 0);
            if (!v.present)
                continue;
            put(out, v.bytes.size(), 4);
            out.insert(out.end(), v.bytes.begin(), v.bytes.end());
        }
    }
    // Must come last, as it covers every byte before it.
    put(out, crc32(out.data(), out.size()), 4);
    return out;
}

} // namespace hvtable
