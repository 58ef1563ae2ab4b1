#pragma once

#include "ui/grids/EntryCUGDataSource.h"

#include "hvdb/Value.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>

// The expense overview's list in the expense grid: one row per tblExpense row of the overview's
// SELECT (CExpenseListFilter::ListSelect), six columns: Date, expense type, account and payee
// (these three are button cells), Purpose and Amount. The date, the purpose and the amount are
// written straight into the recordset, and the row's tblSync row is stamped changed.
//
// Failures are reported as in the base, with this class's operation names
// ("CExpenseCUGDataSource::SetCell() %d: %s\n"); see each operation for its answer.
class CExpenseCUGDataSource : public CEntryCUGDataSource
{
public:
    enum Column : int {
        ColDate = 0,
        ColExpenseType = 1,
        ColAccount = 2,
        ColPayee = 3,
        ColPurpose = 4,
        ColAmount = 5,
        ColumnCount = 6
    };

    CExpenseCUGDataSource();

    int GetColumnCount() override { return ColumnCount; }
    // The headings: "Date", the user's terms for expense type, account and payee, "Purpose",
    // "Amount". -1 while there is no recordset.
    int GetColumnName(int col, QString *text) override;
    // 0 (text) for columns 0 to 4, 6 (a number) for the amount.
    int GetColumnType(int col) override;
    // A record of the logged-on user in the user's default currency, made the current one
    // (an automobile-log record instead while SetAppendAutoLog is on, so that the grid's own
    // append adds one). 0 added; 1 failed (reported) or no recordset.
    int AppendRow() override;
    void SetAppendAutoLog(bool on) { m_bAppendAutoLog = on; }
    // An automobile-log record: the logged-on user's, in the odometer currency with that
    // currency's exchange rate (the database's default rate when the currency has no row), of
    // the odometer expense type; made the current one. 0 added; 1 failed (reported) or no
    // recordset.
    int AppendAutoLogRow();
    // Column 0 stores the typed date and time (an unreadable one shows IDS_BAD_DATE and stores
    // nothing: 2), column 4 the purpose (an empty text as NULL), column 5 the amount (the
    // text's leading number, 0 for none); columns 1 to 3 save the record unchanged. Then the
    // row's tblSync row is stamped changed. 0 stored, and also after a failure of the write or
    // the stamp (reported, the pending edit cancelled, the stored value shown again);
    // 1 no such record (a row past the end adds nothing) or no recordset; 2 not updatable or a
    // bad date.
    int SetCell(int col, long row, GridCell *cell) override;

    void GetCellFromRecord(int col, long row, GridCell *cell) override;
    int GetCellCopyText(int col, long row, QString *text) override;

    // Called after SetCell stored a cell (not after a refusal or a failure), with its column.
    void SetCellStoredHandler(std::function<void(int col)> handler)
    {
        m_cellStored = std::move(handler);
    }

    // The Amount cell's text: two decimals, a point, no grouping, in every locale.
    static QString AmountText(double amount);

private:
    int AddRecord(const char *operation, bool autoLog);

    bool m_bAppendAutoLog = false;
    std::function<void(int col)> m_cellStored;
};
