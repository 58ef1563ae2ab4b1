/*
 * Presents time records as grid cells, computing the time span and total from StartTime, EndTime
 * and TimerOn, and stores edits of the date and the reference. Painting and copying both get the
 * duration from RowSpan(), in days, and format it differently. Edits go through a CTimeEntry
 * attached to the source's own recordset, so the recordset must stand on the right row before
 * Attach(). Successful writes are passed to NoteWritten() before the cells are refreshed.
 */
#include "ui/grids/TimeCUGDataSource.h"

#include "core/DateHelpers.h"
#include "core/EntryEdit.h"
#include "core/Globals.h"
#include "core/ShortDate.h"
#include "core/TestSeam.h"
#include "core/TimeEntry.h"
#include "resources/StringIds.h"
#include "resources/StringTable.h"

#include "hvdb/DaoException.h"
#include "hvgrid/GridCell.h"

#include <cmath>
#include <ctime>

const QColor CTimeCUGDataSource::kRunningColor(0, 128, 0);

namespace {

constexpr double kHoursPerDay = 24.0;

hvdb::OleDate dateField(const hvdb::CDaoRecordset &rs, const char *name)
{
    const hvdb::Value v = rs.GetFieldValue(QLatin1String(name));
    hvdb::OleDate d = v.toDate();
    // The null mark is taken from the field itself, so callers can tell a missing time from a date
    // of value 0.
    d.null = v.isNull();
    return d;
}

bool boolField(const hvdb::CDaoRecordset &rs, const char *name)
{
    return rs.GetFieldValue(QLatin1String(name)).toBool();
}

QString textField(const hvdb::CDaoRecordset &rs, const char *name)
{
    return rs.GetFieldValue(QLatin1String(name)).toString();
}

QString timeOfDay(const hvdb::OleDate &when)
{
    QString text;
    return FormatTimeOfDay(when, text);
}

// Entries are found by col - ColClient, so the table must keep the order client, project,
// activity. ColActivity, for example, gives 4 - 2 = 2, the third entry.
struct LookupColumn {
    const char *name;
    const char *code;
};

// The name and code columns of the three look-up columns 2, 3 and 4.
const LookupColumn kLookupColumns[] = {
    {"ClientName", "ClientCode"},
    {"ProjectName", "ProjectCode"},
    {"ActivityName", "ActivityCode"},
};

} // namespace

CTimeCUGDataSource::CTimeCUGDataSource()
    : CEntryCUGDataSource(kTimeTableId, QStringLiteral("TimeId"))
{}

int CTimeCUGDataSource::GetColumnName(int col, QString *text)
{
    // Columns out of range are turned away here, which is why the default branch below can stand
    // for the total column.
    if (!GetRecordset() || col < 0 || col >= ColumnCount)
        return -1;
    switch (col) {
    case ColDate:
        *text = LoadString(IDS_DATE);
        break;
    case ColTime:
        *text = LoadString(IDS_TIME);
        break;
    case ColClient:
        *text = g_strAliasClient;
        break;
    case ColProject:
        *text = g_strAliasProject;
        break;
    case ColActivity:
        *text = g_strAliasActivity;
        break;
    case ColReference:
        *text = LoadString(IDS_REFERENCE);
        break;
    default:
        *text = LoadString(IDS_TOTAL);
        break;
    }
    return 0;
}

int CTimeCUGDataSource::GetColumnType(int col)
{
    return col >= 0 && col < ColumnCount ? 0 : -1;
}

int CTimeCUGDataSource::AppendRow()
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *GetRecordset();
    try {
        rs.AddNew();
        rs.SetFieldValue(QStringLiteral("UserId"), hvdb::Value(g_lUserId));
        rs.Update();
        // A DAO recordset does not move to an added record by itself. Without this step
        // CurrentEntryId() would be asked while another record is current.
        rs.SetBookmark(rs.GetLastModifiedBookmark());
        NoteWritten(CurrentEntryId());
    } catch (const hvdb::CDaoException &e) {
        // A half-finished AddNew() is dropped before the message appears, so that repaints under
        // the message box don't meet an open edit.
        if (rs.IsOpen() && rs.GetEditMode() != hvdb::dbEditNone)
            rs.CancelUpdate();
        ReportError("CTimeCUGDataSource::AppendRow() %d: %s\n", e);
        return 1;
    }
    CellsChanged();
    return 0;
}

