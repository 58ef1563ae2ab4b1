#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The command line of hhdb: words and "--name value" options; the flags named in `flags`
// take no value.
class HhdbArgs
{
public:
    // False (with the reason) for an option without its value.
    bool parse(int argc, char **argv, const std::set<std::string> &flags, std::string *error);

    const std::vector<std::string> &words() const { return m_words; }
    bool has(const std::string &option) const { return m_options.count(option) != 0; }
    std::optional<std::string> value(const std::string &option) const;

private:
    std::vector<std::string> m_words;
    std::map<std::string, std::string> m_options;
};

// Hexadecimal text (spaces allowed) as bytes; nullopt when malformed.
std::optional<std::vector<unsigned char>> parseHex(const std::string &text);
std::string toHex(const std::vector<unsigned char> &bytes);
