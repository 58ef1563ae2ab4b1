/*
 * Reads the conduit's settings from the current user's registry as if into fixed-size buffers.
 * Both readers turn the stored value into raw bytes with rawBytes, check their number against the
 * limit, and only then write to the caller's variable, so a failed read leaves a default in place.
 */
#include "ConduitRegistry.h"

#include "hvreg/Registry.h"
#include "hvsys/System.h"

#include <cstring>

using hvreg::Hive;
using hvreg::Registry;

namespace {

// The value's bytes as the Windows registry would hand them out.
QByteArray rawBytes(const hvreg::RegValue &v)
{
    switch (v.type) {
    case hvreg::REG_SZ:
    case hvreg::REG_EXPAND_SZ:
        // The terminator counts towards the size: "abc" takes 4 bytes and still fits a DWORD read.
        return hvsys::toCp1252(v.toString()) + '\0';
    case hvreg::REG_DWORD: {
        const std::uint32_t d = v.toDword();
        // Lowest byte first, the order in which RegReadDword puts the bytes together again.
        const char bytes[4] = {char(d), char(d >> 8), char(d >> 16), char(d >> 24)};
        return QByteArray(bytes, 4);
    }
    default:
        return v.toBinary();
    }
}

} // namespace

bool RegKeyExists(const QString &key)
{
    return Registry::keyExists(Hive::CurrentUser, key);
}

RegStatus RegReadDword(const QString &key, const QString &name, std::uint32_t *value)
{
    const auto v = Registry::queryValue(Hive::CurrentUser, key, name);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    const QByteArray bytes = rawBytes(*v);
    if (bytes.size() > 4)
        return ERROR_MORE_DATA;
    // Starting from the old value keeps the bytes a short value does not reach: 0x11223344
    // overlaid with the text "5" (bytes 35 00) becomes 0x11220035.
    unsigned char le[4] = {std::uint8_t(*value), std::uint8_t(*value >> 8),
                           std::uint8_t(*value >> 16), std::uint8_t(*value >> 24)};
    std::memcpy(le, bytes.constData(), std::size_t(bytes.size()));
    *value = std::uint32_t(le[0]) | std::uint32_t(le[1]) << 8 | std::uint32_t(le[2]) << 16
        | std::uint32_t(le[3]) << 24;
    return ERROR_SUCCESS;
}

RegStatus RegReadText(const QString &key, const QString &name, int bufferSize, QString *value)
{
    const auto v = Registry::queryValue(Hive::CurrentUser, key, name);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    const QByteArray bytes = rawBytes(*v);
    if (bytes.size() > bufferSize)
        return ERROR_MORE_DATA;
    // Other types end at their first zero byte, or at their full size if they have none.
    if (v->type == hvreg::REG_SZ || v->type == hvreg::REG_EXPAND_SZ)
        *value = v->toString(); // as stored: a path keeps the characters Windows-1252 lacks
    else
        *value = hvsys::fromCp1252(
            QByteArray(bytes.constData(), qstrnlen(bytes.constData(), bytes.size())));
    return ERROR_SUCCESS;
}
