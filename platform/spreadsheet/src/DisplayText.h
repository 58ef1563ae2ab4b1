#pragma once

#include "hvsheet/CellValue.h"

#include <QString>

namespace hvsheet {

// The text a cell shows for its value under a number format (General, "0", "0.00", dates as
// m/d/yyyy, "h:mm"; other formats as General), in the C locale.
QString displayText(const CellValue &value, const QString &numberFormat);

// How a number format shows numbers, for displayLength.
enum class NumberShape { General, Integer, TwoDecimals, Date, Time };
NumberShape numberShape(const QString &numberFormat);
// The number of characters displayText gives for a number, without making the text.
int displayLength(double number, NumberShape shape);

} // namespace hvsheet
