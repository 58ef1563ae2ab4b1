#pragma once

#include "hvdb/Value.h"

#include <QString>

struct SelectionCondition;

// The QIF expense export (Tools > Quicken & MS Money > Create Expense Export Files (QIF)...):
// the expenses of the overview's selection as QIF records, one file per paid-by account, in a
// folder that afterwards holds only the new files. The record layout and the file names are
// those of hvsys/QifRecord.h, which the conduit's QIF files share.

// Deletes the folder's .QIF files, then appends each expense of `condition` (the expense
// overview's selection over its FROM clause), in date order, to "<account>.QIF" (the account's
// name with every character but a letter or a digit replaced by "_"; "Unknown.QIF" without an
// account), and reports "Exported <n> records to QIF files.". A QIF file that cannot be
// deleted, opened, created or written is reported by name and ends the export (the records
// written before it stay). A database error is not caught: the engine's exception leaves the
// call for the command boundary, the files written so far kept.
void QuickenExportExpense(const QString &folder, const SelectionCondition &condition);

// One expense row as the export reads it.
struct QuickenExpenseRow {
    hvdb::OleDate expenseTime;
    hvdb::Currency amount;
    hvdb::Value exchangeRate; // applied when it is a value above 0
    hvdb::Value vendorName;   // NULL: no line
    hvdb::Value expenseTypeName;
    hvdb::Value businessPurpose;
};
// The QIF record of the row (CR LF line ends, Windows-1252).
QByteArray QuickenFormatExpense(const QuickenExpenseRow &row);
