#pragma once

#include "hvsheet/Palette.h"
#include "hvsheet/SpreadsheetError.h"

namespace hvsheet {

// The RGB value of a palette index set on a format object; throws SpreadsheetError 1004 for an
// index the palette does not have.
inline int colorOfIndex(int colorIndex, const char *object)
{
    const auto rgb = paletteColor(colorIndex);
    if (!rgb)
        throw SpreadsheetError(SpreadsheetError::kMethodFailed,
                               QStringLiteral("Unable to set the ColorIndex property of the %1 "
                                              "class")
                                   .arg(QLatin1String(object)));
    return *rgb;
}

} // namespace hvsheet
