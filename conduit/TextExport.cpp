/*
 * Formats numbers and local times independently of the process locale, and writes finished text to
 * a file. The formatters share one C locale object, created on first use and kept until the
 * program ends.
 */
#include "TextExport.h"

#include "ConduitSettings.h"
#include "hvsys/System.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <limits>

#include <locale.h>

namespace text_export {

namespace {

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

std::string FormatNumber(const char *format, double value)
{
    // snprintf takes no locale argument, so the calling thread's locale is switched and must be
    // put back before returning.
    const locale_t old = uselocale(cLocale());
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(old);
    // snprintf reports the full length even when it cut the text: for a result of 70 only the 63
    // characters stored are taken.
    return n < 0 ? std::string() : std::string(buffer, std::size_t(std::min<int>(n, 63)));
}

std::string FormatLocalTime(const char *format, std::int64_t t)
{
    if (t > std::int64_t(std::numeric_limits<std::time_t>::max()))
        return {};
    const std::time_t tt = std::time_t(t);
    std::tm local{};
    if (!localtime_r(&tt, &local))
        return {};
    char buffer[256];
    const std::size_t n = strftime_l(buffer, sizeof buffer, format, &local, cLocale());
    return std::string(buffer, n);
}

std::string FormatLocalTime(const QString &format, std::int64_t t)
{
    return FormatLocalTime(hvsys::toCp1252(format).constData(), t);
}

std::string Extension()
{
    return g_settings.fieldSeparator() == ',' ? ".csv" : ".txt";
}

std::string Stamp()
{
    if (!g_settings.TimestampTextFiles)
        return {};
    return FormatLocalTime("%m%d-%H%M", std::int64_t(std::time(nullptr)));
}

bool WriteTextFile(const std::string &path, const std::string &content)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    std::string out;
    out.reserve(content.size() + content.size() / 16);
    for (const char c : content) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing flushes buffered data and can itself fail; it stands first so that the file is
    // closed after a short write too.
    return std::fclose(f) == 0 && written;
}

} // namespace text_export
