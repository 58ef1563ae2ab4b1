#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <utility>
#include <vector>

namespace hvsheet {
class Application;
}

// What differs between the two worksheets in the steps they share.
struct ReportTableLayout {
    QString title;
    QStringList headings;            // row 2, from column A
    QStringList numberFormatColumns; // "M", "R:S": "0.00" from row 2 to the total row
    QString labelColumn;             // "Grand total"
    QString totalColumn;             // the sum of the entries above
    QStringList pivotRowFields;
    QString pivotDataField;
    std::vector<std::pair<QString, double>> columnWidths; // "K:K" 16, in this order
    int bandColorIndex = 0;
};

// The steps of a report worksheet, written through the spreadsheet application as the report
// describes them: title, headings, one row per entry written cell by cell through the active
// cell, and the finishing steps (number formats, total, pivot table, table format, widths,
// bands). The row counter is a plain int: any number of entries that fits the sheet is
// written whole. Spreadsheet failures leave as hvsheet::SpreadsheetError.
class CReportTable
{
public:
    CReportTable(hvsheet::Application &xl, ReportTableLayout layout);

    void writeTitle();    // step 5
    void writeHeadings(); // step 6
    void startRows();     // step 7: r = 3, A3 selected

    // Step 8: a value into the active cell, then the cell to its right is selected. A null
    // date or time, like a skipped cell, leaves the cell empty.
    void cell(const QString &text);
    void cell(double number);
    void cell(const QDate &date);
    void cell(const QTime &time);
    void skipCell();
    void formulaCell(const QString &r1c1);
    // The last value of a row, with no move.
    void lastCell(double number);
    // r = r + 1, column A of row r selected.
    void nextRow();

    // Steps 9 to 19.
    void finish();

    int row() const { return m_row; }

private:
    void moveRight();
    QString lastColumn() const;

    hvsheet::Application &m_xl;
    ReportTableLayout m_layout;
    int m_row = 3;
};
