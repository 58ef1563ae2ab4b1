// hhdb: the handheld user's tool for the emulated handheld. It lists, dumps, adds, changes,
// deletes, archives and categorises records as the handheld's applications do, and edits the
// device settings.

#include "HhdbArgs.h"
#include "ItemRecord.h"
#include "hvhs/HandheldStore.h"
#include "hvsys/System.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <functional>

using hvhs::HandheldStore;
using hvhs::PdbDatabase;
using hvhs::PdbRecord;

namespace {

// 2 + 16 * 16 + 16 = 274, so the names begin at offset 2 and the ids at 258.
constexpr std::size_t kCategoryBlock = 274; // changed bits, 16 names of 16 bytes, 16 ids

const char kUsage[] =
    "usage: hhdb --handheld DIR COMMAND ...\n"
    "  list                                   the databases\n"
    "  create DB --creator CCCC --type TTTT   a new empty database\n"
    "  dump DB [--items]                      index, id, attributes, category, size, data\n"
    "  add DB [--cat N] [--secret] (--hex HEX | --item NAME [--code C] [--rate R]\n"
    "         [--client NAME] [--locked])     a new dirty record; prints its id\n"
    "  modify DB --id ID [--cat N] [--secret | --public] [--hex HEX | --item ...]\n"
    "  delete DB --id ID     deleted and dirty, the data dropped\n"
    "  archive DB --id ID    deleted and dirty, the data kept\n"
    "  remove DB --id ID     gone without a trace\n"
    "  set-attr DB --id ID --attr 0xNN\n"
    "  clean DB              clears every dirty bit\n"
    "  appinfo DB [--set HEX]\n"
    "  category DB [INDEX NAME ID]            lists, or sets one (marked renamed)\n"
    "  device [KEY=VALUE ...]                 shows or sets the device settings\n";

// Returns exit status 1, so that a command can report and leave in one statement. Wrong usage in
// main gives 2 instead.
int fail(const std::string &why)
{
    std::fprintf(stderr, "hhdb: %s\n", why.c_str());
    return 1;
}

// Arguments are taken as UTF-8, while record texts and category names are stored as Windows-1252.
// Text is converted before it is stored or cut to length, and converted back by utf8() for
// printing.
std::string cp1252(const std::string &utf8)
{
    const QByteArray bytes = hvsys::toCp1252(QString::fromStdString(utf8));
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

std::string utf8(const std::string &cp)
{
    return hvsys::fromCp1252(QByteArray(cp.data(), qsizetype(cp.size()))).toStdString();
}

// Gives nullopt both for a missing option and for text that isn't a number. The minus sign is
// taken off before parsing and put back afterwards, so that callers can refuse a negative value by
// its range.
std::optional<long long> number(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    const bool negative = !text->empty() && (*text)[0] == '-';
    const auto n = hvhs::DeviceSettings::parseNumber(negative ? text->substr(1) : *text);
    if (!n)
        return std::nullopt;
    // Widened before the sign is changed, so that an unsigned result can't wrap round.
    return negative ? -(long long)(*n) : (long long)(*n);
}

// The record's data from --hex or the --item encoder; nullopt with the reason when neither
// is well-formed.
std::optional<std::vector<std::uint8_t>> recordData(const HhdbArgs &a, std::string *error)
{
    // When both --hex and --item are given, --hex wins.
    if (const auto hex = a.value("--hex")) {
        const auto bytes = parseHex(*hex);
        if (!bytes)
            *error = "malformed --hex";
        return bytes ? std::optional(std::vector<std::uint8_t>(bytes->begin(), bytes->end()))
                     : std::nullopt;
    }
    // A field is set only if its option was given, and encode() flags just the fields that are
    // set. An empty --code therefore makes an empty code, which isn't the same as no code.
    if (const auto name = a.value("--item")) {
        ItemRecord item;
        item.name = cp1252(*name);
        if (const auto v = a.value("--code"))
            item.code = cp1252(*v);
        if (const auto v = a.value("--client"))
            item.client = cp1252(*v);
        if (const auto v = a.value("--rate"))
            item.rate = std::strtod(v->c_str(), nullptr);
        item.locked = a.has("--locked");
        return item.encode();
    }
    *error = "give --hex or --item";
    return std::nullopt;
}

// Continues the line that dump() has begun, so it starts with a tab and prints no newline.
void printItem(const PdbRecord &r)
{
    const auto item = ItemRecord::decode(r.data);
    if (!item) {
        std::printf("\t(not an item record)");
        return;
    }
    std::printf("\tname=%s", utf8(item->name).c_str());
    if (item->code)
        std::printf(" code=%s", utf8(*item->code).c_str());
    if (item->client)
        std::printf(" client=%s", utf8(*item->client).c_str());
    if (item->rate)
        std::printf(" rate=%g", *item->rate);
    if (item->locked)
        std::printf(" locked");
}

int dump(const PdbDatabase &db, bool items)
{
    // appinfo is the size of the block in bytes; -1 means there is none, as opposed to an empty
    // block of 0.
    std::printf(
        "name=%s creator=%s type=%s version=%u attributes=0x%04x seed=%u records=%zu appinfo=%d\n",
        db.name.c_str(), hvhs::fourCCText(db.creator).c_str(), hvhs::fourCCText(db.type).c_str(),
        db.version, db.attributes, db.uniqueIdSeed, db.records.size(),
        db.appInfo ? int(db.appInfo->size()) : -1);
    for (std::size_t i = 0; i < db.records.size(); ++i) {
        const PdbRecord &r = db.records[i];
        std::printf("%zu\t%u\t0x%02x\t%d\t%zu\t%s", i, r.uniqueId, r.attributes, r.category(),
                    r.data.size(),
                    toHex(std::vector<unsigned char>(r.data.begin(), r.data.end())).c_str());
        // A record without data, as the delete command leaves it, has no item to decode.
        if (items && !r.data.empty())
            printItem(r);
        std::printf("\n");
    }
    return 0;
}

void applyCategoryAndSecret(PdbRecord &r, const HhdbArgs &a)
{
    // The category is the low four bits of the attributes. The old number is cleared and the new
    // one masked, so that the flags above it stay as they were: --cat 3 turns 0x41 into 0x43.
    if (const auto cat = number(a.value("--cat")))
        r.attributes = std::uint8_t((r.attributes & ~hvhs::kPdbCategoryMask) | (*cat & 0x0F));
    if (a.has("--secret"))
        r.attributes |= hvhs::kPdbSecret;
    // Applied last, so --public wins when both are given.
    if (a.has("--public"))
        r.attributes &= std::uint8_t(~hvhs::kPdbSecret);
}

// The words include the command and the database name: two words list the categories, five set
// one, and any other count is refused.
int categories(PdbDatabase &db, const std::vector<std::string> &w, bool *changed)
{
    // A copy, put back into the database only after the arguments have passed.
    std::vector<std::uint8_t> block = db.appInfo.value_or(std::vector<std::uint8_t>());
    if (w.size() == 2) {
        // A block shorter than the full layout lists nothing.
        for (int i = 0; i < 16 && block.size() >= kCategoryBlock; ++i) {
            const char *name = reinterpret_cast<const char *>(&block[2 + 16 * std::size_t(i)]);
            // A name that fills all 16 bytes has no zero at its end, so the length has to be
            // bounded.
            const std::string text(name, strnlen(name, 16));
            // The first two bytes are one big-endian word with bit i for category i. Category 9 is
            // 0x0200, which is found in the first byte.
            const bool renamed = (block[0] << 8 | block[1]) & (1 << i);
            if (!text.empty())
                std::printf("%d\t%u\t%d\t%s\n", i, block[258 + std::size_t(i)], renamed ? 1 : 0,
                            utf8(text).c_str());
        }
        return 0;
    }
    // With a wrong number of words both values stay empty, so the test below catches that as well
    // as bad numbers, and w[2] to w[4] are read only when they exist.
    const auto index = number(w.size() == 5 ? std::optional(w[2]) : std::nullopt);
    const auto id = number(w.size() == 5 ? std::optional(w[4]) : std::nullopt);
    if (!index || *index < 0 || *index > 15 || !id || *id < 0 || *id > 255)
        return fail("category DB INDEX NAME ID, with INDEX 0-15 and ID 0-255");
    // A missing or short block is filled up with zeros; bytes beyond the layout of a longer one
    // are kept.
    if (block.size() < kCategoryBlock)
        block.resize(kCategoryBlock, 0);
    // Cut to 15 bytes so that the 16-byte slot still ends in a zero. The slot is cleared first, or
    // the tail of a longer old name would remain.
    const std::string name = cp1252(w[3]).substr(0, 15);
    std::memset(&block[2 + 16 * std::size_t(*index)], 0, 16);
    std::memcpy(&block[2 + 16 * std::size_t(*index)], name.data(), name.size());
    block[258 + std::size_t(*index)] = std::uint8_t(*id);
    // Marks the category as renamed and keeps earlier marks: 0x0001 and index 9 give 0x0201.
    const std::uint16_t bits = std::uint16_t((block[0] << 8 | block[1]) | (1 << *index));
    block[0] = std::uint8_t(bits >> 8);
    block[1] = std::uint8_t(bits);
    db.appInfo = block;
    *changed = true;
    return 0;
}

int device(const HandheldStore &store, const std::vector<std::string> &w)
{
    hvhs::DeviceSettings settings;
    if (!settings.load(store.devicePath()))
        return fail("cannot read " + store.devicePath());
    if (w.size() == 1) {
        std::fputs(settings.serialize().c_str(), stdout);
        return 0;
    }
    // The file is written only after every pair has been accepted, so one malformed pair leaves
    // the stored settings unchanged.
    for (std::size_t i = 1; i < w.size(); ++i) {
        // Splits at the first "=", so a value may contain more of them. An empty value is
        // accepted, an empty key isn't.
        const auto eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return fail("device KEY=VALUE");
        settings.setValue(w[i].substr(0, eq), w[i].substr(eq + 1));
    }
    std::string error;
    if (!store.ensureFolder() || !settings.save(store.devicePath(), &error))
        return fail("cannot write " + store.devicePath() + ": " + error);
    return 0;
}

int create(const HandheldStore &store, const std::string &name, const HhdbArgs &a)
{
    // The other commands find a database by its name, so a second one of the same name is refused.
    if (store.findFile(name))
        return fail("a database named " + name + " exists");
    PdbDatabase db;
    db.name = name;
    // A missing option is passed on as empty text, and a code of 0 is refused below.
    db.creator = hvhs::fourCC(a.value("--creator").value_or(""));
    db.type = hvhs::fourCC(a.value("--type").value_or(""));
    // The name field of a PDB header has 32 bytes, the last of them for the closing zero.
    if (!db.creator || !db.type || name.empty() || name.size() > 31)
        return fail("create DB --creator CCCC --type TTTT (a name of 1-31 bytes)");
    db.creationDate = db.modificationDate = hvhs::palmNow();
    hvhs::DeviceSettings settings;
    settings.load(store.devicePath());
    // The low byte of the user id goes above a 16-bit part that starts at 1: user id 0x1234 gives
    // 0x340001. Databases made for users whose ids differ in that byte thus start from different
    // seeds.
    db.uniqueIdSeed = (settings.userId() & 0xFF) << 16 | 1;
    std::string error;
    if (!store.ensureFolder() || !HandheldStore::save(store.newFileFor(name), db, &error))
        return fail("cannot write the database: " + error);
    return 0;
}

// The commands that change one record or the whole database; *changed when it must be saved.
int edit(PdbDatabase &db, const std::string &command, const HhdbArgs &a, bool *changed)
{
    std::string error;
    if (command == "add") {
        const auto data = recordData(a, &error);
        // Returns with *changed still false, so main saves nothing.
        if (!data)
            return fail(error);
        PdbRecord r;
        r.uniqueId = db.takeUniqueId();
        r.attributes = hvhs::kPdbDirty;
        r.data = *data;
        applyCategoryAndSecret(r, a);
        db.records.push_back(r);
        // Prints the id in decimal, for use with --id in later commands.
        std::printf("%u\n", r.uniqueId);
        return *changed = true, 0;
    }
    // Like add, this needs no --id and so comes before the lookup; the commands after it work on
    // one record.
    if (command == "clean") {
        for (PdbRecord &r : db.records)
            r.attributes &= std::uint8_t(~hvhs::kPdbDirty);
        return *changed = true, 0;
    }
    const auto id = number(a.value("--id"));
    // A missing --id and an id that no record has both end as -1.
    const int index = id ? db.indexOfId(std::uint32_t(*id)) : -1;
    if (index < 0)
        return fail("no record with that --id");
    // Refers into the vector, so it must not be used once remove has erased the element.
    PdbRecord &r = db.records[std::size_t(index)];
    if (command == "modify") {
        // Without new data the old bytes stay, and only the category and the secret flag may
        // change. The record becomes dirty either way.
        if (a.has("--hex") || a.has("--item")) {
            const auto data = recordData(a, &error);
            if (!data)
                return fail(error);
            r.data = *data;
        }
        applyCategoryAndSecret(r, a);
        r.attributes |= hvhs::kPdbDirty;
    } else if (command == "delete" || command == "archive") {
        // Both commands set the same flags. What tells an archived record from a deleted one is
        // that its data is still there.
        r.attributes |= hvhs::kPdbDelete | hvhs::kPdbDirty;
        if (command == "delete")
            r.data.clear();
    } else if (command == "remove") {
        // Unlike delete, this leaves no flagged record behind to show that there was one.
        db.records.erase(db.records.begin() + index);
    } else if (command == "set-attr") {
        const auto attr = number(a.value("--attr"));
        if (!attr || *attr < 0 || *attr > 255)
            return fail("set-attr needs --attr 0xNN");
        // Replaces the whole byte, category included, and adds no dirty bit of its own.
        r.attributes = std::uint8_t(*attr);
    } else {
        return fail("unknown command " + command);
    }
    *changed = true;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    HhdbArgs a;
    std::string error;
    // Flags have to be listed here, or parse() would take the next argument for their value: in
    // "--secret --hex 00", the text "--hex" would be stored as the value of --secret.
    if (!a.parse(argc, argv, {"--secret", "--public", "--locked", "--items"}, &error))
        return fail(error);
    const auto &w = a.words();
    const auto folder = a.value("--handheld");
    if (!folder || w.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const HandheldStore store(*folder);
    const std::string &command = w[0];
    // device and list concern the whole folder, so they are dealt with before a database name is
    // required.
    if (command == "device")
        return device(store, w);
    if (command == "list") {
        for (const auto &e : store.list())
            std::printf("%s\t%s\n", e.name.c_str(), e.file.c_str());
        return 0;
    }
    if (w.size() < 2)
        return fail(command + " needs a database name");
    // Has to come before the lookup, which fails for a name that doesn't exist yet.
    if (command == "create")
        return create(store, w[1], a);
    const auto file = store.findFile(w[1]);
    if (!file)
        return fail("no database named " + w[1]);
    PdbDatabase db;
    try {
        db = HandheldStore::load(*file);
    } catch (const hvhs::PdbError &e) {
        return fail(*file + ": " + e.what());
    }
    if (command == "dump")
        return dump(db, a.has("--items"));
    // The commands below change the database in memory and set this flag; the one save at the end
    // writes the file.
    bool changed = false;
    int result = 0;
    if (command == "appinfo" && !a.has("--set")) {
        // A missing block prints as an empty line. The const reference keeps the temporary from
        // value_or alive until the return.
        const auto &block = db.appInfo.value_or(std::vector<std::uint8_t>());
        std::printf("%s\n", toHex(std::vector<unsigned char>(block.begin(), block.end())).c_str());
        return 0;
    } else if (command == "appinfo") {
        // --set is known to be present in this branch, so its value can be dereferenced. An empty
        // value stores an empty block rather than none.
        const auto bytes = parseHex(*a.value("--set"));
        if (!bytes)
            return fail("malformed --set");
        db.appInfo = std::vector<std::uint8_t>(bytes->begin(), bytes->end());
        changed = true;
    } else if (command == "category") {
        result = categories(db, w, &changed);
    } else {
        // Takes every other command name, and refuses those it doesn't know.
        result = edit(db, command, a, &changed);
    }
    // A command that failed has left changed false, so the file is written only after a success.
    if (changed && !HandheldStore::save(*file, db, &error))
        return fail("cannot write " + *file + ": " + error);
    return result;
}
