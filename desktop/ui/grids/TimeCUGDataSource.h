#pragma once

#include "ui/grids/EntryCUGDataSource.h"

#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <set>

// The time overview's list in the time grid: one row per tblTime row of the overview's SELECT
// (CTimeListFilter::ListSelect), seven columns: Date, Time, client, project, activity (these
// four are button cells), Reference and Total. The date and the reference are written through
// CTimeEntry, so that the user's rounding and the tblSync stamp apply as in the entry dialog.
//
// Failures are reported as in the base, with this class's operation names
// ("CTimeCUGDataSource::SetCell() %d: %s\n"); see each operation for its answer.
class CTimeCUGDataSource : public CEntryCUGDataSource
{
public:
    // The grid's columns.
    enum Column : int {
        ColDate = 0,
        ColTime = 1,
        ColClient = 2,
        ColProject = 3,
        ColActivity = 4,
        ColReference = 5,
        ColTotal = 6,
        ColumnCount = 7
    };
    // A running timer's text colour; stopped entries are black.
    static const QColor kRunningColor;

    CTimeCUGDataSource();

    int GetColumnCount() override { return ColumnCount; }
    // The headings: "Date", "Time", the user's three terms, "Reference", "Total". -1 while
    // there is no recordset.
    int GetColumnName(int col, QString *text) override;
    int GetColumnType(int col) override; // 0 (text) for every column
    // A record with only UserId (the logged-on user), made the current one. 0 added; 1 failed
    // (reported) or no recordset.
    int AppendRow() override;
    // Column 0 moves the entry to the typed date (an unreadable date shows IDS_BAD_DATE and
    // stores nothing), column 5 stores the reference (an empty text as NULL); both then save
    // the entry with its rounding and stamp. 0 stored, or another column (nothing stored);
    // 1 failed (reported; the edit is rolled back) or no recordset; 2 not updatable.
    int SetCell(int col, long row, GridCell *cell) override;

    void GetCellFromRecord(int col, long row, GridCell *cell) override;
    int GetCellCopyText(int col, long row, QString *text) override;

    // The texts of the cells, for one entry (pure; `now` for a running timer).
    // Total: H:MM ("%d:%.2d", minutes rounded half up, 60 carried) or "%.2f" hours; a negative
    // span shows as "-" and its length.
    static QString TotalText(double spanDays, bool asDecimal);
    // Total as copied in H:MM form: whole hours and whole minutes (truncated).
    static QString TotalCopyText(double spanDays);
    // A time as copied: "%#I:%M%p" (12-hour clock without a leading zero).
    static QString CopyTimeText(const hvdb::OleDate &when);

private:
    // The entry's span in days: to now while the timer runs, else end minus start; nullopt
    // without the times needed.
    bool RowSpan(double *spanDays, bool *running) const;
};
