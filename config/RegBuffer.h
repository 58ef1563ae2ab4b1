#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The registry calls of the Win32 API as the tool makes them, over the registry file of
// hvreg (HKEY_CURRENT_USER). A value is read into a buffer of the caller's size with the API's
// rules, whatever its type: the bytes of a text are its UTF-8 form with the terminating zero,
// a DWORD is 4 little-endian bytes, binary data is as stored. Opening a key is seeing that it
// exists: the file knows no access rights.
namespace regbuf {

enum Status : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_WRITE_FAULT = 29,
    ERROR_MORE_DATA = 234,
};

bool keyExists(const QString &key);
// Creates the key (and its missing parents); ERROR_WRITE_FAULT when the file cannot be written.
Status createKey(const QString &key);

// The bytes the API hands out for a value; nullopt when the value (or its key) is missing.
std::optional<QByteArray> valueBytes(const QString &key, const QString &name);

// Reads a value into `bufferSize` bytes: ERROR_FILE_NOT_FOUND for a missing value,
// ERROR_MORE_DATA when its bytes do not fit (then `data` is unchanged), else ERROR_SUCCESS.
Status queryValue(const QString &key, const QString &name, int bufferSize, QByteArray &data);
// A value read into a 4-byte number: its bytes replace the low bytes of `value`, so that a
// REG_SZ "1" (bytes 31 00) read over a default of 1 gives 0x31. `value` is unchanged when the
// value is missing or larger than 4 bytes.
Status queryDword(const QString &key, const QString &name, std::uint32_t &value);
// A value read as text into `bufferSize` bytes (the text ends at the first zero byte); `value`
// is unchanged when the value is missing or does not fit with its terminating zero.
Status queryString(const QString &key, const QString &name, int bufferSize, QString &value);

// RegSetValueEx with REG_DWORD and REG_SZ; each write is in the file when it returns.
// ERROR_WRITE_FAULT when the file could not be written.
Status setDword(const QString &key, const QString &name, std::uint32_t value);
Status setString(const QString &key, const QString &name, const QString &value);

} // namespace regbuf
