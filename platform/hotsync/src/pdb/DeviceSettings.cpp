#include "hvhs/DeviceSettings.h"

#include "AtomicFile.h"

#include <cstdio>
#include <strings.h>

namespace hvhs {

namespace {

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool sameKey(const std::string &a, const std::string &b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

DeviceSettings DeviceSettings::parse(const std::string &text)
{
    DeviceSettings s;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::string t = trim(line);
        const auto eq = t.find('=');
        if (t.empty() || t[0] == '#' || t[0] == ';' || eq == std::string::npos || eq == 0)
            s.m_lines.emplace_back(std::string(), line);
        else
            s.m_lines.emplace_back(trim(t.substr(0, eq)), trim(t.substr(eq + 1)));
    }
    return s;
}

std::string DeviceSettings::serialize() const
{
    std::string out;
    for (const auto &[key, value] : m_lines)
        out += key.empty() ? value + "\n" : key + "=" + value + "\n";
    return out;
}

bool DeviceSettings::load(const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    bool missing = false;
    if (!readWholeFile(path, bytes, &missing)) {
        *this = DeviceSettings();
        return missing;
    }
    *this = parse(std::string(bytes.begin(), bytes.end()));
    return true;
}

bool DeviceSettings::save(const std::string &path, std::string *error) const
{
    const std::string text = serialize();
    return writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

std::optional<std::string> DeviceSettings::value(const std::string &key) const
{
    for (const auto &[k, v] : m_lines) {
        if (!k.empty() && sameKey(k, key))
            return v;
    }
    return std::nullopt;
}

void DeviceSettings::setValue(const std::string &key, const std::string &value)
{
    for (auto &[k, v] : m_lines) {
        if (!k.empty() && sameKey(k, key)) {
            v = value;
            return;
        }
    }
    m_lines.emplace_back(key, value);
}

std::optional<std::uint64_t> DeviceSettings::parseNumber(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    std::uint64_t v = 0;
    for (std::size_t i = hex ? 2 : 0; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        const std::uint64_t next = v * (hex ? 16 : 10) + std::uint64_t(digit);
        if (next / (hex ? 16 : 10) != v)
            return std::nullopt;
        v = next;
    }
    return v;
}

std::string DeviceSettings::hex32(std::uint32_t v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", v);
    return buffer;
}

std::uint64_t DeviceSettings::number(const std::string &key, std::uint64_t fallback) const
{
    const auto text = value(key);
    if (!text)
        return fallback;
    return parseNumber(*text).value_or(fallback);
}

std::string DeviceSettings::userName() const
{
    return value("UserName").value_or(std::string());
}

std::uint32_t DeviceSettings::userId() const
{
    return std::uint32_t(number("UserId", 0));
}

std::uint32_t DeviceSettings::lastSyncPC() const
{
    return std::uint32_t(number("LastSyncPC", 0));
}

std::int64_t DeviceSettings::lastSyncTime() const
{
    return std::int64_t(number("LastSyncTime", 0));
}

std::uint32_t DeviceSettings::romVersion() const
{
    return std::uint32_t(number("RomVersion", kDefaultRomVersion));
}

std::uint32_t DeviceSettings::localization() const
{
    return std::uint32_t(number("Localization", 0));
}

std::string DeviceSettings::productId() const
{
    return value("ProductId").value_or(std::string());
}

} // namespace hvhs
