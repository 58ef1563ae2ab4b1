#pragma once

#include "PivotLayout.h"

#include <QString>

#include <vector>

namespace hvsheet {

class PivotTable;

// A pivot table to be written, with the layout computed from its source.
struct PivotPart {
    int sheetIndex = 0; // of the sheet that holds the table (sheet1.xml is index 0)
    const PivotTable *table = nullptr;
    PivotLayout layout;
};

// Adds the pivot tables to an .xlsx package that libxlsxwriter wrote: for each, a pivot cache
// definition (refreshed on load, no saved records) and a pivot table definition, their
// relationships and content types, and the workbook's list of pivot caches. Throws
// SpreadsheetError when the package cannot be read or rewritten.
void addPivotTables(const QString &path, const std::vector<PivotPart> &parts);

// The two XML parts of one table, for the writer and the tests.
QByteArray pivotCacheDefinitionXml(const PivotPart &part, const QString &sheetName);
QByteArray pivotTableXml(const PivotPart &part, int cacheId);

} // namespace hvsheet
