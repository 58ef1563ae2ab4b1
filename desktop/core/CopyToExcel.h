#pragma once

#include <QString>

// The "Copy to Excel" steps of the time and expense overviews, through CXLReportDriver: create
// the report object by ProgID, put the logged-on user's terms and name (only those the report
// uses, in the report's order), call Generate with the database path and the overview's
// SELECT, and release the object.
//
// When the report server cannot be created, the message "Can't create Excel report!" is
// shown and false returned. A failing put or Generate is not caught: its
// hvauto::DispatchException leaves the call (the object released on the way) for the command
// boundary to show.
bool CopyTimeReportToExcel(const QString &dbPath, const QString &select);
bool CopyExpenseReportToExcel(const QString &dbPath, const QString &select);
