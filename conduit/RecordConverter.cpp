/*
 * Translates numbers, texts, dates and categories between the host's form and the handheld's
 * big-endian layout, for the converters derived from it. The static helpers work on the caller's
 * bytes. TextFromHH instead fills the object's one work buffer, so its text must be used before
 * the next call replaces it. The number overloads that advance a position or offset take the form
 * from g_settings and hand on to the two that are given it.
 */
#include "RecordConverter.h"

#include "ConduitSettings.h"
#include "SyncCategory.h"
#include "hvtable/CategoryMgr.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <new>

namespace {

constexpr int kNameSize = 16;
constexpr int kCategories = 16;

// Fills from the last byte back, taking the low eight bits each round, so the result does not
// depend on the host's byte order: 0x1234 in two bytes becomes 12 34.
void putBigEndian(std::uint8_t *out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out[i] = std::uint8_t(value & 0xFF);
        value >>= 8;
    }
}

std::uint64_t getBigEndian(const std::uint8_t *in, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | in[i];
    return value;
}

} // namespace

// A failed allocation leaves a null buffer instead of throwing; TextFromHH tests for that on each
// call. The empty parentheses zero the buffer, so it reads as an empty text before the first
// conversion.
CRecordConverter::CRecordConverter(void *module)
    : m_hModule(module), m_pWorkBuffer(new (std::nothrow) char[kWorkBufferSize]())
{}

CRecordConverter::~CRecordConverter() = default;

std::int32_t CRecordConverter::ToHandheld(CConduitRecord &, HsRawRecord &)
{
    return -1;
}

std::int32_t CRecordConverter::FromHandheld(CConduitRecord &, const HsRawRecord &)
{
    return -1;
}

std::int32_t CRecordConverter::ReadAppInfo(HsAppInfo &, hvtable::CCategoryMgr &)
{
    return -1;
}

std::int32_t CRecordConverter::WriteAppInfo(HsAppInfo &, hvtable::CCategoryMgr &)
{
    return -1;
}

std::int32_t CRecordConverter::ExtraAppInfoStep(HsAppInfo &, hvtable::CBaseTable *, std::int32_t,
                                                std::int32_t)
{
    return 0;
}

void CRecordConverter::SwapPositionMap(std::vector<std::uint32_t> &map)
{
    for (std::uint32_t &id : map)
        id = HostToHHLong(id);
}

// The result counts the terminator. With length 5, "ab" is padded with zeros and gives 6; "a", CR,
// LF, "b" loses its carriage return and gives 4.
int CRecordConverter::TextToHH(char *dest, const char *source, int length)
{
    const std::size_t n = strnlen(source, std::size_t(length));
    if (!std::memchr(source, '\r', n)) {
        std::strncpy(dest, source, std::size_t(length));
        dest[length] = '\0';
        return length + 1;
    }
    int out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (source[i] != '\r')
            dest[out++] = source[i];
    }
    dest[out] = '\0';
    return out + 1;
}

std::int32_t CRecordConverter::TextFromHH(const char *source, int length)
{
    if (!m_pWorkBuffer)
        return kNoWorkBuffer;
    char *out = m_pWorkBuffer.get();
    constexpr int kMax = kWorkBufferSize - 1;
    const int limit = length < 0 ? 0 : length;
    const std::size_t n = strnlen(source, std::size_t(limit));
    if (std::memchr(source, '\n', n)) {
        int o = 0;
        for (std::size_t i = 0; i < n && o < kMax; ++i) {
            if (source[i] == '\n') {
                // A line end is written whole or not at all: with 8190 characters in the buffer
                // only one place is left, so the text stops before the pair.
                if (o + 2 > kMax)
                    break;
                out[o++] = '\r';
            }
            out[o++] = source[i];
        }
        out[o] = '\0';
        return 0;
    }
    // Zeroing one byte more than the copied range supplies the terminator, even when the source
    // fills that range.
    const int copy = std::min(limit, kMax);
    std::memset(out, 0, std::size_t(copy) + 1);
    std::memcpy(out, source, std::min<std::size_t>(n, std::size_t(copy)));
    return 0;
}

std::int32_t CRecordConverter::CategoriesFromAppInfo(const std::uint8_t *names,
                                                     std::uint16_t changedBits,
                                                     hvtable::CCategoryMgr &categories)
{
    const std::uint8_t *ids = names + kCategories * kNameSize;
    for (int i = 0; i < kCategories; ++i) {
        const char *name = reinterpret_cast<const char *>(names + i * kNameSize);
        // A name may fill its 16 bytes without a terminator, so the search is bounded. An empty
        // slot is skipped but still counted by i, which keeps ids and changed bits aligned with
        // the names.
        const std::size_t length = strnlen(name, kNameSize);
        if (length == 0)
            continue;
        categories.Add(std::make_unique<CSyncCategory>(i, ids[i], std::string(name, length),
                                                       (changedBits >> i) & 1));
    }
    return 0;
}

