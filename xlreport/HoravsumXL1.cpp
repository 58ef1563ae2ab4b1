/*
 * Fills the time worksheet from the query's rows: date, start, end, user and texts go in from left
 * to right, then the hours between start and end. Both times are cut to the minute before they are
 * shown and before they are subtracted, so the total agrees with the times on the sheet. The order
 * of the writes alone decides the columns, so it must match the headings.
 */
#include "HoravsumXL1.h"
#include "ReportRecordset.h"
#include "ReportTable.h"

#include "hvdb/Value.h"

namespace {

// A date and time to the minute, as a count of minutes.
qint64 minuteOf(const hvdb::OleDate &d)
{
    // Seconds are dropped, not rounded. Counting whole days in as 1440 minutes lets an entry cross
    // midnight: 23:30 to 00:15 the next day is 45 minutes.
    const QTime t = d.time();
    return d.date().toJulianDay() * 1440 + t.hour() * 60 + t.minute();
}

QTime toMinute(const hvdb::OleDate &d)
{
    const QTime t = d.time();
    return QTime(t.hour(), t.minute());
}

} // namespace

HoravsumXL1::HoravsumXL1() : PemrikXLReport(QStringLiteral("Time Report")) {}

void HoravsumXL1::buildWorksheet(hvsheet::Application &xl, CReportRecordset &rows)
{
    ReportTableLayout layout;
    layout.title = QStringLiteral("Time Report");
    const QString code = QStringLiteral("Code");
    layout.headings = {QStringLiteral("Date"),
                       QStringLiteral("Start Time"),
                       QStringLiteral("End Time"),
                       QStringLiteral("User"),
                       ClientAlias(),
                       code,
                       ProjectAlias(),
                       code,
                       ActivityAlias(),
                       code,
                       QStringLiteral("Reference"),
                       QStringLiteral("Notes"),
                       QStringLiteral("Total")};
    // With 13 headings, A to M, the letters here mean K Reference, L Notes and M Total.
    layout.numberFormatColumns = {QStringLiteral("M")};
    layout.labelColumn = QStringLiteral("L");
    layout.totalColumn = QStringLiteral("M");
    // Both must equal the headings of columns E and G, since the pivot table finds fields by
    // heading.
    layout.pivotRowFields = {ClientAlias(), ProjectAlias()};
    layout.pivotDataField = QStringLiteral("Total");
    layout.columnWidths = {
        {QStringLiteral("K:K"), 16}, {QStringLiteral("L:L"), 24}, {QStringLiteral("A:C"), 13}};
    layout.bandColorIndex = 36;

    CReportTable table(xl, layout);
    table.writeTitle();
    table.writeHeadings();
    const auto start = rows.column(QStringLiteral("StartTime"));
    const auto end = rows.column(QStringLiteral("EndTime"));
    // Looked up once, before the loop, in the order of headings E to L.
    const CReportRecordset::Column texts[] = {
        rows.column(QStringLiteral("ClientName")),   rows.column(QStringLiteral("ClientCode")),
        rows.column(QStringLiteral("ProjectName")),  rows.column(QStringLiteral("ProjectCode")),
        rows.column(QStringLiteral("ActivityName")), rows.column(QStringLiteral("ActivityCode")),
        rows.column(QStringLiteral("Reference")),    rows.column(QStringLiteral("Notes"))};
    table.startRows();
    while (!rows.IsEOF()) {
        const hvdb::OleDate startTime = rows.value(start).toDate();
        const hvdb::OleDate endTime = rows.value(end).toDate();
        // An invalid date or time still moves one cell right, so the values after it stay under
        // their headings.
        table.cell(startTime.isNull() ? QDate() : startTime.date());
        table.cell(startTime.isNull() ? QTime() : toMinute(startTime));
        table.cell(endTime.isNull() ? QTime() : toMinute(endTime));
        table.cell(UserName());
        for (const auto &column : texts)
            table.cell(rows.text(column));
        // 09:00:50 to 10:30:10 counts as 90 minutes and gives 1.5. With either time null, M stays
        // blank and adds nothing to the grand total; nextRow() selects column A by address, so the
        // skipped write does no harm to the next row.
        if (!startTime.isNull() && !endTime.isNull())
            table.lastCell(double(minuteOf(endTime) - minuteOf(startTime)) / 60.0);
        rows.MoveNext();
        table.nextRow();
    }
    table.finish();
}
