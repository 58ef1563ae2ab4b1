#pragma once

#include <QString>

#include <optional>

namespace hvsheet {

// The size of a worksheet (the .xlsx limits).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// A rectangle of cells, 0-based and inclusive.
struct RangeRef {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;

    static RangeRef cell(int row, int col) { return {row, col, row, col}; }
    int rowCount() const { return lastRow - firstRow + 1; }
    int columnCount() const { return lastCol - firstCol + 1; }
    bool contains(int row, int col) const
    {
        return row >= firstRow && row <= lastRow && col >= firstCol && col <= lastCol;
    }
    bool isSingleCell() const { return firstRow == lastRow && firstCol == lastCol; }
    bool operator==(const RangeRef &) const = default;
};

// A range on a named sheet ("Sheet1!R2C1:R7C13"); sheet empty when the text named none.
struct SheetRange {
    QString sheet;
    RangeRef range;
};

// "A", "Z", "AA", ... for 0, 25, 26, ...
QString columnName(int col);
// "A1" for (0, 0).
QString cellName(int row, int col);
// "A2:M7", or "A2" for a single cell.
QString rangeName(const RangeRef &range);

// A1 notation: "A1", "$A$1", "A2:M15", whole columns "K:K" and "A:C", whole rows "4:4".
// Letter case is ignored. nullopt for anything else or a cell outside the sheet.
std::optional<RangeRef> parseA1(const QString &text);
// Absolute R1C1 notation: "R10C1", "R2C1:R7C13", "C13" (a column), "R4" (a row).
std::optional<RangeRef> parseR1C1(const QString &text);
// A range in either notation (a text that reads in both, "C13", is A1), optionally led by a sheet
// name and '!' (quoted with ' when it holds spaces: "'My sheet'!A1").
std::optional<SheetRange> parseReference(const QString &text);

} // namespace hvsheet
