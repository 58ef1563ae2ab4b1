#pragma once

#include <QString>

#include <array>

class ExchangeHost;

// The QuickBooks item-list import (Tools > QuickBooks Pro > Read in List File (IIF)...): every
// service item of the IIF file becomes or is linked to an activity, every customer a client,
// every job ("customer:job") a project, each with a tblQuickbooks link row that keeps its
// QuickBooks name, reference number and time stamp; the file's timer and employee lines go to
// the scratch file beside the database, from which the time export starts its file.

inline constexpr int kIifFieldCount = 20;
using IifFields = std::array<QString, kIifFieldCount>;

// Splits one line at its tabs into at most 20 fields (the rest of the line is dropped) and
// returns how many were filled; the others are emptied. An empty line has 0 fields, a tab at
// the very end adds no empty field, two adjacent tabs give one.
int SplitIifLine(const QString &line, IifFields &fields);

// Reads the IIF file at `path` into the document's database, as above. It reports its outcome
// in message boxes and returns nothing:
// - the file cannot be opened: "Could not open file: <path>"; nothing changed;
// - the file holds binary data, or a record line is cut short (an INVITEM line without its
//   type, a CUST line without its time stamp, a last line without its line end that is shorter
//   than its header line): a message naming the file and the line; nothing changed;
// - the scratch file cannot be created: string 119 with its path; nothing changed;
// - a database error: "QuickbooksImportItemList <code>: <description>"; the import stops at
//   that line and keeps what it wrote before it, as does the scratch file;
// - at the end, also after a database error: "Imported <n> records.".
// The host shows the wait dialog while the file is read.
void QuickbooksImportItemList(const QString &path, ExchangeHost &host);

// One service item (fields of an INVITEM line): links the activity whose name begins with the
// item's name (the exact name first, then the shortest, then the oldest), creating it when
// there is none; a name longer than 64 characters is cut and string 186 shown. Throws the
// engine's exception.
void QuickbooksImportItem(const IifFields &fields);
// One customer or job (fields of a CUST line): a name "a:b" links the project b under the client
// whose name begins with a; any other name links a client. A name that QuickBooks wrote between
// double quotes (it holds a comma) loses the quotes. Throws the engine's exception.
void QuickbooksImportCustomer(const IifFields &fields);

// The Like pattern that matches the names beginning with the first 64 characters of `name`,
// its own characters taken literally (a '#', '*', '?' or '[' in a QuickBooks name is no
// wildcard).
QString QuickbooksPrefixPattern(const QString &name);
