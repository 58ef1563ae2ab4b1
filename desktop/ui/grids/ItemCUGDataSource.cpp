/*
 * Serves the rows of an item list to the grid and carries cell edits, new rows and deletions back
 * to the database. Reads take their values from the record the recordset stands on, while writes
 * first position it on the grid row. SetCell() has WriteCell() store the value, then stamps the
 * item's tblSync row and refreshes grid and pane. DeleteRow() puts the item and its bookkeeping
 * into one transaction and reads the query again if the item was already gone from the recordset
 * when a later step failed. The code relies on grid row n being record n.
 */
#include "ui/grids/ItemCUGDataSource.h"

#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/ItemRecord.h"
#include "core/MessageBox.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"
#include "ui/lists/ItemList.h"

#include "hvdb/DaoDatabase.h"
#include "hvdb/DaoWorkspace.h"
#include "hvgrid/GridCell.h"

namespace {

// These numbers index the heading table in GetColumnName(). Private has to stay last, because
// GetColumnCount() hides it just by answering 3 instead of 4.
enum Column { kName = 0, kCode = 1, kHandheld = 2, kPrivate = 3 };

const QString kNameField = QStringLiteral("Name");
const QString kCodeField = QStringLiteral("Code");
const QString kSyncIdField = QStringLiteral("SyncId");
const QString kPrivateField = QStringLiteral("Private");
const QString kEntryIdField = QStringLiteral("EntryId");

// Thrown by WriteCell when the cell holds what the record holds: nothing is written.
struct Unchanged {};

} // namespace

CItemCUGDataSource::CItemCUGDataSource(std::int32_t tableId) : CDaoCUGDataSource(tableId) {}

int CItemCUGDataSource::GetColumnCount()
{
    return g_bShowPrivateRecords ? 4 : 3;
}

int CItemCUGDataSource::GetColumnName(int col, QString *text)
{
    static const int headings[] = {IDS_HEADING_NAME, IDS_HEADING_CODE, IDS_HEADING_HH, IDS_PRIVATE};
    // The bound is the heading table and not GetColumnCount(), so column 3 gets its name even
    // while private records are hidden.
    if (!GetRecordset() || col < 0 || col >= int(std::size(headings)))
        return -1;
    *text = LoadString(headings[col]);
    return 0;
}

void CItemCUGDataSource::GetCellFromRecord(int col, long, GridCell *cell)
{
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    switch (col) {
    case kName: {
        const QString name = rs.GetFieldValue(kNameField).toString();
        // An empty name is shown as the IDS_EMPTY text, so that a row fresh from AppendRow() is
        // visible in the list.
        cell->SetText(name.isEmpty() ? LoadString(IDS_EMPTY) : name);
        break;
    }
    case kCode:
        cell->SetText(rs.GetFieldValue(kCodeField).toString());
        break;
    case kHandheld:
        // The box has no field of its own: it is derived from SyncId, the field WriteCell() sets
        // for this column.
        cell->SetNumber(CItemRecord::IsOnHandheld(rs.GetFieldValue(kSyncIdField)) ? 1 : 0);
        break;
    case kPrivate:
        cell->SetNumber(rs.GetFieldValue(kPrivateField).toBool() ? 1 : 0);
        break;
    default:
        break;
    }
}

int CItemCUGDataSource::GetCellCopyText(int col, long, QString *text)
{
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    if (col == kHandheld) {
        *text = CItemRecord::IsOnHandheld(rs.GetFieldValue(kSyncIdField)) ? QStringLiteral("HHSync")
                                                                          : QString();
        return 0;
    }
    if (col == kPrivate) {
        *text = rs.GetFieldValue(kPrivateField).toBool() ? LoadString(IDS_PRIVATE) : QString();
        return 0;
    }
    return -1;
}

