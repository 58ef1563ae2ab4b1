/*
 * Sorts the command line of hhdb into words and options, and turns hexadecimal text into bytes and
 * back.
 */
#include "HhdbArgs.h"

bool HhdbArgs::parse(int argc, char **argv, const std::set<std::string> &flags, std::string *error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "--" and text with a single dash, such as "-5", count as words.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            m_words.push_back(arg);
            continue;
        }
        // Stored with an empty value, so has() finds the flag.
        if (flags.count(arg)) {
            m_options[arg] = std::string();
            continue;
        }
        if (i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        // The next argument is taken even if it starts with "--". A repeated option keeps its last
        // value.
        m_options[arg] = argv[++i];
    }
    return true;
}

std::optional<std::string> HhdbArgs::value(const std::string &option) const
{
    const auto it = m_options.find(option);
    if (it == m_options.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::vector<unsigned char>> parseHex(const std::string &text)
{
    std::vector<unsigned char> out;
    int high = -1;
    for (const char c : text) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c == ' ' || c == ':')
            continue;
        else
            return std::nullopt;
        // "4f" first sets high to 4, then stores 4 << 4 | 15, which is 0x4f.
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<unsigned char>(high << 4 | v));
            high = -1;
        }
    }
    // An odd number of digits leaves half a byte over.
    if (high >= 0)
        return std::nullopt;
    return out;
}

std::string toHex(const std::vector<unsigned char> &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (const unsigned char b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}
