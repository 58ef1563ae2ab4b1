#include "hvhs/PdbDatabase.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <unordered_set>

namespace hvhs {

namespace {

std::uint32_t be32(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::uint16_t be16(const std::uint8_t *p)
{
    return std::uint16_t(p[0] << 8 | p[1]);
}

void put32(std::vector<std::uint8_t> &out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v >> 24));
    out.push_back(std::uint8_t(v >> 16));
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void put16(std::vector<std::uint8_t> &out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

constexpr std::uint32_t kMaxUniqueId = 0xFFFFFF;

// The blocks of a file in file order: each runs to the next one's start, the last to the end.
struct Block {
    std::uint32_t offset;
    int kind; // -2 app info, -1 sort info, else record index
};

void checkOrder(const std::vector<Block> &blocks, std::size_t size, std::size_t dataStart)
{
    std::uint32_t previous = std::uint32_t(dataStart);
    for (const Block &b : blocks) {
        if (b.offset < previous)
            throw PdbError("block offsets overlap the header or run backwards");
        if (b.offset > size)
            throw PdbError("block offset beyond the end of the file");
        previous = b.offset;
    }
}

} // namespace

std::optional<std::string> PdbDatabase::peekName(const std::vector<std::uint8_t> &bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    const auto *begin = reinterpret_cast<const char *>(bytes.data());
    return std::string(begin, strnlen(begin, kNameSize));
}

PdbDatabase PdbDatabase::parse(const std::uint8_t *p, std::size_t size)
{
    if (size < kHeaderSize)
        throw PdbError("file shorter than a database header");
    PdbDatabase db;
    const auto *nameBytes = reinterpret_cast<const char *>(p);
    const std::size_t nameLength = strnlen(nameBytes, kNameSize);
    if (nameLength == kNameSize)
        throw PdbError("database name without its terminator");
    db.name.assign(nameBytes, nameLength);
    db.attributes = be16(p + 32);
    db.version = be16(p + 34);
    db.creationDate = be32(p + 36);
    db.modificationDate = be32(p + 40);
    db.lastBackupDate = be32(p + 44);
    db.modificationNumber = be32(p + 48);
    const std::uint32_t appInfoOffset = be32(p + 52);
    const std::uint32_t sortInfoOffset = be32(p + 56);
    db.type = be32(p + 60);
    db.creator = be32(p + 64);
    db.uniqueIdSeed = be32(p + 68);
    if (be32(p + 72) != 0)
        throw PdbError("chained record lists are not supported");
    const std::size_t count = be16(p + 76);
    const std::size_t listEnd = kHeaderSize + count * kRecordEntrySize;
    if (listEnd > size)
        throw PdbError("record list runs past the end of the file");

    std::vector<Block> blocks;
    if (appInfoOffset)
        blocks.push_back({appInfoOffset, -2});
    if (sortInfoOffset)
        blocks.push_back({sortInfoOffset, -1});
    db.records.resize(count);
    std::unordered_set<std::uint32_t> ids;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *entry = p + kHeaderSize + i * kRecordEntrySize;
        PdbRecord &r = db.records[i];
        r.attributes = entry[4];
        r.uniqueId = std::uint32_t(entry[5]) << 16 | std::uint32_t(entry[6]) << 8 | entry[7];
        if (!ids.insert(r.uniqueId).second)
            throw PdbError("two records share one unique id");
        blocks.push_back({be32(entry), int(i)});
    }
    checkOrder(blocks, size, listEnd);
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::uint32_t end =
            b + 1 < blocks.size() ? blocks[b + 1].offset : std::uint32_t(size);
        std::vector<std::uint8_t> bytes(p + blocks[b].offset, p + end);
        if (blocks[b].kind == -2)
            db.appInfo = std::move(bytes);
        else if (blocks[b].kind == -1)
            db.sortInfo = std::move(bytes);
        else
            db.records[std::size_t(blocks[b].kind)].data = std::move(bytes);
    }
    return db;
}

