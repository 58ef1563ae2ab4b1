#pragma once

#include "hvdb/DaoException.h"
#include "hvdb/DaoRecordset.h"
#include "hvdb/Value.h"
#include "hvgrid/GridDataSource.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class GridCell;

// One grid bound to one dynaset of the document's database: grid row n is the record at
// absolute position n of the recordset opened on a SELECT text.
//
// Every engine failure is caught inside the operation that met it and reported in a message box
// with the stop icon ("CDaoCUGDataSource::<operation>() <code>: <description>"); the operation
// then answers 1 (GetRowCount -1) and the grid goes on. GetCell ignores "Record is deleted."
// (3167), and reports other failures after the paint it runs in. Without an open recordset the
// operations answer 1 (GetRowCount and FetchMoreRows -1) and show nothing.
//
// The time, expense and item sources derive from it. They add their columns (GetColumnCount,
// GetColumnName, GetColumnType), their cells (GetCellFromRecord, GetCellCopyText), their writes
// (SetCell, AppendRow) and GetRowEntryId, and build them on the protected helpers below.
class CDaoCUGDataSource : public GridDataSource
{
public:
    // Parameter values of the SELECT text, by name ("[pClient]" or "pClient").
    using Params = std::map<QString, hvdb::Value>;

    // tableId: the tblSync.TableId of the rows shown (27 time, 10 expense, a list's own).
    explicit CDaoCUGDataSource(std::int32_t tableId);
    ~CDaoCUGDataSource() override;

    // Closes and deletes the recordset; the current row becomes 0. 0.
    int Close() override;
    // The rows of the query as far as the engine has reached them after at most 30 steps
    // ahead: all of them when the end came within the steps, else at least 31; the recordset
    // then stands on its first record. 0 for an empty result, -1 without an open recordset.
    long GetRowCount() override;
    // In one transaction: marks the row's tblSync row deleted (when it has a SyncId) in the name
    // of the logged-on user, and deletes the record. 0 deleted; 1 failed (rolled back, string
    // IDS_DELETE_INTEGRITY shown when other records depend on it).
    int DeleteRow(long row) override;
    // Positions on row and lets GetCellFromRecord fill the cell: 0 filled (or the row is gone),
    // 1 not (no such row, no open recordset, a heading, a failure).
    int GetCell(int col, long row, GridCell *cell) override;
    // How many of the rows known .. known + wanted - 1 exist: 0 all of them, 1 fewer (found then
    // counts those that do), -1 without an open recordset or on a failure. The recordset's
    // position is kept.
    int FetchMoreRows(long known, long wanted, long *found) override;
    // Reads the query again (its parameters unchanged) and stands on the first record; the
    // current row becomes 0 and the grid reads its cells again. 0, also without a recordset;
    // 1 failed. The caller reshapes the grid.
    int Requery() override;
    // Writes one field of row, then stamps the row's tblSync row changed (a failure of the
    // stamp is ignored). The long form writes NULL for the no-id value. 0 written; 1 failed or
    // no recordset; 2 the query cannot be updated. The position is kept.
    int SetRowField(long row, const QString &field, const hvdb::Value &value) override;
    int SetRowField(long row, const QString &field, long value) override;
    // GetCellCopyText's answer for the cell: 0 = text given; any other answer makes the grid
    // copy the cell's own text. The position is kept.
    int GetCellSelectedString(int col, long row, QString *text) override;
    // The bookmark of row as 8 bytes. 0 given, 1 failed or no recordset. The position is kept.
    int GetRowBookmark(long row, hvdb::Value *bookmark) override;
    // One field of row, NULL kept apart. 0 read, 1 failed or no recordset. The position is kept.
    int GetRowField(long row, const QString &field, hvdb::Value *value) override;

    // Opens a dynaset on the SELECT text with these parameter values (typed texts travel only
    // here, never in the text) and stands on its first record. 0 opened; 1 failed: the engine's
    // error is shown, the text (with its parameter markers) is left in "badqry.txt" in the
    // current folder, and the source stays without an open recordset. 1 without a message
    // while no document is there.
    virtual int Open(const QString &sql, const Params &params = {});
    // Puts the current record on the handheld or takes it off (CSyncRecordQuery::SetHH with
    // its SyncId and the table id): the SyncId of its tblSync row when switched on, the no-id
    // value when switched off, the SyncId unchanged when the mark failed (reported). The
    // caller positions first, and stores the answer with SetRowField (long form). The no-id
    // value when no record is current (reported).
    virtual std::int32_t SetHH(bool on);
    // Fills cell from the current record, which is row; may throw hvdb::CDaoException (GetCell
    // reports it). Does nothing here.
    virtual void GetCellFromRecord(int col, long row, GridCell *cell);
    // The text the grid's copy uses for the cell of the current record, which is row: 0 = text
    // given; -1 (here) = the cell's own text. May throw hvdb::CDaoException.
    virtual int GetCellCopyText(int col, long row, QString *text);

    std::int32_t GetTableId() const { return m_lTableId; }
    // The recordset (open or not), or none before the first Open and after Close.
    hvdb::CDaoRecordset *GetRecordset() const { return m_pRecordset.get(); }
    bool IsOpen() const;

protected:
    // The recordset's position over an operation: the bookmark taken at construction is set
    // back at destruction (when there was a current record and it still exists).
    class SavedPosition
    {
    public:
        explicit SavedPosition(hvdb::CDaoRecordset *recordset);
        ~SavedPosition();
        SavedPosition(const SavedPosition &) = delete;
        SavedPosition &operator=(const SavedPosition &) = delete;

    private:
        hvdb::CDaoRecordset *m_recordset;
        std::optional<hvdb::CDaoRecordset::Bookmark> m_bookmark;
    };

    // Stands on row: row 0 by MoveFirst, any other by its absolute position (3001 past the
    // end). Throws hvdb::CDaoException.
    void MoveToRow(long row);
    // The same, unless the recordset stands on row already and row is the current row and not
    // row 0. Throws hvdb::CDaoException.
    void PositionOnRow(long row);
    // Stamps the current record's tblSync row changed (ModTime now, DirtyBits 1) when its
    // SyncId is not NULL; every failure is ignored.
    void MarkRecordChanged();
    // Shows format (with "%d" and "%s" for the engine's code and description) with the stop
    // icon.
    void ReportError(const char *format, const hvdb::CDaoException &e);
    // The same once the current event is done, for failures met inside a paint or a layout.
    // A report that comes while an earlier one waits or shows, or whose engine error code was
    // reported so already since the last Open, Requery or Close, is dropped: every cell of a
    // screen failing alike must not bury the user in boxes.
    void ReportErrorLater(const char *format, const hvdb::CDaoException &e);

    long m_lCurrentRow = 0; // the row GetCell last stood on: a positioning cache
    const std::int32_t m_lTableId;
    std::unique_ptr<hvdb::CDaoRecordset> m_pRecordset;

private:
    void RealignAfterFailedDelete();
    int FieldOperation(const char *format, long row, const std::function<void()> &work);

    struct Reports;
    std::shared_ptr<Reports> m_reports;
};
