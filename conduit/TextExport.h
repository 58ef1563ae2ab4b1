#pragma once

#include <QString>

#include <cstdint>
#include <string>

// What the synchronisers' text exports and log texts share. Numbers and times are written in
// the C locale whatever locale the HotSync manager set, and files in text mode.
namespace text_export {

// printf of one number in the C locale ("%.2f" of 1.5 is "1.50" under any locale).
std::string FormatNumber(const char *format, double value);
// strftime of a time (seconds since 1970) in local time, in the C locale, with a format of
// the settings (DateFormat, TimeFormat); empty when the time cannot be expressed or the
// result does not fit 255 bytes.
std::string FormatLocalTime(const QString &format, std::int64_t t);
std::string FormatLocalTime(const char *format, std::int64_t t);

// ".csv" when the FieldSeparator character is a comma, else ".txt".
std::string Extension();
// The current local time as "%m%d-%H%M" when TimestampTextFiles is on, else empty.
std::string Stamp();

// Creates or replaces the file with the content in text mode (every line feed written as
// carriage return and line feed, also those inside texts): false when it cannot be written.
bool WriteTextFile(const std::string &path, const std::string &content);

} // namespace text_export
