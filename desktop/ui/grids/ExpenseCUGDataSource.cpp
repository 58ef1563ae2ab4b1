/*
 * Shows expense records as six grid columns and writes edits back through the same recordset. For
 * reading, the base positions the recordset and GetCellFromRecord or GetCellCopyText then takes
 * the fields of the current record, without moving. For writing, SetCell positions, saves, notes
 * the entry id and stamps the sync row, in that order. Both ways of appending meet in AddRecord.
 * The look-up columns are only displayed here; their id fields are written through SetRowField.
 */
#include "ui/grids/ExpenseCUGDataSource.h"

#include "core/CurrencyRate.h"
#include "core/DateHelpers.h"
#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/ShortDate.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoException.h"
#include "hvgrid/GridCell.h"

namespace {

QString textField(const hvdb::CDaoRecordset &rs, const char *name)
{
    return rs.GetFieldValue(QLatin1String(name)).toString();
}

// An id column: NULL for the no-id value.
hvdb::Value idValue(std::int32_t id)
{
    return id == hvdb::kNoId ? hvdb::Value() : hvdb::Value(id);
}

struct LookupColumn {
    const char *name;
    const char *code;
};

// The name and code columns of the three look-up columns 1, 2 and 3.
const LookupColumn kLookupColumns[] = {
    {"ExpenseTypeName", "ExpenseTypeCode"},
    {"PaidByName", "PaidByCode"},
    {"VendorName", "VendorCode"},
};

} // namespace

CExpenseCUGDataSource::CExpenseCUGDataSource()
    : CEntryCUGDataSource(kExpenseTableId, QStringLiteral("ExpenseId"))
{}

int CExpenseCUGDataSource::GetColumnName(int col, QString *text)
{
    // A recordset that exists but is not open is enough, since the headings do not depend on its
    // data.
    if (!GetRecordset() || col < 0 || col >= ColumnCount)
        return -1;
    switch (col) {
    case ColDate:
        *text = LoadString(IDS_DATE);
        break;
    case ColExpenseType:
        *text = g_strAliasExpenseType;
        break;
    case ColAccount:
        *text = g_strAliasPaidby;
        break;
    case ColPayee:
        *text = g_strAliasPayee;
        break;
    case ColPurpose:
        *text = LoadString(IDS_PURPOSE);
        break;
    // The range check above leaves only ColAmount for this branch.
    default:
        *text = LoadString(IDS_AMOUNT);
        break;
    }
    return 0;
}

int CExpenseCUGDataSource::GetColumnType(int col)
{
    if (col < 0 || col >= ColumnCount)
        return -1;
    return col == ColAmount ? 6 : 0;
}

int CExpenseCUGDataSource::AppendRow()
{
    // The grid's own append carries no argument for the kind of record, so the flag set beforehand
    // chooses it.
    if (m_bAppendAutoLog)
        return AppendAutoLogRow();
    return AddRecord("CExpenseCUGDataSource::AppendRow() %d: %s\n", false);
}

int CExpenseCUGDataSource::AppendAutoLogRow()
{
    return AddRecord("CExpenseCUGDataSource::AppendAutoLogRow() %d: %s\n", true);
}

// Adds one record and makes it current. The operation text is the format for the error box, with
// %d for the code and %s for the description, so that each caller reports under its own name.
int CExpenseCUGDataSource::AddRecord(const char *operation, bool autoLog)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *GetRecordset();
    try {
        std::optional<hvdb::Value> rate;
        // Looked up before AddNew, so a failing look-up leaves no half-made record pending.
        // Without a rate the field is not set at all, and the new record keeps the database's
        // default.
        if (autoLog)
            rate = CCurrencyRate::ExchangeRate(g_lOdometerCurrencyId);
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("UserId"), idValue(g_lUserId));
        if (autoLog) {
            rs.SetFieldValue(QStringLiteral("CurrencyId"), idValue(g_lOdometerCurrencyId));
            rs.SetFieldValue(QStringLiteral("ExpenseTypeId"), idValue(g_lOdometerExpenseTypeId));
            if (rate)
                rs.SetFieldValue(QStringLiteral("ExchangeRate"), *rate);
        } else {
            rs.SetFieldValue(QStringLiteral("CurrencyId"), idValue(g_lDefaultCurrencyId));
        }
        rs.Update();
        // In DAO, Update after AddNew leaves the earlier record current. Moving to the last
        // modified one makes the new record current, which CurrentEntryId needs to read the right
        // id.
        rs.SetBookmark(rs.GetLastModifiedBookmark());
        NoteWritten(CurrentEntryId());
    } catch (const hvdb::CDaoException &e) {
        // An error between AddNew and Update leaves the recordset in add mode, which must end
        // before the next operation. After a completed Update there is nothing to cancel.
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        ReportError(operation, e);
        return 1;
    }
    CellsChanged();
    return 0;
}