int CItemCUGDataSource::AppendRow()
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    try {
        rs.AddNew();
        rs.SetFieldValue(kNameField, hvdb::Value(QString()));
        rs.Update();
        // After Update() a DAO recordset still stands on the record that was current before
        // AddNew(); the bookmark moves it to the new one.
        rs.SetBookmark(rs.GetLastModifiedBookmark());
    } catch (const hvdb::CDaoException &e) {
        // The edit buffer is still open if the failure came between AddNew() and the end of
        // Update(), and it must be dropped before the recordset is used again.
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        ReportError("CItemCUGDataSource::AppendRow() %d: %s\n", e);
        return 1;
    }
    CellsChanged();
    return 0;
}

// The value of the cell for its column, set on the record being edited. Throws Unchanged when
// the record holds it already.
void CItemCUGDataSource::WriteCell(int col, const GridCell *cell)
{
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    // At the end there is no record to compare with or to edit, so the value goes into a new
    // record instead.
    const bool atEnd = rs.IsEOF();
    QString field;
    hvdb::Value value;
    switch (col) {
    case kName: {
        const QString text = cell->GetText().trimmed();
        if (!atEnd && text == rs.GetFieldValue(kNameField).toString())
            throw Unchanged{};
        field = kNameField;
        // A blank cell over a named item stores the IDS_EMPTY text, not an empty string. For
        // example, "  " trims to "" and, differing from "Smith", is written as that text.
        value = hvdb::Value(text.isEmpty() ? LoadString(IDS_EMPTY) : text);
        break;
    }
    case kCode: {
        const QString text = cell->GetText().trimmed();
        if (!atEnd && text == rs.GetFieldValue(kCodeField).toString())
            throw Unchanged{};
        field = kCodeField;
        value = text.isEmpty() ? hvdb::Value() : hvdb::Value(text);
        break;
    }
    case kHandheld: {
        const std::int32_t syncId = SetHH(cell->GetNumber() != 0);
        field = kSyncIdField;
        // Both kNoId and 0 stand for no sync row here and are stored as NULL.
        value = syncId == hvdb::kNoId || syncId == 0 ? hvdb::Value() : hvdb::Value(syncId);
        break;
    }
    case kPrivate:
        field = kPrivateField;
        value = hvdb::Value(std::uint8_t(cell->GetNumber() != 0 ? 1 : 0));
        break;
    default:
        throw Unchanged{};
    }
    // Each Unchanged is thrown above this point, before an edit is opened, so its handler in
    // SetCell() has nothing to cancel.
    if (atEnd)
        rs.AddNew();
    else
        rs.Edit();
    rs.SetFieldValue(field, value);
    rs.Update();
}

int CItemCUGDataSource::SetCell(int col, long row, GridCell *cell)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    if (!rs.CanUpdate())
        return 2;
    // A pane holding changes the user could not store keeps them: the write waits.
    if (m_pView && !m_pView->PaneAllowsCellWrite(row))
        return 1;
    try {
        // An unreachable row is answered with 1 and no message; m_lCurrentRow changes only once
        // the move has succeeded.
        PositionOnRow(row);
    } catch (const hvdb::CDaoException &) {
        return 1;
    }
    m_lCurrentRow = row;
    try {
        WriteCell(col, cell);
        // SyncId is read after the write, so when the HH box of an existing record was the cell
        // stored, the new value decides whether a tblSync row is stamped.
        const hvdb::Value syncId = rs.GetFieldValue(kSyncIdField);
        if (CItemRecord::IsOnHandheld(syncId))
            EntryExecute(QString::asprintf("UPDATE tblSync SET tblSync.ModTime = Now(), "
                                           "tblSync.DirtyBits = 1 WHERE (((tblSync.SyncId)=%d));",
                                           syncId.toLong()));
        CellsChanged();
        if (m_pView)
            m_pView->ShowCurrentRecord();
    } catch (const Unchanged &) {
        // The throw has skipped the stamp and the repaint, so retyping the same name or code does
        // not mark the item as modified for the handheld.
        return 0;
    } catch (const hvdb::CDaoException &e) {
        // The open edit is cancelled before the cells are refreshed, so that they show the stored
        // values again and not the rejected one.
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        CellsChanged();
        ReportError("CItemCUGDataSource::SetCell() %d: %s\n", e);
    }
    return 0;
}

