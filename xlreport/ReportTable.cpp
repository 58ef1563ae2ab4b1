/*
 * Writes a report sheet through the application's selection and active cell, which together with
 * the row counter form the state the methods share. The caller writes title and headings, calls
 * startRows(), writes each entry's cells and ends it with nextRow(), then calls finish() once. The
 * counter then stands on the row below the last entry, and finish() places the total, the pivot
 * table and the formatting from it.
 */
#include "ReportTable.h"

#include "hvsheet/Application.h"
#include "hvsheet/Constants.h"
#include "hvsheet/PivotTable.h"
#include "hvsheet/Worksheet.h"

using namespace hvsheet;

namespace {

QString at(const QString &column, int row)
{
    return column + QString::number(row);
}

} // namespace

CReportTable::CReportTable(Application &xl, ReportTableLayout layout)
    : m_xl(xl), m_layout(std::move(layout))
{}

QString CReportTable::lastColumn() const
{
    // The index counts from zero: 13 headings give 12, which is column M.
    return columnName(int(m_layout.headings.size()) - 1);
}

void CReportTable::writeTitle()
{
    m_xl.GetRange(QStringLiteral("A1")).Select();
    m_xl.ActiveCell().SetFormulaR1C1(m_layout.title);
    Font font = m_xl.Selection().Font();
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(14);
    font.SetBold(true);
    font.SetColorIndex(53);
}

void CReportTable::writeHeadings()
{
    Worksheet &sheet = m_xl.ActiveSheet();
    // Cells() counts rows and columns from 1, hence c + 1. Writing by address leaves the selection
    // alone.
    for (int c = 0; c < int(m_layout.headings.size()); ++c)
        sheet.Cells(2, c + 1).SetValue(m_layout.headings.at(c));
    m_xl.GetRange(QStringLiteral("A2:") + at(lastColumn(), 2)).Font().SetBold(true);
}

void CReportTable::startRows()
{
    m_row = 3;
    m_xl.GetRange(QStringLiteral("A3")).Select();
}

void CReportTable::moveRight()
{
    m_xl.ActiveCell().Offset(0, 1).Select();
}

void CReportTable::cell(const QString &text)
{
    m_xl.ActiveCell().SetValue(text);
    moveRight();
}

void CReportTable::cell(double number)
{
    m_xl.ActiveCell().SetValue(number);
    moveRight();
}

void CReportTable::cell(const QDate &date)
{
    // The move is made even when nothing is written, or the rest of the row would slip one column
    // left.
    if (date.isValid())
        m_xl.ActiveCell().SetValue(date);
    moveRight();
}

void CReportTable::cell(const QTime &time)
{
    if (time.isValid())
        m_xl.ActiveCell().SetValue(time);
    moveRight();
}

void CReportTable::skipCell()
{
    moveRight();
}

void CReportTable::formulaCell(const QString &r1c1)
{
    // Relative R1C1 references let the same formula text serve every row.
    m_xl.ActiveCell().SetFormulaR1C1(r1c1);
    moveRight();
}

void CReportTable::lastCell(double number)
{
    m_xl.ActiveCell().SetValue(number);
}

// Selecting column A by address makes the next row independent of how many cells were written in
// this one. It must follow the last entry too, as finish() takes the counter for the total row.
void CReportTable::nextRow()
{
    ++m_row;
    m_xl.GetRange(at(QStringLiteral("A"), m_row)).Select();
}

void CReportTable::finish()
{
    const int r = m_row;
    const QString last = lastColumn();
    // A single letter gives the same column for both ends: with r = 5, "M" becomes M2:M5 and "R:S"
    // becomes R2:S5, total row included.
    for (const QString &cols : m_layout.numberFormatColumns) { // step 9
        const QString first = cols.section(u':', 0, 0);
        const QString to = cols.section(u':', -1);
        m_xl.GetRange(at(first, 2) + u':' + at(to, r)).Select();
        m_xl.Selection().SetNumberFormat(QStringLiteral("0.00"));
    }
    m_xl.GetRange(at(m_layout.totalColumn, r)).Activate(); // step 10
    // With r = 5 this is =SUM(R[-4]C:R[-1]C), rows 1 to 4. Starting at row 1 is harmless because
    // SUM ignores the heading text.
    m_xl.ActiveCell().SetFormulaR1C1(QStringLiteral("=SUM(R[-%1]C:R[-1]C)").arg(r - 1));
    m_xl.GetRange(at(m_layout.labelColumn, r)).Select(); // step 11
    m_xl.ActiveCell().SetFormulaR1C1(QStringLiteral("Grand total"));
    m_xl.GetRange(at(m_layout.labelColumn, r) + u':' + at(m_layout.totalColumn, r)).Select();
    Border bottom = m_xl.Selection().Borders(xlEdgeBottom); // step 12
    bottom.SetLineStyle(xlDouble);
    bottom.SetWeight(xlThick);
    bottom.SetColorIndex(xlColorIndexAutomatic);
    m_xl.Selection().Font().SetBold(true);
    Worksheet &sheet = m_xl.ActiveSheet(); // steps 13 to 15
    // The source runs from the headings to the last entry and leaves out the total, which would
    // otherwise be counted as an entry. With r = 5 and 19 headings it is R2C1:R4C19, and the pivot
    // table starts at row 7, one blank row below the total. The sheet must be called Sheet1.
    sheet.PivotTableWizard(
        xlDatabase, QStringLiteral("Sheet1!R2C1:R%1C%2").arg(r - 1).arg(m_layout.headings.size()),
        QStringLiteral("R%1C1").arg(r + 2), QStringLiteral("PivotTable1"));
    PivotTable &pivot = sheet.PivotTables(QStringLiteral("PivotTable1"));
    pivot.AddFields(m_layout.pivotRowFields, {QStringLiteral("Date")});
    PivotField data = pivot.PivotFields(m_layout.pivotDataField);
    data.SetOrientation(xlDataField);
    data.SetNumberFormat(QStringLiteral("0.00"));
    // Stops above the total row, so the bold type and double line set there remain. The heading
    // colour, widths and bands come afterwards because the table format brings its own.
    m_xl.GetRange(QStringLiteral("A2:") + at(last, r - 1)).Select(); // step 16
    m_xl.Selection().AutoFormat(xlRangeAutoFormatSimple, true, true, true, true, true, true);
    m_xl.GetRange(QStringLiteral("A2:") + at(last, 2)).Select(); // step 17
    m_xl.Selection().Font().SetColorIndex(55);
    for (const auto &[columns, width] : m_layout.columnWidths) // step 18
        m_xl.Columns(columns).SetColumnWidth(width);
    // Colours every second entry, starting with the second: with r = 7, rows 4 and 6. The total
    // row is never banded.
    for (int i = 4; i < r; i += 2) { // step 19
        m_xl.GetRange(at(QStringLiteral("A"), i) + u':' + at(last, i)).Select();
        Interior interior = m_xl.Selection().Interior();
        interior.SetColorIndex(m_layout.bandColorIndex);
        interior.SetPattern(xlPatternSolid);
    }
}
