#pragma once

#include "hvdb/Value.h"

#include <QString>

// Texts of the exchange files (QuickBooks IIF, Timeslips, QIF): the forms their peers read.

// A text written into one field of a tab-separated line: each tab, carriage return and line
// feed becomes a space, so that no column shifts and the line stays one line.
QString ExchangeFieldText(const QString &text);
// A free text (reference, notes, business purpose): its first maxChars characters, then as
// ExchangeFieldText ("\r\n" becomes two spaces).
QString CleanFreeText(const QString &text, int maxChars = 1000);

// Dates from their parts, never through the locale: "%m/%d/%y" (the year modulo 100) or
// "%m/%d/%Y", and the time of day "%H:%M". A NULL date gives an empty text.
QString FormatExchangeDate(const hvdb::OleDate &date, bool fourDigitYear);
QString FormatExchangeTime(const hvdb::OleDate &date);

// The QuickBooks scratch file beside the database: the database path with its file name's
// extension replaced by ".ifx", or ".ifx" appended when the file name has none (a dot in a
// folder name, or the leading dot of a hidden file's name, is not an extension).
QString QuickbooksScratchPath(const QString &databasePath);
