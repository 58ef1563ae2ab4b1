// hvtable dump FILE: prints a local table file (classes, fields, categories, rows), whatever
// table class wrote it.

#include "hvtable/TableFile.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

using hvtable::TableFileData;

namespace {

// Reads the bytes as one little-endian number by starting at the last one: {0x34, 0x12} gives
// 0x12, then 0x1234, or 4660. An empty vector gives 0, and beyond eight bytes only the lowest
// eight remain.
std::uint64_t little(const std::vector<std::uint8_t> &b)
{
    std::uint64_t v = 0;
    // The index runs one ahead of the byte it reads because an unsigned counter could not stop
    // below zero.
    for (std::size_t i = b.size(); i > 0; --i)
        v = v << 8 | b[i - 1];
    return v;
}

void printValue(std::uint8_t kind, const TableFileData::Value &v)
{
    // An absent value prints as a bare dash, which keeps it distinct from empty text, printed as
    // two quotes.
    if (!v.present) {
        std::printf("-");
        return;
    }
    switch (kind) {
    case 1:
        // The cast restores the sign: four bytes of 0xff read as 4294967295 and print as -1.
        std::printf("%" PRId32, std::int32_t(little(v.bytes)));
        break;
    case 2: {
        // The bits are copied, not converted, into the float; nine significant digits are enough
        // to tell any two floats apart.
        const std::uint32_t bits = std::uint32_t(little(v.bytes));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        std::printf("%.9g", double(f));
        break;
    }
    case 3:
        std::printf("%" PRId64, std::int64_t(little(v.bytes)));
        break;
    case 6:
        std::printf("%s", little(v.bytes) ? "true" : "false");
        break;
    default:
        // Text: its bytes, with the control characters and backslashes escaped.
        std::putchar('"');
        // Kinds without a case of their own also print this way. A tab comes out as \x09, while
        // bytes from 0x80 up pass through, so UTF-8 text stays readable.
        for (const std::uint8_t c : v.bytes) {
            if (c < 0x20 || c == '\\' || c == '"')
                std::printf("\\x%02x", c);
            else
                std::putchar(c);
        }
        std::putchar('"');
    }
}

void dump(const TableFileData &d)
{
    std::printf("table %s schema %s name %s\n", d.tableClass.c_str(), d.schemaClass.c_str(),
                d.tableName.c_str());
    // An unassigned role prints as -1 instead of its marker value.
    std::printf("roles recordId=%d status=%d placement=%d category=%d private=%d\n",
                d.roles[0] == TableFileData::kNoRole ? -1 : d.roles[0],
                d.roles[1] == TableFileData::kNoRole ? -1 : d.roles[1],
                d.roles[2] == TableFileData::kNoRole ? -1 : d.roles[2],
                d.roles[3] == TableFileData::kNoRole ? -1 : d.roles[3],
                d.roles[4] == TableFileData::kNoRole ? -1 : d.roles[4]);
    for (std::size_t f = 0; f < d.fields.size(); ++f)
        std::printf("field %zu kind %u %s\n", f, d.fields[f].kind, d.fields[f].className.c_str());
    for (const auto &c : d.categories)
        std::printf("category %u id %u changed %d \"%s\" %s (%zu more bytes)\n", c.index, c.id,
                    c.nameChanged ? 1 : 0, c.name.c_str(), c.className.c_str(), c.extra.size());
    for (std::size_t r = 0; r < d.rows.size(); ++r) {
        std::printf("row %zu%s:", r, d.rows[r].archived ? " archived" : "");
        // Values are matched to fields by position, so a row must not hold more values than there
        // are fields.
        for (std::size_t f = 0; f < d.rows[r].values.size(); ++f) {
            std::putchar(' ');
            printValue(d.fields[f].kind, d.rows[r].values[f]);
        }
        std::putchar('\n');
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || std::strcmp(argv[1], "dump") != 0) {
        std::fputs("usage: hvtable dump FILE\n", stderr);
        return 2;
    }
    // Binary mode keeps Windows from translating line ends, which would alter the bytes.
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "hvtable: cannot read %s\n", argv[2]);
        return 1;
    }
    // The extra parentheses around the first iterator stop the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    TableFileData data;
    std::string error;
    // Nothing goes to standard output unless the whole file parses.
    if (!TableFileData::parse(bytes.data(), bytes.size(), data, &error)) {
        std::fprintf(stderr, "hvtable: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    dump(data);
    return 0;
}
