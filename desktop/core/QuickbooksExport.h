#pragma once

#include "hvdb/Value.h"

#include <QString>

#include <optional>

class ExchangeHost;
struct SelectionCondition;

// The QuickBooks time export (Tools > QuickBooks Pro > Create Timer Export File (IIF)...): an
// IIF file that QuickBooks Pro reads as a timer import. It holds the header lines of the last
// item-list import (the scratch file), the service items, customers and jobs under their
// QuickBooks names, and one TIMEACT line per time entry of the overview's selection, in
// Windows-1252 with CR LF line ends.

// Asks for the employee name (CQuickBooksExportDlg through the host), then writes the file:
// - Cancel: nothing is touched;
// - the file cannot be created: string 119 with the path;
// - no scratch file (no list imported yet): the error dialog with strings 120 and 121; the
//   export file is left empty;
// - a database error: "QuickbooksExportTime <code>: <description>"; the lines written before
//   it stay;
// - a file that cannot be written completely: a message naming it.
// No message on success. The time entries are those of `condition` (the time overview's
// selection over its FROM clause), ordered by start time.
void QuickbooksExportTime(const QString &path, const SelectionCondition &condition,
                          ExchangeHost &host);

// Cuts every ":"-separated part of the name to its first n characters; the colons stay.
QString CutNameSegments(const QString &name, int n);

// The lines of the file, without their line ends. Names are the QuickBooks names (a link's
// LongName, else the item's own name); an empty reference number or time stamp is written
// "0"; tabs and line breaks inside texts become spaces.
QString QuickbooksFormatItem(const QString &name, const QString &refnum, const QString &timestamp);
QString QuickbooksFormatCustomer(const QString &name, const QString &refnum,
                                 const QString &timestamp);
// No line for a project without a name. The client is named by its own ClientName.
std::optional<QString> QuickbooksFormatJob(const QString &clientName, const QString &projectName,
                                           const QString &refnum, const QString &timestamp);

// One time entry with the QuickBooks names of its client, project and activity.
struct QuickbooksTimeAct {
    hvdb::OleDate start;
    hvdb::OleDate end;
    QString client;
    QString project;
    QString activity;
    QString category;
    QString reference;
    hvdb::Value chargeCode; // NULL reads as 0 (charge)
};
QString QuickbooksFormatTimeAct(const QuickbooksTimeAct &row, const QString &employee);

// The entry's length as QuickBooks reads it: whole hours and rounded minutes, 60 minutes
// carried into the hour.
void QuickbooksDuration(double spanDays, int &hours, int &minutes);