std::vector<std::uint8_t> PdbDatabase::serialize() const
{
    if (name.size() >= kNameSize)
        throw PdbError("database name longer than 31 bytes");
    if (records.size() > 0xFFFF)
        throw PdbError("more than 65535 records");
    std::vector<std::uint8_t> out;
    out.resize(kNameSize, 0);
    std::memcpy(out.data(), name.data(), name.size());
    put16(out, attributes);
    put16(out, version);
    put32(out, creationDate);
    put32(out, modificationDate);
    put32(out, lastBackupDate);
    put32(out, modificationNumber);

    std::size_t offset = kHeaderSize + records.size() * kRecordEntrySize + 2;
    const std::uint32_t appOffset = appInfo ? std::uint32_t(offset) : 0;
    offset += appInfo ? appInfo->size() : 0;
    const std::uint32_t sortOffset = sortInfo ? std::uint32_t(offset) : 0;
    offset += sortInfo ? sortInfo->size() : 0;
    put32(out, appOffset);
    put32(out, sortOffset);
    put32(out, type);
    put32(out, creator);
    put32(out, uniqueIdSeed);
    put32(out, 0);
    put16(out, std::uint16_t(records.size()));
    for (const PdbRecord &r : records) {
        if (r.uniqueId > kMaxUniqueId)
            throw PdbError("unique id beyond 24 bits");
        if (offset > 0xFFFFFFFFu)
            throw PdbError("database larger than 4 GB");
        put32(out, std::uint32_t(offset));
        out.push_back(r.attributes);
        out.push_back(std::uint8_t(r.uniqueId >> 16));
        out.push_back(std::uint8_t(r.uniqueId >> 8));
        out.push_back(std::uint8_t(r.uniqueId));
        offset += r.data.size();
    }
    put16(out, 0);
    if (appInfo)
        out.insert(out.end(), appInfo->begin(), appInfo->end());
    if (sortInfo)
        out.insert(out.end(), sortInfo->begin(), sortInfo->end());
    for (const PdbRecord &r : records)
        out.insert(out.end(), r.data.begin(), r.data.end());
    return out;
}

int PdbDatabase::indexOfId(std::uint32_t id) const
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].uniqueId == id)
            return int(i);
    }
    return -1;
}

std::uint32_t PdbDatabase::takeUniqueId()
{
    // As a rule the seed is free: no set of every id for each new record.
    if (const std::uint32_t seed = uniqueIdSeed & kMaxUniqueId; seed != 0 && indexOfId(seed) < 0) {
        uniqueIdSeed = (seed + 1) & kMaxUniqueId;
        return seed;
    }
    std::unordered_set<std::uint32_t> used;
    for (const PdbRecord &r : records)
        used.insert(r.uniqueId);
    std::uint32_t id = uniqueIdSeed & kMaxUniqueId;
    for (std::uint32_t tries = 0; tries <= kMaxUniqueId; ++tries) {
        if (id != 0 && !used.count(id))
            break;
        id = (id + 1) & kMaxUniqueId;
    }
    uniqueIdSeed = (id + 1) & kMaxUniqueId;
    return id;
}

std::uint32_t fourCC(const std::string &text)
{
    if (text.size() != 4)
        return 0;
    return std::uint32_t(std::uint8_t(text[0])) << 24 | std::uint32_t(std::uint8_t(text[1])) << 16
        | std::uint32_t(std::uint8_t(text[2])) << 8 | std::uint8_t(text[3]);
}

std::string fourCCText(std::uint32_t value)
{
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i)
        s[std::size_t(i)] = char(value >> (24 - 8 * i));
    return s;
}

std::uint32_t palmNow()
{
    // Local wall-clock seconds since 1904, as the handheld keeps its dates.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::uint32_t(std::int64_t(now) + local.tm_gmtoff + 2082844800LL);
}

} // namespace hvhs
