#pragma once

#include "hvsheet/CellRef.h"
#include "hvsheet/CellValue.h"

#include <QString>

#include <vector>

namespace hvsheet {

class PivotTable;

// What the source holds in one field of a pivot table, for its cache.
struct PivotCacheField {
    QString name;
    QString numberFormat;         // of the field's first number, for its dates
    std::vector<CellValue> items; // axis fields: the distinct values in shown order
    bool onAxis = false;
    bool hasBlank = false;
    bool hasText = false;
    bool hasNumber = false; // numbers that are not dates
    bool hasDate = false;   // numbers shown as dates
    bool allIntegers = true;
    double minValue = 0;
    double maxValue = 0;
};

// One line of a pivot table's row or column area, as the file format lists them: the item
// indexes of the fields from `repeat` on (the ones before are those of the previous line).
struct PivotAxisLine {
    enum Type { Data, Subtotal, Grand };
    Type type = Data;
    int repeat = 0;
    std::vector<int> items;
};

struct PivotOutputCell {
    int row = 0;
    int col = 0;
    CellValue value;
    QString numberFormat;
};

// A pivot table computed from its source in the classic layout: the data caption above the
// row fields' names, the column field's name above its items, then a line per row item with
// subtotals after each group of an outer row field, a grand total line and column.
struct PivotLayout {
    std::vector<PivotCacheField> fields;
    int recordCount = 0;
    std::vector<PivotAxisLine> rowLines;
    std::vector<PivotAxisLine> columnLines;
    RangeRef location;
    int firstHeaderRow = 1;
    int firstDataRow = 2;
    int firstDataCol = 0;
    std::vector<PivotOutputCell> cells;
};

// Computes the table from the current source. The layout handles one or more row fields, one
// column field and one data field; other shapes throw SpreadsheetError, as does a table that
// would not fit on the sheet.
PivotLayout computePivotLayout(const PivotTable &table);

// Whether the table's source has records below its heading row.
bool pivotHasRecords(const PivotTable &table);
// Whether the table has row or column fields and a data field (a table being built may not).
bool pivotHasFields(const PivotTable &table);

} // namespace hvsheet
