#pragma once

#include "hvsheet/CellValue.h"

#include <QString>

namespace hvsheet {

// The text a cell shows for its value under a number format (General, "0", "0.00", dates as
// m/d/yyyy, "h:mm"; other formats as General), in the C locale.
QString displayText(const CellValue &value, const QString &numberFormat);

} // namespace hvsheet
