#include "hvhs/HandheldStore.h"

#include "AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace hvhs {

HandheldStore::HandheldStore(std::string folder) : m_folder(std::move(folder))
{
    while (m_folder.size() > 1 && m_folder.back() == '/')
        m_folder.pop_back();
}

bool HandheldStore::ensureFolder() const
{
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    return fs::is_directory(m_folder, ec);
}

std::vector<HandheldStore::Entry> HandheldStore::list() const
{
    std::vector<Entry> entries;
    std::error_code ec;
    for (const auto &item : fs::directory_iterator(m_folder, ec)) {
        if (!item.is_regular_file(ec) || item.path().extension() != ".pdb")
            continue;
        Entry e;
        e.file = item.path().string();
        std::vector<std::uint8_t> header(PdbDatabase::kHeaderSize);
        std::ifstream in(e.file, std::ios::binary);
        in.read(reinterpret_cast<char *>(header.data()), std::streamsize(header.size()));
        header.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
        e.name = PdbDatabase::peekName(header).value_or(std::string());
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.file < b.file; });
    return entries;
}

std::optional<std::string> HandheldStore::findFile(const std::string &dbName) const
{
    for (const Entry &e : list()) {
        if (e.name == dbName)
            return e.file;
    }
    return std::nullopt;
}

std::string HandheldStore::newFileFor(const std::string &dbName) const
{
    std::string base;
    for (const char c : dbName) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
            || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ' ';
        base += plain ? c : '_';
    }
    if (base.empty() || base[0] == '.')
        base.insert(base.begin(), '_');
    std::error_code ec;
    std::string file = m_folder + "/" + base + ".pdb";
    for (int n = 2; fs::exists(file, ec); ++n)
        file = m_folder + "/" + base + "-" + std::to_string(n) + ".pdb";
    return file;
}

PdbDatabase HandheldStore::load(const std::string &file)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(file, bytes))
        throw PdbError("cannot read " + file);
    return PdbDatabase::parse(bytes);
}

bool HandheldStore::save(const std::string &file, const PdbDatabase &db, std::string *error)
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = db.serialize();
    } catch (const PdbError &e) {
        if (error)
            *error = e.what();
        return false;
    }
    return writeFileAtomically(file, bytes, error);
}

} // namespace hvhs