int CItemCUGDataSource::DeleteRow(long row)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *m_pRecordset;
    hvdb::CDaoWorkspace &ws = *rs.database()->workspace();
    bool deleted = false;
    try {
        ws.BeginTrans();
        try {
            rs.SetAbsolutePosition(row);
            // Both ids are read before Delete(), since the deleted record's fields can't be read
            // afterwards and the statements below need them.
            const hvdb::Value syncId = rs.GetFieldValue(kSyncIdField);
            const std::int32_t entryId = rs.GetFieldValue(kEntryIdField).toLong();
            // Dependent rows go first, while the item still exists. A refusal undoes whatever the
            // override has deleted so far and keeps the item.
            if (!DeleteDependentRows(entryId)) {
                ws.Rollback();
                return 2;
            }
            rs.Delete();
            // Set only after Delete() has returned: from here on a rollback leaves the recordset
            // without a record that the table has again.
            deleted = true;
            // The tblSync row is kept and flagged as deleted instead of being removed, and it also
            // receives the list's table id.
            if (CItemRecord::IsOnHandheld(syncId))
                EntryExecute(QString::asprintf(
                    "UPDATE tblSync SET tblSync.Deleted = Yes, tblSync.ModTime = Now(), "
                    "tblSync.DirtyBits = 1, tblSync.TableId = %d WHERE (((tblSync.SyncId)=%d));",
                    m_lTableId, syncId.toLong()));
            // Links are matched by table and entry together: with table 5 and entry 12, a link of
            // entry 12 in table 20 stays.
            EntryExecute(QString::asprintf("DELETE tblQuickBooks.* FROM tblQuickBooks WHERE "
                                           "((tblQuickBooks.TableId=%d) AND "
                                           "(tblQuickBooks.EntryId=%d));",
                                           m_lTableId, entryId));
            ws.CommitTrans();
        } catch (const hvdb::CDaoException &) {
            // Rolled back before the message, so that the paints under it find no transaction.
            if (ws.InTransaction())
                ws.Rollback();
            throw;
        }
    } catch (const hvdb::CDaoException &e) {
        // A failure before the delete, such as a row that can't be reached, leaves the recordset
        // aligned and needs no new query.
        if (deleted)
            RealignAfterFailedDelete();
        if (e.code() == hvdb::errRelatedRecords)
            AfxMessageBox(LoadString(IDS_DELETE_INTEGRITY), MB_ICONSTOP);
        else
            ReportError("CItemCUGDataSource::DeleteRow %d: %s\n", e);
        return 1;
    }
    CellsChanged();
    return 0;
}

// The recordset dropped the record when it deleted it, and the rollback brought the record
// back: the query is read again so that grid row n is record n once more.
void CItemCUGDataSource::RealignAfterFailedDelete()
{
    try {
        m_pRecordset->Requery();
    } catch (const hvdb::CDaoException &) {
        // The failure being reported already tells the user the database is in trouble.
    }
    // Requery() leaves a DAO recordset on its first record, so the remembered row goes back to 0
    // with it.
    m_lCurrentRow = 0;
    CellsChanged();
}

bool CItemCUGDataSource::DeleteDependentRows(std::int32_t)
{
    return true;
}

bool CItemCUGDataSource::MoveToRecord(long row)
{
    if (!IsOpen() || row < 0)
        return false;
    try {
        MoveToRow(row);
        m_lCurrentRow = row;
        // A move can also end beyond the records without throwing, and that counts as not reached
        // too.
        return !m_pRecordset->IsEOF() && !m_pRecordset->IsBOF();
    } catch (const hvdb::CDaoException &) {
        return false;
    }
}
