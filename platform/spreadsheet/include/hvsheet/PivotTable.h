#pragma once

#include "hvsheet/CellRef.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace hvsheet {

class PivotTable;
class Worksheet;

// A field of a pivot table (a column of its source), as PivotFields(name) gives it.
class PivotField
{
public:
    PivotField(PivotTable *table, int index) : m_table(table), m_index(index) {}

    int index() const { return m_index; }
    QString Name() const;
    // xlRowField, xlColumnField, xlDataField or xlHidden (xlPageField is not offered).
    void SetOrientation(int orientation);
    int Orientation() const;
    // The number format of the data field made from this field (for a data field), else of the
    // field's items.
    void SetNumberFormat(const QString &format);

private:
    PivotTable *m_table;
    int m_index;
};

// A pivot table made by PivotTableWizard: a database range (heading row and records) of a
// source sheet, placed at a destination cell of its own sheet. Fields are named by their
// headings, made unique the application's way ("Code", "Code2", "Code3"). The table's cells
// are computed from the source when the workbook is saved, in the classic (tabular) layout.
class PivotTable
{
public:
    struct DataField {
        int field = 0;
        QString name;         // "Sum of Total", or "Count of X" for a field that holds text
        bool count = false;   // counts instead of adding
        QString numberFormat; // empty: General
    };

    // Throws SpreadsheetError 1004 when a heading of the source is empty.
    PivotTable(Worksheet *sheet, const QString &name, Worksheet *sourceSheet,
               const RangeRef &source, const RangeRef &destination);

    QString Name() const { return m_name; }
    Worksheet *worksheet() const { return m_sheet; }
    Worksheet *sourceSheet() const { return m_sourceSheet; }
    RangeRef sourceRange() const { return m_source; }
    RangeRef destination() const { return m_destination; }
    const QStringList &fieldNames() const { return m_names; }

    // Puts the named fields on the row and column axes, in this order, replacing what these
    // axes held. Throws SpreadsheetError 1004 for an unknown name.
    void AddFields(const QStringList &rowFields, const QStringList &columnFields = {});
    // Throws SpreadsheetError 1004 for an unknown name (letter case is ignored).
    PivotField PivotFields(const QString &name);

    const std::vector<int> &rowFields() const { return m_rowFields; }
    const std::vector<int> &columnFields() const { return m_columnFields; }
    const std::vector<DataField> &dataFields() const { return m_dataFields; }
    QString itemNumberFormat(int field) const;

private:
    friend class PivotField;
    int fieldIndex(const QString &name) const;
    void setOrientation(int field, int orientation);
    void removeFromAxes(int field);
    bool holdsText(int field) const;

    Worksheet *m_sheet;
    QString m_name;
    Worksheet *m_sourceSheet;
    RangeRef m_source;
    RangeRef m_destination;
    QStringList m_names;
    std::vector<int> m_rowFields;
    std::vector<int> m_columnFields;
    std::vector<DataField> m_dataFields;
    std::vector<QString> m_itemFormats;
};

} // namespace hvsheet
