#pragma once

#include <QString>

#include <cstdint>

// Registry reads with the buffer rules the conduit's settings rely on.
enum RegStatus : int { ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_MORE_DATA = 234 };

// True when the key exists under HKEY_CURRENT_USER.
bool RegKeyExists(const QString &key);

// A value read as 4 bytes whatever its type: its bytes (a text in Windows-1252 with its
// terminator) go over the low bytes of *value, which keeps the rest. ERROR_MORE_DATA (and
// *value untouched) when it has more than 4 bytes; ERROR_FILE_NOT_FOUND when missing.
RegStatus RegReadDword(const QString &key, const QString &name, std::uint32_t *value);

// A text value that must fit a buffer of bufferSize bytes with its terminator (in
// Windows-1252): ERROR_MORE_DATA (and *value untouched) when it does not.
RegStatus RegReadText(const QString &key, const QString &name, int bufferSize, QString *value);