std::int32_t CRecordConverter::CategoriesToAppInfo(std::uint8_t *names,
                                                   const hvtable::CCategoryMgr &categories)
{
    std::uint8_t *ids = names + kCategories * kNameSize;
    std::memset(names, 0, kCategories * kNameSize);
    std::memset(ids, 0, kCategories);
    for (int p = 0; p < categories.GetCount(); ++p) {
        const hvtable::CCategory *c = categories.GetAt(p);
        // The category's own index picks the slot, not its position in the manager; one outside 0
        // to 15 would write beyond the names and ids.
        const int index = c->GetIndex();
        if (index < 0 || index >= kCategories)
            continue;
        const std::string &name = c->GetName();
        std::memcpy(names + index * kNameSize, name.data(),
                    std::min<std::size_t>(name.size(), hvtable::CCategory::kMaxNameLength));
        ids[index] = std::uint8_t(c->GetId() & 0xFF);
    }
    return 0;
}

std::int32_t CRecordConverter::DateToPacked(std::uint16_t &packed, std::uint8_t &hour,
                                            std::uint8_t &minute, std::int64_t time)
{
    const std::time_t t = std::time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    // 2 March 2024 packs as 2 << 11 | 3 << 7 | 120, which is 4600. The seven year bits span 1904
    // to 2031.
    packed = std::uint16_t(((local.tm_mday & 0x1F) << 11) | (((local.tm_mon + 1) & 0x0F) << 7)
                           | ((local.tm_year + 1900 - 1904) & 0x7F));
    hour = std::uint8_t(local.tm_hour);
    minute = std::uint8_t(local.tm_min);
    return 0;
}

std::int32_t CRecordConverter::PackedToDate(std::uint16_t packed, std::uint8_t hour,
                                            std::uint8_t minute, std::int64_t &time)
{
    std::int32_t result = 0;
    int year = (packed & 0x7F) + 1904;
    // Only the year is raised; month, day and time stay as given, and the caller gets a time along
    // with the code.
    if (year < 1970) {
        year = 1970;
        result = kYearRaised;
    }
    int month = (packed >> 7) & 0x0F;
    if (month == 0 || month > 12)
        month = 12;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = (packed >> 11) & 0x1F;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Lets mktime decide whether daylight saving time applies. It also carries a day beyond the
    // month's end, so 31 April becomes 1 May.
    local.tm_isdst = -1;
    time = std::int64_t(std::mktime(&local));
    return result;
}

std::uint32_t CRecordConverter::HostToHHLong(std::uint32_t value)
{
    return __builtin_bswap32(value);
}

std::uint32_t CRecordConverter::HHToHostLong(std::uint32_t value)
{
    return __builtin_bswap32(value);
}

std::uint16_t CRecordConverter::SwapWord(std::uint16_t value)
{
    return __builtin_bswap16(value);
}

double CRecordConverter::ReadHHDouble(const std::uint8_t *bytes, bool oldForm)
{
    if (!oldForm) {
        const std::uint64_t bits = getBigEndian(bytes, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    const auto mantissa = std::uint32_t(getBigEndian(bytes, 4));
    const auto exponent = std::int16_t(std::uint16_t(getBigEndian(bytes + 4, 2)));
    const double magnitude = std::ldexp(double(mantissa), exponent);
    // Negative values travel as their magnitude with the sign byte 0xFF.
    return bytes[6] == 0xFF ? -magnitude : magnitude;
}

void CRecordConverter::WriteHHDouble(std::uint8_t *bytes, double value, bool oldForm)
{
    if (!oldForm) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        putBigEndian(bytes, bits, 8);
        return;
    }
    // Infinities and NaN are written with a zero mantissa.
    const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    int exponent = -31;
    std::uint64_t mantissa = 0;
    if (magnitude > 0.0) {
        // Scales the value so that the mantissa uses all 32 bits. For 1.5 the exponent is -31 and
        // the mantissa 0xC0000000; for 0.1 they are -35 and 3435973837, rounded up from
        // 3435973836.8.
        exponent = int(std::floor(std::log2(magnitude))) - 31;
        const double q = std::ldexp(magnitude, -exponent);
        mantissa = std::uint64_t(q);
        if (double(mantissa) != q)
            ++mantissa;
        // Rounding up can carry into bit 32: the value is then 2^31 * 2^(e + 1).
        if (mantissa >= (std::uint64_t(1) << 32)) {
            mantissa >>= 1;
            ++exponent;
        }
    }
    putBigEndian(bytes, mantissa, 4);
    putBigEndian(bytes + 4, std::uint16_t(std::int16_t(exponent)), 2);
    bytes[6] = value < 0 ? 0xFF : 1;
    bytes[7] = 0;
}

void CRecordConverter::ReadHHDouble(const std::uint8_t *&pos, double &value)
{
    value = ReadHHDouble(pos, g_settings.TenDoubles != 0);
    pos += 8;
}

void CRecordConverter::WriteHHDouble(std::uint8_t *buffer, int &offset, double value)
{
    WriteHHDouble(buffer + offset, value, g_settings.TenDoubles != 0);
    offset += 8;
}

bool CRecordConverter::ReadHHDouble(const std::uint8_t *&pos, const std::uint8_t *end,
                                    double &value)
{
    // Compares the distance left, so no pointer beyond the end is formed.
    if (end - pos < 8)
        return false;
    ReadHHDouble(pos, value);
    return true;
}

void CRecordConverter::ReadHHText(const std::uint8_t *&pos, const std::uint8_t *end,
                                  std::string &text)
{
    const std::uint8_t *start = pos;
    while (pos < end && *pos)
        ++pos;
    text.assign(reinterpret_cast<const char *>(start), std::size_t(pos - start));
    if (pos < end)
        ++pos;
}
