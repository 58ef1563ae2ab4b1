#pragma once

#include <QString>

namespace hvsheet {

// Rewrites a formula in R1C1 notation ("=SUM(R[-14]C:R[-1]C)") into A1 notation as seen from
// the cell (row, col) ("=SUM(M1:M14)"): R[n] and C[n] are offsets, Rn and Cn absolute ($).
// Texts in quotes are left alone. Throws SpreadsheetError 1004 when a reference falls outside
// the sheet.
QString r1c1ToA1(const QString &formula, int row, int col);

} // namespace hvsheet