int CExpenseCUGDataSource::SetCell(int col, long row, GridCell *cell)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *GetRecordset();
    if (!rs.CanUpdate())
        return 2;
    try {
        PositionOnRow(row);
        // Set only once the positioning has succeeded, because PositionOnRow relies on this number
        // to skip a move.
        m_lCurrentRow = row;
    } catch (const hvdb::CDaoException &) {
        return 1; // also a row past the recordset's end: nothing is added there
    }
    if (rs.IsEOF() || rs.IsBOF())
        return 1;

    // Stays null for the look-up columns. Edit and Update then run without a field change, but the
    // entry is still noted and its sync row stamped.
    const char *field = nullptr;
    // Starts as NULL, which is what an emptied purpose stores.
    hvdb::Value value;
    switch (col) {
    case ColDate: {
        QDate date;
        if (!ParseDateOnly(cell->GetText(), date)) {
            AfxMessageBox(LoadString(IDS_BAD_DATE), MB_ICONSTOP);
            return 2;
        }
        field = "ExpenseTime";
        value = hvdb::Value(hvdb::OleDate::fromDate(date));
        break;
    }
    case ColPurpose:
        field = "BusinessPurpose";
        if (!cell->GetText().isEmpty())
            value = hvdb::Value(cell->GetText());
        break;
    case ColAmount:
        field = "ExpenseAmount";
        value = hvdb::Value(hvdb::Currency::fromDouble(cell->GetNumber()));
        break;
    default:
        break; // pasted or dropped on a look-up column: the record is saved as it stands
    }

    bool saved = false;
    try {
        rs.Edit();
        if (field)
            rs.SetFieldValue(QLatin1String(field), value);
        rs.Update();
        // Set right after Update, so a later failure counts as reported but not as unsaved. If the
        // tblSync statement throws, the error box appears, yet the amount is in the record and the
        // handler below still runs.
        saved = true;
        NoteWritten(CurrentEntryId());
        const hvdb::Value syncId = rs.GetFieldValue(QStringLiteral("SyncId"));
        if (!syncId.isNull() && syncId.toLong() != hvdb::kNoId)
            EntryExecute(QString::asprintf("UPDATE tblSync SET tblSync.ModTime = Now(), "
                                           "tblSync.DirtyBits = 1 WHERE (((tblSync.SyncId)=%d));",
                                           syncId.toLong()));
    } catch (const hvdb::CDaoException &e) {
        // The next write must not meet this record still in edit mode.
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        ReportError("CExpenseCUGDataSource::SetCell() %d: %s\n", e);
    }
    // Runs after success and failure alike, so the grid shows what the record really holds and not
    // the typed text.
    CellsChanged();
    if (saved && m_cellStored)
        m_cellStored(col);
    return 0;
}

QString CExpenseCUGDataSource::AmountText(double amount)
{
    // QString::number formats in the C locale whatever the user's settings: 1234.5 gives
    // "1234.50".
    return QString::number(amount, 'f', 2);
}

void CExpenseCUGDataSource::GetCellFromRecord(int col, long, GridCell *cell)
{
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    switch (col) {
    case ColDate: {
        const hvdb::Value when = rs.GetFieldValue(QStringLiteral("ExpenseTime"));
        cell->SetText(when.isNull() ? QString() : FormatShortDate(when.toDate().date()));
        break;
    }
    case ColExpenseType:
    case ColAccount:
    case ColPayee:
        // The array starts at column 1, hence the subtraction: ColAccount (2) takes index 1, the
        // PaidBy pair.
        cell->SetText(textField(rs, kLookupColumns[col - ColExpenseType].name));
        break;
    case ColPurpose:
        cell->SetText(textField(rs, "BusinessPurpose"));
        break;
    case ColAmount:
        cell->SetNumberDecimals(2);
        cell->SetNumber(rs.GetFieldValue(QStringLiteral("ExpenseAmount")).toCurrency().toDouble());
        break;
    default:
        break;
    }
}

int CExpenseCUGDataSource::GetCellCopyText(int col, long, QString *text)
{
    // Also guards the array index below, which is valid for columns 1 to 3 only.
    if (col < ColExpenseType || col > ColPayee)
        return -1;
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    const LookupColumn &c = kLookupColumns[col - ColExpenseType];
    *text = textField(rs, c.name) + QLatin1Char('\t') + textField(rs, c.code);
    if (col == ColPayee)
        *text += QLatin1Char('\t') + textField(rs, "ClientName") + QLatin1Char('\t')
            + textField(rs, "ProjectName");
    return 0;
}
