#pragma once

#include "hvdb/Value.h"

#include <QString>

class ExchangeHost;
struct SelectionCondition;

// The Timeslips export (Tools > Timeslips Deluxe > Create Text File for TS Import Manager...):
// one tab-separated line per time or expense entry of the overview's selection, without a
// header, in Windows-1252 with CR LF line ends, each line carrying the user's Timeslips
// nickname.

// Ask for the nickname (CTimeslipsExportDlg through the host), then write the file:
// - Cancel: nothing is touched;
// - the file cannot be created: string 119 with the path; nothing written;
// - a database error: "TimeslipsExportTime <code>: <description>" (or ...Expense); the lines
//   written before it stay;
// - a file that cannot be written completely: a message naming it.
// No message on success. The entries are those of `condition` (the calling overview's
// selection over its FROM clause), in start time (expense date) order.
void TimeslipsExportTime(const QString &path, const SelectionCondition &condition,
                         ExchangeHost &host);
void TimeslipsExportExpense(const QString &path, const SelectionCondition &condition,
                            ExchangeHost &host);

// One time entry as the line shows it (names absent: empty).
struct TimeslipsTimeRow {
    hvdb::OleDate start;
    hvdb::OleDate end;
    QString client;
    QString project;
    QString activity;
    QString reference;
    QString notes;
};
// One expense entry as the line shows it.
struct TimeslipsExpenseRow {
    hvdb::OleDate expenseTime;
    QString expenseType;
    QString client;
    QString project;
    hvdb::Currency amount; // as entered, in the entry's own currency
    QString businessPurpose;
    QString notes;
};
// The lines, without their line ends: dates "%m/%d/%Y", times "%H:%M", the amount "%.2f" in
// the C run time's locale; free texts cut to 1000 characters; tabs and line breaks inside
// texts become spaces.
QString TimeslipsFormatTime(const TimeslipsTimeRow &row, const QString &nickname);
QString TimeslipsFormatExpense(const TimeslipsExpenseRow &row, const QString &nickname);
