/*
 * Presents typed registry values as raw bytes and reads them back into numbers or text with Win32
 * buffer rules. Both typed readers go through queryValue, which gets the bytes from valueBytes and
 * checks them against the buffer size; the stored type is not checked against the type asked for.
 * The setters store a value under the type they are named for.
 */
#include "RegBuffer.h"

#include "hvreg/Registry.h"

#include <QtEndian>

namespace regbuf {

using hvreg::Hive;
using hvreg::Registry;
using hvreg::RegValue;

bool keyExists(const QString &key)
{
    return Registry::keyExists(Hive::CurrentUser, key);
}

Status createKey(const QString &key)
{
    return Registry::createKey(Hive::CurrentUser, key) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

std::optional<QByteArray> valueBytes(const QString &key, const QString &name)
{
    const std::optional<RegValue> v = Registry::queryValue(Hive::CurrentUser, key, name);
    if (!v)
        return std::nullopt;
    switch (v->type) {
    case hvreg::REG_SZ:
    case hvreg::REG_EXPAND_SZ:
        // The terminating zero counts towards the size: "abc" needs 4 bytes, and an empty text
        // still needs 1.
        return v->toString().toUtf8() + '\0';
    case hvreg::REG_DWORD: {
        QByteArray bytes(4, '\0');
        qToLittleEndian<quint32>(v->toDword(), bytes.data());
        return bytes;
    }
    default:
        return v->toBinary();
    }
}

Status queryValue(const QString &key, const QString &name, int bufferSize, QByteArray &data)
{
    const std::optional<QByteArray> bytes = valueBytes(key, name);
    if (!bytes)
        return ERROR_FILE_NOT_FOUND;
    if (bytes->size() > bufferSize)
        return ERROR_MORE_DATA;
    data = *bytes;
    return ERROR_SUCCESS;
}

Status queryDword(const QString &key, const QString &name, std::uint32_t &value)
{
    QByteArray bytes;
    const Status status = queryValue(key, name, 4, bytes);
    if (status != ERROR_SUCCESS)
        return status;
    // The old number is laid out as bytes first, so a shorter value replaces only the low ones: a
    // single byte FF read over 0x11223344 gives 0x112233FF. The limit of 4 passed above keeps the
    // copy inside the buffer.
    unsigned char buffer[4];
    qToLittleEndian<quint32>(value, buffer);
    std::copy(bytes.cbegin(), bytes.cend(), buffer);
    value = qFromLittleEndian<quint32>(buffer);
    return ERROR_SUCCESS;
}

Status queryString(const QString &key, const QString &name, int bufferSize, QString &value)
{
    QByteArray bytes;
    const Status status = queryValue(key, name, bufferSize, bytes);
    if (status != ERROR_SUCCESS)
        return status;
    // Binary data may lack a zero and is then taken whole. A DWORD of 0x41 has the bytes 41 00 00
    // 00 and reads as "A".
    const qsizetype end = bytes.indexOf('\0');
    value = QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
    return ERROR_SUCCESS;
}

Status setDword(const QString &key, const QString &name, std::uint32_t value)
{
    return Registry::setValue(Hive::CurrentUser, key, name, RegValue::dword(value))
        ? ERROR_SUCCESS
        : ERROR_WRITE_FAULT;
}

Status setString(const QString &key, const QString &name, const QString &value)
{
    return Registry::setValue(Hive::CurrentUser, key, name, RegValue::sz(value))
        ? ERROR_SUCCESS
        : ERROR_WRITE_FAULT;
}

} // namespace regbuf
