/*
 * Gives access to a block of cells through a sheet pointer and a cell reference. The cells live in
 * the Worksheet, which is why even the methods that write are const and why the sheet must outlive
 * the range. Writing methods act on the whole block, while the getters report on its top left
 * cell, or its first column for the width. Dates and times are stored as plain numbers that a
 * number format makes readable, and R1C1 formulas are turned into A1 notation before they are
 * stored.
 */
#include "hvsheet/Range.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include "AutoFormat.h"
#include "FormulaR1C1.h"

namespace hvsheet {

namespace {

// Serial day number of a date: days since 1899-12-30.
double serialOf(const QDate &date)
{
    // Subtracting Julian days avoids any calendar arithmetic: 2024-01-01 gives 45292.
    return double(date.toJulianDay() - QDate(1899, 12, 30).toJulianDay());
}

template<typename F> void forEachCell(const RangeRef &r, F f)
{
    for (int row = r.firstRow; row <= r.lastRow; ++row)
        for (int col = r.firstCol; col <= r.lastCol; ++col)
            f(row, col);
}

} // namespace

Range Range::Offset(int rows, int cols) const
{
    RangeRef r = m_ref;
    r.firstRow += rows;
    r.lastRow += rows;
    r.firstCol += cols;
    r.lastCol += cols;
    // Both corners need the check: a shift up or left takes the first corner off the sheet first,
    // a shift down or right the last one.
    Worksheet::checkCell(r.firstRow, r.firstCol);
    Worksheet::checkCell(r.lastRow, r.lastCol);
    return Range(m_sheet, r);
}

void Range::Select() const
{
    m_sheet->setSelection(m_ref, RangeRef::cell(m_ref.firstRow, m_ref.firstCol));
}

void Range::Activate() const
{
    const RangeRef cell = RangeRef::cell(m_ref.firstRow, m_ref.firstCol);
    const RangeRef selection = m_sheet->selection();
    // Activating a cell inside the selection moves just the active cell. With A1:C3 selected, B2
    // keeps that selection, while D5 replaces it.
    if (selection.contains(cell.firstRow, cell.firstCol))
        m_sheet->setSelection(selection, cell);
    else
        m_sheet->setSelection(m_ref, cell);
}

void Range::SetValue(double number) const
{
    forEachCell(m_ref, [&](int row, int col) { m_sheet->setNumber(row, col, number); });
}

void Range::SetValue(const QString &text) const
{
    forEachCell(m_ref, [&](int row, int col) { m_sheet->setText(row, col, text); });
}

void Range::SetValue(const QDate &date) const
{
    // An invalid date empties the cells but leaves their formats as they are.
    if (!date.isValid()) {
        ClearContents();
        return;
    }
    SetValue(serialOf(date));
    // The date format is a fallback for cells without a format, so one that was set earlier stays.
    m_sheet->modifyStyle(m_ref, [](CellStyle &s) {
        if (s.numberFormat.isEmpty())
            s.numberFormat = QStringLiteral("m/d/yyyy");
    });
}

void Range::SetValue(const QTime &time) const
{
    if (!time.isValid()) {
        ClearContents();
        return;
    }
    // A time is a fraction of a day, so 18:00 is stored as 0.75.
    SetValue(time.msecsSinceStartOfDay() / 86400000.0);
    m_sheet->modifyStyle(m_ref, [](CellStyle &s) {
        if (s.numberFormat.isEmpty())
            s.numberFormat = QStringLiteral("h:mm");
    });
}

void Range::ClearContents() const
{
    forEachCell(m_ref, [&](int row, int col) { m_sheet->clearContents(row, col); });
}

void Range::SetFormulaR1C1(const QString &formula) const
{
    if (!formula.startsWith(u'=')) {
        bool isNumber = false;
        // The parsing follows the C locale, so 1.5 becomes a number but 1,5 stays text. Spaces
        // around a number are ignored, while text is stored with them.
        const double n = formula.trimmed().toDouble(&isNumber);
        if (isNumber)
            SetValue(n);
        else
            SetValue(formula);
        return;
    }
    // Converted anew for each cell, since relative references depend on where the formula stands:
    // =R[-1]C means B1 in cell B2 but B2 in cell B3.
    forEachCell(m_ref, [&](int row, int col) {
        m_sheet->setFormula(row, col, r1c1ToA1(formula, row, col));
    });
}

void Range::SetFormula(const QString &formula) const
{
    if (!formula.startsWith(u'=')) {
        SetFormulaR1C1(formula); // a constant reads the same in both notations
        return;
    }
    forEachCell(m_ref, [&](int row, int col) { m_sheet->setFormula(row, col, formula); });
}

QVariant Range::Value() const
{
    // Dates come back as serial numbers and errors as their text, so the caller cannot tell these
    // from plain numbers and text by the variant.
    const CellValue v = m_sheet->value(m_ref.firstRow, m_ref.firstCol);
    switch (v.kind) {
    case CellValue::Blank:
        return QVariant();
    case CellValue::Number:
        return QVariant(v.number);
    case CellValue::Text:
    case CellValue::Error:
        return QVariant(v.text);
    }
    return QVariant();
}

QString Range::Formula() const
{
    return m_sheet->formula(m_ref.firstRow, m_ref.firstCol);
}

void Range::SetNumberFormat(const QString &format) const
{
    // General is kept as an empty string, which the date and time setters take as no format.
    // NumberFormat turns it back into the name.
    const QString stored =
        format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : format;
    m_sheet->modifyStyle(m_ref, [&](CellStyle &s) { s.numberFormat = stored; });
}

QString Range::NumberFormat() const
{
    const QString f = m_sheet->style(m_ref.firstRow, m_ref.firstCol).numberFormat;
    return f.isEmpty() ? QStringLiteral("General") : f;
}

void Range::AutoFormat(int format, bool number, bool font, bool alignment, bool border,
                       bool pattern, bool width) const
{
    // The one supported format is checked before anything is touched, so a refused call leaves the
    // cells unchanged.
    if (format != xlRangeAutoFormatSimple)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("AutoFormat method of Range class failed"));
    AutoFormatOptions options;
    options.number = number;
    options.font = font;
    options.alignment = alignment;
    options.border = border;
    options.pattern = pattern;
    options.width = width;
    applySimpleAutoFormat(*m_sheet, m_ref, options);
}

void Range::SetColumnWidth(double width) const
{
    m_sheet->setColumnWidth(m_ref.firstCol, m_ref.lastCol, width);
}

double Range::ColumnWidth() const
{
    const double w = m_sheet->columnWidth(m_ref.firstCol);
    // A negative width marks a column without a width of its own, which gets the default.
    return w < 0 ? kDefaultColumnWidth : w;
}

} // namespace hvsheet
