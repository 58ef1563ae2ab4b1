#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hvhs {

// The handheld's own settings, kept as "Key=Value" lines in the handheld folder's device.ini
// (UTF-8). Keys ignore letter case; unknown lines and their order are kept when written back.
class DeviceSettings
{
public:
    static constexpr std::uint32_t kDefaultRomVersion = 0x03503000; // 3.5

    static DeviceSettings parse(const std::string &text);
    std::string serialize() const;

    // False when the file exists but cannot be read; a missing file gives empty settings.
    bool load(const std::string &path);
    // Written atomically; false (with the reason in *error) when that failed.
    bool save(const std::string &path, std::string *error = nullptr) const;

    std::optional<std::string> value(const std::string &key) const;
    void setValue(const std::string &key, const std::string &value);

    std::string userName() const;       // the HotSync user name; empty for a new handheld
    std::uint32_t userId() const;       // 0 when none
    std::uint32_t lastSyncPC() const;   // 0 for a new or reset handheld
    std::int64_t lastSyncTime() const;  // seconds since 1970; 0 when never
    std::uint32_t romVersion() const;   // kDefaultRomVersion when not set
    std::uint32_t localization() const; // 0 when not set
    std::string productId() const;

    // Numbers are read in decimal or, with "0x", in hexadecimal; nullopt when not a number.
    static std::optional<std::uint64_t> parseNumber(const std::string &text);
    static std::string hex32(std::uint32_t v); // "0x0000ABCD"

private:
    std::uint64_t number(const std::string &key, std::uint64_t fallback) const;
    std::vector<std::pair<std::string, std::string>> m_lines; // key (empty: other text), value
};

} // namespace hvhs
