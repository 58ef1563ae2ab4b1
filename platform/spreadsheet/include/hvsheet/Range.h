#pragma once

#include "hvsheet/Border.h"
#include "hvsheet/CellRef.h"
#include "hvsheet/Font.h"
#include "hvsheet/Interior.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace hvsheet {

class Worksheet;

// A rectangle of cells of one worksheet, with the calls the application offers on a range.
// Setting a value or format sets it in every cell. Calls that leave the sheet throw
// SpreadsheetError 1004.
class Range
{
public:
    Range(Worksheet *sheet, const RangeRef &ref) : m_sheet(sheet), m_ref(ref) {}

    Worksheet *worksheet() const { return m_sheet; }
    RangeRef ref() const { return m_ref; }
    QString Address() const { return rangeName(m_ref); }
    int Row() const { return m_ref.firstRow + 1; }
    int Column() const { return m_ref.firstCol + 1; }

    Range Offset(int rows, int cols) const;
    // Makes the range the selection, its first cell the active cell.
    void Select() const;
    // Makes the range's first cell the active cell; outside the selection it is selected too.
    void Activate() const;

    void SetValue(double number) const;
    // Text is kept as text; an empty text empties the cells.
    void SetValue(const QString &text) const;
    // A date or a time of day: a day count, shown as a date ("m/d/yyyy") or time ("h:mm")
    // when the cell's number format is General, as the application converts typed dates.
    void SetValue(const QDate &date) const;
    void SetValue(const QTime &time) const;
    void ClearContents() const;
    // "=..." in R1C1 notation becomes a formula, relative to each cell; any other text is a
    // constant: a number when it reads as one (C locale), else text.
    void SetFormulaR1C1(const QString &formula) const;
    // "=..." in A1 notation.
    void SetFormula(const QString &formula) const;

    // The first cell's value: a double, a QString, or an invalid QVariant when empty.
    QVariant Value() const;
    QString Formula() const;

    hvsheet::Font Font() const { return hvsheet::Font(m_sheet, m_ref); }
    // xlEdgeLeft, xlEdgeTop, xlEdgeBottom or xlEdgeRight.
    hvsheet::Border Borders(int index) const { return hvsheet::Border(m_sheet, m_ref, index); }
    hvsheet::Interior Interior() const { return hvsheet::Interior(m_sheet, m_ref); }
    void SetNumberFormat(const QString &format) const;
    QString NumberFormat() const;

    // Applies a table format to the range. Only xlRangeAutoFormatSimple is known: a bold
    // heading row between thin lines, a thin line under the last row, no fill, and (with
    // width) columns sized to their widest text. Other formats throw SpreadsheetError.
    void AutoFormat(int format, bool number, bool font, bool alignment, bool border, bool pattern,
                    bool width) const;

    // Widths of the range's columns, in characters.
    void SetColumnWidth(double width) const;
    double ColumnWidth() const;

private:
    Worksheet *m_sheet;
    RangeRef m_ref;
};

} // namespace hvsheet