int CTimeCUGDataSource::SetCell(int col, long row, GridCell *cell)
{
    if (!IsOpen())
        return 1;
    hvdb::CDaoRecordset &rs = *GetRecordset();
    if (!rs.CanUpdate())
        return 2;
    try {
        PositionOnRow(row);
        m_lCurrentRow = row;
    } catch (const hvdb::CDaoException &) {
        return 1;
    }
    // Declared outside the try block so that the handler below can still cancel the edit it has
    // opened.
    CTimeEntry entry;
    try {
        if (!entry.Attach(&rs))
            return 1;
        entry.BeginEdit();
        // The other columns are not stored from their cells: the edit is cancelled and 0 returned,
        // with the record unchanged and nothing repainted.
        if (col != ColDate && col != ColReference) {
            entry.CancelEdit();
            return 0;
        }
        if (col == ColDate) {
            // Text that SetDate() does not accept ends the edit with 1, and the record keeps its
            // date.
            if (!entry.SetDate(cell->GetText())) {
                entry.CancelEdit();
                return 1;
            }
        } else {
            entry.SetReference(cell->GetText());
        }
        // A refused update is cancelled and the cells are refreshed, so that the grid shows the
        // stored values again.
        if (!entry.Update()) {
            entry.CancelEdit();
            CellsChanged();
            return 1;
        }
        NoteWritten(CurrentEntryId());
    } catch (const hvdb::CDaoException &e) {
        entry.CancelEdit();
        ReportError("CTimeCUGDataSource::SetCell() %d: %s\n", e);
        CellsChanged();
        return 1;
    }
    CellsChanged();
    return 0;
}

// Gets the row's duration in days: a start of 45000.375 and an end of 45000.5 give 0.125, which is
// three hours. It is negative when the end lies before the start. False means that a needed time
// is missing; *spanDays is then untouched, but *running is set in either case, so callers may use
// it for the colour.
bool CTimeCUGDataSource::RowSpan(double *spanDays, bool *running) const
{
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    *running = boolField(rs, "TimerOn");
    const hvdb::OleDate start = dateField(rs, "StartTime");
    // While the timer runs, the stored EndTime is ignored and the present moment is used, so the
    // total grows each time the cell is fetched.
    const hvdb::OleDate end = *running ? TestSeam::Now() : dateField(rs, "EndTime");
    if (start.isNull() || end.isNull())
        return false;
    *spanDays = end.days - start.days;
    return true;
}

void CTimeCUGDataSource::GetCellFromRecord(int col, long, GridCell *cell)
{
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    switch (col) {
    case ColDate: {
        const hvdb::OleDate start = dateField(rs, "StartTime");
        cell->SetText(start.isNull() ? QString() : FormatShortDate(start.date()));
        break;
    }
    case ColTime: {
        // Entries without a time span show only the not-applicable text, whatever times the record
        // holds.
        if (boolField(rs, "NoTimeSpan")) {
            cell->SetText(LoadString(IDS_NOT_APPLICABLE));
            break;
        }
        const hvdb::OleDate start = dateField(rs, "StartTime");
        const bool running = boolField(rs, "TimerOn");
        QString text = start.isNull() ? QString() : timeOfDay(start);
        if (running) {
            // A running entry has no end yet, so question marks take its place after the dash.
            text += QStringLiteral("-???");
        } else {
            const hvdb::OleDate end = dateField(rs, "EndTime");
            // With one time missing the dash stays and shows which side is absent: "start-" or
            // "-end". With both missing the cell is empty.
            if (!start.isNull() || !end.isNull())
                text += QLatin1Char('-') + (end.isNull() ? QString() : timeOfDay(end));
        }
        cell->SetText(text.toLower());
        cell->SetTextColor(running ? kRunningColor : QColor(Qt::black));
        cell->SetAlignment(GridCell::AlignLeft | GridCell::AlignVCenter);
        break;
    }
    case ColClient:
    case ColProject:
    case ColActivity:
        cell->SetText(textField(rs, kLookupColumns[col - ColClient].name));
        break;
    case ColReference:
        cell->SetText(textField(rs, "Reference"));
        break;
    case ColTotal: {
        double span = 0.0;
        bool running = false;
        // RowSpan() has to run before the colour is chosen in the next statement, as it also sets
        // running.
        cell->SetText(RowSpan(&span, &running) ? TotalText(span, g_bTimeAsDecimal) : QString());
        cell->SetTextColor(running ? kRunningColor : QColor(Qt::black));
        break;
    }
    default:
        break;
    }
}

