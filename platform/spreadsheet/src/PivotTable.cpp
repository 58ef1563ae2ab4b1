/*
 * Keeps the definition of a pivot table: the field names, read from the heading row of the source
 * when the table is made, and the fields placed on the row, column and data areas. A field is
 * known by its index, which is its column's offset from the first source column, so the name list
 * and the item formats run parallel. PivotField holds a table pointer and such an index and
 * changes the table's own lists, so it must not outlive the table.
 */
#include "hvsheet/PivotTable.h"
#include "hvsheet/Constants.h"
#include "hvsheet/SpreadsheetError.h"
#include "hvsheet/Worksheet.h"

#include "DisplayText.h"

#include <algorithm>

namespace hvsheet {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw SpreadsheetError(SpreadsheetError::kMethodFailed, text);
}

// Appends 2, 3 and so on until the name is free, ignoring case because fieldIndex looks names up
// that way. With Sales taken, a second heading sales becomes sales2 and a third heading Sales
// becomes Sales3.
QString uniqueName(const QString &heading, const QStringList &taken)
{
    auto isTaken = [&](const QString &n) { return taken.contains(n, Qt::CaseInsensitive); };
    if (!isTaken(heading))
        return heading;
    for (int n = 2;; ++n) {
        const QString candidate = heading + QString::number(n);
        if (!isTaken(candidate))
            return candidate;
    }
}

} // namespace

PivotTable::PivotTable(Worksheet *sheet, const QString &name, Worksheet *sourceSheet,
                       const RangeRef &source, const RangeRef &destination)
    : m_sheet(sheet), m_name(name), m_sourceSheet(sourceSheet), m_source(source),
      m_destination(destination)
{
    for (int col = source.firstCol; col <= source.lastCol; ++col) {
        const CellValue v = sourceSheet->value(source.firstRow, col);
        // The heading is the displayed text, number format applied, so a number or a date can name
        // a field. A cell with nothing but spaces is refused like a blank one.
        const QString heading =
            displayText(v, sourceSheet->style(source.firstRow, col).numberFormat).trimmed();
        if (v.isBlank() || heading.isEmpty())
            fail(QStringLiteral("The PivotTable field name is not valid. To create a PivotTable "
                                "report, you must use data that is organized as a list with "
                                "labeled columns."));
        m_names.append(uniqueName(heading, m_names));
    }
    m_itemFormats.resize(size_t(m_names.size()));
}

int PivotTable::fieldIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Leaves the data fields alone, since a field may lie on an axis and be summarized at the same
// time.
void PivotTable::removeFromAxes(int field)
{
    auto drop = [field](std::vector<int> &axis) {
        axis.erase(std::remove(axis.begin(), axis.end(), field), axis.end());
    };
    drop(m_rowFields);
    drop(m_columnFields);
}

void PivotTable::AddFields(const QStringList &rowFields, const QStringList &columnFields)
{
    // Both lists are built in locals and stored at the end, so an unknown name leaves the present
    // axes in place. On success they replace the earlier axes, while the data fields stay.
    std::vector<int> rows, cols;
    for (const QString &n : rowFields) {
        const int i = fieldIndex(n);
        if (i < 0)
            fail(QStringLiteral("AddFields method of PivotTable class failed"));
        if (std::find(rows.begin(), rows.end(), i) == rows.end())
            rows.push_back(i);
    }
    for (const QString &n : columnFields) {
        const int i = fieldIndex(n);
        if (i < 0)
            fail(QStringLiteral("AddFields method of PivotTable class failed"));
        // A field takes one axis: the later placement wins.
        rows.erase(std::remove(rows.begin(), rows.end(), i), rows.end());
        if (std::find(cols.begin(), cols.end(), i) == cols.end())
            cols.push_back(i);
    }
    m_rowFields = rows;
    m_columnFields = cols;
}

PivotField PivotTable::PivotFields(const QString &name)
{
    const int i = fieldIndex(name);
    if (i < 0)
        fail(QStringLiteral("Unable to get the PivotFields property of the PivotTable class"));
    return PivotField(this, i);
}

// Decides between Count and Sum for a new data field. Formula cells are judged by their value, and
// an error result counts as text. A source without records gives false, hence Sum.
bool PivotTable::holdsText(int field) const
{
    const int col = m_source.firstCol + field;
    // Capped at the used rows, so that a source of whole columns is not walked to the end of the
    // sheet.
    const int lastRow = std::min(m_source.lastRow, m_sourceSheet->usedRowCount() - 1);
    for (int row = m_source.firstRow + 1; row <= lastRow; ++row) {
        const Worksheet::CellKind kind = m_sourceSheet->kind(row, col);
        if (kind == Worksheet::CellKind::Text)
            return true;
        if (kind == Worksheet::CellKind::Formula) {
            const CellValue::Kind k = m_sourceSheet->value(row, col).kind;
            if (k == CellValue::Text || k == CellValue::Error)
                return true;
        }
    }
    return false;
}

void PivotTable::setOrientation(int field, int orientation)
{
    switch (orientation) {
    case xlHidden:
        removeFromAxes(field);
        m_dataFields.erase(std::remove_if(m_dataFields.begin(), m_dataFields.end(),
                                          [&](const DataField &d) { return d.field == field; }),
                           m_dataFields.end());
        return;
    case xlRowField:
        // Removing before appending keeps the field on one axis, and setting the same orientation
        // again moves it to the end of the list.
        removeFromAxes(field);
        m_rowFields.push_back(field);
        return;
    case xlColumnField:
        removeFromAxes(field);
        m_columnFields.push_back(field);
        return;
    case xlDataField: {
        // A field may be added as data more than once; the application names the copies
        // apart, a case that nothing here needs.
        DataField d;
        d.field = field;
        // Judged from the cells as they stand now, so the source should be filled before the field
        // is added as data.
        d.count = holdsText(field);
        d.name =
            (d.count ? QStringLiteral("Count of ") : QStringLiteral("Sum of ")) + m_names.at(field);
        m_dataFields.push_back(d);
        return;
    }
    default:
        fail(QStringLiteral("Unable to set the Orientation property of the PivotField class"));
    }
}

QString PivotTable::itemNumberFormat(int field) const
{
    return m_itemFormats[size_t(field)];
}

QString PivotField::Name() const
{
    return m_table->m_names.at(m_index);
}

void PivotField::SetOrientation(int orientation)
{
    m_table->setOrientation(m_index, orientation);
}

// The axes are looked at before the data fields, so a field that is both a row field and a data
// field reports xlRowField.
int PivotField::Orientation() const
{
    const auto has = [&](const std::vector<int> &v) {
        return std::find(v.begin(), v.end(), m_index) != v.end();
    };
    if (has(m_table->m_rowFields))
        return xlRowField;
    if (has(m_table->m_columnFields))
        return xlColumnField;
    for (const auto &d : m_table->m_dataFields)
        if (d.field == m_index)
            return xlDataField;
    return xlHidden;
}

void PivotField::SetNumberFormat(const QString &format)
{
    const QString stored =
        format.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 ? QString() : format;
    // The format goes to each data entry of the field, or to its axis items when it has none. The
    // order of calls therefore matters: a format set before the field becomes data stays an item
    // format.
    bool isData = false;
    for (auto &d : m_table->m_dataFields) {
        if (d.field == m_index) {
            d.numberFormat = stored;
            isData = true;
        }
    }
    if (!isData)
        m_table->m_itemFormats[size_t(m_index)] = stored;
}

} // namespace hvsheet
