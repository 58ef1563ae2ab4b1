#pragma once

#include "hvsheet/Constants.h"

#include <QHashFunctions>
#include <QString>

namespace hvsheet {

// One edge of a cell's border, as the application's Border object holds it.
struct Edge {
    int lineStyle = xlLineStyleNone;
    int weight = xlThin;
    int color = -1; // RGB; -1 automatic
    bool isNone() const { return lineStyle == xlLineStyleNone; }
    bool operator==(const Edge &) const = default;
};

// Everything a cell's format holds. Defaults: the workbook's font, General, no border, no fill.
struct CellStyle {
    QString fontName;    // empty: the workbook's default font
    double fontSize = 0; // 0: the default size
    bool bold = false;
    int fontColor = -1;   // RGB; -1 automatic
    QString numberFormat; // empty: General
    Edge left, top, right, bottom;
    int fillColor = -1; // RGB; -1 none
    int pattern = xlPatternNone;

    bool operator==(const CellStyle &) const = default;
};

size_t qHash(const CellStyle &style, size_t seed = 0);

// Number formats with a built-in id of the .xlsx format (0 General, 1 "0", 2 "0.00", 14 the
// system's short date "m/d/yyyy", 20 "h:mm"), or -1 for a format of the workbook's own.
int builtInFormatId(const QString &numberFormat);
// Whether a number format shows a date (its numbers are day counts).
bool isDateFormat(const QString &numberFormat);

} // namespace hvsheet
