#pragma once

#include "resources/StringIds.h"

#include <QString>

// The program's one string table (embedded ":/strings/strings.txt"), read by string id: the
// IDS_ constants of StringIds.h, generated from the same file. Every part of the program, the
// data core included, loads its texts here.

// The string with the given id; empty when the table has none.
QString LoadString(int nID);
// Whether the table has a (non-empty) string with the id.
bool HasString(int nID);
// String nID with every "%1" replaced by arg1 (and "%2" by arg2).
QString AfxFormatString1(int nID, const QString &arg1);
QString AfxFormatString2(int nID, const QString &arg1, const QString &arg2);

// printf-style formatting through the C run time, so that numbers follow its current locale
// as the program's "%d", "%.2f" and "%.2d" texts expect. Text arguments are passed as
// const char* in the local 8-bit encoding (use qPrintable).
QString CrtFormat(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The same with the format text of string nID.
QString CrtFormatId(int nID, ...);

// The application's name: the first field of string IDR_MAINFRAME ("Horavant"), the default
// caption of message boxes.
QString AfxGetAppName();
