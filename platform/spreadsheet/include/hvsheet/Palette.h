#pragma once

#include <optional>

namespace hvsheet {

// The RGB value (0xRRGGBB) of a colour index of the workbook's default 56-colour palette;
// -1 for the automatic colour (-4105) and for none (-4142); nullopt for an index that is
// neither.
std::optional<int> paletteColor(int colorIndex);

} // namespace hvsheet