int CTimeCUGDataSource::GetCellCopyText(int col, long, QString *text)
{
    const hvdb::CDaoRecordset &rs = *GetRecordset();
    switch (col) {
    case ColTime: {
        const hvdb::OleDate start = dateField(rs, "StartTime");
        // Start and end are copied as two tab-separated fields. The tab is written even when both
        // are empty, so that the columns after it don't shift on pasting.
        if (boolField(rs, "NoTimeSpan") || start.isNull()) {
            *text = QStringLiteral("\t");
            return 0;
        }
        *text = CopyTimeText(start) + QLatin1Char('\t');
        const hvdb::OleDate end = dateField(rs, "EndTime");
        // The end stays empty while the timer runs, even if the record holds an EndTime.
        if (!boolField(rs, "TimerOn") && !end.isNull())
            *text += CopyTimeText(end);
        return 0;
    }
    case ColClient:
    case ColProject:
    case ColActivity: {
        const LookupColumn &c = kLookupColumns[col - ColClient];
        *text = textField(rs, c.name) + QLatin1Char('\t') + textField(rs, c.code);
        return 0;
    }
    case ColTotal: {
        // Decimal totals have no copy text of their own and get the same -1 as the date and
        // reference columns.
        if (g_bTimeAsDecimal)
            return -1;
        double span = 0.0;
        bool running = false;
        *text = RowSpan(&span, &running) ? TotalCopyText(span) : QString();
        return 0;
    }
    default:
        return -1;
    }
}

QString CTimeCUGDataSource::TotalText(double spanDays, bool asDecimal)
{
    // The sign is put in front by hand and the formatter gets only the magnitude, so that hours
    // and minutes are never split from a negative number.
    if (spanDays < 0)
        return QLatin1Char('-') + FormatDurationGrid(-spanDays, asDecimal);
    return FormatDurationGrid(spanDays, asDecimal);
}

QString CTimeCUGDataSource::TotalCopyText(double spanDays)
{
    const bool negative = spanDays < 0;
    const double hours = std::fabs(spanDays) * kHoursPerDay;
    // The small allowance absorbs floating-point error before truncation. A span of 1.9996 hours
    // gives h = 2 and m = 0, where plain truncation would give 1 and 59; 1.5 hours gives 1 and 30.
    const int h = int(hours + 0.001);
    const int m = std::max(0, int((hours - h) * 60.0 + 0.001));
    return (negative ? QStringLiteral("-") : QString()) + CrtFormatId(IDS_GRID_HOURS_MINUTES, h, m);
}

QString CTimeCUGDataSource::CopyTimeText(const hvdb::OleDate &when)
{
    const QTime t = when.time();
    std::tm tm{};
    tm.tm_hour = t.hour();
    tm.tm_min = t.minute();
    tm.tm_sec = t.second();
    // The day of the month starts at 1 in a std::tm, so the zeroed structure needs this to hold a
    // valid date; the format prints only the time.
    tm.tm_mday = 1;
    char buffer[64];
    const size_t n = std::strftime(buffer, sizeof buffer, "%I:%M%p", &tm);
    QString text = QString::fromLocal8Bit(buffer, qsizetype(n));
    // The hour is printed with two digits, and its leading zero is removed: 09:05 becomes 9:05,
    // while 12:30 and 10:15 stay as they are.
    if (text.startsWith(QLatin1Char('0')))
        text.remove(0, 1);
    return text;
}
