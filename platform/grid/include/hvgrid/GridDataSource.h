#pragma once

#include <QString>

class GridCell;
class GridControl;

namespace hvdb {
class Value;
}

// What a grid asks of the rows it shows. Row n of the grid is whatever the source serves as
// row n; rows and columns count from 0, and the grid keeps its heading cells itself.
//
// Every operation's own body answers -1 and changes nothing: a source overrides what it
// serves. Operations marked "program" are never called by the grid itself; the program calls
// them on its sources directly.
class GridDataSource
{
public:
    GridDataSource() = default;
    virtual ~GridDataSource();
    GridDataSource(const GridDataSource &) = delete;
    GridDataSource &operator=(const GridDataSource &) = delete;

    // Program: release what the source holds. 0.
    virtual int Close();

    // Asked when the grid is shaped from the source: the rows it has, or -1 (the grid's row
    // count is left as it is).
    virtual long GetRowCount();
    // Asked when the grid is shaped: the columns; 0 or less leaves the grid's columns alone.
    virtual int GetColumnCount();
    // The top-heading text of col: 0 = text given, else none.
    virtual int GetColumnName(int col, QString *text);
    // A type code for col (the grid never asks it).
    virtual int GetColumnType(int col);

    // The grid's append: 0 = a row was added at the end (the grid then adds one row).
    virtual int AppendRow();
    // The grid's delete: 0 = the row is gone (the grid then removes it); any other answer
    // keeps the row.
    virtual int DeleteRow(long row);

    // Fill cell (already holding the column's defaults) for a data cell: 0 filled, 1 not.
    // Called for every cell the grid reads or draws; col and row are never negative.
    virtual int GetCell(int col, long row, GridCell *cell);
    // Store an edited, pasted, dropped or toggled cell: 0 stored. The grid redraws the cell
    // whatever the answer.
    virtual int SetCell(int col, long row, GridCell *cell);

    // The grid's find (unused).
    virtual int FindFirstMatch(int col, QString *text, long *row);
    virtual int FindNextMatch(int col, QString *text, long *row);

    // The grid wants rows known .. known + wanted - 1 (it shows rows 0 .. known - 1 now).
    // found: how many of the wanted rows exist (the grid adds that many). 0 = all wanted rows
    // exist; 1 = the end came first; -1 = the source cannot tell (the grid grows no more).
    // wanted may be large: before an append or a jump to the last row the grid asks for all
    // the rest at once.
    virtual int FetchMoreRows(long known, long wanted, long *found);

    // Program: read the rows again. 0 ok, 1 failed.
    virtual int Requery();
    // Program: write one field of a row. 0 ok, 1 failed, 2 not updatable.
    virtual int SetRowField(long row, const QString &field, const hvdb::Value &value);
    virtual int SetRowField(long row, const QString &field, long value);
    // Program: the entry id of a row, -1 when there is none.
    virtual long GetRowEntryId(long row);

    // The text the grid's copy, cut and drag use for a selected cell: 0 = text given; any
    // other answer makes the grid use the cell's own text.
    virtual int GetCellSelectedString(int col, long row, QString *text);

    // Program: a row's bookmark (0 ok) and one field of a row (0 ok, 1 failed).
    virtual int GetRowBookmark(long row, hvdb::Value *bookmark);
    virtual int GetRowField(long row, const QString &field, hvdb::Value *value);

    // The grid this source was added to last, or none.
    GridControl *GetGrid() const { return m_grid; }

protected:
    // Tells the grid that rows changed behind its back (a write, a requery): the cells it
    // keeps for the current paint pass are read again. Nothing without a grid.
    void CellsChanged();

    GridControl *m_grid = nullptr; // set by GridControl::AddDataSource

private:
    friend class GridControl;
};
