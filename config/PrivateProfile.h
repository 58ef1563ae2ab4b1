#pragma once

#include <QString>
#include <QStringList>

// The profile functions of the Win32 API over an INI file (PILOT.INI): "[Section]" headers and
// "key=value" lines. Section and key names ignore letter case; values lose the blanks around
// them and one pair of enclosing quotes when read. Other lines (comments, text before the first
// section) are kept as they stand. Files are written with CR LF line ends, through a temporary
// file that replaces the old one.
namespace hvini {

// The key's value as a decimal integer (leading blanks and a sign allowed, read up to the
// first non-digit, 0 when there is none); nDefault when the file, section or key is missing.
int GetPrivateProfileInt(const QString &section, const QString &key, int nDefault,
                         const QString &file);

// The key's value, or `defaultValue` when it is missing, as copied into a buffer of nSize
// bytes: at most nSize - 1 bytes of UTF-8, cut at a character boundary. nSize < 1 gives "".
QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, int nSize, const QString &file);

// The section-listing form (no key): the section's key names in file order, as many as fit a
// buffer of nSize bytes, each with its terminating zero, before the list's final zero (the
// last one cut short when it does not fit). Empty when the section is missing or has no keys.
QStringList GetPrivateProfileSectionKeys(const QString &section, int nSize, const QString &file);

// Replaces the section's whole text by `entries` ("key=value" lines), creating the section at
// the end of the file when missing. False when the file could not be written.
bool WritePrivateProfileSection(const QString &section, const QStringList &entries,
                                const QString &file);

// Sets one key, replacing its line or adding one at the end of its section (the section is
// created at the end of the file when missing). False when the file could not be written.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file);

} // namespace hvini
