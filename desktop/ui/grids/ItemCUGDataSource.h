#pragma once

#include "ui/grids/DaoCUGDataSource.h"

#include <cstdint>

class CItemList;

// The data source of an item list's grid: the rows of the list query (Name, Code, EntryId and
// every column of the item's table) as the columns Name, Code, HH (on the handheld) and, while
// private records are shown, Private. Cells written in the grid are stored with the handheld
// bookkeeping; rows are appended empty and deleted in one transaction with their dependent rows,
// their tblSync mark and their QuickBooks links. Engine failures are shown with the stop icon in
// the forms "CItemCUGDataSource::<operation>() <code>: <description>".
class CItemCUGDataSource : public CDaoCUGDataSource
{
public:
    // tableId: the list's tblSync.TableId (5 clients, 20 projects ...).
    explicit CItemCUGDataSource(std::int32_t tableId);

    // 4 while private records are shown, else 3.
    int GetColumnCount() override;
    // "Name", "Code", "HH", "Private"; -1 without a recordset or for another column.
    int GetColumnName(int col, QString *text) override;
    // Adds an item with an empty name (its other columns the table's defaults) and stands on it.
    // 0 added; 1 failed (shown) or no recordset.
    int AppendRow() override;
    // Deletes the item of the row in one transaction: its dependent rows (DeleteDependentRows),
    // the item, the marking of its tblSync row as deleted and its QuickBooks links. 0 deleted;
    // 2 its dependent rows could not be deleted; 1 failed: rolled back, string
    // IDS_DELETE_INTEGRITY shown while other records use the item, the engine's error otherwise.
    int DeleteRow(long row) override;
    // Stores a cell written by editing, pasting or dropping: a trimmed name ("(Empty)" for an
    // empty one; the same text stores nothing), a trimmed code (empty as NULL; the same stores
    // nothing), the HH box (through SetHH) or the Private box; then stamps the item's tblSync row
    // and lets the view's pane show the stored record. 0 (also after a failure, which is shown);
    // 1 no recordset, a row that cannot be reached, or a pane whose changes the user could not
    // store; 2 the query cannot be updated.
    int SetCell(int col, long row, GridCell *cell) override;
    void GetCellFromRecord(int col, long row, GridCell *cell) override;
    // HH: "HHSync" or ""; Private: "Private" or ""; -1 for the other columns.
    int GetCellCopyText(int col, long row, QString *text) override;

    // Deletes the rows that must go before the item itself, inside DeleteRow's transaction;
    // false keeps the item. Here nothing is deleted and the answer is true.
    virtual bool DeleteDependentRows(std::int32_t itemId);

    // Stands on row for the view's selection. False (and nothing shown) when it cannot be
    // reached.
    bool MoveToRecord(long row);

    void SetView(CItemList *view) { m_pView = view; }
    CItemList *GetView() const { return m_pView; }

private:
    void WriteCell(int col, const GridCell *cell);
    void RealignAfterFailedDelete();

    CItemList *m_pView = nullptr;
};
