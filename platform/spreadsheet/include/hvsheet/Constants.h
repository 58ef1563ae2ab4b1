#pragma once

namespace hvsheet {

// The spreadsheet application's constants, with its own names, as the report code passes them.
enum XlBordersIndex : int { xlEdgeLeft = 7, xlEdgeTop = 8, xlEdgeBottom = 9, xlEdgeRight = 10 };

enum XlLineStyle : int {
    xlContinuous = 1,
    xlDash = -4115,
    xlDot = -4118,
    xlDouble = -4119,
    xlLineStyleNone = -4142,
};

enum XlBorderWeight : int { xlHairline = 1, xlThin = 2, xlMedium = -4138, xlThick = 4 };

enum XlColorIndex : int { xlColorIndexAutomatic = -4105, xlColorIndexNone = -4142 };

enum XlPattern : int { xlPatternSolid = 1, xlPatternNone = -4142 };

enum XlRangeAutoFormat : int { xlRangeAutoFormatSimple = -4154 };

enum XlPivotTableSourceType : int { xlDatabase = 1 };

enum XlPivotFieldOrientation : int {
    xlHidden = 0,
    xlRowField = 1,
    xlColumnField = 2,
    xlPageField = 3,
    xlDataField = 4,
};

} // namespace hvsheet
